// The image-set record of a map layer (inside the terrain section or as a ".map" file):
// written at the current version, read in the form of any version, each gate beside the
// lines it decides.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DbTextCodec.h"
#include "terrain/MapLayer.h"
#include "terrain/RecordReader.h"
#include "terrain/TerrainRep.h"
#include "terrain/TerrainReport.h"

namespace {

// An image record has sixteen lines of at least two bytes.
constexpr long kImageRecordMinBytes = 32;

}  // namespace

void MapLayer::writeSection(FILE* file) const
{
    // The version goes first because readSection chooses the form of the later lines by it.
    dbWriteNumbers(file, {kRecordVersion});
    dbWriteToken(file, name);
    dbWriteValues(file, {savedFlag, pickable, savedInteger, sizeLimit, kind, displayFactor});
    minBound.write(file);
    maxBound.write(file);
    dbWriteNumbers(file, {images.count});
    for (int i = 0; i < images.count; ++i)
        images.items[i]->write(file);
}

int MapLayer::readSection(FILE* file)
{
    RecordReader in(file, "Image set record");
    return readSection(in);
}

// Leaves largestGroup and the screen positions to the caller; loadMapStream gets them from relink
// and update.
int MapLayer::readSection(RecordReader& in)
{
    // Read into fresh fields and swap on success, so a damaged record loses nothing.
    int v = 0;
    in.scan(1, "%d\n", &v);
    char setName[256] = {};
    in.tokenInto(setName, sizeof setName);
    // Starting from the layer's own values lets a field that an older version lacks keep its
    // setting: a 103 record leaves savedFlag, savedInteger and displayFactor alone.
    std::int32_t flag = savedFlag, pick = pickable, saved = savedInteger, limit = sizeLimit, code = kind;
    float factor = displayFactor;
    if (v <= 103)
        in.scan(3, "%d\t%d\t%d\n", &pick, &limit, &code);
    else if (v == 104)
        in.scan(4, "%d\t%d\t%d\t%d\n", &flag, &pick, &limit, &code);
    else if (v == 105)
        in.scan(5, "%d\t%d\t%d\t%d\t%d\n", &flag, &pick, &saved, &limit, &code);
    else
        in.scan(6, "%d\t%d\t%d\t%d\t%d\t%f\n", &flag, &pick, &saved, &limit, &code, &factor);
    WCoord low = minBound, high = maxBound;
    in.coord(low);
    in.coord(high);
    int n = 0;
    // Checked before the reserve below, so a damaged count does not set the memory asked for: 3200
    // remaining bytes can hold 100 images at most.
    in.count(n, kImageRecordMinBytes, "image");
    std::vector<std::unique_ptr<MapImage>> read;
    read.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n && in.ok(); ++i) {
        read.push_back(std::make_unique<MapImage>(this));
        read.back()->read(in, v);
    }
    if (!in.ok()) {
        terrainReport((in.message() + "\n").c_str());
        return 0;
    }
    images.clear(1);
    std::memcpy(name, setName, sizeof name);
    savedFlag = flag;
    pickable = pick;
    savedInteger = saved;
    sizeLimit = limit;
    kind = code;
    displayFactor = factor;
    minBound = low;
    maxBound = high;
    for (auto& image : read) {
        image->selected = 0;
        // Ownership passes to the array only when add succeeds; otherwise the unique_ptr deletes
        // the image.
        if (images.add(image.get()))
            image.release();
    }
    return 1;
}

int MapLayer::saveMap(const char* path)
{
    if (!path || !*path)
        return 0;
    // Brings the bounds in the record in line with the images after moves or removeAt.
    updateBounds();
    std::string target = path;
    // Found anywhere in the path: roads becomes roads.map, while roads.map.bak stays.
    if (!std::strstr(path, ".map"))
        target += ".map";
    FILE* file = std::fopen(target.c_str(), "w");
    if (!file)
        return 0;
    writeSection(file);
    // fclose writes out what is still buffered, so a failure at that point gives 0.
    return std::fclose(file) == 0 ? 1 : 0;
}

int MapLayer::loadMap(const char* path)
{
    std::string opened;
    FILE* file = openLayerFile(path, "Map", opened);
    if (!file)
        return 0;
    const int loaded = loadMapStream(file, opened.c_str());
    std::fclose(file);
    return loaded;
}

int MapLayer::loadMapStream(FILE* file, const char* source)
{
    RecordReader in(file, source);
    if (!readSection(in))
        return 0;
    // Replaces the altitudes read from the record by -100 and recomputes the bounds; the update
    // after it projects those new bounds.
    relink();
    update(1.0f, kLayerUpdate);
    return 1;
}
