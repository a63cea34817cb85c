// The .rnav file: the display block (switches and styles), the four record sections,
// the flags and the strings. Each record's reader and writer sit side by side in the
// order of the format, with the version gates of the reader beside the lines they gate.
// The display version decides every gate; the writer always writes the newest form.

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/DbTextCodec.h"
#include "foundation/InstallFolders.h"
#include "foundation/LeField.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringCopy.h"
#include "navigation/RNavDb.h"
#include "navigation/RNavReader.h"

namespace {

// As a float this literal is stored as 1000000000, because neighbouring floats of that size lie 64
// apart. An arc distance has to exceed it to be zeroed by noHugeArc.
constexpr float kNoArcDistance = 999999999.0f;

// File order of the styles against their indices: the runway style sits between the
// STARs and the approaches in the file.
constexpr int kFileStyleOrder[kRNavStyleCount] = {kStyleNavaid,   kStyleWaypoint, kStyleHolding, kStyleAirport,
                                                  kStyleAirway,   kStyleSid,      kStyleStar,    kStyleRunway,
                                                  kStyleApproach, kStyleFinal,    kStyleRegion,  kStyleRestrict};

// The version from which the reader takes each style; the others keep what they hold.
int styleReadFrom(int style)
{
    // Version 105 as an example: the SID, runway and approach styles are in the file, while the
    // STAR, final, region and restricted styles are not. The default of 0 means the style is read
    // at whatever version gets this far. A STAR style below 108 is a special case that readDisplay
    // settles by itself.
    switch (style) {
    case kStyleSid:
    case kStyleRunway: return 102;
    case kStyleStar: return 108;
    case kStyleApproach: return 103;
    case kStyleFinal: return 126;
    case kStyleRegion:
    case kStyleRestrict: return 106;
    default: return 0;
    }
}

// Switch lines of the newest form.
constexpr int kSwitchLines[] = {4, 7, 6, 8, 5, 4};

// A code goes out as a decimal number, so 'L' becomes 76 and a zero code becomes 0 rather than a
// byte that would end the text. The cast through signed char gives the byte 0xE9 as -23 whether or
// not plain char is signed on the platform.
void writeCode(FILE* f, char c) { std::fprintf(f, "%d\n", static_cast<int>(static_cast<signed char>(c))); }
void writeInt(FILE* f, int v) { std::fprintf(f, "%d\n", v); }
void writeToken(FILE* f, const char* text) { dbWriteToken(f, text); }
void writeTwo(FILE* f, int a, int b) { std::fprintf(f, "%d\t%d\n", a, b); }

// The position of a holding or leg in geodetic degrees; the record keeps its flat one.
void writeGeodetic(FILE* f, const WCoord& position)
{
    // Converted in a copy, since the record is const here and the program goes on using the
    // position in its own type. The readers take this line back with coord() from version 128 on.
    WCoord copy = position;
    copy.convertTo(2);
    copy.write(f);
}

// Changes its argument as well as returning it: some callers use the result, others call it just
// to clean a field in place. Zero, negative and ordinary distances pass unchanged; 2000000000
// becomes 0.
float noHugeArc(float& arcDistance)
{
    if (arcDistance > kNoArcDistance)
        arcDistance = 0;
    return arcDistance;
}

// Has to select by the same test as the loop in writeList. The reader trusts this number to know
// how many records follow, so a difference of one would make it take the next list's count for a
// record field, or the reverse.
template <class T>
int countOf(const Array<T>& list, int source)
{
    int n = 0;
    for (int i = 0; i < list.count; ++i)
        if (list.items[i]->source == source)
            ++n;
    return n;
}

// Answers whether a list took this very object, by address and not by content, and so who has to
// delete it. The search starts at the end because a record that was just appended is found there
// at the first step.
template <class T>
bool heldFromEnd(const Array<T>& list, const T* item)
{
    for (int i = list.count - 1; i >= 0; --i)
        if (list.items[i] == item)
            return true;
    return false;
}

// Room for n more records in one step, once the count is known to fit the file.
template <class T>
void makeRoom(Array<T>& list, int n, const RNavReader& in)
{
    // Reserving is a saving of repeated growth and not a condition for reading: when it is
    // skipped, the loops still offer their records to add().
    if (in.remaining() < 0)
        return;
    // Summed as long long so that a large count from the file cannot overflow an int. With 10
    // records held, a capacity of 16 and 20 to come, wanted is 31 and the list is asked to grow by
    // 15. A sum above the list's limit reserves nothing, and add() decides record by record.
    const long long wanted = static_cast<long long>(list.count) + n + 1;
    if (wanted > list.capacity && wanted <= list.limit)
        list.grow(static_cast<int>(wanted - list.capacity));
}

// A list of records: its count, then each record, filed in the list as it is read.
template <class T, class ReadOne>
void readList(RNavReader& in, DArray<T>& list, int source, RNavStyle& style, ReadOne readOne)
{
    // A negative count ends the list before anything is reserved or allocated.
    const int n = in.count();
    if (n < 0)
        return;
    makeRoom(list, n, in);
    // The failure test stands in the loop condition, so damaged input stops the loop at once
    // instead of running through a large count.
    for (int i = 0; i < n && !in.failed(); ++i) {
        T* record = new T;
        // Set before the record is read, because readRegion replaces it with the source stored in
        // the file. Setting it afterwards would overwrite that value.
        record->source = static_cast<char>(source);
        readOne(*record);
        // Until add() accepts the record it belongs to this loop. After a refusal the loop goes
        // on, since the remaining records still have to be consumed for the next list to start at
        // the right place; after a read failure the loop condition ends it.
        if (in.failed() || !list.add(record)) {
            delete record;
            continue;
        }
        // Reached just for a record the list has taken, so a list that brings nothing leaves the
        // state of its style as it was.
        style.state = 0;
    }
}

// Navaids
void readNavaid(RNavReader& in, GeoRefNavaid& n)
{
    // The calls follow the order of writeNavaid field by field. The lines carry no names, so a
    // field added or moved here without the same change there shifts everything that follows it in
    // the file.
    n.point.flag = in.flag();
    in.text(n.text1);
    in.text(n.airport);
    in.text(n.text2);
    in.text(n.ident);
    in.text(n.icao);
    in.values(&n.number1, &n.frequency);
    in.text(n.text3);
    in.values(&n.latitude, &n.longitude, &n.value2);
    in.text(n.text4);
    in.text(n.text5);
    in.text(n.text6);
    in.text(n.text7);
    in.values(&n.number2, &n.number3);
}

void writeNavaid(FILE* f, const GeoRefNavaid& n)
{
    writeInt(f, n.point.flag);
    writeToken(f, n.text1);
    writeToken(f, n.airport);
    writeToken(f, n.text2);
    writeToken(f, n.ident);
    writeToken(f, n.icao);
    // The %f format keeps six decimals, here and in the other writers: a value of 47.12345678 is
    // stored as 47.123457, which for a latitude is a step of about a tenth of a metre.
    std::fprintf(f, "%d\t%f\n", n.number1, n.frequency);
    writeToken(f, n.text3);
    std::fprintf(f, "%f\t%f\t%f\n", n.latitude, n.longitude, n.value2);
    writeToken(f, n.text4);
    writeToken(f, n.text5);
    writeToken(f, n.text6);
    writeToken(f, n.text7);
    writeTwo(f, n.number2, n.number3);
}

// Waypoints
void readWaypoint(RNavReader& in, GeoRefWaypoint& w)
{
    w.point.flag = in.flag();
    in.text(w.text1);
    in.text(w.airport);
    in.text(w.text3);
    // Codes are stored as numbers by writeCode, so they are taken with code() and not as text.
    w.code1 = in.code();
    in.values(&w.number1);
    in.text(w.ident);
    in.text(w.icao);
    in.text(w.text4);
    in.text(w.text5);
    in.values(&w.latitude, &w.longitude, &w.value1, &w.elevation);
    in.text(w.text6);
    in.text(w.text7);
    in.text(w.text8);
    in.text(w.text9);
    in.text(w.text10);
    in.values(&w.number2, &w.number3);
}

void writeWaypoint(FILE* f, const GeoRefWaypoint& w)
{
    writeInt(f, w.point.flag);
    writeToken(f, w.text1);
    writeToken(f, w.airport);
    writeToken(f, w.text3);
    writeCode(f, w.code1);
    writeInt(f, w.number1);
    writeToken(f, w.ident);
    writeToken(f, w.icao);
    writeToken(f, w.text4);
    writeToken(f, w.text5);
    std::fprintf(f, "%f\t%f\t%f\t%f\n", w.latitude, w.longitude, w.value1, w.elevation);
    writeToken(f, w.text6);
    writeToken(f, w.text7);
    writeToken(f, w.text8);
    writeToken(f, w.text9);
    writeToken(f, w.text10);
    writeTwo(f, w.number2, w.number3);
}

// Holdings
void readHolding(RNavReader& in, GeoRefHolding& h)
{
    h.point.flag = in.flag();
    in.text(h.text1);
    in.text(h.text2);
    in.text(h.text3);
    in.text(h.text4);
    in.text(h.fixIdent);
    in.text(h.fixIcao);
    h.fixSection = in.code();
    h.fixSubsection = in.code();
    // Older files go straight from the fix codes to code1. Reading a coordinate there would
    // swallow the codes and numbers after it, so the position simply stays as the new record had
    // it.
    if (in.version >= 128)
        in.coord(h.point.position);
    h.code1 = in.code();
    h.turn = in.code();
    in.values(&h.number1, &h.inboundCourse, &h.legLength, &h.legTime);
    in.values(&h.altitude, &h.maxAltitude, &h.speed, &h.value1, &h.turnRadius);
    in.text(h.text5);
    in.values(&h.number2, &h.number3);
}

void writeHolding(FILE* f, const GeoRefHolding& h)
{
    writeInt(f, h.point.flag);
    writeToken(f, h.text1);
    writeToken(f, h.text2);
    writeToken(f, h.text3);
    writeToken(f, h.text4);
    writeToken(f, h.fixIdent);
    writeToken(f, h.fixIcao);
    writeCode(f, h.fixSection);
    writeCode(f, h.fixSubsection);
    // Written without a condition, as the file is in the newest form; this is the line the reader
    // takes behind its gate of 128.
    writeGeodetic(f, h.point.position);
    writeCode(f, h.code1);
    // Stored in upper case, so 'r' is written as 82, while the record keeps the case it has. The
    // cast to unsigned char is required because toupper is undefined for negative values other
    // than EOF.
    writeCode(f, static_cast<char>(std::toupper(static_cast<unsigned char>(h.turn))));
    std::fprintf(f, "%d\t%f\t%f\t%f\n", h.number1, h.inboundCourse, h.legLength, h.legTime);
    std::fprintf(f, "%f\t%f\t%f\t%f\t%f\n", h.altitude, h.maxAltitude, h.speed, h.value1, h.turnRadius);
    writeToken(f, h.text5);
    writeTwo(f, h.number2, h.number3);
}

// Airports
void readAirport(RNavReader& in, GndRefAirport& a)
{
    a.point.flag = in.flag();
    in.text(a.text1);
    in.text(a.ident);
    in.text(a.icao);
    a.code1 = in.code();
    a.code2 = in.code();
    a.code3 = in.code();
    // The grouping of the fields in these calls matches the lines writeAirport prints: three
    // values, then five, and further down two and two.
    in.values(&a.number1, &a.value1, &a.value2);
    in.values(&a.latitude, &a.longitude, &a.value3, &a.elevation, &a.value4);
    in.text(a.text2);
    in.text(a.text3);
    a.code4 = in.code();
    a.code5 = in.code();
    a.code6 = in.code();
    in.values(&a.value5, &a.value6);
    in.text(a.text4);
    in.text(a.text5);
    in.text(a.text6);
    in.text(a.text7);
    in.text(a.text8);
    in.values(&a.number2, &a.number3);
}

void writeAirport(FILE* f, const GndRefAirport& a)
{
    writeInt(f, a.point.flag);
    writeToken(f, a.text1);
    writeToken(f, a.ident);
    writeToken(f, a.icao);
    writeCode(f, a.code1);
    writeCode(f, a.code2);
    writeCode(f, a.code3);
    std::fprintf(f, "%d\t%f\t%f\n", a.number1, a.value1, a.value2);
    std::fprintf(f, "%f\t%f\t%f\t%f\t%f\n", a.latitude, a.longitude, a.value3, a.elevation, a.value4);
    writeToken(f, a.text2);
    writeToken(f, a.text3);
    writeCode(f, a.code4);
    writeCode(f, a.code5);
    writeCode(f, a.code6);
    std::fprintf(f, "%f\t%f\n", a.value5, a.value6);
    writeToken(f, a.text4);
    writeToken(f, a.text5);
    writeToken(f, a.text6);
    writeToken(f, a.text7);
    writeToken(f, a.text8);
    writeTwo(f, a.number2, a.number3);
}

// Runway ends
void readRunway(RNavReader& in, GndRefRunway& r)
{
    r.point.flag = in.flag();
    in.text(r.text1);
    in.text(r.ident);
    in.text(r.airport);
    in.text(r.icao);
    r.code1 = in.code();
    in.values(&r.number1, &r.length);
    r.code2 = in.code();
    in.values(&r.heading);
    // Eight values in the order of the single long line in writeRunway; swapping two of them would
    // still read without an error but fill the wrong fields.
    in.values(&r.latitude, &r.longitude, &r.value1, &r.value2, &r.value3, &r.value4, &r.value5, &r.value6);
    in.text(r.text2);
    r.code3 = in.code();
    in.text(r.text3);
    in.text(r.text4);
    r.code4 = in.code();
    in.text(r.text5);
    in.values(&r.number2, &r.number3);
}

void writeRunway(FILE* f, const GndRefRunway& r)
{
    writeInt(f, r.point.flag);
    writeToken(f, r.text1);
    writeToken(f, r.ident);
    writeToken(f, r.airport);
    writeToken(f, r.icao);
    writeCode(f, r.code1);
    std::fprintf(f, "%d\t%f\n", r.number1, r.length);
    writeCode(f, r.code2);
    std::fprintf(f, "%f\n", r.heading);
    std::fprintf(f, "%f\t%f\t%f\t%f\t%f\t%f\t%f\t%f\n", r.latitude, r.longitude, r.value1, r.value2, r.value3, r.value4,
                 r.value5, r.value6);
    writeToken(f, r.text2);
    writeCode(f, r.code3);
    writeToken(f, r.text3);
    writeToken(f, r.text4);
    writeCode(f, r.code4);
    writeToken(f, r.text5);
    writeTwo(f, r.number2, r.number3);
}

// Airway legs
void readRouteLeg(RNavReader& in, AirRouteLeg& l)
{
    l.point.flag = in.flag();
    in.text(l.text1);
    in.text(l.text2);
    l.sequence = in.sequence();
    in.text(l.fixIdent);
    in.text(l.fixIcao);
    l.fixSection = in.code();
    l.fixSubsection = in.code();
    // The same gate as for holdings: before 128 a leg names its fix by ident, region and section
    // codes, and has no position of its own in the file.
    if (in.version >= 128)
        in.coord(l.point.position);
    in.values(&l.number1);
    in.text(l.text3);
    l.code1 = in.code();
    l.code2 = in.code();
    // Besides being kept in the leg, this code sets the level of the airway when readAirRef has
    // filed the leg.
    l.levelCode = in.code();
    l.code3 = in.code();
    in.text(l.text4);
    l.code4 = in.code();
    in.text(l.text5);
    in.text(l.text6);
    in.text(l.text7);
    in.values(&l.value1, &l.value2, &l.value3, &l.value4, &l.value5);
    in.values(&l.altitude, &l.value6, &l.value7, &l.value8);
    in.values(&l.number2, &l.number3);
}

void writeRouteLeg(FILE* f, const AirRouteLeg& l)
{
    writeInt(f, l.point.flag);
    writeToken(f, l.text1);
    writeToken(f, l.text2);
    writeInt(f, l.sequence);
    writeToken(f, l.fixIdent);
    writeToken(f, l.fixIcao);
    writeCode(f, l.fixSection);
    writeCode(f, l.fixSubsection);
    writeGeodetic(f, l.point.position);
    writeInt(f, l.number1);
    writeToken(f, l.text3);
    writeCode(f, l.code1);
    writeCode(f, l.code2);
    writeCode(f, l.levelCode);
    writeCode(f, l.code3);
    writeToken(f, l.text4);
    writeCode(f, l.code4);
    writeToken(f, l.text5);
    writeToken(f, l.text6);
    writeToken(f, l.text7);
    std::fprintf(f, "%f\t%f\t%f\t%f\t%f\n", l.value1, l.value2, l.value3, l.value4, l.value5);
    std::fprintf(f, "%f\t%f\t%f\t%f\n", l.altitude, l.value6, l.value7, l.value8);
    writeTwo(f, l.number2, l.number3);
}

// Procedure legs
void readProcLeg(RNavReader& in, AirProcLeg& l)
{
    l.point.flag = in.flag();
    in.text(l.text1);
    in.text(l.text2);
    in.text(l.airport);
    in.text(l.airportIcao);
    l.code1 = in.code();
    l.code2 = in.code();
    in.text(l.transition);
    l.sequence = in.sequence();
    in.text(l.fixIdent);
    in.text(l.fixIcao);
    l.fixSection = in.code();
    l.fixSubsection = in.code();
    // As with airway legs, number1 follows the fix codes directly in files below 128.
    if (in.version >= 128)
        in.coord(l.point.position);
    in.values(&l.number1);
    in.text(l.text3);
    l.turnCode = in.code();
    in.values(&l.value1);
    in.text(l.pathTerminator);
    l.code4 = in.code();
    in.text(l.text5);
    in.text(l.text6);
    in.values(&l.course, &l.pointCourse, &l.distance, &l.value5);
    l.code5 = in.code();
    in.values(&l.value6);
    l.code6 = in.code();
    l.code7 = in.code();
    in.values(&l.altitude1, &l.altitude2, &l.value7, &l.speed, &l.value9);
    in.text(l.text7);
    in.text(l.text8);
    l.code8 = in.code();
    l.code9 = in.code();
    l.code10 = in.code();
    in.values(&l.number2, &l.number3);
}

void writeProcLeg(FILE* f, const AirProcLeg& l)
{
    writeInt(f, l.point.flag);
    writeToken(f, l.text1);
    writeToken(f, l.text2);
    writeToken(f, l.airport);
    writeToken(f, l.airportIcao);
    writeCode(f, l.code1);
    writeCode(f, l.code2);
    writeToken(f, l.transition);
    writeInt(f, l.sequence);
    writeToken(f, l.fixIdent);
    writeToken(f, l.fixIcao);
    writeCode(f, l.fixSection);
    writeCode(f, l.fixSubsection);
    writeGeodetic(f, l.point.position);
    writeInt(f, l.number1);
    writeToken(f, l.text3);
    writeCode(f, l.turnCode);
    std::fprintf(f, "%f\n", l.value1);
    writeToken(f, l.pathTerminator);
    writeCode(f, l.code4);
    writeToken(f, l.text5);
    writeToken(f, l.text6);
    std::fprintf(f, "%f\t%f\t%f\t%f\n", l.course, l.pointCourse, l.distance, l.value5);
    writeCode(f, l.code5);
    std::fprintf(f, "%f\n", l.value6);
    writeCode(f, l.code6);
    writeCode(f, l.code7);
    std::fprintf(f, "%f\t%f\t%f\t%f\t%f\n", l.altitude1, l.altitude2, l.value7, l.speed, l.value9);
    writeToken(f, l.text7);
    writeToken(f, l.text8);
    writeCode(f, l.code8);
    writeCode(f, l.code9);
    writeCode(f, l.code10);
    writeTwo(f, l.number2, l.number3);
}

// The counterpart of readProcedures. The type is written for every procedure, because the reader
// files by it and not by the group it stands in. The legs are counted without a look at their
// source, since they belong to the procedure and go out with it.
void writeProcedure(FILE* f, const AirRefProcedure& p)
{
    writeToken(f, p.name);
    writeToken(f, p.airport);
    writeToken(f, p.icao);
    writeInt(f, p.type);
    writeInt(f, p.legs.count);
    for (int i = 0; i < p.legs.count; ++i)
        writeProcLeg(f, *p.legs.items[i]);
}

// Boundary points
void readBoundaryPoint(RNavReader& in, AirBoundaryPoint& b)
{
    b.point.flag = in.flag();
    in.values(&b.sequence);
    in.coord(b.point.position);
    in.coord(b.centre);
    in.values(&b.arcDistance, &b.arcBearing, &b.lowerLimit, &b.upperLimit);
    // Cleaned on reading, so that the record holds 0 rather than an enormous radius from the
    // moment it is loaded.
    noHugeArc(b.arcDistance);
}

// In the file's units whatever the point holds; its coordinates with the type they have.
void writeBoundaryPoint(FILE* f, AirBoundaryPoint& b)
{
    // The four locals receive the values from fileUnits; what is printed comes from them and not
    // from the fields of the point.
    float distance = 0, bearing = 0, lower = 0, upper = 0;
    b.fileUnits(distance, bearing, lower, upper);
    // The limit is tested in the units of the file. If the distance comes out as 0, the point's
    // own field is cleared too, so record and file agree after a save. This is why the point is
    // not const.
    if (noHugeArc(distance) == 0)
        b.arcDistance = 0;
    writeInt(f, b.point.flag);
    writeInt(f, b.sequence);
    b.point.position.write(f);
    b.centre.write(f);
    std::fprintf(f, "%f\t%f\t%f\t%f\n", distance, bearing, lower, upper);
}

void readBoundary(RNavReader& in, DArray<AirBoundaryPoint>& points)
{
    // Works like readList, but a point has no source or style to set: it belongs to the airspace
    // whose list is passed in.
    const int n = in.count();
    if (n < 0)
        return;
    makeRoom(points, n, in);
    for (int i = 0; i < n && !in.failed(); ++i) {
        auto* b = new AirBoundaryPoint;
        readBoundaryPoint(in, *b);
        // A point that was cut short or refused by the list is deleted here. After a refusal the
        // loop still reads the rest, which keeps the next airspace aligned.
        if (in.failed() || !points.add(b))
            delete b;
    }
}

void writeBoundary(FILE* f, DArray<AirBoundaryPoint>& points)
{
    writeInt(f, points.count);
    for (int i = 0; i < points.count; ++i)
        writeBoundaryPoint(f, *points.items[i]);
}

// Regions: the first token comes twice, with the record's source after the first.
void readRegion(RNavReader& in, AirRefRegion& r)
{
    r.point.flag = in.flag();
    in.text(r.text1);
    // Replaces the source that readList has just set. The region is therefore grouped by what its
    // own line says when writeList later selects records by source.
    r.source = in.code();
    r.code1 = in.code();
    // The repeated token goes into the same field, so the second occurrence is the one that
    // remains.
    in.text(r.text1);
    in.text(r.ident);
    in.text(r.text2);
    r.code2 = in.code();
    in.values(&r.sequence, &r.number1);
    in.text(r.text3);
    in.text(r.text4);
    r.code3 = in.code();
    r.code4 = in.code();
    r.code5 = in.code();
    in.text(r.text5);
    in.values(&r.latitude, &r.longitude, &r.centreLatitude, &r.centreLongitude);
    in.values(&r.arcDistance, &r.arcBearing, &r.limitA, &r.lowerLimit, &r.limitB);
    noHugeArc(r.arcDistance);
    in.text(r.text6);
    in.text(r.text7);
    in.values(&r.number2, &r.number3);
    // Files below 108 go from the two numbers directly to the boundary count; the class then keeps
    // the value of a new record.
    if (in.version >= 108)
        in.values(&r.regionClass);
    readBoundary(in, r.points);
}

void writeRegion(FILE* f, AirRefRegion& r)
{
    writeInt(f, r.point.flag);
    writeToken(f, r.text1);
    // Stored with the region because readRegion takes the source from here, unlike the other
    // records, which get theirs from the section being read.
    writeCode(f, r.source);
    writeCode(f, r.code1);
    writeToken(f, r.text1);
    writeToken(f, r.ident);
    writeToken(f, r.text2);
    writeCode(f, r.code2);
    writeTwo(f, r.sequence, r.number1);
    writeToken(f, r.text3);
    writeToken(f, r.text4);
    writeCode(f, r.code3);
    writeCode(f, r.code4);
    writeCode(f, r.code5);
    writeToken(f, r.text5);
    std::fprintf(f, "%f\t%f\t%f\t%f\n", r.latitude, r.longitude, r.centreLatitude, r.centreLongitude);
    // This zeroes the field in the record itself and not just in the output, hence the non-const
    // parameter.
    noHugeArc(r.arcDistance);
    std::fprintf(f, "%f\t%f\t%f\t%f\t%f\n", r.arcDistance, r.arcBearing, r.limitA, r.lowerLimit, r.limitB);
    writeToken(f, r.text6);
    writeToken(f, r.text7);
    writeTwo(f, r.number2, r.number3);
    writeInt(f, r.regionClass);
    writeBoundary(f, r.points);
}

// Restricted airspaces
void readRestrict(RNavReader& in, AirRefRestrict& r)
{
    r.point.flag = in.flag();
    in.text(r.text1);
    in.text(r.icao);
    r.code1 = in.code();
    in.text(r.designation);
    r.code2 = in.code();
    in.values(&r.sequence, &r.number1);
    r.code3 = in.code();
    r.code4 = in.code();
    r.code5 = in.code();
    in.text(r.text2);
    in.values(&r.latitude, &r.longitude, &r.centreLatitude, &r.centreLongitude);
    in.values(&r.arcDistance, &r.arcBearing, &r.upperLimit, &r.lowerLimit);
    noHugeArc(r.arcDistance);
    r.code6 = in.code();
    r.code7 = in.code();
    in.text(r.text3);
    in.values(&r.number2, &r.number3);
    // The boundary comes last and carries its own count, so the reader must have consumed all the
    // fixed fields before it.
    readBoundary(in, r.points);
}

void writeRestrict(FILE* f, AirRefRestrict& r)
{
    writeInt(f, r.point.flag);
    writeToken(f, r.text1);
    writeToken(f, r.icao);
    writeCode(f, r.code1);
    writeToken(f, r.designation);
    writeCode(f, r.code2);
    writeTwo(f, r.sequence, r.number1);
    writeCode(f, r.code3);
    writeCode(f, r.code4);
    writeCode(f, r.code5);
    writeToken(f, r.text2);
    std::fprintf(f, "%f\t%f\t%f\t%f\n", r.latitude, r.longitude, r.centreLatitude, r.centreLongitude);
    // The same cleaning as on reading, for a distance that was set after the record was loaded.
    noHugeArc(r.arcDistance);
    std::fprintf(f, "%f\t%f\t%f\t%f\n", r.arcDistance, r.arcBearing, r.upperLimit, r.lowerLimit);
    writeCode(f, r.code6);
    writeCode(f, r.code7);
    writeToken(f, r.text3);
    writeTwo(f, r.number2, r.number3);
    writeBoundary(f, r.points);
}

// Writes the form readList expects: a count, then that many records. With five records of which
// three have the wanted source, it writes 3 and those three in list order; with none it writes a
// single 0, which the reader needs as much as any other count.
template <class T, class WriteOne>
void writeList(FILE* f, Array<T>& list, int source, WriteOne writeOne)
{
    writeInt(f, countOf(list, source));
    for (int i = 0; i < list.count; ++i)
        if (list.items[i]->source == source)
            writeOne(f, *list.items[i]);
}

// A display version as the gates read it, 0 for one this reader does not know.
int displayVersion(int v)
{
    // Has to come before the comparison with kRNavVersion, which would turn such a large number
    // into 0 and reject the file. With 101 these files get runways and one group of procedures,
    // but none of the styles that start at 102 or later.
    if (v >= 1000000)
        return 101;  // files of the first releases wrote a date here
    return v > kRNavVersion ? 0 : v;
}

}  // namespace

