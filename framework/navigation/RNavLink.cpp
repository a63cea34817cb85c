// Linking: world positions in the scenario's flat frame for every record, the fixes of
// holdings and legs, the two ends of each runway, runways and procedures attached to
// their airports, the racetrack of each holding and the boundary points in metres and
// radians. Each kind is linked again only after a record of it was read or added.

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/AngleConstants.h"
#include "foundation/StringSearch.h"
#include "navigation/RNavDb.h"

namespace {

constexpr double kMetresPerNm = 1852;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kMetresPerSecondPerKnot = 0.514444;
// Holding speeds in m/s when the record gives none: below and from 14000 ft.
constexpr double kLowHoldingSpeed = 118.32212;
// By the knot factor above, 118.32212 m/s is 230 knots and 141.4721 m/s is 275 knots.
constexpr double kHighHoldingSpeed = 141.4721;
constexpr float kHighHoldingAltitude = 14000;

// The test is exact and leaves out z, so a point with just an altitude still counts as having no
// position.
bool atOrigin(const WCoord& c) { return c.x == 0 && c.y == 0; }

// Whether a degree the save writes (six decimals) reads back as 0.
bool savedAsZero(double degrees)
{
    // The magnitude test comes first and bounds the text: below 1e-5 "%f" gives eight characters,
    // well within the buffer. 0.0000004 prints as 0.000000 and counts as zero, while 0.0000006
    // prints as 0.000001 and does not. Taking the absolute value avoids "-0.000000", which would
    // fail the comparison.
    char text[16];
    return std::fabs(degrees) < 1e-5 && std::snprintf(text, sizeof text, "%f", std::fabs(degrees)) > 0 &&
           std::strcmp(text, "0.000000") == 0;
}

// Puts c into degrees (ctype 2) with latitude in x and longitude in y, whatever frame it held
// before. z is left alone, so callers set the elevation themselves.
void setGeodetic(WCoord& c, double lat, double lon)
{
    c.x = lat;
    c.y = WCoord::withinOneTurn(lon);
    c.ctype = 2;
}

// A position of (0, 0) becomes the latitude and longitude of the fix.
void completeFromTarget(RNavPoint& p)
{
    // A position the record already has wins over that of its fix. It also keeps a second link
    // from replacing a point that has already been placed.
    if (!atOrigin(p.position))
        return;
    double lat = 0, lon = 0;
    switch (p.targetKind) {
    case kRNavNavaid: {
        const auto* n = static_cast<const GeoRefNavaid*>(p.target);
        lat = n->latitude;
        lon = n->longitude;
        break;
    }
    case kRNavWaypoint: {
        const auto* w = static_cast<const GeoRefWaypoint*>(p.target);
        lat = w->latitude;
        lon = w->longitude;
        break;
    }
    case kRNavRunway: {
        const auto* r = static_cast<const GndRefRunway*>(p.target);
        lat = r->latitude;
        lon = r->longitude;
        break;
    }
    case kRNavAirport: {
        const auto* a = static_cast<const GndRefAirport*>(p.target);
        lat = a->latitude;
        lon = a->longitude;
        break;
    }
    default: break;
    }
    // The new coordinate has a z of 0, so callers must set the altitude after this call, not
    // before it.
    p.position = WCoord(lat, WCoord::withinOneTurn(lon), 0, 2);
    p.position.zone = 24;
    p.position.letter = 'N';
}

// resolveFix resets lonSign to 0, so this has to run after it.
void setLonSign(RNavPoint& p) { p.lonSign = p.position.getLon() < 0 ? -1 : 1; }

// The last character in upper case, or 0 for an empty ident: "09l" gives 'L', "27" gives '7'.
// Callers must therefore compare with 'L' and 'R' and not take any non-zero result for a side.
char sideOf(const char* ident)
{
    const std::size_t n = std::strlen(ident);
    return n ? static_cast<char>(std::toupper(static_cast<unsigned char>(ident[n - 1]))) : 0;
}

// Starts a step for a kind; true when it must run. The bit is set either way.
bool stepDue(RNavStyle& style, std::int16_t bit)
{
    const bool due = !(style.state & bit);
    style.state = static_cast<std::int16_t>(style.state | bit);
    return due;
}

}  // namespace

