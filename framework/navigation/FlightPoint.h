#pragma once
// A fix of a flight plan (kind 121) with the leg that ends at it: the radio-navigation
// record it names by identifier and region, that record's world position, the leg's
// speed, course, distance, altitude and elapsed time, and the ARINC 424 path terminator
// of the leg with its parameters and computed geometry. Metres, m/s, radians, seconds.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "foundation/Coord3D.h"
#include "foundation/WCoord.h"

class FlightPlan;
class Navigation;
struct RNavRecord;

// Path terminator codes of the legs.
enum LegType : std::int32_t {
    kLegIF = 0,
    kLegTF = 1,
    kLegRF = 2,
    kLegCF = 3,
    kLegFC = 4,
    kLegFD = 5,
    kLegCR = 6,
    kLegVR = 7,
    kLegPI = 8,
    kLegHA = 9,
    kLegHF = 10,
    kLegFA = 11,
    kLegDF = 12,
    kLegFM = 13,
    kLegCA = 14,
    kLegCD = 15,
    kLegCI = 16,
    kLegAF = 17,
    kLegVA = 18,
    kLegVD = 19,
    kLegVI = 20,
    kLegVM = 21,
    kLegHM = 22,
};

struct FlightLeg {
    std::int32_t legType = kLegIF;
    std::int32_t turn = 0;      // +1 or -1: side of the holding or turn
    float legDistance = 0;      // leg, DME, holding leg or arc length
    float legRadial = 0;        // radial of CR/VR, inbound course of a holding
    float legCourse = 0;        // the leg's course parameter
    float legAltitude = 0;      // altitude constraint
    WCoord legEnd{0, 0, 0, 0};  // computed end (FC, FD, CR, VR), holding fix, arc centre, else the fix
    Coord3D legEndScreen;       // screen point of legEnd
    float holdRadius = 0;       // turn radius of a holding
    WCoord turnCentre1{0, 0, 0, 0};
    WCoord turnCentre2{0, 0, 0, 0};
    WCoord holdCorner1{0, 0, 0, 0};
    WCoord holdCorner2{0, 0, 0, 0};
    WCoord holdCorner3{0, 0, 0, 0};
    Coord3D holdScreen[3];
};

class FlightPoint : public BaseObj {
public:
    static constexpr int kKind = 121;

    explicit FlightPoint(FlightPlan* plan);
    explicit FlightPoint(const char* name);
    explicit FlightPoint(const FlightPoint& source);
    FlightPoint& operator=(const FlightPoint&) = delete;
    ~FlightPoint() override;

    void write(FILE* file) override;
    void read(FILE* file, int version) override { readRecord(file, version); }
    // The point record by version: 1 read, 0 when a line is missing or damaged.
    int readRecord(FILE* file, int version);
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int x, int y) override;
    Base* clone() override { return new FlightPoint(*this); }
    void getAnchor(int, Point2i*) override {}
    Base* getProblem() override { return nullptr; }
    const char* getError() override;
    void deselect() override { select(0); }
    BaseObj* findById(int wanted) override { return id == wanted ? this : nullptr; }

    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    // Copies every field into other (an existing point), with its own comment.
    void copyPointInto(FlightPoint* other) const;
    // Looks the record up by refKind and takes its position.
    void link(Navigation* navigation);
    void refreshPosition();
    // The record goes: 1 when it was this point's, whose keys are then emptied.
    int forgetRecord(const void* record);
    // Every record goes at once: the keys stay for the next lookup.
    void dropRecord() { rnavRecord = nullptr; }
    // From a path terminator name (any case); an unknown name changes nothing.
    void setLegType(const char* code);
    const char* legName() const;
    int legIs(const char* code) const;
    const char* refKindName() const;
    int isNotArc() const { return leg.legType != kLegRF; }
    // Fills the point from the GUI's text line and a position.
    void parseLine(const char* text, double x, double y, double z);
    void setComment(const char* text);

    static const char* legTypeName(int code);
    static const char* refKindNameOf(int code);

    char region[5] = {};
    char label[20] = {};
    char runway[10] = {};
    char procedure[15] = {};
    char transition[16] = {};
    std::int16_t procKind = 0;
    std::int16_t turnAngle = 0;  // degrees, not stored
    std::int16_t option = 0;
    float frequency = 0;
    float speed = 0;
    float course = 0;
    float distance = 0;
    float altitude = 0;
    float time = 0;
    char* comment = nullptr;  // owned
    FlightLeg leg;
    WCoord position;
    Coord3D screen;
    std::uint8_t geometryFailed = 0;
    FlightPlan* plan = nullptr;  // not owned
    std::uint32_t refKind = 2300;
    RNavRecord* rnavRecord = nullptr;  // not owned
};

// The runway a fix name stands for: the text after a leading "RW" (after blanks and
// tabs, case-sensitive), else the whole name.
const char* runwayOfFixName(const char* name);

// Copies text into a field of n bytes, cut to n - 1 characters; null empties it.
void copyField(char* field, int n, const char* text);
template <int N>
void copyField(char (&field)[N], const char* text)
{
    copyField(field, N, text);
}