// Styles

void RNavDb::readStyle(RNavReader& in, RNavStyle& s, int v)
{
    // Both locals exist to keep the reading in step with the line: their values are consumed and
    // not stored in the style.
    std::int32_t ignored = 0, texture = 0;
    in.values(&s.image.reserved1, &s.image.reserved2, &ignored, &texture, &s.image.width, &s.image.height,
              &s.image.scale);
    in.token();  // the extension follows from the path
    // The name comes before the path in the file, after the skipped type, which is the order
    // writeStyle gives them.
    s.image.setName(in.token());
    s.image.setPath(in.token());
    in.values(&s.useIcon, &s.number3, &s.minScale, &s.value3, &s.value4, &s.value5, &s.number4, &s.number6);
    // Below 105 the style has no such line, and its two modes stay as they are.
    if (v >= 105) {
        std::int16_t second = 0, display = 0;
        if (v >= 130) {
            in.values(&second, &display, &s.number7);
        } else {
            in.values(&second, &display);
            s.number7 = 0;
        }
        // Before 109 the two numbers were on/off switches, and they are mapped to mode 1 for off
        // and 3 for on. A pair 0 and 1 from version 107 gives secondMode 1 and displayMode 3. From
        // 109 the stored numbers are the modes themselves.
        if (v < 109) {
            second = second ? 3 : 1;
            display = display ? 3 : 1;
        }
        s.secondMode = second;
        s.displayMode = display;
    }
    // Version 120 is a gap: its styles lack this line although those of 111 to 119 and of 121
    // onwards have it. Dropping the exception would take the first line of the next style for
    // colours.
    if (v >= 111 && v != 120) {
        in.values(&s.colour, &s.number1, &s.number2, &s.value1, &s.value2);
        if (v >= 125)
            in.values(&s.number5, &s.value6);
    }
    // The texture number in the file is not taken over; a style that has just been read starts
    // without one.
    s.image.texture = 0;
}

