// One navigation chart and its record in the ".nav" file (see NavChartLayer for the
// file around it): the chart line, bounds, label, classes and objects with their
// attributes and rings, the point form gated on the file's version.
#include "terrain/NavChart.h"

#include <cmath>
#include <cstring>

#include "dbmodel/GlView.h"
#include "foundation/DbTextCodec.h"
#include "foundation/Geometry2D.h"
#include "foundation/ScratchPool.h"
#include "foundation/SignedOrder.h"
#include "terrain/LayerFile.h"
#include "terrain/SectionReader.h"
#include "terrain/TerrainRep.h"

namespace {

// Fewest bytes each record takes in the file, for the counts' sanity checks: one digit
// or character per field and one separator after it. More would refuse files the
// writer writes (an object of one-digit values without attributes or rings is 22).
constexpr long kClassBytes = 20;     // 5 integers, 3 reals, 2 words
// Eight one-digit values with their separators make 16 bytes, the attribute count 2, the primitive
// and ring count 4.
constexpr long kObjectBytes = 22;    // 8 values, the attribute count, primitive and ring count
constexpr long kAttributeBytes = 4;  // name and value type (type 0 has no value line)
constexpr long kRingBytes = 2;
// pick() starts its search from this distance and accepts only smaller ones, so exactly 10 pixels
// is a miss.
constexpr float kPickPixels = 10;
constexpr float kNoWidth = 1e-7f;

// The value type decides which one member is filled; the others keep their defaults. An unknown
// type reads no value line, just as writeAttribute writes none, so both stay in step on the next
// record.
int readAttribute(SectionReader& in, ChartAttribute& a)
{
    setFixedText(a.name, in.token());
    in.scan(1, "%d\n", &a.valueType);
    switch (a.valueType) {
    case 1: in.scan(1, "%d\n", &a.integer); break;
    case 2: in.scan(1, "%f\n", &a.real); break;
    case 3: a.text = in.token(); break;
    default: break;  // no value line
    }
    return in.ok();
}

// Has to branch on the same types as readAttribute: a value line on one side only would shift
// everything after it in the file.
void writeAttribute(FILE* file, const ChartAttribute& a)
{
    dbWriteToken(file, a.name);
    std::fprintf(file, "%d\n", a.valueType);
    switch (a.valueType) {
    case 1: std::fprintf(file, "%d\n", a.integer); break;
    case 2: std::fprintf(file, "%f\n", a.real); break;
    case 3: dbWriteToken(file, a.text.c_str()); break;
    default: break;
    }
}

int readRing(SectionReader& in, ChartRing& ring, int version)
{
    // Starts at -1 so that a scan that stores nothing cannot be taken for a stored count of 0.
    int count = -1;
    in.scan(1, "%d\n", &count);
    // The smallest point is three one-digit numbers with separators, 6 bytes, or 4 bytes with two
    // numbers. The check comes before the resize, so a damaged count does not set the size of the
    // allocation.
    if (!countFits(in, count, version > 111 ? 6 : 4))
        return 0;
    ring.worldPoints.resize(static_cast<std::size_t>(count));
    for (ChartPoint& p : ring.worldPoints) {
        // Points of the older form keep the z of 0 they were constructed with.
        if (version > 111)
            in.scan(3, "%f\t%f\t%f\n", &p.x, &p.y, &p.z);
        else
            in.scan(2, "%f\t%f\n", &p.x, &p.y);
        // Tested at each point, so a file that ends early stops the loop at once instead of
        // running through the whole count.
        if (!in.ok())
            return 0;
    }
    return 1;
}

int readObject(SectionReader& in, ChartObject& o, int version)
{
    // All eight values are kept because write() prints this array and not id; a changed id has to
    // be put in values[0] too, or the file keeps the old one.
    int* v = o.values;
    in.scan(8, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
    o.id = v[0];
    int count = -1;
    in.scan(1, "%d\n", &count);
    if (!countFits(in, count, kAttributeBytes))
        return 0;
    o.attributes.resize(static_cast<std::size_t>(count));
    for (ChartAttribute& a : o.attributes)
        if (!readAttribute(in, a))
            return 0;
    int rings = -1;
    in.scan(2, "%d\t%d\n", &o.primitive, &rings);
    if (!countFits(in, rings, kRingBytes))
        return 0;
    o.rings.resize(static_cast<std::size_t>(rings));
    for (ChartRing& ring : o.rings)
        if (!readRing(in, ring, version))
            return 0;
    return 1;
}

int readClass(SectionReader& in, ChartClass& c)
{
    // The shorts are 16 bits wide, so they need %hd; a plain %d would store past each of them.
    in.scan(5, "%d\t%hd\t%hd\t%hd\t%hd\n", &c.code, &c.shorts[0], &c.shorts[1], &c.shorts[2], &c.shorts[3]);
    in.scan(3, "%f\t%f\t%f\n", &c.colour[0], &c.colour[1], &c.colour[2]);
    c.acronym = in.token();
    c.text = in.token();
    return in.ok();
}

// Area colours by class acronym; null for the acronyms that are not drawn.
const float* areaColour(const std::string& acronym)
{
    static const float sea[3] = {0.5058824f, 0.7647059f, 0.8862745f};
    static const float built[3] = {0.7137255f, 0.6156863f, 0.2509804f};
    static const float land[3] = {0.8f, 0.77254903f, 0.48235294f};
    if (acronym == "SEAARE" || acronym == "LAKARE")
        return sea;
    if (acronym == "BUAARE")
        return built;
    if (acronym == "LNDARE")
        return land;
    return nullptr;
}

void setColour(GlView& view, const float* c)
{
    view.colorR = c[0];
    view.colorG = c[1];
    view.colorB = c[2];
}

int cellOf(double value, double low, double high)
{
    const double extent = high - low;
    // Written as a negation so that NaN and the inverted bounds of a chart without points end here
    // as well, before the division.
    if (!(extent > 0))
        return 0;  // an axis without extent has one cell
    const double t = NavChart::kGridSize * (value - low) / extent;
    if (!(t > 0))
        return 0;
    // A point on the maximum edge belongs to the last cell.
    return t >= NavChart::kGridSize - 1 ? NavChart::kGridSize - 1 : static_cast<int>(t);
}

}  // namespace

// Adds to the sums it is given and does not reset them, so the caller passes zeroed sums for a
// fresh query. The weight falls with the fourth power of the distance, since u is already the
// square.
int weightedDepth(double x, double y, const std::vector<const ChartPoint*>& list, DepthSums& sums, float r2,
                  float* exact)
{
    int status = -1;
    for (const ChartPoint* p : list) {
        const double dx = x - p->x;
        const double dy = y - p->y;
        const double u = dx * dx + dy * dy;
        if (!(u <= r2))
            continue;
        // Has to come before the division by u * u. The sums may already hold earlier soundings of
        // the list at this point; on a return of 1 the answer is in exact.
        if (u == 0) {
            if (exact)
                *exact = -p->z;
            return 1;
        }
        const double w = 1 / (u * u);
        sums.sum += p->z * w;
        sums.weight += w;
        status = 0;
    }
    return status;
}

// Splits a list one field per call: "a,b" gives "a" with the cursor on "b", then "b" with the
// cursor null, then null. A trailing comma gives one more, empty field.
const char* nextCommaField(const char** cursor)
{
    if (!cursor || !*cursor)
        return nullptr;
    const char* text = *cursor;
    const char* comma = std::strchr(text, ',');
    if (!comma) {
        *cursor = nullptr;
        // The last field is no copy: it points into the caller's text and lasts only as long as
        // that does, whereas the fields before a comma are made by strGetNew.
        return text;
    }
    const std::size_t n = static_cast<std::size_t>(comma - text);
    char* field = strGetNew(static_cast<int>(n));
    std::memcpy(field, text, n);
    field[n] = '\0';
    *cursor = comma + 1;
    return field;
}

// Reads everything into locals first and touches the members only after the last check, which is
// how a damaged file leaves the chart as it was.
int NavChart::read(SectionReader& in, int version)
{
    // Slot 4 is the stipple flag. The six-value line of older files skips it, so the 1 set here
    // gives their charts stippled lines.
    int line[7] = {0, 0, 0, 0, 1, 0, 0};
    if (version > 113)
        in.scan(7, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", &line[0], &line[1], &line[2], &line[3], &line[4], &line[5],
                &line[6]);
    else
        in.scan(6, "%d\t%d\t%d\t%d\t%d\t%d\n", &line[0], &line[1], &line[2], &line[3], &line[5], &line[6]);
    // The stored bounds must be read to keep the place in the file, but finish() later replaces
    // them with bounds taken from the points.
    WCoord low(0, 0, 0, 2), high(0, 0, 0, 2);
    in.scan(4, "%lf\t%lf\t%lf\t%lf\n", &low.x, &low.y, &high.x, &high.y);
    // Sized like label, so the copy into label below has room for the whole name.
    char name[sizeof label];
    setFixedText(name, in.token());
    std::vector<std::unique_ptr<ChartClass>> readClasses;
    int count = -1;
    in.scan(1, "%d\n", &count);
    if (!countFits(in, count, kClassBytes))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto c = std::make_unique<ChartClass>();
        if (!readClass(in, *c))
            return 0;
        readClasses.push_back(std::move(c));
    }
    std::vector<std::unique_ptr<ChartObject>> readObjects;
    count = -1;
    in.scan(1, "%d\n", &count);
    if (!countFits(in, count, kObjectBytes))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto o = std::make_unique<ChartObject>();
        if (!readObject(in, *o, version))
            return 0;
        readObjects.push_back(std::move(o));
    }
    if (!in.ok())
        return 0;
    // No read follows from here on. The old objects go together with the grid cells that point
    // into them.
    clear();
    hidden = line[0];
    stored[0] = line[1];
    stored[1] = line[2];
    outlineAreas = line[3];
    stippleLines = line[4];
    stored[2] = line[5];
    stored[3] = line[6];
    boundsMin = low;
    boundsMax = high;
    setFixedText(label, name);
    // The swap moves only the owning pointers; the classes and objects keep their addresses.
    classes.swap(readClasses);
    objects.swap(readObjects);
    // Has to follow the swaps, because it links, projects and grids what the member lists hold.
    finish();
    return 1;
}