// Safe to repeat: a kind whose bits are set is skipped, and adding a record to a list clears the
// state of its kind. Runways come before holdings and legs, because linking them may delete some
// and clear the references to them. The selection is dropped on each call, even when no kind was
// due.
void RNavDb::link()
{
    // stepDue stands first in the condition so that the bit is set even without geoRef; swapping
    // the operands would leave the step due. The positions are rebuilt from the stored latitude
    // and longitude, so it does not matter that an earlier link left them in the flat frame.
    if (stepDue(styles[kStyleNavaid], kStateLinked) && geoRef) {
        for (int i = 0; i < geoRef->navaids.count; ++i) {
            GeoRefNavaid& n = *geoRef->navaids.items[i];
            setGeodetic(n.point.position, n.latitude, n.longitude);
            n.point.position.convertTo(0);
        }
    }
    if (stepDue(styles[kStyleWaypoint], kStateLinked) && geoRef) {
        for (int i = 0; i < geoRef->waypoints.count; ++i) {
            GeoRefWaypoint& w = *geoRef->waypoints.items[i];
            setGeodetic(w.point.position, w.latitude, w.longitude);
            w.point.position.z = w.elevation;
            w.point.position.convertTo(0);
        }
    }
    if (stepDue(styles[kStyleAirport], kStateLinked) && gndRef) {
        for (int i = 0; i < gndRef->airports.count; ++i) {
            GndRefAirport& a = *gndRef->airports.items[i];
            setGeodetic(a.point.position, a.latitude, a.longitude);
            a.point.position.z = a.elevation;
            a.point.position.convertTo(0);
        }
    }
    if (stepDue(styles[kStyleRunway], kStateLinked) && gndRef)
        linkRunways();
    if (stepDue(styles[kStyleHolding], kStateLinked) && geoRef)
        linkHoldings();
    if (stepDue(styles[kStyleAirway], kStateLinked) && airRef)
        linkAirways();
    // These calls need no test here, since each one checks its own bit. Linking and attaching have
    // separate bits for the same style.
    if (airRef) {
        linkProcedures(airRef->sids, kStyleSid);
        linkProcedures(airRef->stars, kStyleStar);
        linkProcedures(airRef->approaches, kStyleApproach);
        linkProcedures(airRef->finals, kStyleFinal);
        attachProcedures(airRef->sids, kStyleSid);
        attachProcedures(airRef->stars, kStyleStar);
        attachProcedures(airRef->approaches, kStyleApproach);
        attachProcedures(airRef->finals, kStyleFinal);
    } else {
        // With no procedures to work on, both bits are set just as the calls above would have set
        // them.
        for (int style : {kStyleSid, kStyleStar, kStyleApproach, kStyleFinal})
            styles[style].state = static_cast<std::int16_t>(styles[style].state | kStateLinked | kStateAttached);
    }
    // Both steps are taken before airspace is tested, so the bits are set with or without it, and
    // either kind can be due without the other.
    const bool regionsDue = stepDue(styles[kStyleRegion], kStateLinked);
    const bool restrictsDue = stepDue(styles[kStyleRestrict], kStateLinked);
    if (airspace)
        linkAirspaces(regionsDue, restrictsDue);
    // The flag is cleared while selected still points at the record; the pointer and its kind are
    // reset afterwards.
    if (selected)
        setSelectedFlag(0);
    selected = nullptr;
    selectedKind = kRNavNoSelection;
    loadState = 2;
}

void RNavDb::dropRunway(int index)
{
    // The index is not checked here; linkRunways passes one below the count.
    GndRefRunway* runway = gndRef->runways.items[index];
    runway->point.targetKind = kRNavNoSelection;
    // Nothing may keep a runway about to be deleted: the selection, records, legs, the
    // flight points.
    dropReferences(runway, kRNavRunway);
    gndRef->runways.removeAt(index, 1);
}