namespace {

void writeStyle(FILE* f, const RNavStyle& s)
{
    // The third value fills the slot that readStyle reads and ignores. It has to be written all
    // the same, since the reader counts on seven values here.
    dbWriteValues(f, {s.image.reserved1, s.image.reserved2, -911, static_cast<int>(s.image.texture), s.image.width,
                      s.image.height, s.image.scale});
    writeToken(f, s.image.type);
    writeToken(f, s.image.name);
    writeToken(f, s.image.path);
    dbWriteValues(f, {s.useIcon, s.number3, s.minScale, s.value3, s.value4, s.value5, s.number4, s.number6});
    // This line and the two after it are the ones readStyle gates by version. They go out
    // unconditionally, to match the version number at the head of the display block.
    dbWriteNumbers(f, {s.secondMode, s.displayMode, s.number7});
    dbWriteValues(f, {s.colour, s.number1, s.number2, s.value1, s.value2});
    dbWriteValues(f, {s.number5, s.value6});
}

}  // namespace

// The display block

void RNavDb::writeDisplay(FILE* f) const
{
    // This is the number that decides the gates. The one writeStream puts in front of it is read
    // and passed over.
    writeInt(f, kRNavVersion);
    // The switches are 16-bit values, while dbWriteNumbers takes ints, so each line is widened
    // into this buffer first.
    int line[kRNavSwitchCount];
    int k = 0;
    // k is the first switch of the current line. The six lines start at switches 0, 4, 11, 17, 25
    // and 30 and cover 34 in all.
    for (int n : kSwitchLines) {
        for (int i = 0; i < n; ++i)
            line[i] = switches[k + i];
        dbWriteNumbers(f, std::span<const int>(line, static_cast<std::size_t>(n)));
        k += n;
    }
    for (int style : kFileStyleOrder)
        writeStyle(f, styles[style]);
}

