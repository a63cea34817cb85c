/*
 * Holds the patches of one wire-frame surface and answers for them as a whole: common bounds,
 * altitude at a point, visibility marks, and the text file that save() writes and load() reads
 * back. Work on the ground itself is passed to the patches in turn, and their order matters, since
 * the first match answers an altitude query. minCorner and maxCorner are stored results, so code
 * that adds, removes or reshapes patches has to call computeBounds() afterwards. The patches
 * belong to the layer and reach its view, terrain and file path through their layer pointer.
 */
#include "terrain/WFrameLayer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "foundation/PathHelpers.h"
#include "foundation/Random.h"
#include "terrain/NamedItems.h"
#include "terrain/LayerFile.h"
#include "terrain/RecordReader.h"
#include "terrain/TerrainRep.h"
#include "terrain/TerrainReport.h"
#include "terrain/TerrainSlots.h"

namespace {

constexpr int kUpdateCode = 1116;
// The fewest bytes a patch record takes: a type line of one digit.
constexpr long kMinPatchBytes = 2;

}  // namespace

WFrameLayer::~WFrameLayer() { patches.reset(1); }

void WFrameLayer::clear()
{
    // A deleted patch releases its texture through layer->view, so the view must still be valid
    // here.
    patches.clear(1);
    filePath[0] = '\0';
}

void WFrameLayer::copyTo(WFrameLayer& other) const
{
    if (&other == this)
        return;
    std::memcpy(other.filePath, filePath, sizeof filePath);
    other.settingA = settingA;
    other.settingB = settingB;
    other.settingC = settingC;
    other.noData = noData;
    other.terrain = terrain;
    other.view = view;
    other.minCorner = minCorner;
    other.maxCorner = maxCorner;
    // Layers never share patches: the other's own are deleted, not forgotten.
    other.patches.clear(1);
    for (int i = 0; i < patches.count; ++i) {
        WFramePatch* copy = patches.items[i]->clone();
        // clone() copies the layer pointer too. Left as it is, the copy would go on using this
        // layer's terrain, view and file folder.
        copy->layer = &other;
        other.patches.add(copy);
    }
}

void WFrameLayer::update(float scale, int)
{
    if (!terrain)
        return;
    for (int i = 0; i < patches.count; ++i)
        patches.items[i]->project(terrain, scale);
}

void WFrameLayer::horizontalBounds(float& x0, float& y0, float& x1, float& y1) const
{
    // The start is inside out, so the first shown patch replaces all four values. With none shown,
    // x0 stays at 1e9 and x1 at -1e9.
    x0 = y0 = 1e9f;
    x1 = y1 = -1e9f;
    for (int i = 0; i < patches.count; ++i) {
        const WFramePatch* p = patches.items[i];
        if (p->hidden)
            continue;
        x0 = std::min(x0, static_cast<float>(p->sw.x));
        y0 = std::min(y0, static_cast<float>(p->sw.y));
        x1 = std::max(x1, static_cast<float>(p->ne.x));
        y1 = std::max(y1, static_cast<float>(p->nw.y));
    }
}

void WFrameLayer::computeBounds()
{
    float x0, y0, x1, y1;
    horizontalBounds(x0, y0, x1, y1);
    double z0 = 999999999, z1 = -999999999;
    for (int i = 0; i < patches.count; ++i) {
        WFramePatch* p = patches.items[i];
        p->updateZRange();
        // A patch without geometry reports 1e9 and -1e9, which lose against the starting values
        // and leave the range alone.
        z0 = std::min(z0, static_cast<double>(p->minZ));
        z1 = std::max(z1, static_cast<double>(p->maxZ));
    }
    if (z0 == z1)
        z1 = z0 + 0.5;
    minCorner = WCoord(x0, y0, z0, 0);
    maxCorner = WCoord(x1, y1, z1, 0);
}

float WFrameLayer::minX() const
{
    float x0, y0, x1, y1;
    horizontalBounds(x0, y0, x1, y1);
    return x0;
}

float WFrameLayer::minY() const
{
    float x0, y0, x1, y1;
    horizontalBounds(x0, y0, x1, y1);
    return y0;
}

float WFrameLayer::maxX() const
{
    float x0, y0, x1, y1;
    horizontalBounds(x0, y0, x1, y1);
    return x1;
}

float WFrameLayer::maxY() const
{
    float x0, y0, x1, y1;
    horizontalBounds(x0, y0, x1, y1);
    return y1;
}

WFramePatch* WFrameLayer::addPatch(const char* path)
{
    // A null path or a name already in the layer gives nullptr, so callers must test the result.
    // The layer keeps ownership of the patch it returns.
    if (!path || findByName(pathFileName(path)))
        return nullptr;
    auto* p = new WFramePatch(path, this);
    patches.add(p);
    computeBounds();
    return p;
}

WFramePatch* WFrameLayer::findByName(const char* text) const { return namedFind(patches, text); }

int WFrameLayer::removeAt(int at)
{
    if (at < 0 || at >= patches.count)
        return 0;
    patches.removeAt(at, 1);
    computeBounds();
    return 1;
}