// Works in two passes. The first gives every runway its airport and fills the airports' runway
// lists; the second looks for opposite ends in those lists. In a single pass the first end of a
// pair would search a list that does not hold its partner yet.
void RNavDb::linkRunways()
{
    DArray<GndRefRunway>& runways = gndRef->runways;
    for (int i = 0; i < runways.count;) {
        GndRefRunway& r = *runways.items[i];
        GndRefAirport* airport = findAirport(r.airport, r.icao);
        if (!airport) {
            dropRunway(i);  // the next one moves into its place
            continue;
        }
        r.point.target = airport;
        r.point.targetKind = kRNavAirport;
        // Once per airport, however often the runways are linked again.
        airport->runways.add(&r, 1);
        ++i;
    }
    for (int i = 0; i < runways.count; ++i) {
        GndRefRunway& r = *runways.items[i];
        // Back to degrees from the stored values, because the bearing and the projection below
        // start from a geodetic position. The conversion to the flat frame has to stay at the end
        // of the loop body.
        setGeodetic(r.point.position, r.latitude, r.longitude);
        const GndRefRunway* other = findOppositeRunway(r, static_cast<GndRefAirport*>(r.point.target));
        if (other) {
            setGeodetic(r.farEnd, other->latitude, other->longitude);
            // An opposite threshold at the same place gives no bearing: the heading stays
            // as read, or the next link would pair the runway by another one.
            if (other->latitude != r.latitude || other->longitude != r.longitude) {
                // The bearing between the thresholds replaces the heading that was read, and the
                // partner sees the new value when its own turn comes. A bearing of -90 becomes
                // 270.
                double heading = r.point.position.bearingTo(r.farEnd) * kRadToDeg;
                if (heading < 0)
                    heading += 360;
                // Narrowing can round up: 359.999999 becomes 360.0f as a float, which is folded to
                // 0 so that the stored heading stays below 360.
                float stored = static_cast<float>(heading);
                if (stored >= 360.0f)
                    stored = 0.0f;
                r.heading = stored;
            }
        } else {
            // Without a partner the far end lies along the runway's own heading at its length in
            // feet: 10000 ft gives 3048 m.
            r.farEnd = *r.point.position.projectGeo(r.heading * kDegToRad, 0, r.length * kMetresPerFoot);
        }
        r.point.position.convertTo(0);
        r.farEnd.convertTo(0);
    }
}

// Builds the racetrack in degrees from the fix, the inbound course, the leg and the width, then
// converts the four points to the flat frame. The fix itself is the first corner.
void RNavDb::linkHoldings()
{
    for (int i = 0; i < geoRef->holdings.count; ++i) {
        GeoRefHolding& h = *geoRef->holdings.items[i];
        RNavPoint& p = h.point;
        // A target found by an earlier link is kept. Otherwise a missing section is taken as 'D',
        // which makes resolveFix look among the navaids.
        if (!p.target) {
            if (h.fixSection == 0)
                h.fixSection = 'D';
            // resolveFix must run before the origin test, as it can turn a position that is nearly
            // zero into (0, 0). A holding with no fix but a position of its own goes on, and
            // completeFromTarget then leaves it as it is.
            if (!resolveFix(p, h.fixSection, h.fixSubsection, h.fixIdent, h.fixIcao, nullptr) && atOrigin(p.position))
                continue;  // neither a fix nor a position of its own: no racetrack
        }
        completeFromTarget(p);
        // Needed for both a position that resolveFix made flat and one left flat by an earlier
        // link, since the corners are projected from degrees.
        p.position.convertTo(2);
        setLonSign(p);
        p.position.z = h.altitude * kMetresPerFoot;

        // Anything below 1 m/s, about two knots, counts as no speed given, and the altitude
        // chooses the default.
        double speed = h.speed * kMetresPerSecondPerKnot;
        if (speed < 1)
            speed = h.altitude < kHighHoldingAltitude ? kLowHoldingSpeed : kHighHoldingSpeed;
        // The leg length in nautical miles comes first, then the leg time in minutes at the
        // holding speed, then one minute of flight below 14000 ft and a minute and a half from
        // there up. A holding at 10000 ft with no speed, length or time gets 118.32212 * 60, about
        // 7099 m.
        double leg = h.legLength * kMetresPerNm;
        if (leg < 1)
            leg = h.legTime * 60 * speed;
        if (leg < 1)
            leg = h.altitude < kHighHoldingAltitude ? speed * 60 : speed * 90;
        // The width is the diameter of the turn. With no radius given it is sized so that a half
        // turn takes one minute: half the circumference, pi * width / 2, equals speed * 60. At
        // 118.32212 m/s that is about 4520 m.
        double width = h.turnRadius * kMetresPerNm * 2;
        if (width < 1)
            width = speed * 60 * 2 / kPi;

        // Any turn other than 'L' counts as a right turn. For an inbound course of 90 with right
        // turns, outward is 180 and back is 270; with left turns outward is 0.
        const double inbound = h.inboundCourse;
        const double outward = (inbound + (h.turn == 'L' ? -90.0 : 90.0)) * kDegToRad;
        const double back = (inbound + 180.0) * kDegToRad;
        // corner1 lies beside the fix, corner2 one leg back from corner1, and corner3 one leg back
        // from the fix. corner2 starts from corner1, so none of them may be converted before all
        // three are projected.
        h.corner1 = *p.position.projectGeo(outward, 0, width);
        h.corner2 = *h.corner1.projectGeo(back, 0, leg);
        h.corner3 = *p.position.projectGeo(back, 0, leg);
        p.position.convertTo(0);
        h.corner1.convertTo(0);
        h.corner2.convertTo(0);
        h.corner3.convertTo(0);
    }
}

