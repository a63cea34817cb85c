// The zone text (.txt) and the zone table (.nolk): one value group per line, read
// through the zone line reader so comments and CRLF line ends read as the writer's.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "features/FeatureMgr.h"
#include "features/ShapeRep.h"
#include "features/ZoneFiles.h"
#include "features/ZoneMgr.h"
#include "features/ZoneRep.h"
#include "foundation/NumberFormat.h"

namespace {

// The first number of the zone text's first line.
constexpr int kTextMarker = 123;
// From this version on a zone text carries the fill colour.
constexpr int kFillColorVersion = 280;
constexpr int kTablePoints = 10;

// Where the zone name of a table header ends: the writer puts "_Ind" at the end of the
// first field, so a name holding "_Ind" itself reads back whole. A line whose first field
// does not end so is cut at its first "_Ind"; npos when it is no header.
std::size_t tableNameEnd(const std::string& line)
{
    static constexpr std::string_view kMark = "_Ind";
    const std::string_view first = std::string_view(line).substr(0, line.find('\t'));
    if (first.ends_with(kMark))
        return first.size() - kMark.size();
    return line.find(kMark);
}

// The value lines of a text file: a line that does not parse leaves its fields as they
// were, and once the input has ended nothing more is read.
struct ValueLines {
    explicit ValueLines(FILE* f) : file(f) {}
    bool next()
    {
        if (!ended && !readZoneLine(file, line))
            ended = true;
        return !ended;
    }
    template <class... T>
    void scan(const char* format, T*... out)
    {
        if (next())
            std::sscanf(line.c_str(), format, out...);
    }
    FILE* file;
    std::string line;
    bool ended = false;
};

// The centre a reader derives from the points as they are written: for a segment or a
// polygon the plane centre is their centroid, so the centre line agrees with the points
// it stands over and reads back as it was written.
WCoord writtenCentre(const ShapeRep& s)
{
    WCoord centre = s.center;
    if (s.type == Segment && s.from && s.to) {
        centre.x = (asPrintedF(s.from->x) + asPrintedF(s.to->x)) / 2;
        centre.y = (asPrintedF(s.from->y) + asPrintedF(s.to->y)) / 2;
    } else if (s.type == Polygon && s.points && s.numPoints > 0) {
        double x = 0, y = 0;
        for (int i = 0; i < s.numPoints; ++i) {
            x += asPrintedF(s.points[i].x);
            y += asPrintedF(s.points[i].y);
        }
        centre.x = x / s.numPoints;
        centre.y = y / s.numPoints;
    }
    return centre;
}

}  // namespace

// .txt ---------------------------------------------------------------------------------

bool readTextShape(FILE* file, ShapeRep& shape)
{
    ValueLines in(file);
    in.scan("%d", &shape.type);
    in.scan("%lf\t%lf\t%lf", &shape.center.x, &shape.center.y, &shape.center.z);
    in.scan("%lf\t%lf\t%lf", &shape.rotCenter.x, &shape.rotCenter.y, &shape.rotCenter.z);
    in.scan("%d", &shape.rotMode);
    in.scan("%f", &shape.top);
    in.scan("%f", &shape.bottom);
    in.scan("%f", &shape.angle);
    shape.curPoint = -1;
    shape.setSelected(0);
    bool ok = true;
    switch (shape.type) {
    case Circle: in.scan("%d\t%f", &shape.volume, &shape.radius); break;
    case Rectangle:
        in.scan("%d", &shape.volume);
        in.scan("%f", &shape.width);
        in.scan("%f", &shape.height);
        break;
    case Segment:
        delete shape.from;
        delete shape.to;
        shape.from = new WCoord(0, 0, 0, 0);
        shape.to = new WCoord(0, 0, 0, 0);
        in.scan("%lf\t%lf", &shape.from->x, &shape.from->y);
        in.scan("%lf\t%lf", &shape.to->x, &shape.to->y);
        break;
    case Polygon: {
        in.scan("%d", &shape.volume);
        int count = 0;
        in.scan("%d", &count);
        // A point line takes at least one byte: a line that does not parse still counts.
        ok = countFitsStream(file, count, 1);
        if (!ok)
            count = 0;
        delete[] shape.points;
        delete[] shape.screenPoints;
        shape.screenPoints = nullptr;
        shape.numPoints = shape.maxPoints = count;
        shape.points = new WCoord[static_cast<std::size_t>(count)]();
        shape.screenValid = shape.selPoint = 0;
        for (int i = 0; i < count; ++i)
            in.scan("%lf\t%lf", &shape.points[i].x, &shape.points[i].y);
        if (ok)
            in.scan("%f\t%f", &shape.top, &shape.bottom);
        break;
    }
    default: break;
    }
    shape.center = shape.centroid();
    shape.updatePolygon();
    return ok;
}