// Writes the newest form in every case, seven values on the chart line and three coordinates per
// point, which read() expects only for versions above 113. The caller's header must therefore
// carry such a version.
void NavChart::write(FILE* file) const
{
    std::fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", hidden, stored[0], stored[1], outlineAreas, stippleLines,
                 stored[2], stored[3]);
    std::fprintf(file, "%f\t%f\t%f\t%f\n", boundsMin.x, boundsMin.y, boundsMax.x, boundsMax.y);
    dbWriteToken(file, label);
    std::fprintf(file, "%d\n", static_cast<int>(classes.size()));
    for (const auto& c : classes) {
        // The shorts widen to int when passed to fprintf, hence %d here against %hd in readClass.
        std::fprintf(file, "%d\t%d\t%d\t%d\t%d\n", c->code, c->shorts[0], c->shorts[1], c->shorts[2], c->shorts[3]);
        std::fprintf(file, "%f\t%f\t%f\n", c->colour[0], c->colour[1], c->colour[2]);
        dbWriteToken(file, c->acronym.c_str());
        dbWriteToken(file, c->text.c_str());
    }
    std::fprintf(file, "%d\n", static_cast<int>(objects.size()));
    for (const auto& o : objects) {
        const int* v = o->values;
        std::fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        std::fprintf(file, "%d\n", static_cast<int>(o->attributes.size()));
        for (const ChartAttribute& a : o->attributes)
            writeAttribute(file, a);
        std::fprintf(file, "%d\t%d\n", o->primitive, static_cast<int>(o->rings.size()));
        for (const ChartRing& ring : o->rings) {
            std::fprintf(file, "%d\n", ring.count());
            for (const ChartPoint& p : ring.worldPoints)
                std::fprintf(file, "%f\t%f\t%f\n", p.x, p.y, p.z);
        }
    }
}