// Returns the version after mapping, or 0 on failure. A failure part of the way through leaves the
// switches and styles read until then in place, so the caller has to discard them if it wants
// none; readStream does so with clear().
int RNavDb::readDisplay(RNavReader& in)
{
    std::int32_t stored = 0;
    if (!in.values(&stored))
        return 0;
    const int v = displayVersion(stored);
    if (v == 0) {
        in.fail("the display version is newer than this reader knows");
        return 0;
    }
    // Set before anything else is read, because the record readers look at in.version and not at
    // the return value.
    in.version = v;
    if (v >= 120) {
        int k = 0;
        for (int n : kSwitchLines) {
            std::int16_t* s = switches + k;
            // One call per line length, as values() is given its targets one by one. A new length
            // in kSwitchLines needs its own case here: without one, the line would stay unread
            // while k moves on.
            switch (n) {
            case 4: in.values(s, s + 1, s + 2, s + 3); break;
            case 5: in.values(s, s + 1, s + 2, s + 3, s + 4); break;
            case 6: in.values(s, s + 1, s + 2, s + 3, s + 4, s + 5); break;
            case 7: in.values(s, s + 1, s + 2, s + 3, s + 4, s + 5, s + 6); break;
            case 8: in.values(s, s + 1, s + 2, s + 3, s + 4, s + 5, s + 6, s + 7); break;
            }
            k += n;
        }
    } else if (v >= 103) {
        // Versions 103 to 119 hold one raw byte per switch. The cast to signed char keeps negative
        // values, so a byte of 0xFF becomes -1. The bytes go to a buffer first, and a short read
        // leaves the switches untouched.
        unsigned char raw[kRNavSwitchCount] = {};
        if (in.rawBytes(raw, kRNavSwitchCount))
            for (int k = 0; k < kRNavSwitchCount; ++k)
                switches[k] = static_cast<signed char>(raw[k]);
    } else {
        // The bytes of the oldest files lie over the switch array as it is in memory:
        // little-endian pairs, the last byte the low half of switch 16.
        constexpr int kOverlay = 33;
        unsigned char raw[kOverlay] = {};
        if (in.rawBytes(raw, kOverlay)) {
            // The 33 bytes make 16 whole pairs for switches 0 to 15, with one byte left over.
            // Switches from 17 on are not covered and keep their values.
            for (int k = 0; k < kOverlay / 2; ++k)
                switches[k] = le::get<std::int16_t>(raw, 2 * static_cast<std::size_t>(k));
            // The upper half of switch 16 is kept and the lower half replaced: a held 0x0100 with
            // a last byte of 0x02 becomes 0x0102, or 258.
            const int high = static_cast<std::uint16_t>(switches[16]) & 0xFF00;
            switches[16] = static_cast<std::int16_t>(high | raw[kOverlay - 1]);
        }
    }
    for (int style : kFileStyleOrder) {
        if (v >= styleReadFrom(style)) {
            readStyle(in, styles[style], v);
        } else if (style == kStyleStar && v >= 102) {
            // Before STARs had a style of their own they were drawn with the SID one.
            styles[kStyleSid].copyTo(styles[kStyleStar]);
            styles[kStyleStar].image.texture = 0;
        }
    }
    // The failure state is asked for once, at the end, since the style reader returns nothing.
    return in.failed() ? 0 : v;
}