void writeTextShape(const ShapeRep& s, FILE* file)
{
    std::fprintf(file, "%d\t// shape type (see ShapeRepType)\n", s.type);
    const WCoord centre = writtenCentre(s);
    std::fprintf(file, "%f\t%f\t%f\t// base center\n", centre.x, centre.y, centre.z);
    std::fprintf(file, "%f\t%f\t%f\t// rotation center\n", s.rotCenter.x, s.rotCenter.y, s.rotCenter.z);
    std::fprintf(file, "%d\t// rotation mode\n", s.rotMode);
    std::fprintf(file, "%f\t// top\n", s.top);
    std::fprintf(file, "%f\t// bottom\n", s.bottom);
    std::fprintf(file, "%f\t// rotation angle\n", s.angle);
    switch (s.type) {
    case Circle: std::fprintf(file, "%d\t%f\t// ground or volume, radius\n", s.volume, s.radius); break;
    case Rectangle:
        std::fprintf(file, "%d\t// ground or volume\n", s.volume);
        std::fprintf(file, "%f\t// width\n", s.width);
        std::fprintf(file, "%f\t// height\n", s.height);
        break;
    case Segment: {
        const WCoord from = s.from ? *s.from : WCoord();
        const WCoord to = s.to ? *s.to : WCoord();
        std::fprintf(file, "%f\t%f\t// from x y\n", from.x, from.y);
        std::fprintf(file, "%f\t%f\t// to x y\n", to.x, to.y);
        break;
    }
    case Polygon: {
        const int count = s.points ? s.numPoints : 0;
        std::fprintf(file, "%d\t// type\n", s.volume);
        std::fprintf(file, "%d\t// number of points\n", count);
        for (int i = 0; i < count; ++i)
            std::fprintf(file, "%f\t%f\t// position x y\n", s.points[i].x, s.points[i].y);
        std::fprintf(file, "%f\t%f\t// top bottom\n", s.top, s.bottom);
        break;
    }
    default: break;
    }
    std::fputs("// -----------------\n", file);
}

int importZoneText(ZoneMgr& mgr, FILE* file)
{
    ValueLines in(file);
    int marker = 0, version = 0;
    if (!in.next() || std::sscanf(in.line.c_str(), "%d\t%d", &marker, &version) != 2) {
        reportStoppedRead("the zone text", file);
        return 0;
    }
    int zones = 0;
    while (in.next()) {
        // A blank line between zones names no zone.
        if (in.line.empty())
            continue;
        auto* zone = new ZoneRep(in.line.c_str(), &mgr);
        int color = zone->color;
        in.scan("%d", &color);
        zone->setColorAll(color);
        in.scan("%d", &zone->fillMode);
        if (version >= kFillColorVersion)
            in.scan("%d", &zone->fillColor);
        in.scan("%d", &zone->transparency);
        mgr.add(zone);
        ++zones;
        int count = 0;
        in.scan("%d", &count);
        // A shape takes at least its seven common lines.
        if (!countFitsStream(file, count, 7)) {
            reportStoppedRead("the zone text", file);
            break;
        }
        bool ok = true;
        for (int i = 0; ok && i < count && !std::feof(file); ++i)
            ok = readTextShape(file, *zone->addShape(WCoord(0, 0, 0, 0), nullptr));
        if (!ok) {
            reportStoppedRead("the zone text", file);
            break;
        }
    }
    return zones;
}

