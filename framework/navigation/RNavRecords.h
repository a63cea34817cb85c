#pragma once
// The records of the radio-navigation database: navaids, waypoints, holdings, airports,
// runway ends, airways and terminal procedures with their legs, airspace regions and
// restricted airspaces with their boundary points, in ARINC 424 terms. Fields keep the
// units of the source (nautical miles, feet, knots, degrees); linking derives the world
// positions. A text of n holds at most n - 1 characters. A new record is all zero.
#include <cstdint>

#include "foundation/Array.h"
#include "foundation/WCoord.h"

// Kind codes of the records, of a selection and of a fix reference.
inline constexpr int kRNavNoSelection = 2300;
inline constexpr int kRNavNavaid = 2301;
inline constexpr int kRNavWaypoint = 2302;
inline constexpr int kRNavHolding = 2303;
inline constexpr int kRNavAirport = 2304;
inline constexpr int kRNavRunway = 2305;
inline constexpr int kRNavAirway = 2306;
inline constexpr int kRNavSid = 2307;
inline constexpr int kRNavStar = 2308;
inline constexpr int kRNavApproach = 2309;
inline constexpr int kRNavRegion = 2310;
inline constexpr int kRNavRestrict = 2311;
inline constexpr int kRNavFinal = 2312;
inline constexpr int kRNavProcLeg = 2400;
inline constexpr int kRNavRouteLeg = 2401;

// Procedure types.
inline constexpr int kProcSid = 111;
inline constexpr int kProcStar = 112;
inline constexpr int kProcApproach = 113;
inline constexpr int kProcFinal = 114;

// A top-level record; `source` is 0 for a record of the .rnav file, 1 for one of the
// database file. Selections and fix references point here, told apart by a kind code.
struct RNavRecord {
    char source = 0;
};

// The part that ends every point-like record.
struct RNavPoint {
    std::int16_t flag = 0;  // first value of the record in the file; not interpreted
    std::int16_t isSelected = 0;
    std::int16_t lonSign = 0;
    float screenX = 0, screenY = 0;
    float labelX = 0, labelY = 0;
    WCoord position;  // flat metres once linked
    float screenAngle = 0;
    RNavRecord* target = nullptr;  // not owned: the fix of a leg or holding, the airport of a runway
    std::int32_t targetKind = kRNavNoSelection;
};

struct GeoRefNavaid : RNavRecord {
    char text1[5] = {};
    char airport[5] = {};
    char text2[3] = {};
    char ident[6] = {};
    char icao[3] = {};
    std::int16_t number1 = 0;
    float frequency = 0;
    char text3[8] = {};
    double latitude = 0, longitude = 0;
    float value2 = 0;
    char text4[5] = {};
    char text5[35] = {};
    char text6[5] = {};
    char text7[5] = {};
    std::int16_t number2 = 0, number3 = 0;
    RNavPoint point;
};

struct GeoRefWaypoint : RNavRecord {
    char text1[5] = {};
    char airport[5] = {};
    char text3[3] = {};
    char code1 = 0;
    char ident[6] = {};
    char icao[4] = {};
    std::int16_t number1 = 0;
    char text4[4] = {};
    char text5[8] = {};
    double latitude = 0, longitude = 0;
    float value1 = 0;
    float elevation = 0;
    char text6[5] = {};
    char text7[4] = {};
    char text8[35] = {};
    char text9[5] = {};
    char text10[5] = {};
    std::int16_t number2 = 0, number3 = 0;
    RNavPoint point;
};

struct GeoRefHolding : RNavRecord {
    char text1[5] = {};
    char text2[5] = {};
    char text3[3] = {};
    char text4[3] = {};
    char fixIdent[6] = {};
    char fixIcao[3] = {};
    char fixSection = 0;
    char fixSubsection = 0;
    std::int16_t number1 = 0;
    float inboundCourse = 0;  // degrees
    char code1 = 0;
    char turn = 0;        // 'L' left, anything else right
    float legLength = 0;  // nautical miles
    float legTime = 0;    // minutes
    float altitude = 0;   // feet
    float maxAltitude = 0;
    float speed = 0;  // knots
    float value1 = 0;
    float turnRadius = 0;  // nautical miles
    char text5[30] = {};
    std::int16_t number2 = 0, number3 = 0;
    RNavPoint point;                   // its position is the fix
    WCoord corner1, corner2, corner3;  // the racetrack, computed by linking
    float screen[4][2] = {};           // fix and corners on the screen
};

struct GndRefRunway;
struct AirRefProcedure;