// The reader made here ends with the call, and its version with it. The caller therefore has to
// hand the returned version on to readSections, which sets it again.
int RNavDb::readDisplay(FILE* file)
{
    RNavReader in(file, nullptr);
    return readDisplay(in);
}

// Sections

void RNavDb::readGeoRef(RNavReader& in, int source)
{
    // The section must exist already; readSections sees to that with sectionFor. The order of the
    // three lists is the order in which writeGeoRef puts them out.
    GeoRefSection& s = *geoRef;
    readList(in, s.navaids, source, styles[kStyleNavaid], [&](GeoRefNavaid& n) { readNavaid(in, n); });
    readList(in, s.waypoints, source, styles[kStyleWaypoint], [&](GeoRefWaypoint& w) { readWaypoint(in, w); });
    readList(in, s.holdings, source, styles[kStyleHolding], [&](GeoRefHolding& h) { readHolding(in, h); });
}

void RNavDb::writeGeoRef(FILE* f, int source)
{
    writeList(f, geoRef->navaids, source, writeNavaid);
    writeList(f, geoRef->waypoints, source, writeWaypoint);
    writeList(f, geoRef->holdings, source, writeHolding);
}

void RNavDb::readGndRef(RNavReader& in, int source)
{
    GndRefSection& s = *gndRef;
    readList(in, s.airports, source, styles[kStyleAirport], [&](GndRefAirport& a) { readAirport(in, a); });
    // Below 101 the section ends after the airports. Asking for a count there would consume the
    // flag of the next section.
    if (in.version >= 101)
        readList(in, s.runways, source, styles[kStyleRunway], [&](GndRefRunway& r) { readRunway(in, r); });
}