int exportZoneText(ZoneMgr& mgr, FILE* file)
{
    std::fprintf(file, "%d\t%d\t// 123== Orvist, version\n", kTextMarker, mgr.fileKind());
    for (int i = 0; i < mgr.features.count; ++i) {
        auto* zone = static_cast<ZoneRep*>(mgr.features.items[i]);
        std::fprintf(file, "%s\t// zone name\n", zone->name);
        std::fprintf(file, "%d\t// zone color\n", zone->color);
        std::fprintf(file, "%d\t// zone fill mode\n", zone->fillMode);
        std::fprintf(file, "%d\t// zone fill color\n", zone->fillColor);
        std::fprintf(file, "%d\t// zone transparency\n", zone->transparency);
        std::fprintf(file, "%d\t// number of shapes\n", zone->shapes.count);
        for (int k = 0; k < zone->shapes.count; ++k)
            writeTextShape(*zone->shapes.items[k], file);
    }
    return mgr.features.count;
}

// .nolk --------------------------------------------------------------------------------

bool parseTableRow(const std::string& line, ZoneTableRow& row)
{
    int position = 0;
    double* v = row.values;
    std::sscanf(line.c_str(),
                "%d\t%d\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%"
                "lf\t%lf\t%f\t%f",
                &position, &row.numPoints, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10],
                &v[11], &v[12], &v[13], &v[14], &v[15], &v[16], &v[17], &v[18], &v[19], &row.top, &row.bottom);
    if (row.numPoints < 0)
        return false;
    row.numPoints = std::min(row.numPoints, kTablePoints);
    return true;
}

void applyTableRow(const ZoneTableRow& row, ShapeRep& shape)
{
    delete[] shape.points;
    delete[] shape.screenPoints;
    shape.screenPoints = nullptr;
    shape.type = Polygon;
    shape.maxPoints = kTablePoints;
    shape.numPoints = row.numPoints;
    shape.points = new WCoord[kTablePoints]();
    shape.screenValid = shape.selPoint = 0;
    for (int i = 0; i < kTablePoints; ++i) {
        shape.points[i].x = row.values[2 * i];
        shape.points[i].y = row.values[2 * i + 1];
    }
    shape.top = row.top;
    shape.bottom = row.bottom;
    shape.center = shape.centroid();
    shape.updatePolygon();
}

void writeTableRow(const ShapeRep& shape, int position, FILE* file)
{
    const int count = shape.points ? std::min(shape.numPoints, kTablePoints) : 0;
    std::fprintf(file, "%d\t%d", position, count);
    for (int i = 0; i < kTablePoints; ++i) {
        const bool held = i < count;
        std::fprintf(file, "\t%f\t%f", held ? shape.points[i].x : 0.0, held ? shape.points[i].y : 0.0);
    }
    std::fprintf(file, "\t%f\t%f\n", shape.top, shape.bottom);
}

int importZoneTable(ZoneMgr& mgr, FILE* file)
{
    std::string line;
    ZoneRep* zone = nullptr;
    int made = 0;
    while (readZoneLine(file, line)) {
        const std::size_t header = tableNameEnd(line);
        if (header != std::string::npos) {
            zone = new ZoneRep(line.substr(0, header).c_str(), &mgr);
            mgr.add(zone);
            ++made;
            // A header on the last line leaves the zone one polygon without points.
            if (!readZoneLine(file, line))
                line.clear();
        }
        // A row before any header belongs to no zone.
        if (!zone)
            continue;
        ZoneTableRow row;
        if (!parseTableRow(line, row)) {
            reportStoppedRead("the zone table", file);
            break;
        }
        applyTableRow(row, *zone->addShape(WCoord(0, 0, 0, 0), nullptr));
    }
    return made;
}

int exportZoneTable(ZoneMgr& mgr, FILE* file)
{
    for (int i = 0; i < mgr.features.count; ++i) {
        auto* zone = static_cast<ZoneRep*>(mgr.features.items[i]);
        if (!zone->countShapesOfType(Polygon))
            continue;
        const char* n = zone->name;
        std::fprintf(file, "%s_Ind\t%s_Num_Sides", n, n);
        for (int k = 0; k < kTablePoints; ++k)
            std::fprintf(file, "\t%s_Point_Lat_%d\t%s_Point_Lon_%d", n, k, n, k);
        std::fputc('\n', file);
        int position = 0;
        for (int k = 0; k < zone->shapes.count; ++k)
            if (zone->shapes.items[k]->type == Polygon)
                writeTableRow(*zone->shapes.items[k], ++position, file);
    }
    return mgr.features.count;
}
