/*
 * Keeps a terrain's coastlines in flat metres in memory, while the text file holds them in
 * degrees. Loading parses into temporaries and swaps them in only when the whole stream was good;
 * normalise then converts, numbers and bounds the lines, and update projects them to the screen.
 * Saving makes the opposite trip in place, degrees for the writing and flat again after it.
 * Picking and drawing use the stored screen positions, so a change of view, terrain or points
 * needs a new projection first.
 */
#include "terrain/CoastLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "terrain/LayerFile.h"
#include "terrain/SectionReader.h"
#include "terrain/TerrainRep.h"
#include "terrain/TerrainReport.h"

namespace {

// A low figure for the bytes one line takes: in the oldest form even a line without points has a
// count and four bounds, ten characters.
constexpr long kLineBytes = 8;

// The layer bounds: coordinate records from version 102 on, one line before.
int readBounds(SectionReader& in, int version, WCoord& low, WCoord& high)
{
    if (version > 101) {
        in.coord(low);
        return in.coord(high);
    }
    in.scan(4, "%lf\t%lf\t%lf\t%lf\n", &low.x, &low.y, &high.x, &high.y);
    low.ctype = high.ctype = 2;
    return in.ok();
}

}  // namespace

int coastStepForScale(float scale)
{
    // Two straight falls, cut to an integer and held in 1..100: scale 0.5 gives 54.9 / 0.99 =
    // 55.45, so 55, and scale 2 gives (60 - 39) * 0.5 = 10.5, so 10.
    const double s = scale;
    const int step =
        s < 1 ? static_cast<int>((100 - (s * 90 + 0.1)) / 0.99) : static_cast<int>((60 - (s * 19 + 1)) * 0.5);
    return step < 1 ? 1 : (step > 100 ? 100 : step);
}

void CoastLayer::clear()
{
    lines.clear();
    filePath[0] = '\0';
}

void CoastLayer::update(float scale, int)
{
    // An empty layer keeps its stored step.
    if (autoStep && !lines.empty())
        step = coastStepForScale(scale);
    for (auto& line : lines)
        line->project();
}

void CoastLayer::copyTo(CoastLayer& other) const
{
    // Onto itself, the clear below would delete the layer's own lines.
    if (&other == this)
        return;
    other.lines.clear();
    other.step = step;
}

int CoastLayer::load(const char* path)
{
    return readLayerFile(path, "Coast", filePath, [this](FILE* file, const char* name) { return load(file, name); });
}

int CoastLayer::load(FILE* file, const char* name)
{
    SectionReader in(file);
    int first = 0, version = 0, count = -1;
    // A file that starts with -1 has a header, version then count; in any other the first number
    // is itself the count and version stays 0.
    in.scan(1, "%d\n", &first);
    if (first == -1) {
        in.scan(1, "%d\n", &version);
        in.scan(1, "%d\n", &count);
    } else {
        count = first;
    }
    std::vector<std::unique_ptr<CoastLine>> read;
    if (countFits(in, count, kLineBytes)) {
        read.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            auto line = std::make_unique<CoastLine>();
            line->index = i + 1;
            line->layer = this;
            if (!line->read(in, version))
                break;
            read.push_back(std::move(line));
        }
    }
    WCoord low, high;
    readBounds(in, version, low, high);
    if (!in.ok()) {
        // The number is that of the coastline, not of the text row: after 4 whole lines it says 5.
        const std::string text = std::string("Coastline file ") + (name ? name : "") + " is damaged at line " +
                                 std::to_string(read.size() + 1) + " or before; nothing was loaded from it\n";
        terrainReport(text.c_str());
        return 0;
    }
    // The former lines now sit in read and are freed on return.
    lines.swap(read);
    coordType = 2;
    boundsMin = low;
    boundsMax = high;
    for (auto& line : lines)
        line->terrain = terrain;
    // Stands only while autoStep is off or no line was read; otherwise the update at scale 1 makes
    // it 20.
    step = 1;
    normalise();
    update(1.0f, kLayerUpdate);
    return 1;
}

int CoastLayer::save(const char* path, int writeStep)
{
    const std::string name = layerFileName(path, ".cst");
    FILE* file = std::fopen(name.c_str(), "w");
    if (!file)
        return 0;
    if (path != filePath)
        setLayerPath(filePath, path);
    write(file, writeStep);
    // Text still buffered is written out here, so a full disk can first show in fclose, and the
    // save then answers 0.
    return std::fclose(file) == 0 ? 1 : 0;
}

void CoastLayer::write(FILE* file, int writeStep)
{
    // The records hold degrees, so the layer is converted in place and brought back below; a
    // return between the two would leave it in degrees.
    toGeodetic();
    std::fprintf(file, "-1\n%d\n", kCstVersion);
    std::fprintf(file, "%d\n", static_cast<int>(lines.size()));
    for (const auto& line : lines)
        line->write(file, writeStep);
    writeCoastCoord(file, boundsMin);
    writeCoastCoord(file, boundsMax);
    toFlat();
}