void RNavDb::writeGndRef(FILE* f, int source)
{
    writeList(f, gndRef->airports, source, writeAirport);
    writeList(f, gndRef->runways, source, writeRunway);
}

void RNavDb::readAirRef(RNavReader& in, int source)
{
    // Airways do not go through readList, because an airway is filed together with its first
    // accepted leg and not as a finished record.
    const int airways = in.count();
    if (airways < 0)
        return;
    makeRoom(airRef->airways, airways, in);
    for (int i = 0; i < airways && !in.failed(); ++i) {
        auto* airway = new AirRefEnroute;
        airway->source = static_cast<char>(source);
        in.text(airway->name);
        const int legs = in.count();
        bool filedYet = false;
        for (int j = 0; j < legs && !in.failed(); ++j) {
            auto* leg = new AirRouteLeg;
            readRouteLeg(in, *leg);
            if (in.failed()) {
                delete leg;
                break;
            }
            // The last argument stays true until the airway has been found in the list. A return
            // of 1 is not taken as proof by itself: the search shows whether the list owns the
            // airway, which decides the delete at the end.
            if (fileAirwayLeg(airway, leg, !filedYet) == 1)
                filedYet = heldFromEnd(airRef->airways, airway);
            // A leg the airway did not take still belongs to this loop. It is deleted before its
            // level code could have an effect.
            if (!heldFromEnd(airway->legs, leg)) {
                delete leg;
                continue;
            }
            // The last filed leg with an L or H decides, and other codes change nothing: legs with
            // H, L and a blank leave the level at 0.
            if (leg->levelCode == 'L')
                airway->level = 0;
            else if (leg->levelCode == 'H')
                airway->level = 1;
        }
        // An airway without legs (or one its list could not take) is dropped.
        if (!filedYet)
            delete airway;
    }
    // Each group is filed by the type of its procedures, not by its place.
    if (in.version >= 101)
        readProcedures(in, source);
    // The gates do not rise because they follow the file order of SIDs, STARs, approaches and
    // finals. Version 105 has two groups, 108 has three and 126 has four. Sorting the gates by
    // number would not change which groups are read, but it would hide that order.
    if (in.version >= 108)
        readProcedures(in, source);
    if (in.version >= 103)
        readProcedures(in, source);
    if (in.version >= 126)
        readProcedures(in, source);
}

