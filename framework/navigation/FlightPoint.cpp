/*
 * Stores, parses and resolves the fixes of a flight plan. A point holds its reference as text keys
 * (name, region, label, runway) and refKind; write and readRecord exchange these with the file,
 * while the record pointer itself is not stored. After a read or parseLine, link turns the keys
 * into rnavRecord, and refreshPosition copies that record's coordinates into the point and its leg
 * end. Until a lookup has succeeded, getError reports the point as unknown.
 */
#include "navigation/FlightPoint.h"

#include <cstdlib>
#include <cstring>

#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"
#include "foundation/StringEdit.h"
#include "foundation/StringSearch.h"
#include "navigation/FlightPlan.h"
#include "navigation/Navigation.h"

namespace {

// The index in this table is the stored legType, so the order must match LegType: "RF" is entry 2
// as kLegRF is 2. A new code goes at the end of both, or existing files change meaning.
constexpr const char* kLegNames[] = {"IF", "TF", "RF", "CF", "FC", "FD", "CR", "VR", "PI", "HA", "HF", "FA",
                                     "DF", "FM", "CA", "CD", "CI", "AF", "VA", "VD", "VI", "VM", "HM"};
constexpr int kLegNameCount = static_cast<int>(sizeof kLegNames / sizeof kLegNames[0]);

// A token of the file into a field; the token buffer is shared, so it is copied at once.
void readField(FILE* file, char* field, int n) { copyField(field, n, dbReadToken(file)); }

}  // namespace

void copyField(char* field, int n, const char* text)
{
    if (n <= 0)
        return;
    strCopyN(field, text, n - 1);
    // The last byte is always the terminator: the five bytes of region hold at most four
    // characters.
    field[n - 1] = '\0';
}

// "RW27L" gives "27L", and so does the same text after blanks; "ABC" comes back unchanged, with
// its leading blanks if it had them. The result points into the argument and lives no longer than
// it.
const char* runwayOfFixName(const char* name)
{
    if (!name)
        return "";
    const char* p = name;
    while (*p == ' ' || *p == '\t')
        ++p;
    return std::strncmp(p, "RW", 2) == 0 ? p + 2 : name;
}

FlightPoint::FlightPoint(FlightPlan* owner) : BaseObj(kKind, owner ? owner->name : nullptr), plan(owner) {}

FlightPoint::FlightPoint(const char* text) : BaseObj(kKind, text) {}

// The default member values are in place before the body runs, so the setComment call in
// copyPointInto frees a null comment rather than a stray pointer.
FlightPoint::FlightPoint(const FlightPoint& source) : BaseObj(kKind, nullptr) { source.copyPointInto(this); }

FlightPoint::~FlightPoint() { std::free(comment); }

void FlightPoint::copyPointInto(FlightPoint* other) const
{
    if (!other || other == this)
        return;
    copyFields(other);
    std::memcpy(other->region, region, sizeof region);
    std::memcpy(other->label, label, sizeof label);
    std::memcpy(other->runway, runway, sizeof runway);
    std::memcpy(other->procedure, procedure, sizeof procedure);
    std::memcpy(other->transition, transition, sizeof transition);
    other->procKind = procKind;
    other->turnAngle = turnAngle;
    other->option = option;
    other->frequency = frequency;
    other->speed = speed;
    other->course = course;
    other->distance = distance;
    other->altitude = altitude;
    other->time = time;
    other->leg = leg;
    other->position = position;
    other->screen = screen;
    other->geometryFailed = geometryFailed;
    other->plan = plan;
    other->refKind = refKind;
    other->rnavRecord = rnavRecord;
    const_cast<FlightPoint*>(this)->copyTo(other);
    // The comment is duplicated, since each point frees its own in its destructor; plan and
    // rnavRecord are shared as they are not owned.
    other->setComment(comment);
}

void FlightPoint::setComment(const char* text)
{
    // The copy is made before the old text is freed, so a caller may pass the point's present
    // comment or a part of it.
    char* fresh = text ? strDup(text) : nullptr;
    std::free(comment);
    comment = fresh;
}

// The point record, in the order of the format's lines.
void FlightPoint::write(FILE* file)
{
    // Only one layout is written: six leg numbers, a transition, and refKind closing the fourth
    // numeric line. readRecord takes that layout for versions 488 to 499 and from 519 on, so a
    // change here needs a new version branch there.
    BaseObj::write(file);
    std::fprintf(file, "%d\t%d\t%d\t%d\n", leg.legType, option, procKind, leg.turn);
    std::fprintf(file, "%f\t%f\t%f\t%f\t%f\t%f\n", leg.legEnd.x, leg.legEnd.y, leg.legDistance, leg.legRadial,
                 leg.legCourse, leg.legAltitude);
    dbWriteToken(file, region);
    dbWriteToken(file, label);
    dbWriteToken(file, runway);
    dbWriteToken(file, procedure);
    dbWriteToken(file, transition);
    position.write(file);
    std::fprintf(file, "%f\t%f\t%f\n", frequency, speed, course);
    std::fprintf(file, "%f\t%f\t%f\t%d\n", distance, altitude, time, static_cast<int>(refKind));
    // The word NULL marks a missing comment, and readRecord turns it back into a null pointer.
    dbWriteToken(file, comment ? comment : "NULL");
}