// Rebuilds what is derived from the points, in a fixed order: the bounds first, since the sounding
// grid divides them into cells. Call it again after points, objects or classes change, because the
// class links and grid cells are plain pointers into them.
void NavChart::finish()
{
    // Inverted on purpose, so the first point sets both corners. A chart without points keeps them
    // inverted, and no ordinary position then passes the box test in pick().
    boundsMin = WCoord(999999999, 999999999, 0, 2);
    boundsMax = WCoord(-999999999, -999999999, 0, 2);
    for (auto& o : objects) {
        for (const ChartRing& ring : o->rings) {
            for (const ChartPoint& p : ring.worldPoints) {
                o->minX = std::fmin(o->minX, p.x);
                o->minY = std::fmin(o->minY, p.y);
                o->maxX = std::fmax(o->maxX, p.x);
                o->maxY = std::fmax(o->maxY, p.y);
                // Written: -0 apart from +0, as the points print.
                boundsMin.x = signedMin<double>(boundsMin.x, p.x);
                boundsMin.y = signedMin<double>(boundsMin.y, p.y);
                boundsMax.x = signedMax<double>(boundsMax.x, p.x);
                boundsMax.y = signedMax<double>(boundsMax.y, p.y);
            }
        }
        // Null when no class has the code; draw() and pick() pass over such objects.
        o->chartClass = findClass(o->classCode());
    }
    project();
    // Emptied before refilling, otherwise a second call would enter each sounding twice and leave
    // pointers to points that may be gone.
    for (auto& row : soundingGrid)
        for (auto& cell : row)
            cell.clear();
    for (const auto& o : objects) {
        if (o->primitive != ChartObject::kSoundings)
            continue;
        for (const ChartRing& ring : o->rings)
            for (const ChartPoint& p : ring.worldPoints)
                soundingGrid[static_cast<std::size_t>(cellRow(p.y))][static_cast<std::size_t>(cellColumn(p.x))]
                    .push_back(&p);
    }
}