void CoastLayer::setTerrain(TerrainRep* owner)
{
    terrain = owner;
    for (auto& line : lines)
        line->terrain = owner;
    if (autoStep && !lines.empty())
        step = 20;
    for (auto& line : lines)
        line->project();
}

int CoastLayer::pick(float sx, float sy)
{
    if (!pickable)
        return 0;
    // Cleared first, so at most one line ends up selected: the first shown one that is hit, in
    // list order.
    deselectAll();
    for (auto& line : lines)
        if (!line->hidden && line->pick(sx, sy))
            return 1;
    return 0;
}

void CoastLayer::draw(GlView& view) const
{
    for (const auto& line : lines)
        if (!line->hidden)
            line->draw(view, step);
}

void CoastLayer::normalise()
{
    toFlat();
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i]->index = static_cast<int>(i) + 1;
    // Only bounds in flat metres make the layer's: a bound of a type with no way to flat
    // (4, local, a code the reader does not know) keeps numbers of another frame, which
    // would land in a layer bound saved unconverted. Without any, the layer keeps its own.
    auto widen = [](WCoord& into, bool& set, const WCoord& bound, bool lower) {
        if (bound.ctype != 0)
            return;
        // The first flat bound replaces the stored one, so the box can shrink as well as grow.
        if (!set) {
            into = bound;
            set = true;
            return;
        }
        into.x = lower ? std::min(into.x, bound.x) : std::max(into.x, bound.x);
        into.y = lower ? std::min(into.y, bound.y) : std::max(into.y, bound.y);
    };
    bool lowSet = false, highSet = false;
    for (const auto& line : lines) {
        widen(boundsMin, lowSet, line->boundsMin, true);
        widen(boundsMax, highSet, line->boundsMax, false);
    }
    coordType = boundsMin.ctype;
}

void CoastLayer::toFlat()
{
    for (auto& line : lines)
        line->toFlat();
    convertCoastPoint(boundsMin, 0);
    convertCoastPoint(boundsMax, 0);
}

void CoastLayer::toGeodetic()
{
    for (auto& line : lines)
        line->toGeodetic();
    convertCoastPoint(boundsMin, 2);
    convertCoastPoint(boundsMax, 2);
}

void CoastLayer::resetStep()
{
    step = 1;
    normalise();
    update(1.0f, kLayerUpdate);
}

void CoastLayer::clipToBox(WCoord a, WCoord b)
{
    a.convertTo(coordType);
    b.convertTo(coordType);
    for (auto& line : lines) {
        CoastLine& l = *line;
        std::erase_if(l.points,
                      [&](const CoastPoint& p) { return l.isOutside(WCoord(p.x, p.y, 0, l.coordType), a, b); });
        l.project();
        if (l.terrain) {
            // A jump across more than half the window is a line leaving the box and coming back.
            const TerrainRep& t = *l.terrain;
            const double limit = static_cast<double>(t.scale) * t.zoom * t.width * 0.5;
            for (std::size_t i = 1; i < l.points.size();) {
                const double d = std::hypot(l.points[i].screenX - l.points[i - 1].screenX,
                                            l.points[i].screenY - l.points[i - 1].screenY);
                // After an erase i stays, so the next point is measured from the same kept one.
                // Scale 1, zoom 2 and width 800 give a limit of 800.
                if (d > limit)
                    l.points.erase(l.points.begin() + static_cast<long>(i));
                else
                    ++i;
            }
        }
        l.boundsFromPoints();
        l.boundsMin.ctype = l.boundsMax.ctype = 0;
    }
    // boundsFromPoints leaves an emptied line's old box standing, so such lines must go before
    // normalise widens the layer to it.
    std::erase_if(lines, [](const std::unique_ptr<CoastLine>& l) { return l->points.empty(); });
    normalise();
}

void CoastLayer::unwrapLongitudes()
{
    for (auto& line : lines) {
        if (line->coordType != 2)
            continue;
        const bool west =
            std::any_of(line->points.begin(), line->points.end(), [](const CoastPoint& p) { return p.y < 0; });
        if (west)
            for (CoastPoint& p : line->points)
                p.y += 360;
    }
}

void CoastLayer::deselectAll()
{
    for (auto& line : lines)
        line->selected = 0;
}

float CoastLayer::meanSegmentLength() const
{
    // The mean is over segments, not lines: a line of three segments 10 long and another of one 50
    // long give 80 / 4 = 20. Without a segment the answer is 0.
    double total = 0;
    long segments = 0;
    for (const auto& line : lines) {
        for (std::size_t i = 1; i < line->points.size(); ++i) {
            const WCoord a = WCoord(line->points[i - 1].x, line->points[i - 1].y, 0, line->coordType).convertedTo(2);
            const WCoord b = WCoord(line->points[i].x, line->points[i].y, 0, line->coordType).convertedTo(2);
            total += a.geoDistanceTo(b);
            ++segments;
        }
    }
    return segments ? static_cast<float>(total / static_cast<double>(segments)) : 0.0f;
}

void CoastLayer::setColour(std::int32_t code)
{
    for (auto& line : lines)
        line->setColour(code);
}