int FlightPoint::readRecord(FILE* file, int v)
{
    // The file carries only x and y of the leg end, so the other parts are zeroed first.
    leg.legEnd = WCoord(0, 0, 0, 0);
    BaseObj::read(file, v);
    if (std::ferror(file) || std::feof(file))
        return 0;
    // Before version 295 the record's kind number told what the point refers to. It moves to
    // refKind, and the point gets its own kind back.
    if (v < 295) {
        refKind = static_cast<std::uint32_t>(kind);
        kind = kKind;
    }
    if (std::fscanf(file, "%d\t%hd\t%hd\t%d\n", &leg.legType, &option, &procKind, &leg.turn) != 4)
        return 0;
    // Versions outside these two ranges have no course on the line: their fifth number is the
    // altitude, and legCourse keeps its value. Version 510, for instance, takes the five-number
    // branch.
    if ((v >= 488 && v <= 499) || v >= 519) {
        if (std::fscanf(file, "%lf\t%lf\t%f\t%f\t%f\t%f\n", &leg.legEnd.x, &leg.legEnd.y, &leg.legDistance,
                        &leg.legRadial, &leg.legCourse, &leg.legAltitude) != 6)
            return 0;
    } else if (std::fscanf(file, "%lf\t%lf\t%f\t%f\t%f\n", &leg.legEnd.x, &leg.legEnd.y, &leg.legDistance,
                           &leg.legRadial, &leg.legAltitude) != 5) {
        return 0;
    }
    readField(file, region, sizeof region);
    readField(file, label, sizeof label);
    readField(file, runway, sizeof runway);
    readField(file, procedure, sizeof procedure);
    // The transition has its own version ranges, not those of the course: version 510 has a
    // transition but no course.
    if ((v >= 481 && v <= 499) || v >= 507)
        readField(file, transition, sizeof transition);
    if (!position.read(file))
        return 0;
    if (std::fscanf(file, "%f\t%f\t%f\n", &frequency, &speed, &course) != 3)
        return 0;
    if (v < 296) {
        if (std::fscanf(file, "%f\t%f\t%f\n", &distance, &altitude, &time) != 3)
            return 0;
    } else {
        int code = 0;
        if (std::fscanf(file, "%f\t%f\t%f\t%d\n", &distance, &altitude, &time, &code) != 4)
            return 0;
        refKind = static_cast<std::uint32_t>(code);
    }
    // The newline ending the last scan format skips all white space, so a file that stops here has
    // already reached its end and the comment is missing.
    if (std::feof(file))
        return 0;
    const char* text = dbReadToken(file);
    setComment(std::strcmp(text, "NULL") == 0 ? nullptr : text);
    // A runway point without runway text takes it from its name, "RW09" giving "09", because link
    // searches by runway and label.
    if (refKind == kRNavRunway && !runway[0])
        copyField(runway, runwayOfFixName(name));
    return std::ferror(file) ? 0 : 1;
}

Base* FlightPoint::pickAt(int x, int y)
{
    const float dx = static_cast<float>(x) - screen.x;
    const float dy = static_cast<float>(y) - screen.y;
    // The box includes its edges: a point at screen x 100 is hit from 94 to 106. A hit also
    // selects the point.
    if (dx < -6 || dx > 6 || dy < -6 || dy > 6)
        return nullptr;
    select(1);
    return this;
}

const char* FlightPoint::getError()
{
    if (!rnavRecord)
        return strCat3("FlightPoint ", name, " unknown!");
    if (refKind < kRNavNavaid || refKind > kRNavApproach)
        return strCat3("FlightPoint ", name, " has wrong type!");
    return nullptr;
}

void FlightPoint::link(Navigation* navigation)
{
    // The old record is dropped first, so a failed lookup or a null navigation leaves null and not
    // an outdated pointer.
    rnavRecord = nullptr;
    if (!navigation)
        return;
    switch (refKind) {
    case kRNavNavaid: rnavRecord = navigation->findNavaid(name, region); break;
    case kRNavWaypoint: rnavRecord = navigation->findWaypoint(name, region); break;
    case kRNavHolding: rnavRecord = navigation->findHolding(name, region); break;
    case kRNavAirport: rnavRecord = navigation->findAirport(name, region); break;
    case kRNavRunway:
        // A runway end of the airport in the label: expanded plans name theirs so.
        rnavRecord = navigation->findRunway(runway, label, region);
        break;
    default: break;
    }
    // This runs even when nothing was found: the position then stays and the leg end is set to it.
    refreshPosition();
}