// Rows follow y, the longitude, and columns x, the latitude. Filling the grid and querying it both
// index row first, so the two must change together.
int NavChart::cellRow(double y) const { return cellOf(y, boundsMin.y, boundsMax.y); }
int NavChart::cellColumn(double x) const { return cellOf(x, boundsMin.x, boundsMax.x); }

// The grid is emptied first because its cells point into the rings of the objects. Label, bounds
// and flags stay as they are.
void NavChart::clear()
{
    for (auto& row : soundingGrid)
        for (auto& cell : row)
            cell.clear();
    objects.clear();
    classes.clear();
}

// The first match wins when a code occurs twice. The chart keeps ownership, so the pointer ends
// with the next clear() or read().
ChartClass* NavChart::findClass(int code) const
{
    for (const auto& c : classes)
        if (c->code == code)
            return c.get();
    return nullptr;
}

ChartObject* NavChart::findObject(int id) const
{
    for (const auto& o : objects)
        if (o->id == id)
            return o.get();
    return nullptr;
}

void NavChart::selectAll()
{
    for (auto& o : objects)
        o->selected = 1;
}

void NavChart::deselectAll()
{
    for (auto& o : objects)
        o->selected = 0;
}

// Chooses the style by the object's primitive but writes it to the class, which objects share, so
// the last object of a class decides. A class used by a point and later by an area ends with size
// 1 and blue. For lines only the size shows in draw(), and for areas neither, as their colours are
// fixed there.
void NavChart::applyDefaultStyles()
{
    struct Style {
        std::int16_t size;
        float colour[3];
    };
    static const Style styles[5] = {
        {0, {0, 0, 0}}, {2, {1, 0, 0}}, {1, {0, 0.5f, 0}}, {1, {0, 0, 1}}, {3, {0, 0.6f, 0.5f}}};
    for (auto& o : objects) {
        // The range test keeps the index inside the table, whose entry 0 only fills the place of
        // kNone.
        if (!o->chartClass || o->primitive < 1 || o->primitive > 4)
            continue;
        const Style& s = styles[o->primitive];
        o->chartClass->shorts[1] = s.size;
        for (int i = 0; i < 3; ++i)
            o->chartClass->colour[i] = s.colour[i];
    }
    project();
}

