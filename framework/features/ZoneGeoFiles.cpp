// The area list (.vum) and the segment list (.trembal): geodetic points that become
// polygons and segments of zones through the editing-by-name operations.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "features/FeatureTextLine.h"
#include "features/ShapeRep.h"
#include "features/ZoneEdits.h"
#include "features/ZoneFiles.h"
#include "features/ZoneMgr.h"
#include "features/ZoneRep.h"
#include "foundation/StringEdit.h"
#include "foundation/StringSearch.h"
#include "foundation/StringSplit.h"
#include "foundation/WCoord.h"

namespace {

// The fields of one line; fields past the line's read as empty.
struct Fields {
    Fields(const std::string& line, char sep) : list(strSplitList(line.c_str(), sep, 1)) {}
    int count() const { return list ? list->count : 0; }
    const char* at(int i) const { return i < count() ? list->items[i] : ""; }
    double number(int i) const { return std::strtod(at(i), nullptr); }
    int integer(int i) const { return std::atoi(at(i)); }
    bool isLetter(int i, char letter) const
    {
        const char* f = at(i);
        return f[0] != '\0' && (f[0] == letter || f[0] == letter - 'A' + 'a') && f[1] == '\0';
    }
    std::unique_ptr<FArray<char>> list;
};

// One whole line without its line end, comments kept; false at the end.
bool readRawLine(FILE* file, std::string& line) { return readFeatureLine(file, line, std::string::npos) != 0; }

// Shape names hold no blanks (a shape takes a named one with underscores), so the
// names of a file are looked up as the shapes bear them.
std::string shapeName(const char* text) { return strBlankTo('_', text); }

// A frame of the segment list: its name and the coordinate type its points take; the
// local frame (FLAT) has no type of its own.
struct Frame {
    const char* name;
    int ctype;
    bool local;
};

constexpr Frame kFrames[] = {
    {"XYZ", 0, false}, {"ECEF", 1, false}, {"LLA", 2, false}, {"UTM", 3, false}, {"FLAT", 0, true}};

const Frame& frameNamed(const char* text)
{
    for (const Frame& f : kFrames)
        if (strEqual(f.name, text))
            return f;
    return kFrames[0];
}

// The length of a step in the frame: great-circle between geodetic points, else straight.
double frameLength(const WCoord& a, const WCoord& b)
{
    if (a.ctype == 2)
        return a.geoDistanceTo(b);
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// .vum ---------------------------------------------------------------------------------

int importZoneAreas(ZoneMgr& mgr, FILE* file, const char* zoneName)
{
    std::string line;
    if (!readRawLine(file, line))
        return 0;
    const int areas = std::atoi(line.c_str());
    int handled = 0;
    for (int a = 0; a < areas; ++a) {
        if (!readRawLine(file, line))
            break;
        const Fields head(line, ';');
        if (!head.isLetter(0, 'A'))
            break;
        const std::string area = shapeName(head.at(1));
        const int points = head.integer(2);
        bool ended = false;
        for (int p = 0; p < points; ++p) {
            if (!readRawLine(file, line)) {
                ended = true;
                break;
            }
            const Fields row(line, ';');
            if (!row.isLetter(0, 'P'))
                break;
            WCoord point(row.number(1), row.number(2), 0, 2);
            point.convertTo(0);
            zoneAddPolygonPoint(&mgr, zoneName, area.c_str(), point, 0, 0);
        }
        ++handled;
        if (ended)
            break;
    }
    return handled;
}

// .trembal -----------------------------------------------------------------------------

int importZoneSegments(ZoneMgr& mgr, FILE* file, FILE* report)
{
    std::string line;
    bool headerRead = false;
    const Frame* frame = &kFrames[0];
    WCoord origin;
    int chains = 0, previousZone = 0, pointsInChain = 0;
    float frameSum = 0, groundSum = 0;
    WCoord previousP, previousQ;
    while (readZoneLine(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (!headerRead) {
            headerRead = true;
            char name[64] = {};
            double lat = 0, lon = 0;
            std::sscanf(line.c_str(), "%63s %lf %lf", name, &lat, &lon);
            frame = &frameNamed(name);
            origin = WCoord(lat, lon, 0, 2);
            if (!frame->local)
                origin.convertTo(frame->ctype);
            continue;
        }
        const Fields row(line, '|');
        if (row.count() < 6)
            continue;
        const int zoneNumber = row.integer(0);
        if (zoneNumber != previousZone) {
            previousZone = zoneNumber;
            ++chains;
            pointsInChain = 0;
            frameSum = groundSum = 0;
        }
        const WCoord p(row.number(4), row.number(5), 0, 2);
        WCoord q = p;
        if (frame->local) {
            q.toLocal(Point3d{origin.x, origin.y, 0}, 0);
        } else {
            q.convertTo(frame->ctype);
            q.x -= origin.x;
            q.y -= origin.y;
            q.z -= origin.z;
        }
        if (pointsInChain++ > 0) {
            const char* zoneText = row.at(0);
            const char* segment = row.at(1);
            const std::string shape = shapeName(segment);
            zoneSetSegment(&mgr, zoneText, shape.c_str(), previousQ, q);
            const float d1 = static_cast<float>(frameLength(previousQ, q));
            const float d2 = static_cast<float>(previousP.geoDistanceTo(p));
            frameSum += d1;
            groundSum += d2;
            if (report)
                std::fprintf(report, "%s|%s|%f (%f)|%f (%f)\n", zoneText, segment, d1, d2, frameSum, groundSum);
            if (ShapeRep* found = zoneFindShape(&mgr, zoneText, shape.c_str()))
                found->freeCode();
            else if (report)
                std::fprintf(report, "Error! Cannot create Shape(%s,%s)!!\n", zoneText, segment);
        }
        previousP = p;
        previousQ = q;
    }
    return chains;
}
