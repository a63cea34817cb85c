/*
 * Resolves stored layer paths and carries out loading, cleaning, rebuilding, saving and copying
 * for a terrain's members. The slotLoad template calls slotSetPath first, lets the layer read the
 * resulting filePath, and calls slotSetDisplayName only when that read succeeds. The map member
 * goes its own way: slotLoadMap and slotAddImageFile choose by the ".map" ending and keep the name
 * in mapFile. Fixed buffers of 256 bytes bound every path, so lengths are checked before a copy is
 * made.
 */
#include "terrain/TerrainSlots.h"

#include <cstring>
#include <string>

#include "foundation/FileHelpers.h"
#include "foundation/InstallFolders.h"
#include "foundation/PathHelpers.h"
#include "terrain/TerrainRep.h"
#include "terrain/TerrainReport.h"

// The words are compared with the lower-cased path, so they are given in lower case.
const LayerPlace kElevPlace{"elev", "Elev", nullptr};
const LayerPlace kCoastPlace{"coast", "Coast", nullptr};
const LayerPlace kArcInfoPlace{"arcinfo", "ArcInfo", nullptr};
const LayerPlace kNavChartPlace{"navchart", "NavChart", nullptr};
const LayerPlace kOpenFltPlace{"openflt", "OpenFlt", "Openflt"};
const LayerPlace kWFramePlace{"wframe", "WFrame", "Wframe"};
const LayerPlace kOsgFramePlace{"osgframe", "OsgFrame", nullptr};
const LayerPlace kSvgPlace{"svgmap", "SvgMap", nullptr};

namespace {

constexpr std::size_t kPathMax = 255;

// Gives back 0 so that a caller can report and fail in one return statement.
int refuseLong(const std::string& path)
{
    std::string text = "Terrain layer file path longer than 255 characters: " + path + "\n";
    terrainReport(text.c_str());
    return 0;
}

int endsWithMap(const char* path)
{
    const std::size_t n = path ? std::strlen(path) : 0;
    // The length test keeps the pointer from starting before the text. The match is
    // case-sensitive, so "a.MAP" counts as a single image.
    return n >= 4 && std::strcmp(path + n - 4, ".map") == 0;
}

}  // namespace

int slotSetPath(char (&filePath)[256], const char* path, const LayerPlace& place)
{
    std::string chosen = path ? path : "";
    if (chosen.size() > kPathMax)
        return refuseLong(chosen);
    // Paths stored by the old system have backslashes between their folders.
    std::string probe = chosen;
    // Only the probe is changed; a path outside an installed tree is stored with its backslashes
    // as given.
    for (char& c : probe)
        if (c == '\\')
            c = '/';
    if (pathIsInstalledData(probe.c_str(), place.word)) {
        // The same file name in the layer's folder of this installation's data folder.
        const std::string name = pathFileName(chosen.c_str());
        const std::string data = getDataDir() ? getDataDir() : "";
        chosen = data + "/" + place.folder + "/" + name;
        // With kOpenFltPlace and "a.flt", OpenFlt/a.flt is tried first and Openflt/a.flt only if
        // that is absent. When neither exists the first spelling stays.
        if (place.otherSpelling && !fileExists(chosen.c_str())) {
            const std::string other = data + "/" + place.otherSpelling + "/" + name;
            if (fileExists(other.c_str()))
                chosen = other;
        }
        // A longer data folder can push a path that passed the first check over the limit.
        if (chosen.size() > kPathMax)
            return refuseLong(chosen);
    }
    // The extra byte is the terminator, 256 bytes at most. As chosen is a separate string, path
    // may point into filePath itself.
    std::memcpy(filePath, chosen.c_str(), chosen.size() + 1);
    return 1;
}

void slotSetDisplayName(char (&displayName)[kDisplayNameSize], const char* path)
{
    const char* name = pathFileName(path);
    std::size_t i = 0;
    // Stops at 79 characters to leave room for the terminator.
    for (; name[i] && i < kDisplayNameSize - 1; ++i)
        displayName[i] = name[i] == ' ' ? '_' : name[i];
    displayName[i] = '\0';
}

void slotClean(MapSlot& slot)
{
    slot.clear();
    slot.mapFile[0] = '\0';
    slot.hidden = 0;
}

int slotLoadMap(MapSlot& slot, const char* path)
{
    // Cleaning comes first, so a failed load leaves mapFile empty. For the same reason path must
    // not point into slot.mapFile.
    slotClean(slot);
    if (!path || !*path)
        return 0;
    if (std::strlen(path) > kPathMax)
        return refuseLong(path);
    if (!endsWithMap(path)) {
        if (!slot.images.count && slot.terrain) {
            slot.minBound = slot.terrain->minCorner;
            slot.maxBound = slot.terrain->maxCorner;
            slot.update(1.0f, 1116);
        }
        if (!slot.addImage(path, slot.terrain ? slot.terrain->minCorner : WCoord()))
            return 0;
    } else if (!slot.loadMap(path)) {
        return 0;
    }
    // Recorded only after a successful load.
    std::memcpy(slot.mapFile, path, std::strlen(path) + 1);
    return 1;
}

int slotAddImageFile(MapSlot& slot, const char* path)
{
    // A member loaded from a ".map" file takes no single images. Unlike slotLoadMap, a path that
    // is too long is refused without a message.
    if (!path || endsWithMap(path) || endsWithMap(slot.mapFile) || std::strlen(path) > kPathMax)
        return 0;
    if (!slot.addImage(path, slot.terrain ? slot.terrain->minCorner : WCoord()))
        return 0;
    std::memcpy(slot.mapFile, path, std::strlen(path) + 1);
    slot.updateBounds();
    // Must follow updateBounds: with a terrain, its corners replace the bounds worked out there.
    if (slot.terrain) {
        slot.minBound = slot.terrain->minCorner;
        slot.maxBound = slot.terrain->maxCorner;
    }
    slot.update(1.0f, 1116);
    return 1;
}

void slotRebuildMap(MapSlot& slot)
{
    slot.relink();
    slot.update(1.0f, 1116);
}

void slotRebuildTiles(TileSlot& slot)
{
    slot.applyAfterLoad();
    slot.update(1.0f, 1116);
}

int slotSave(CoastSlot& slot) { return slot.filePath[0] ? slot.save(slot.filePath, 1) : 0; }

void slotCopy(const SvgSlot& source, SvgSlot& target)
{
    std::memcpy(target.displayName, source.displayName, sizeof target.displayName);
    target.hidden = source.hidden;
    target.kind = source.kind;
    source.copyTo(target);
    // Comes after copyTo, so the target ends without a terrain whatever the layer's copy did.
    target.terrain = nullptr;
}

void slotCopy(const MapSlot& source, MapSlot& target)
{
    std::memcpy(target.mapFile, source.mapFile, sizeof target.mapFile);
    target.hidden = source.hidden;
    source.MapLayer::copyTo(target);
}

void slotCopy(const TileSlot& source, TileSlot& target)
{
    // Here the source's terrain is handed on, where the SvgSlot copy clears it.
    target.view = source.view;
    target.terrain = source.terrain;
    source.copyTo(target);
}