void RNavDb::linkAirways()
{
    for (int i = 0; i < airRef->airways.count; ++i) {
        AirRefEnroute& airway = *airRef->airways.items[i];
        for (int j = 0; j < airway.legs.count; ++j) {
            AirRouteLeg& leg = *airway.legs.items[j];
            RNavPoint& p = leg.point;
            // A leg linked earlier keeps its target, so linking the airways again after one was
            // added looks up just the legs still without a fix.
            if (!p.target)
                resolveFix(p, leg.fixSection, leg.fixSubsection, leg.fixIdent, leg.fixIcao, nullptr);
            if (!p.target)
                continue;  // keeps the position it was read with
            // The altitude goes in last, as completeFromTarget may replace the whole position and
            // set z to 0.
            completeFromTarget(p);
            setLonSign(p);
            p.position.convertTo(0);
            p.position.z = leg.altitude * kMetresPerFoot;
        }
    }
}

void RNavDb::linkProcedures(DArray<AirRefProcedure>& list, int style)
{
    if (!stepDue(styles[style], kStateLinked))
        return;
    for (int i = 0; i < list.count; ++i) {
        AirRefProcedure& proc = *list.items[i];
        // A sequence number that does not rise starts a new branch: 10, 20, 30, 10, 20 gives two
        // branches. A repeated number also starts one. The count starts at 1 and previous at 0, so
        // the first leg needs a sequence above 0 to belong to branch one.
        proc.branches = 1;
        std::int16_t previous = 0;
        for (int j = 0; j < proc.legs.count; ++j) {
            if (proc.legs.items[j]->sequence <= previous)
                ++proc.branches;
            previous = proc.legs.items[j]->sequence;
        }
        // The legs must be taken in order, because a leg without a fix copies the position its
        // predecessor got earlier in this loop.
        for (int j = 0; j < proc.legs.count; ++j) {
            AirProcLeg& leg = *proc.legs.items[j];
            RNavPoint& p = leg.point;
            if (!p.target &&
                !resolveFix(p, leg.fixSection, leg.fixSubsection, leg.fixIdent, leg.fixIcao, leg.airport)) {
                if (j > 0) {
                    // Where the fix is unknown the leg stays where the previous one ends.
                    if (atOrigin(p.position))
                        p.position = proc.legs.items[j - 1]->point.position;
                    // The position may come from the previous leg, but the altitude is this leg's
                    // own.
                    p.position.z = leg.altitude1 * kMetresPerFoot;
                    p.targetKind = kRNavNoSelection;
                    continue;
                }
                // The first leg has no predecessor to borrow from, so it takes its airport as the
                // fix. If the airport is not found either, the leg is left without a target.
                GndRefAirport* airport = findAirport(leg.airport, leg.airportIcao);
                if (!airport) {
                    p.targetKind = kRNavNoSelection;
                    continue;
                }
                p.target = airport;
                p.targetKind = kRNavAirport;
            }
            completeFromTarget(p);
            setLonSign(p);
            p.position.convertTo(0);
            p.position.z = leg.altitude1 * kMetresPerFoot;
        }
    }
}

// Puts each procedure of the list into the matching list of its airport. A procedure whose airport
// is not found stays in the database list and is merely not attached.
void RNavDb::attachProcedures(DArray<AirRefProcedure>& list, int style)
{
    if (!stepDue(styles[style], kStateAttached))
        return;
    for (int i = 0; i < list.count; ++i) {
        AirRefProcedure* proc = list.items[i];
        GndRefAirport* airport = findAirport(proc->airport, proc->icao);
        if (!airport)
            continue;
        // The SID list is the default, so a further style passed in would land there unless it
        // gets a branch of its own.
        KArray<AirRefProcedure>* own = &airport->sids;
        if (style == kStyleStar)
            own = &airport->stars;
        else if (style == kStyleApproach)
            own = &airport->approaches;
        else if (style == kStyleFinal)
            own = &airport->finals;
        own->add(proc, 1);  // once, however often it is linked
    }
}

