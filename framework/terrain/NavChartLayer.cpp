// The navigation-chart layer and its ".nav" file: a header with the level, bounds and
// layer flags, then every chart (NavChart). Gates of the reader:
//
//   version 0  (first number <= 100) that number is the level; no flag line; charts
//              with six values; points with two coordinates
//   > 111      three coordinates per point
//   113        flag line of two values (pick, outline areas)
//   > 113      chart line with seven values (stippled lines)
//   114        flag line of three values (and stippled lines)
//   > 114      flag line of four values (and the extra flag)
#include "terrain/NavChartLayer.h"

#include <algorithm>
#include <string>

#include "foundation/SignedOrder.h"
#include "terrain/LayerFile.h"
#include "terrain/LayerLevel.h"
#include "terrain/SectionReader.h"
#include "terrain/TerrainRep.h"
#include "terrain/TerrainReport.h"

namespace {

// Fewest bytes a chart takes: an older file's 6-value line, its bounds, label and two counts.
constexpr long kChartBytes = 26;

}  // namespace

// Level, flags and bounds keep their values.
void NavChartLayer::clear()
{
    charts.clear();
    filePath[0] = '\0';
}

// Hidden charts are projected too, so they are in place when shown again. The level follows the
// scale only while autoLevel is on.
void NavChartLayer::update(float scale, int)
{
    // An empty layer keeps its stored level.
    if (autoLevel && !charts.empty())
        setLevel(layerLevelForScale(scale));
    for (auto& chart : charts)
        chart->project();
}

void NavChartLayer::copyTo(NavChartLayer& other) const
{
    // Without this test, copying a layer onto itself would delete its own charts.
    if (&other != this)
        other.charts.clear();
}

int NavChartLayer::load(const char* path)
{
    return readLayerFile(path, "NavChart", filePath, [this](FILE* file, const char* name) { return load(file, name); });
}

// Collects header, flags and charts in locals and hands them over only once the whole stream has
// been read, so a damaged file changes nothing in the layer.
int NavChartLayer::load(FILE* file, const char* name)
{
    SectionReader in(file);
    int version = 0, fileLevel = 0;
    WCoord low = boundsMin, high = boundsMax;
    readLevelHeader(in, &version, &fileLevel, low, high);
    // Starts from the layer's present flags, so those an older file lacks are kept: version 113
    // replaces the first two and leaves stippleLines and extraFlag alone.
    int flags[4] = {pickable, outlineAreas, stippleLines, extraFlag};
    if (version == 113)
        in.scan(2, "%d\t%d\n", &flags[0], &flags[1]);
    else if (version == 114)
        in.scan(3, "%d\t%d\t%d\n", &flags[0], &flags[1], &flags[2]);
    else if (version > 114)
        in.scan(4, "%d\t%d\t%d\t%d\n", &flags[0], &flags[1], &flags[2], &flags[3]);
    int count = -1;
    in.scan(1, "%d\n", &count);
    std::vector<std::unique_ptr<NavChart>> read;
    if (countFits(in, count, kChartBytes)) {
        for (int i = 0; i < count; ++i) {
            auto chart = std::make_unique<NavChart>(i);
            if (!chart->read(in, version))
                break;
            read.push_back(std::move(chart));
        }
    }
    if (!in.ok()) {
        // The charts read so far give the place: after two good ones the message names chart 3.
        const std::string text = std::string("Navigation chart file ") + (name ? name : "") + " is damaged at chart " +
                                 std::to_string(read.size() + 1) + " or before; nothing was loaded from it\n";
        terrainReport(text.c_str());
        return 0;
    }
    level = fileLevel;
    boundsMin = low;
    boundsMax = high;
    pickable = flags[0];
    outlineAreas = flags[1] != 0 ? 1 : 0;
    stippleLines = flags[2];
    extraFlag = flags[3];
    // The former charts move into the local list and are deleted when the function returns.
    charts.swap(read);
    // Needed before update(), since a chart without a terrain does not project; while being read
    // the charts had none.
    for (auto& chart : charts)
        chart->terrain = terrain;
    update(1.0f, kLayerUpdate);
    // Holds the file's level to 1 to 100, which the plain assignment above does not.
    setLevel(fileLevel);
    update(1.0f, kLayerUpdate);
    return 1;
}

int NavChartLayer::save(const char* path)
{
    // Brings a level above 100 down to 100 before it is written.
    if (level > 1)
        setLevel(level);
    // The header carries the layer's bounds, so they are refreshed from the charts before write().
    computeBounds();
    const std::string name = layerFileName(path, ".nav");
    FILE* file = std::fopen(name.c_str(), "w");
    if (!file)
        return 0;
    setLayerPath(filePath, path);
    write(file);
    // Buffered text may reach the disk only on closing, so a failure there also counts as a failed
    // save.
    return std::fclose(file) == 0 ? 1 : 0;
}

// The order of lines must match load(), and the four flags belong to versions above 114; a change
// of layout needs a new kNavVersion and a gate in the reader.
void NavChartLayer::write(FILE* file) const
{
    std::fprintf(file, "%d\t%d\n", kNavVersion, level);
    std::fprintf(file, "%f\t%f\t%f\t%f\n", boundsMin.x, boundsMin.y, boundsMax.x, boundsMax.y);
    std::fprintf(file, "%d\t%d\t%d\t%d\n", pickable, outlineAreas, stippleLines, extraFlag);
    std::fprintf(file, "%d\n", static_cast<int>(charts.size()));
    for (const auto& chart : charts)
        chart->write(file);
}