void RNavDb::readProcedures(RNavReader& in, int source)
{
    // A negative count needs no test of its own here, as the loop then does not run.
    const int n = in.count();
    for (int i = 0; i < n && !in.failed(); ++i) {
        auto* p = new AirRefProcedure;
        p->source = static_cast<char>(source);
        in.text(p->name);
        in.text(p->airport);
        in.text(p->icao);
        // Files of versions 101 and 102 store no type, and their one group is taken as SIDs. The
        // default has to be set before the gate below.
        p->type = kProcSid;
        if (in.version >= 103)
            in.values(&p->type);
        DArray<AirRefProcedure>* list = nullptr;
        switch (p->type) {
        case kProcSid: list = &airRef->sids; break;
        case kProcStar: list = &airRef->stars; break;
        case kProcApproach: list = &airRef->approaches; break;
        case kProcFinal: list = &airRef->finals; break;
        }
        // The legs are read whatever the type is, as the next procedure starts after them.
        const int legs = in.count();
        bool filedYet = false;
        for (int j = 0; j < legs && !in.failed(); ++j) {
            auto* leg = new AirProcLeg;
            readProcLeg(in, *leg);
            if (in.failed()) {
                delete leg;
                break;
            }
            // The same ownership check as for airways: the procedure counts as filed when it is
            // found in the list chosen by its type.
            if (fileProcedureLeg(p, leg, !filedYet) == 1)
                filedYet = heldFromEnd(*list, p);
            if (!heldFromEnd(p->legs, leg))
                delete leg;
        }
        // Without legs, or of a type without a list, the procedure is dropped with its legs.
        if (!filedYet)
            delete p;
    }
}

// The groups are written in the order the gates of readAirRef expect. All of them are written even
// when empty, since the reader asks for four counts in the newest form.
void RNavDb::writeAirRef(FILE* f, int source)
{
    // The level of an airway has no field in the file; it is worked out again from the level codes
    // of the legs on reading.
    writeList(f, airRef->airways, source, [](FILE* out, const AirRefEnroute& a) {
        writeToken(out, a.name);
        writeInt(out, a.legs.count);
        for (int i = 0; i < a.legs.count; ++i)
            writeRouteLeg(out, *a.legs.items[i]);
    });
    writeList(f, airRef->sids, source, writeProcedure);
    writeList(f, airRef->stars, source, writeProcedure);
    writeList(f, airRef->approaches, source, writeProcedure);
    writeList(f, airRef->finals, source, writeProcedure);
}

void RNavDb::readAirspace(RNavReader& in, int source)
{
    AirspaceSection& s = *airspace;
    readList(in, s.regions, source, styles[kStyleRegion], [&](AirRefRegion& r) { readRegion(in, r); });
    readList(in, s.restricts, source, styles[kStyleRestrict], [&](AirRefRestrict& r) { readRestrict(in, r); });
    // A section kept from an earlier read can still hold this object, so it is released and
    // cleared after new airspaces have come in. Deleting null does nothing.
    delete s.extra;
    s.extra = nullptr;
}

void RNavDb::writeAirspace(FILE* f, int source)
{
    writeList(f, airspace->regions, source, writeRegion);
    writeList(f, airspace->restricts, source, writeRestrict);
}

namespace {

// The section a group is read into: a new one for the file's records, the one the file
// left (or a new one) for the database's own.
template <class S>
S& sectionFor(std::unique_ptr<S>& section, int source)
{
    // Replacing the section destroys the old one with its records, so pointers into it do not
    // outlive a read with source 0. With another source, the new records join those already there.
    if (source == 0 || !section)
        section = std::make_unique<S>();
    return *section;
}

}  // namespace