namespace {

// Gives each area a reference point and converts its boundary points. Coordinates of (0, 0) mean
// that the area has none of its own, and its centre is used instead; if just one of the two is 0
// they are still taken as given.
template <class T>
void linkBoundaries(DArray<T>& list)
{
    for (int i = 0; i < list.count; ++i) {
        T& r = *list.items[i];
        if (r.latitude == 0 && r.longitude == 0)
            r.point.position = WCoord(r.centreLatitude, r.centreLongitude, 0, 2);
        else
            r.point.position = WCoord(r.latitude, r.longitude, 0, 2);
        r.point.position.convertTo(0);
        for (int k = 0; k < r.points.count; ++k) {
            AirBoundaryPoint& b = *r.points.items[k];
            b.point.position.convertTo(0);
            b.centre.convertTo(0);
            b.toLinkedUnits();
        }
    }
}

}  // namespace

// Uses airspace unchecked; link tests it before the call.
void RNavDb::linkAirspaces(bool regions, bool restricts)
{
    if (regions)
        linkBoundaries(airspace->regions);
    if (restricts)
        linkBoundaries(airspace->restricts);
}

// Looks up the fix named by ident and stores it in p as target and targetKind, returning 1. On
// failure it returns 0 with target null and kRNavNoSelection, because everything derived is reset
// first and no earlier fix survives. The position is normalised even when there is no ident.
int RNavDb::resolveFix(RNavPoint& p, char section, char subsection, const char* ident, const char* icao,
                       const char* airport)
{
    p.flag = 0;
    p.isSelected = 0;
    p.lonSign = 0;
    p.screenX = p.screenY = 0;
    p.labelX = p.labelY = 0;
    p.screenAngle = 0;
    p.target = nullptr;
    p.targetKind = kRNavNoSelection;
    // The position as its save, read back, has it: in degrees within one turn (a UTM
    // point far outside its zone, or flat metres more than a turn and a half out, reach
    // degrees beyond a turn; a UTM point at (0, 0) is no origin of degrees), and none
    // where the save writes (0, 0), which reads back as none.
    const WCoord degrees = p.position.convertedTo(2);
    if (p.position.ctype == 1 || p.position.ctype == 3 || (p.position.ctype == 0 && std::fabs(degrees.y) > 180))
        p.position = degrees;
    if (savedAsZero(degrees.x) && savedAsZero(WCoord::withinOneTurn(degrees.y)))
        p.position = WCoord(0, 0, degrees.z, 2);
    if (p.position.ctype == 2)
        p.position.y = WCoord::withinOneTurn(p.position.y);
    if (!ident || !*ident)
        return 0;
    // The lookup gets a flat copy of the point's own position, or null when it has none. As a side
    // effect p.position itself is flat from here on, so callers convert again where they need
    // degrees.
    WCoord reference;
    WCoord* near = nullptr;
    if (!atOrigin(p.position)) {
        p.position.convertTo(0);
        reference = p.position;
        near = &reference;
    }
    // With a subsection of 0 the string is just the section, which is why 'D' is tested as a
    // single character and matches with any subsection. "PA" is looked up among the airports, "EA"
    // and "PC" among the waypoints, 'D' and "PN" among the navaids. Any other pair leaves found
    // null and ends in a return of 0.
    const char codes[3] = {section, subsection, '\0'};
    RNavRecord* found = nullptr;
    int kind = kRNavNoSelection;
    if (strEqual(codes, "PA")) {
        found = findAirport(ident, icao);
        kind = kRNavAirport;
    } else if (strEqual(codes, "EA") || strEqual(codes, "PC")) {
        found = findWaypoint(ident, icao, airport, near);
        kind = kRNavWaypoint;
    } else if (section == 'D' || strEqual(codes, "PN")) {
        found = findNavaid(ident, icao, airport, near);
        kind = kRNavNavaid;
    }
    if (!found)
        return 0;
    p.target = found;
    p.targetKind = kind;
    return 1;
}