// Where shown charts overlap, the earlier one in the list answers. A result of 0 with noData 0 can
// mean a depth of 0 or no sounding near enough.
float NavChartLayer::altitudeAt(const WCoord& point)
{
    noData = 0;
    // Works on a copy, so a caller's flat point is not turned into degrees.
    WCoord p = point;
    if (p.ctype == 0)
        p.flatToGeo();
    for (const auto& chart : charts) {
        if (chart->hidden || !p.inBox(chart->boundsMin, chart->boundsMax))
            continue;
        // The first chart that holds the point answers, even without soundings near it.
        return chart->altitudeAt(p);
    }
    noData = 1;
    return 0;
}

// The charts hold their own terrain pointer, so each is given the new one before it is projected.
// With a null owner they keep their last screen points.
void NavChartLayer::setTerrain(TerrainRep* owner)
{
    terrain = owner;
    if (autoLevel && !charts.empty())
        level = 20;
    for (auto& chart : charts) {
        chart->terrain = owner;
        chart->project();
    }
}

// Drawing reads each chart's own flag, so setting only the layer's would change nothing on screen.
void NavChartLayer::setFilledAreas(int filled)
{
    outlineAreas = filled ? 0 : 1;
    for (auto& chart : charts)
        chart->outlineAreas = outlineAreas;
}

void NavChartLayer::setStippleLines(int value)
{
    stippleLines = value;
    for (auto& chart : charts)
        chart->stippleLines = value;
}

// Hidden charts count for the z range but not for x and y. With no shown chart the x and y bounds
// stay inverted and hold no ordinary point.
void NavChartLayer::computeBounds()
{
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    double minZ = 999999999, maxZ = -999999999;
    for (const auto& chart : charts) {
        minZ = std::min(minZ, chart->boundsMin.z);
        maxZ = std::max(maxZ, chart->boundsMax.z);
        if (chart->hidden)
            continue;
        minX = signedMin(minX, static_cast<float>(chart->boundsMin.x));
        minY = signedMin(minY, static_cast<float>(chart->boundsMin.y));
        maxX = signedMax(maxX, static_cast<float>(chart->boundsMax.x));
        maxY = signedMax(maxY, static_cast<float>(chart->boundsMax.y));
    }
    boundsMin = WCoord(minX, minY, minZ, 2);
    boundsMax = WCoord(maxX, maxY, maxZ, 2);
}

// Clears the old selection even when picking is off. The first chart with a hit wins; distances
// are not compared between charts.
int NavChartLayer::pick(float sx, float sy)
{
    deselectAll();
    if (!pickable || charts.empty())
        return 0;
    for (auto& chart : charts)
        if (!chart->hidden && chart->pick(sx, sy))
            return 1;
    return 0;
}

void NavChartLayer::draw(GlView& view) const
{
    for (const auto& chart : charts)
        if (!chart->hidden)
            chart->draw(view);
}

// Later charts move down one place in the list, but their index members keep the numbers given on
// loading.
int NavChartLayer::removeChartAt(int at)
{
    if (at < 0 || at >= static_cast<int>(charts.size()))
        return 0;
    charts.erase(charts.begin() + at);
    computeBounds();
    return 1;
}

void NavChartLayer::selectAll()
{
    for (auto& chart : charts)
        chart->selectAll();
}

void NavChartLayer::deselectAll()
{
    for (auto& chart : charts)
        chart->deselectAll();
}

// Works as a counter, since any value but 0 hides a chart: adding 1 and then -1 hides the shown
// charts for a while, and one already at 1 goes to 2 and back, still hidden.
void NavChartLayer::addToHidden(int delta)
{
    for (auto& chart : charts)
        chart->hidden += delta;
}

namespace {

// Folds one bound over the shown charts and leaves the layer's stored bounds alone. With none
// shown the start value comes back, 1e9 for a minimum and -1e9 for a maximum.
template <class Pick>
float extentOver(const std::vector<std::unique_ptr<NavChart>>& charts, float start, Pick pick)
{
    float value = start;
    for (const auto& chart : charts)
        if (!chart->hidden)
            value = pick(value, *chart);
    return value;
}

}  // namespace

float NavChartLayer::extentMinX() const
{
    return extentOver(charts, 1e9f,
                      [](float v, const NavChart& c) { return std::min(v, static_cast<float>(c.boundsMin.x)); });
}

float NavChartLayer::extentMinY() const
{
    return extentOver(charts, 1e9f,
                      [](float v, const NavChart& c) { return std::min(v, static_cast<float>(c.boundsMin.y)); });
}

float NavChartLayer::extentMaxX() const
{
    return extentOver(charts, -1e9f,
                      [](float v, const NavChart& c) { return std::max(v, static_cast<float>(c.boundsMax.x)); });
}

float NavChartLayer::extentMaxY() const
{
    return extentOver(charts, -1e9f,
                      [](float v, const NavChart& c) { return std::max(v, static_cast<float>(c.boundsMax.y)); });
}