struct GndRefAirport : RNavRecord {
    char text1[5] = {};
    char ident[5] = {};
    char icao[3] = {};
    char code1 = 0;
    std::int16_t number1 = 0;
    float value1 = 0, value2 = 0;
    char code2 = 0, code3 = 0;
    double latitude = 0, longitude = 0;
    float value3 = 0;
    float elevation = 0;
    float value4 = 0;
    char text2[6] = {};
    char text3[6] = {};
    float value5 = 0, value6 = 0;
    char code4 = 0;
    char text4[4] = {};
    char code5 = 0;
    char code6 = 0;
    char text5[5] = {};
    char text6[35] = {};
    char text7[5] = {};
    char text8[5] = {};
    std::int16_t number2 = 0, number3 = 0;
    RNavPoint point;
    // References filled by linking; the sections own the records.
    KArray<GndRefRunway> runways;
    KArray<AirRefProcedure> sids, stars, approaches, finals;
};

struct GndRefRunway : RNavRecord {
    char text1[5] = {};
    char ident[6] = {};    // last character 'L' or 'R' is the side
    char airport[5] = {};  // identifier of its airport
    char icao[3] = {};
    char code1 = 0;
    std::int16_t number1 = 0;
    float length = 0;  // feet
    char code2 = 0;
    float heading = 0;                   // degrees
    double latitude = 0, longitude = 0;  // the threshold
    float value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0, value6 = 0;
    char text2[5] = {};
    char code3 = 0;
    char text3[5] = {};
    char text4[5] = {};
    char code4 = 0;
    char text5[25] = {};
    std::int16_t number2 = 0, number3 = 0;
    RNavPoint point;  // its target is the airport
    WCoord farEnd;
    float farScreen[2] = {};
};

struct AirRouteLeg {
    char text1[5] = {};
    char text2[7] = {};
    std::int16_t sequence = 0;
    char fixIdent[6] = {};
    char fixIcao[3] = {};
    char fixSection = 0;
    char fixSubsection = 0;
    std::int16_t number1 = 0;
    char text3[5] = {};
    char code1 = 0;
    char code2 = 0;
    char levelCode = 0;  // 'H' high, 'L' low
    char code3 = 0;
    char text4[3] = {};
    char code4 = 0;
    char text5[5] = {};
    char text6[3] = {};
    char text7[7] = {};
    float value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0;
    float altitude = 0;  // feet, the fix's altitude
    float value6 = 0, value7 = 0, value8 = 0;
    std::int16_t number2 = 0, number3 = 0;
    RNavPoint point;  // its target is the resolved fix
};

struct AirRefEnroute : RNavRecord {
    AirRefEnroute() = default;
    AirRefEnroute(const AirRefEnroute&) = delete;
    AirRefEnroute& operator=(const AirRefEnroute&) = delete;
    ~AirRefEnroute();  // deletes its legs

    char name[8] = {};
    std::int16_t isSelected = 0;
    std::int16_t level = 0;  // 1 high, 0 low
    KArray<AirRouteLeg> legs;
};

struct AirProcLeg {
    char text1[5] = {};
    char text2[7] = {};
    char airport[5] = {};
    char airportIcao[3] = {};
    char code1 = 0;
    char code2 = 0;
    char transition[6] = {};  // the runway or "ALL"
    std::int16_t sequence = 0;
    char fixIdent[6] = {};
    char fixIcao[3] = {};
    char fixSection = 0;
    char fixSubsection = 0;
    std::int16_t number1 = 0;
    char text3[5] = {};
    char turnCode = 0;
    float value1 = 0;
    char pathTerminator[3] = {};
    char code4 = 0;
    char text5[5] = {};
    char text6[3] = {};
    float course = 0;  // degrees, or radians when at most 2 pi
    float pointCourse = 0;
    float distance = 0;  // nautical miles
    float value5 = 0;
    char code5 = 0;
    float value6 = 0;
    char code6 = 0;
    char code7 = 0;
    float altitude1 = 0;  // feet, the fix's altitude
    float altitude2 = 0;
    float value7 = 0, speed = 0, value9 = 0;
    char text7[6] = {};
    char text8[3] = {};
    char code8 = 0, code9 = 0, code10 = 0;
    std::int16_t number2 = 0, number3 = 0;
    RNavPoint point;  // its target is the resolved fix
};

struct AirRefProcedure : RNavRecord {
    AirRefProcedure() = default;
    AirRefProcedure(const AirRefProcedure&) = delete;
    AirRefProcedure& operator=(const AirRefProcedure&) = delete;
    ~AirRefProcedure();  // deletes its legs

    char name[15] = {};
    char airport[5] = {};
    char icao[3] = {};
    std::int16_t isSelected = 0;
    std::int16_t branches = 0;
    std::int16_t type = 0;  // kProcSid .. kProcFinal
    KArray<AirProcLeg> legs;
};