// Refreshes the screen points that draw() and pick() work on, so it must run again whenever the
// terrain's view changes. Without a terrain nothing happens, and rings just read stay without
// screen points, which draw() skips.
void NavChart::project()
{
    if (!terrain)
        return;
    for (auto& o : objects) {
        for (ChartRing& ring : o->rings) {
            ring.screenPoints.resize(ring.worldPoints.size());
            for (std::size_t i = 0; i < ring.worldPoints.size(); ++i) {
                const ChartPoint& p = ring.worldPoints[i];
                // Converted on a copy: worldPoints must stay geodetic for the bounds, the grid and
                // the file.
                WCoord c(p.x, p.y, p.z, 2);
                c.geoToFlat();
                ring.screenPoints[i] = terrain->toScreen(c.x, c.y);
            }
        }
    }
}

// Searches only the grid cell that holds the point, so finish() must have run. Soundings of depth
// 10 at u = 0.01 and depth 20 at u = 0.02 weigh 10000 and 2500, giving 150000 / 12500 = 12 and a
// result of -12.
float NavChart::altitudeAt(const WCoord& point) const
{
    const auto& cell =
        soundingGrid[static_cast<std::size_t>(cellRow(point.y))][static_cast<std::size_t>(cellColumn(point.x))];
    // Radii squared of 0.1 to 0.4 degrees squared, in the single-precision steps they are
    // set in. Each pass takes every sounding within its radius; one walk over the cell
    // sums each sounding into the band of the first pass that takes it, and a pass is
    // then the sum of its band and the bands inside it.
    constexpr float kRadii[4] = {0.1f, 0.1f + 0.1f, 0.1f + 0.1f + 0.1f, 0.1f + 0.1f + 0.1f + 0.1f};
    DepthSums bands[4];
    for (const ChartPoint* p : cell) {
        const double dx = point.x - p->x;
        const double dy = point.y - p->y;
        const double u = dx * dx + dy * dy;
        if (!(u <= kRadii[3]))
            continue;
        // A sounding exactly at the point answers alone, and the division below never sees a zero.
        if (u == 0)
            return -p->z;
        const int band = u <= kRadii[0] ? 0 : (u <= kRadii[1] ? 1 : (u <= kRadii[2] ? 2 : 3));
        const double w = 1 / (u * u);
        bands[band].sum += p->z * w;
        bands[band].weight += w;
    }
    DepthSums pass;
    // Stops at the innermost band that holds a sounding: with depth 10 at u = 0.05 and depth 20 at
    // u = 0.15, the first pass returns -10 and the second sounding has no say. If all bands are
    // empty the result is 0, which looks the same as a depth of 0.
    for (const DepthSums& band : bands) {
        pass.sum += band.sum;
        pass.weight += band.weight;
        if (pass.weight != 0)
            return static_cast<float>(-(pass.sum / pass.weight));
    }
    return 0;
}