int RNavDb::readSections(RNavReader& in, int v, int source)
{
    // Set here as well as in readDisplay, because a reader made for the sections alone has not
    // seen the display block.
    in.version = v;
    std::int32_t present = 0;
    // A flag of 0 means no content follows, and the section in memory is neither created nor
    // replaced. A failed read also skips the section, and the final test reports it.
    if (in.values(&present) && present) {
        sectionFor(geoRef, source);
        readGeoRef(in, source);
    }
    if (in.values(&present) && present) {
        sectionFor(gndRef, source);
        readGndRef(in, source);
    }
    if (in.values(&present) && present) {
        sectionFor(airRef, source);
        readAirRef(in, source);
    }
    // Files before airspaces had a section flag for them but no content.
    if (in.values(&present) && present && v >= 105) {
        sectionFor(airspace, source);
        readAirspace(in, source);
    }
    // Below 124 a single flag is stored; flag2 and flag3 then keep what they held before the call.
    if (v >= 124)
        in.values(&flag1, &flag2, &flag3);
    else
        in.values(&flag1);
    // Earlier files end with the flags, so there is no count of strings to read.
    if (v >= 123) {
        const int n = in.count();
        for (int i = 0; i < n && !in.failed(); ++i) {
            const char* text = in.token();
            if (in.failed())
                break;
            // The database file repeats the strings of the .rnav file it names: keep one of each.
            bool held = false;
            // With source 0 the loop does not run and repeated strings are kept. With another
            // source, if "A" is held and the file brings "A" and "B", just "B" is added.
            for (int k = 0; source != 0 && k < strings.count && !held; ++k)
                held = std::strcmp(strings.items[k], text) == 0;
            if (held)
                continue;
            // The list gets a copy of its own. A copy it refuses is released with free, so strDup
            // and this call have to stay a matching pair.
            char* copy = strDup(text);
            if (!strings.add(copy))
                std::free(copy);
        }
    }
    // Sections read before a failure stay in place; clearing them is left to the caller.
    return in.failed() ? 0 : 1;
}

int RNavDb::readSections(FILE* file, int version, int source)
{
    RNavReader in(file, nullptr);
    return readSections(in, version, source);
}

// A section that exists is announced with 1 even if it holds nothing of this source; its lists
// then consist of zero counts. The flags and strings at the end have no source and are written in
// full.
int RNavDb::writeSections(FILE* f, int source)
{
    if (geoRef) {
        writeInt(f, 1);
        writeGeoRef(f, source);
    } else {
        writeInt(f, 0);
    }
    if (gndRef) {
        writeInt(f, 1);
        writeGndRef(f, source);
    } else {
        writeInt(f, 0);
    }
    if (airRef) {
        writeInt(f, 1);
        writeAirRef(f, source);
    } else {
        writeInt(f, 0);
    }
    if (airspace) {
        writeInt(f, 1);
        writeAirspace(f, source);
    } else {
        writeInt(f, 0);
    }
    std::fprintf(f, "%d\t%d\t%d\n", flag1, flag2, flag3);
    writeInt(f, strings.count);
    for (int i = 0; i < strings.count; ++i)
        writeToken(f, strings.items[i]);
    // Says nothing about write errors. Those stay recorded in the stream, where writeStream looks
    // for them.
    return 1;
}

// The file

int RNavDb::writeFile(const char* path, int takeOver)
{
    // Tested before the file is opened, so a missing name creates nothing.
    if (!path || !*path)
        return 0;
    // The ending is added when the path does not contain it: "plan" becomes "plan.rnav", and
    // "plan.rnav" stays as it is.
    std::string name = path;
    if (!std::strstr(path, ".rnav"))
        name += ".rnav";
    // Binary mode keeps the line ends as single newlines on every platform. An existing file of
    // this name is emptied at this point, before anything has been written.
    FILE* f = std::fopen(name.c_str(), "wb");
    if (!f)
        return 0;
    const int written = writeStream(f, takeOver);
    // The close comes first in the condition, so the file is closed whether or not the writing
    // went well. Its result counts too, because buffered data can fail to reach the disk as late
    // as here.
    return std::fclose(f) == 0 && written ? 1 : 0;
}

int RNavDb::writeStream(FILE* f, int takeOver)
{
    // A second copy of the version that writeDisplay writes next. readStream consumes one number
    // before the display block, so leaving this out would shift the whole file.
    writeInt(f, kRNavVersion);
    writeDisplay(f);
    // Has to happen before the sections are written, as the call below picks out records by source
    // 0.
    if (takeOver)
        takeOverRecords();
    writeSections(f, 0);
    // The error mark of a stream stays set until it is cleared, so one test at the end covers all
    // the writes above.
    return std::ferror(f) ? 0 : 1;
}

int RNavDb::readStream(FILE* file, const char* name)
{
    // The old contents go before reading starts, so a failed load leaves an empty database and not
    // the previous one.
    clear();
    RNavReader in(file, name);
    std::int32_t fileVersion = 0;
    in.values(&fileVersion);  // the display block's own version decides
    const int v = readDisplay(in);
    // Without a version the sections cannot be interpreted and are left unread; the failure test
    // below then clears the rest.
    if (v)
        readSections(in, v, 0);
    if (in.failed()) {
        clear();
        // The stored flags of a damaged file are not kept either: its next save is a new
        // database's.
        flag1 = flag2 = flag3 = 1;
        loadState = 0;
        return 0;
    }
    loadState = 1;
    return 1;
}

int RNavDb::readFile(const char* path)
{
    // An empty name returns before clear(), so the database keeps its contents and load state. Any
    // other name clears it, even if no file is found.
    if (!path || !*path)
        return 0;
    clear();
    std::string opened = path;
    FILE* f = std::fopen(path, "rb");
    // Three places are tried in turn. For "maps/a.rnav" these are the path as given, then a.rnav
    // in the RNav folder of the data directory, then a.rnav in the current directory. The name
    // that worked last is kept in opened and handed to the reader.
    if (!f) {
        opened = std::string(getDataDir()) + "/RNav/" + pathFileName(path);
        f = std::fopen(opened.c_str(), "rb");
    }
    if (!f) {
        opened = std::string("./") + pathFileName(path);
        f = std::fopen(opened.c_str(), "rb");
    }
    if (!f) {
        loadState = 0;
        return 0;
    }
    const int result = readStream(f, opened.c_str());
    // The stream is closed here whether the load succeeded or not, as readStream leaves that to
    // its caller.
    std::fclose(f);
    return result;
}
