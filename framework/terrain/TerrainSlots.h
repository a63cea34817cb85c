#pragma once
// The settings a terrain keeps with each of its layer members on top of the layer's own
// data, and the operations on one member: load its file from a path (moving a path into
// an installed data tree to the current data folder), clean it, copy it to another
// terrain and write its own file.
#include <cstdint>

#include "terrain/ArcInfoLayer.h"
#include "terrain/CoastLayer.h"
#include "terrain/ElevLayer.h"
#include "terrain/MapLayer.h"
#include "terrain/NavChartLayer.h"
#include "terrain/OpenFltLayer.h"
#include "terrain/OsgFrameLayer.h"
#include "terrain/SvgLayer.h"
#include "terrain/TileLayer.h"
#include "terrain/WFrameLayer.h"

class GlView;

// A user function that replaces a layer's altitude lookup: (point, 0.0) -> altitude.
using AltitudeCallback = float (*)(WCoord* point, double value);
// A user function that replaces a layer's surface query.
using QueryCallback = void (*)(void* arg, double value, double* out1, double* out2);

inline constexpr int kDisplayNameSize = 80;

struct ElevSlot : ElevLayer {
    char displayName[kDisplayNameSize] = {};
    std::int16_t hidden = 0;
    std::int16_t useForAltitude = 1;
    GlView* view = nullptr;
    std::int32_t kind = 51;
    AltitudeCallback altitudeCallback = nullptr;
    QueryCallback queryCallback = nullptr;
};

struct CoastSlot : CoastLayer {
    char displayName[kDisplayNameSize] = {};
    std::int32_t hidden = 0;
    GlView* view = nullptr;
    std::int32_t kind = 57;
};

// Its map-file name plays the display name's part; view and kind are the layer's.
struct MapSlot : MapLayer {
    char mapFile[256] = {};
    std::int32_t hidden = 0;
};

struct SvgSlot : SvgLayer {
    SvgSlot() { kind = 143; }
    char displayName[kDisplayNameSize] = {};
    std::int32_t hidden = 0;
};

struct ArcInfoSlot : ArcInfoLayer {
    char displayName[kDisplayNameSize] = {};
    std::int32_t hidden = 0;
    GlView* view = nullptr;
    std::int32_t kind = 66;
    QueryCallback queryCallback = nullptr;
};

struct OpenFltSlot : OpenFltLayer {
    char displayName[kDisplayNameSize] = {};
    std::int16_t hidden = 0;
    std::int16_t useForAltitude = 1;
    GlView* view = nullptr;
    std::int32_t kind = 74;
    AltitudeCallback altitudeCallback = nullptr;
    QueryCallback queryCallback = nullptr;
};

struct NavChartSlot : NavChartLayer {
    char displayName[kDisplayNameSize] = {};
    std::int16_t hidden = 0;
    std::int16_t useForAltitude = 1;
    GlView* view = nullptr;
    std::int32_t kind = 94;
    AltitudeCallback altitudeCallback = nullptr;
};

// The view is the layer's.
struct WFrameSlot : WFrameLayer {
    char displayName[kDisplayNameSize] = {};
    std::int16_t hidden = 0;
    std::int16_t useForAltitude = 1;
    std::int32_t kind = 95;
    AltitudeCallback altitudeCallback = nullptr;
    QueryCallback queryCallback = nullptr;
};

// The view is the layer's.
struct OsgFrameSlot : OsgFrameLayer {
    char displayName[kDisplayNameSize] = {};
    std::int16_t hidden = 0;
    std::int16_t useForAltitude = 0;
    std::int32_t kind = 167;
    AltitudeCallback altitudeCallback = nullptr;
    QueryCallback queryCallback = nullptr;
};

// The tile member has `enabled` in place of `hidden`, and no display name.
using TileSlot = TileLayer;

// Where a member's files live under the data folder: the word by which a stored path is
// recognised as one into an installed data tree, the member's folder, and the folder's
// other spelling in older trees.
struct LayerPlace {
    const char* word;
    const char* folder;
    const char* otherSpelling;
};

extern const LayerPlace kElevPlace;
extern const LayerPlace kCoastPlace;
extern const LayerPlace kArcInfoPlace;
extern const LayerPlace kNavChartPlace;
extern const LayerPlace kOpenFltPlace;
extern const LayerPlace kWFramePlace;
extern const LayerPlace kOsgFramePlace;
extern const LayerPlace kSvgPlace;

// filePath := path, moved to the data folder when it points into an installed data
// tree. 0 (with a message naming the path, filePath unchanged) for a path that does not
// fit in 255 characters, before or after the move.
int slotSetPath(char (&filePath)[256], const char* path, const LayerPlace& place);
// The display name of a loaded file: its file name, blanks as '_', cut to fit.
void slotSetDisplayName(char (&displayName)[kDisplayNameSize], const char* path);

// Loads a member's file. An empty path only empties the display name (non-zero); a
// reader that loads nothing, or answers an error code, answers 0 and leaves the display
// name as it was.
template <class Slot>
int slotLoad(Slot& slot, const char* path, const LayerPlace& place)
{
    if (!path || !*path) {
        slot.displayName[0] = '\0';
        return 1;
    }
    if (!slotSetPath(slot.filePath, path, place))
        return 0;
    if (slot.load(slot.filePath) <= 0)
        return 0;
    slotSetDisplayName(slot.displayName, slot.filePath);
    return 1;
}

// The image member: a ".map" image-set file or one image file.
int slotLoadMap(MapSlot& slot, const char* path);
// An image file added to the member's images; 0 for a ".map" path or member.
int slotAddImageFile(MapSlot& slot, const char* path);
void slotRebuildMap(MapSlot& slot);
void slotRebuildTiles(TileSlot& slot);

template <class Slot>
void slotClean(Slot& slot)
{
    slot.clear();
}
void slotClean(MapSlot& slot);

// Writes the member's own file to its path when it has one.
template <class Slot>
int slotSave(Slot& slot)
{
    return slot.filePath[0] ? slot.save(slot.filePath) : 0;
}
int slotSave(CoastSlot& slot);

// Copies a member to the same member of another terrain: the slot settings but not
// `useForAltitude`, what the layer's copy takes over, then the file read again into the
// cleared target; the target is left without a terrain.
template <class Slot>
void slotCopy(const Slot& source, Slot& target, const LayerPlace& place)
{
    for (int i = 0; i < kDisplayNameSize; ++i)
        target.displayName[i] = source.displayName[i];
    target.hidden = source.hidden;
    target.view = source.view;
    target.kind = source.kind;
    if constexpr (requires { target.altitudeCallback; })
        target.altitudeCallback = source.altitudeCallback;
    if constexpr (requires { target.queryCallback; })
        target.queryCallback = source.queryCallback;
    source.copyTo(target);
    target.clear();
    char path[256];
    for (int i = 0; i < 256; ++i)
        path[i] = source.filePath[i];
    slotLoad(target, path, place);
    if constexpr (requires { target.setTerrain(nullptr); })
        target.setTerrain(nullptr);
    else
        target.terrain = nullptr;
}
void slotCopy(const SvgSlot& source, SvgSlot& target);
void slotCopy(const MapSlot& source, MapSlot& target);
void slotCopy(const TileSlot& source, TileSlot& target);