int WFrameLayer::removeByName(const char* text)
{
    const int at = namedIndex(patches, text);
    return at < 0 ? 0 : removeAt(at);
}

int WFrameLayer::load(const char* path)
{
    std::string opened;
    FILE* file = openLayerFile(path, kWFramePlace, opened, "r", false, true);
    // Without a file the present patches stay; the stream overload deletes them before it reads
    // anything.
    if (!file)
        return 0;
    // The path may be filePath itself, which a print into it would empty.
    if (opened == (path ? path : ""))
        setFixedText(filePath, path);
    const int n = load(file, opened.c_str());
    std::fclose(file);
    return n;
}

int WFrameLayer::load(std::FILE* file, const char* source)
{
    patches.clear(1);
    char first[101] = {};
    if (!std::fgets(first, sizeof first, file))
        return 0;
    // The first line is the patch count and, in newer files, a version. "3 100" means three
    // records that each start with a type line; "3" alone leaves version at -1, and the records
    // are read as plain grids.
    int n = 0, version = -1;
    const int got = std::sscanf(first, "%d %d", &n, &version);
    if (got < 1)
        return 0;
    if (got < 2)
        version = -1;
    RecordReader in(file, source);
    if (n < 0 || !in.fits(n, kMinPatchBytes, "patch")) {
        terrainReport((in.message() + "\n").c_str());
        return 0;
    }
    // The stored corners are read to move past them; computeBounds() below replaces them.
    if (!in.coord(minCorner) || !in.coord(maxCorner)) {
        terrainReport((in.message() + "\n").c_str());
        return 0;
    }
    for (int k = 0; k < n; ++k) {
        auto* p = new WFramePatch("", this);
        const int ok = version > 99 ? p->read(in, version) : p->readGrid(in, version);
        // A record may read well and still hold no ground, as with an unknown type; it is dropped
        // and reading goes on. A failed record ends the loop, and the patches before it are kept.
        if (ok && p->hasGeometry())
            patches.add(p);
        else
            delete p;
        if (!ok) {
            terrainReport((in.message() + "\n").c_str());
            break;
        }
    }
    computeBounds();
    update(1.0f, kUpdateCode);
    return in.ok() ? n : patches.count;
}

int WFrameLayer::write(std::FILE* file)
{
    computeBounds();
    // Records are counted first because the count heads the file and load() reads exactly that
    // many. Three patches, one of them without geometry, give a count of 2.
    int records = 0;
    for (int i = 0; i < patches.count; ++i)
        records += patches.items[i]->hasGeometry();
    std::fprintf(file, "%d\t%d\n", records, kWrfVersion);
    minCorner.write(file);
    maxCorner.write(file);
    for (int i = 0; i < patches.count; ++i)
        if (patches.items[i]->hasGeometry())
            patches.items[i]->write(file);
    return records;
}

int WFrameLayer::save(const char* path)
{
    if (!path)
        return 0;
    computeBounds();
    const std::string target = pathWithOwnExtension(path, "wrf");
    // At most 255 characters fit beside the terminator. The test comes before fopen(), which would
    // already empty an existing file.
    if (target.size() >= sizeof filePath)
        return 0;
    std::FILE* file = std::fopen(target.c_str(), "w");
    if (!file)
        return 0;
    std::snprintf(filePath, sizeof filePath, "%s", target.c_str());
    const int n = write(file);
    std::fclose(file);
    return n;
}

float WFrameLayer::altitudeAt(const WCoord& point)
{
    // A return of 0 can be a real altitude, so noData tells the two apart: 1 means that no shown
    // patch covers the point.
    noData = 0;
    WCoord p = point;
    if (p.ctype == 2)
        p.geoToFlat();
    for (int i = 0; i < patches.count; ++i) {
        const WFramePatch* patch = patches.items[i];
        // Where patches overlap, the one added first wins.
        if (!patch->hidden && p.inBox(patch->sw, patch->ne))
            return patch->altitudeAt(p);
    }
    noData = 1;
    return 0;
}

void WFrameLayer::markVisible(const WCoord& a, const WCoord& b)
{
    for (int i = 0; i < patches.count; ++i)
        if (!patches.items[i]->hidden)
            patches.items[i]->markVisible(a, b);
}

void WFrameLayer::clearMarks(GlView* glView)
{
    for (int i = 0; i < patches.count; ++i)
        patches.items[i]->clearMarks(glView);
}

void WFrameLayer::deformAll(float ignored, int height, int radius, const WCoord& centre)
{
    for (int i = 0; i < patches.count; ++i)
        patches.items[i]->deform(ignored, height, radius, centre);
    computeBounds();
}

int WFrameLayer::randomPoint(WCoord& out) const
{
    // Keeps the remainder below from dividing by zero.
    if (!patches.count)
        return 0;
    return patches.items[randNext() % patches.count]->randomPoint(out);
}

void WFrameLayer::addToHidden(int n)
{
    // hidden is a counter and not a flag: a patch at 1 goes to 2 with n = 1 and back to 1 with n =
    // -1, so it stays hidden.
    for (int i = 0; i < patches.count; ++i)
        patches.items[i]->hidden += n;
}