int NavChart::pick(float sx, float sy)
{
    if (!terrain || objects.empty())
        return 0;
    // The bounds are geodetic, so the screen position goes through flat coordinates to degrees for
    // the box test; the distances below stay in pixels.
    WCoord at(0, 0, 0, 0);
    terrain->screenToWorld2D(sx, sy, &at.x, &at.y);
    at.flatToGeo();
    if (at.x < boundsMin.x || at.x > boundsMax.x || at.y < boundsMin.y || at.y > boundsMax.y)
        return 0;
    // The comparisons are strict, so of two objects equally near the earlier one in the list is
    // kept.
    float best = kPickPixels;
    ChartObject* nearest = nullptr;
    for (auto& o : objects) {
        if (!o->chartClass || o->chartClass->hidden() || o->primitive == ChartObject::kSoundings ||
            o->primitive == ChartObject::kNone)
            continue;
        for (const ChartRing& ring : o->rings) {
            const std::vector<Coord2D>& s = ring.screenPoints;
            if (s.empty())
                continue;
            if (o->primitive == ChartObject::kPoint) {
                const float d = std::hypot(s[0].x - sx, s[0].y - sy);
                if (d < best) {
                    best = d;
                    nearest = o.get();
                }
                continue;
            }
            // Measures to the segments between neighbouring points, so an area is hit by its
            // outline and not by its inside. A ring of one point has no segment and cannot be hit.
            for (std::size_t i = 1; i < s.size(); ++i) {
                const float d = static_cast<float>(geoDistPointSegment(sx, sy, s[i - 1].x, s[i - 1].y, s[i].x, s[i].y));
                if (d < best) {
                    best = d;
                    nearest = o.get();
                }
            }
        }
    }
    if (!nearest)
        return 0;
    // Earlier selections are left alone here; NavChartLayer::pick clears them beforehand.
    nearest->selected = 1;
    return 1;
}

// Draws in list order, so later objects cover earlier ones, and uses the screen points of the last
// project() as they are.
void NavChart::draw(GlView& view) const
{
    for (const auto& o : objects) {
        const ChartClass* c = o->chartClass;
        if (o->primitive == ChartObject::kNone || !c || c->hidden())
            continue;
        for (const ChartRing& ring : o->rings) {
            const int n = static_cast<int>(ring.screenPoints.size());
            if (n == 0)
                continue;
            const Coord2D* points = ring.screenPoints.data();
            switch (o->primitive) {
            case ChartObject::kPoint:
                setColour(view, c->colour);
                view.drawPlus(points[0].x, points[0].y, c->size());
                break;
            case ChartObject::kLine: {
                static const float red[3] = {1, 0, 0};
                setColour(view, red);
                // Solid lines get half the width of stippled ones: size 3 gives 3 stippled and 1.5
                // solid.
                const float width = stippleLines ? c->size() : c->size() * 0.5f;
                // Sizes are whole numbers, so this catches zero and negative ones.
                view.lineWidth = width < kNoWidth ? 0 : width;
                if (stippleLines)
                    view.drawStippledPolyline(n, points, 1);
                else
                    view.drawOpenPolyline(n, points);
                break;
            }
            case ChartObject::kArea: {
                const float* colour = areaColour(c->acronym);
                // Leaves the switch only; an area whose acronym has no colour is simply not drawn.
                if (!colour)
                    break;
                setColour(view, colour);
                if (outlineAreas)
                    view.drawPolyline(n, points, 0, 1);
                else
                    view.fillConcavePolygon(n, points, 0);
                break;
            }
            case ChartObject::kSoundings:
                setColour(view, c->colour);
                view.pointSize = c->size() < kNoWidth ? 0 : c->size();
                for (int i = 0; i < n; ++i)
                    view.drawPoint(points[i].x, points[i].y);
                break;
            default: break;
            }
        }
    }
}