struct AirBoundaryPoint {
    std::int16_t sequence = 0;
    WCoord centre;                         // centre of an arc
    float arcDistance = 0;                 // nautical miles in the file, metres once linked
    float arcBearing = 0;                  // degrees in the file, radians once linked
    float lowerLimit = 0, upperLimit = 0;  // feet in the file, metres once linked
    RNavPoint point;                       // its position is the boundary point

    // Linking's conversion to metres and radians, once: neither a relink nor a point
    // merged in later is converted twice.
    void toLinkedUnits();
    // The four values in the file's units (nautical miles, degrees, feet): the ones
    // linking converted as long as the point still holds their conversion, so that
    // saving does not wear the values down by rounding.
    void fileUnits(float& distance, float& bearing, float& lower, float& upper) const;

    bool linked = false;
    float fileValues[4] = {};  // arcDistance, arcBearing, lowerLimit, upperLimit as read
};

struct AirRefRegion : RNavRecord {
    char code1 = 0;
    char text1[5] = {};
    char ident[5] = {};  // the key of the region
    char text2[5] = {};
    char code2 = 0;
    std::int16_t sequence = 0;  // of the boundary point the record was made from
    std::int16_t number1 = 0;
    char text3[5] = {};
    char text4[5] = {};
    char code3 = 0, code4 = 0, code5 = 0;
    char text5[5] = {};
    double latitude = 0, longitude = 0;
    double centreLatitude = 0, centreLongitude = 0;
    float arcDistance = 0;  // nautical miles
    float arcBearing = 0;   // degrees
    float limitA = 0;       // feet
    float lowerLimit = 0;
    float limitB = 0;
    char text6[3] = {};
    char text7[27] = {};
    std::int16_t number2 = 0, number3 = 0;
    std::int16_t regionClass = 0;  // 211 for a region made from boundary records
    RNavPoint point;
    // Each record owns its boundary: the points, and the screen outlines (malloc'd
    // float buffers, one per ring) that the projection fills. A buffer is a row of
    // slots of two floats: slot 0 holds the ring's point count and the buffer's number
    // of slots, slots 1 .. count the screen points of the ring in order.
    DArray<AirBoundaryPoint> points;
    FArray<float> outlines;
};

struct AirRefRestrict : RNavRecord {
    char text1[5] = {};
    char icao[3] = {};
    char code1 = 0;
    char designation[11] = {};  // the key, with icao
    char code2 = 0;
    std::int16_t sequence = 0;
    std::int16_t number1 = 0;
    char code3 = 0, code4 = 0, code5 = 0;
    char text2[9] = {};
    double latitude = 0, longitude = 0;
    double centreLatitude = 0, centreLongitude = 0;
    float arcDistance = 0;  // nautical miles
    float arcBearing = 0;   // degrees
    float lowerLimit = 0;   // feet
    char code6 = 0;
    float upperLimit = 0;
    char code7 = 0;
    char text3[31] = {};
    std::int16_t number2 = 0, number3 = 0;
    RNavPoint point;
    // Each record owns its boundary: the points, and the screen outlines (malloc'd
    // float buffers, one per ring) that the projection fills. A buffer is a row of
    // slots of two floats: slot 0 holds the ring's point count and the buffer's number
    // of slots, slots 1 .. count the screen points of the ring in order.
    DArray<AirBoundaryPoint> points;
    FArray<float> outlines;
};

// What the airspace section may carry beside its lists; this library only deletes it.
struct RNavExtra {
    virtual ~RNavExtra() = default;
};

struct GeoRefSection {
    DArray<GeoRefNavaid> navaids;
    DArray<GeoRefWaypoint> waypoints;
    DArray<GeoRefHolding> holdings;
};

struct AirRefSection {
    DArray<AirRefEnroute> airways;
    DArray<AirRefProcedure> sids, stars, approaches, finals;
};

struct GndRefSection {
    DArray<GndRefAirport> airports;
    DArray<GndRefRunway> runways;
};

struct AirspaceSection {
    AirspaceSection() = default;
    AirspaceSection(const AirspaceSection&) = delete;
    AirspaceSection& operator=(const AirspaceSection&) = delete;
    ~AirspaceSection() { delete extra; }

    DArray<AirRefRegion> regions;
    DArray<AirRefRestrict> restricts;
    RNavExtra* extra = nullptr;  // owned
};

// The point part of a top-level record of the given kind; null for a kind without one
// (airways, procedures) or a null record.
RNavPoint* rnavPointOf(RNavRecord* record, int kind);