void FlightPoint::refreshPosition()
{
    // The casts rely on refKind describing rnavRecord, as link pairs them; after a change of
    // refKind, link must run again before this.
    if (rnavRecord) {
        switch (refKind) {
        case kRNavNavaid: position = static_cast<GeoRefNavaid*>(rnavRecord)->point.position; break;
        case kRNavWaypoint: position = static_cast<GeoRefWaypoint*>(rnavRecord)->point.position; break;
        case kRNavHolding: position = static_cast<GeoRefHolding*>(rnavRecord)->point.position; break;
        case kRNavAirport: {
            auto* airport = static_cast<GndRefAirport*>(rnavRecord);
            Navigation* nav = plan ? plan->navigation : nullptr;
            // An airport with a runway named places the point at that runway's end; without a
            // plan, a navigation or a match it falls back to the airport's own position.
            GndRefRunway* end = runway[0] && nav ? nav->findAirportRunway(runway, airport) : nullptr;
            position = end ? end->point.position : airport->point.position;
            break;
        }
        default: break;  // a runway end's position stays as it is
        }
    }
    // An RF leg keeps its arc centre in legEnd. For other legs the fix overwrites it, computed
    // ends included, so those have to be computed after this call.
    if (leg.legType != kLegRF)
        leg.legEnd = position;
}

int FlightPoint::forgetRecord(const void* record)
{
    // The record is compared by address and never read, so its contents need not be valid any
    // more. Name and refKind stay when the other keys are emptied.
    if (!record || rnavRecord != record)
        return 0;
    rnavRecord = nullptr;
    label[0] = region[0] = runway[0] = procedure[0] = transition[0] = 0;
    return 1;
}

// Reading does not check the range of legType, so a code from a file may lie outside the table and
// is caught here.
const char* FlightPoint::legTypeName(int code) { return code >= 0 && code < kLegNameCount ? kLegNames[code] : "??"; }

void FlightPoint::setLegType(const char* code)
{
    for (int i = 0; i < kLegNameCount; ++i)
        if (strEqual(code, kLegNames[i])) {
            leg.legType = i;
            return;
        }
}

const char* FlightPoint::legName() const { return legTypeName(leg.legType); }

int FlightPoint::legIs(const char* code) const { return strEqual(legName(), code); }

const char* FlightPoint::refKindNameOf(int code)
{
    // The database's names of the kinds a point can refer to; "???" for any other.
    if (code < kRNavNoSelection || code > kRNavFinal || code == kRNavRegion || code == kRNavRestrict)
        return "???";
    return RNavDb::kindName(code);
}

const char* FlightPoint::refKindName() const { return refKindNameOf(static_cast<int>(refKind)); }

void FlightPoint::parseLine(const char* text, double x, double y, double z)
{
    position = WCoord(x, y, z, 0);
    // Every token is read whole into a buffer as long as the line, then cut to its field.
    constexpr int kLine = 128;
    // The extra zeroed byte keeps the line terminated when strncpy cuts a text of 128 or more
    // characters.
    char line[kLine + 1] = {};
    if (text)
        std::strncpy(line, text, kLine);
    char word[3][kLine + 1] = {};
    int kindCode = static_cast<int>(refKind);
    const int got = std::sscanf(
        line, "%128s\t%128s\t%128s\t%d\t%hd\t%f\t%f\t%f\t%f\t%f\t%f\t%d\t%d\t%f\t%f\t%f\t%f\t%lf\t%lf", word[0],
        word[1], word[2], &kindCode, &option, &frequency, &speed, &course, &distance, &altitude, &time, &leg.legType,
        &leg.turn, &leg.legDistance, &leg.legRadial, &leg.legCourse, &leg.legAltitude, &position.x, &position.y);
    for (char* w : word)
        if (std::strcmp(w, "???") == 0)
            w[0] = 0;
    // A line of three words gives got 3: name, region and label are replaced and refKind stays. An
    // empty line gives a negative count, so none of the four changes.
    if (got >= 2)
        copyField(region, word[1]);
    if (got >= 3)
        copyField(label, word[2]);
    if (got >= 4)
        refKind = static_cast<std::uint32_t>(kindCode);
    // These keys are not on the line and would otherwise still describe the previous reference.
    runway[0] = procedure[0] = transition[0] = 0;
    // The height ends at zero whatever z was passed, while x and y on the line take precedence
    // over the arguments.
    position.z = 0;
    if (got >= 1)
        setName(word[0]);
    setComment(nullptr);
}
