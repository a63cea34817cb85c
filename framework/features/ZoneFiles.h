#pragma once
// The exchange files of the special zones: the zone list (.xzn), one shared zone
// (.spz), the zone text (.txt), the zone table (.nolk), the area list (.vum) and the
// segment list (.trembal). The file entry points resolve the path and choose the form by
// extension; every form also reads and writes a stream, so bytes in memory read as the
// file does.
#include <cstdio>
#include <string>

struct WCoord;
class ShapeRep;
class ZoneMgr;

// Reads the file into the manager. A bare file name goes into dir, else into the data
// folder's "Shared/features/". The extension (any case) chooses the form; another
// extension, or a file that does not open, reads nothing and gives 0. A given position
// moves a shared zone there. Every import ends with the manager's projection. The
// result: .xzn the zones read, .spz 1, .txt the zones read, .nolk the zones made, .vum
// the areas handled, .trembal the chains met.
int importZones(ZoneMgr& mgr, const char* path, const char* dir, const WCoord* position);
// Writes every zone as .xzn (also for a path without extension), .txt or .nolk: the
// number of zones held; 0 for another extension or a file that cannot be created.
int exportZones(ZoneMgr& mgr, const char* path, const char* dir);

// The forms over streams. Reading stops with one console line at damaged input.
int importZoneList(ZoneMgr& mgr, FILE* file);
int importSharedZone(ZoneMgr& mgr, FILE* file, const WCoord* position);
int importZoneText(ZoneMgr& mgr, FILE* file);
int importZoneTable(ZoneMgr& mgr, FILE* file);
// All areas go into one zone of the given name (the file's base name).
int importZoneAreas(ZoneMgr& mgr, FILE* file, const char* zoneName);
// The report lines go to report when it is not null.
int importZoneSegments(ZoneMgr& mgr, FILE* file, FILE* report);
int exportZoneList(ZoneMgr& mgr, FILE* file);
int exportZoneText(ZoneMgr& mgr, FILE* file);
int exportZoneTable(ZoneMgr& mgr, FILE* file);

// One line of a zone text file, whole however long, without its line end (LF or CRLF)
// and cut before a "//" comment together with the blanks and tabs right before it.
// Lines left empty by the cut are passed over; a line that was empty from the start is
// a line. False at the end of the input.
bool readZoneLine(FILE* file, std::string& line);

// A count of items the rest of the input can hold, each taking at least bytesEach
// bytes; a stream that does not seek holds at most the points a polygon may have.
bool countFitsStream(FILE* file, long count, long bytesEach);

// The shape of a zone text file, from its type line on, into shape (as the zone made
// it); missing lines at the end leave their fields. False when a point count is negative
// or past what the input holds (the shape then keeps no points).
bool readTextShape(FILE* file, ShapeRep& shape);
void writeTextShape(const ShapeRep& shape, FILE* file);

// One zone table row: a position, a point count, ten points as latitude and longitude
// columns, and the top and bottom. Values that do not parse stay 0.
struct ZoneTableRow {
    int numPoints = 0;
    double values[20] = {};
    float top = 0, bottom = 0;
};
// False for a negative point count; a larger count than ten keeps ten.
bool parseTableRow(const std::string& line, ZoneTableRow& row);
// Makes shape a polygon of the row's points (room for ten, plane metres).
void applyTableRow(const ZoneTableRow& row, ShapeRep& shape);
// position is the polygon's place among the zone's polygons, from 1.
void writeTableRow(const ShapeRep& shape, int position, FILE* file);