// Pairs by reciprocal heading and by side: an ident ending in 'L' wants 'R' and the reverse, and
// any other ending accepts every side. With an airport given, its runway list alone is searched,
// so the runways must have been attached first.
GndRefRunway* RNavDb::findOppositeRunway(const GndRefRunway& r, GndRefAirport* airport) const
{
    const char own = sideOf(r.ident);
    const char wanted = own == 'R' ? 'L' : own == 'L' ? 'R' : 0;
    auto onWantedSide = [wanted](const GndRefRunway& q) { return !wanted || sideOf(q.ident) == wanted; };
    // The heading rounded to tens of degrees, not the number in the ident: 88 gives 9. A runway
    // heading 268 has the reciprocal 88, which also gives 9, and the two pair.
    const double number = std::floor(r.heading / 10.0 + 0.5);
    if (airport) {
        for (int i = 0; i < airport->runways.count; ++i) {
            GndRefRunway* q = airport->runways.items[i];
            if (q == &r || !onWantedSide(*q))
                continue;
            double h = q->heading + 180.0;
            if (h > 360)
                h -= 360;
            // Numbers on the circle: a reciprocal of exactly 180 gives 36, the number of a
            // heading of 0, so that the two ends pair from either one.
            if (std::fmod(std::floor(h / 10.0 + 0.5) - number, 36.0) == 0)
                return q;
        }
        return nullptr;
    }
    // Without an airport record, runways belong together when both their airport and icao texts
    // agree.
    if (!gndRef)
        return nullptr;
    for (int i = 0; i < gndRef->runways.count; ++i) {
        GndRefRunway* q = gndRef->runways.items[i];
        if (q == &r || !strEqual(q->airport, r.airport) || !strEqual(q->icao, r.icao) || !onWantedSide(*q))
            continue;
        double h = q->heading + 180.0;
        if (h >= 360)
            h -= 360;
        if (std::trunc(h / 10.0) == number)
            return q;
    }
    return nullptr;
}

namespace {

// Compares addresses, not contents: a second record with the same name counts as not filed.
template <class T>
bool filed(const Array<T>& list, const T* item)
{
    // Legs come one after the other: an airway or procedure filed is at the end.
    for (int i = list.count - 1; i >= 0; --i)
        if (list.items[i] == item)
            return true;
    return false;
}

}  // namespace

int RNavDb::addAirwayLeg(AirRefEnroute* airway, AirRouteLeg* leg) { return fileAirwayLeg(airway, leg, false); }

int RNavDb::addProcedureLeg(AirRefProcedure* procedure, AirProcLeg* leg)
{
    return fileProcedureLeg(procedure, leg, false);
}

// Returns 0 if airRef or an argument is null, 2 if the airway was already in the list, and 1
// otherwise. Passing true for unfiled skips the search, so the caller must know that the airway is
// not in the list yet.
int RNavDb::fileAirwayLeg(AirRefEnroute* airway, AirRouteLeg* leg, bool unfiled)
{
    if (!airRef || !airway || !leg)
        return 0;
    airway->legs.add(leg);
    // One 'H' leg is enough to set the level, and later legs with another code do not take it
    // back.
    if (leg->levelCode == 'H')
        airway->level = 1;
    if (!unfiled && filed(airRef->airways, airway))
        return 2;
    // Clearing the state makes the next link go through all airways again, not just the new one.
    if (airRef->airways.add(airway))
        styles[kStyleAirway].state = 0;
    return 1;
}

int RNavDb::fileProcedureLeg(AirRefProcedure* procedure, AirProcLeg* leg, bool unfiled)
{
    if (!airRef || !procedure || !leg)
        return 0;
    procedure->legs.add(leg);
    DArray<AirRefProcedure>* list = nullptr;
    int style = 0;
    switch (procedure->type) {
    case kProcSid:
        list = &airRef->sids;
        style = kStyleSid;
        break;
    case kProcStar:
        list = &airRef->stars;
        style = kStyleStar;
        break;
    case kProcApproach:
        list = &airRef->approaches;
        style = kStyleApproach;
        break;
    case kProcFinal:
        list = &airRef->finals;
        style = kStyleFinal;
        break;
    // The leg is already in procedure->legs at this point, unlike with the 0 returned above for a
    // null argument.
    default: return 0;  // a type without a list is not filed
    }
    if (!unfiled && filed(*list, procedure))
        return 2;
    // Clears the linked and the attached bit together, so the next link both places the legs and
    // attaches the procedure to its airport.
    if (list->add(procedure))
        styles[style].state = 0;
    return 1;
}
