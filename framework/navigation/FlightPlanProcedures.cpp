// Terminal procedures of the radio-navigation database turned into flight points, and
// the points of a procedure removed again as a group.
#include <cmath>
#include <cstring>

#include "foundation/AngleText.h"
#include "foundation/AngleConstants.h"
#include "foundation/StringEdit.h"
#include "foundation/StringSearch.h"
#include "navigation/FlightPlan.h"
#include "navigation/Navigation.h"

namespace {

// Expands a procedure of the database into flight points at the end of the plan, and takes such
// points out again as a group. expandProcedure finds the record, drops the legs of other
// transitions and lets fillFromLeg turn each remaining leg into a point. Every point made this way
// carries its procedure kind and a label with the kind's prefix. The tests for departure, arrival,
// approach and final points read those marks, and removeProcedurePoints uses the tests to decide
// which kind to remove.
constexpr float kFeet = 0.3048f;
constexpr float kKnot = 0.514444f;
constexpr float kNauticalMile = 1852.0f;

// The is...Point tests look for these words at the start of a label, so both must change together.
const char* labelPrefix(int kind)
{
    switch (kind) {
    case kProcSid: return "SID ";
    case kProcStar: return "STAR ";
    case kProcApproach: return "APPR ";
    default: return "FINAL ";
    }
}

// Whether a leg of the procedure belongs to the runway or transition the point chose.
bool legIsUsed(const FlightPoint& point, const AirProcLeg& leg, int kind)
{
    // A blank transition on either side restricts nothing. Otherwise a point with transition ABC
    // takes the legs marked ABC or ALL, and for a departure or arrival also those marked with its
    // runway.
    if (!point.transition[0] || !leg.transition[0])
        return true;
    if (strEqual(leg.transition, point.transition) || strEqual(leg.transition, "ALL"))
        return true;
    return (kind == kProcSid || kind == kProcStar) && strEqual(leg.transition, point.runway);
}

bool isHolding(int legType) { return legType == kLegHA || legType == kLegHF || legType == kLegHM; }

}  // namespace

// Answers 0 only for a null point or a kind out of range; a procedure that is not found still
// gives 1, with no points added. The range test relies on the four kinds being consecutive.
int FlightPlan::expandProcedure(FlightPoint* point, int kind)
{
    if (!point || kind < kProcSid || kind > kProcFinal)
        return 0;
    if (kind == kProcSid) {
        copyField(point->label, strCat("Departure ", point->runway));
        const FlightPoint* last = at(points.count - 1);
        // The point holds the plan's start; a point held already keeps its one slot, as a
        // second would be deleted twice.
        if (last && last->refKind != kRNavAirport && indexOf(point) < 0)
            points.insertAt(0, point);
    }
    const AirRefProcedure* procedure = nullptr;
    if (navigation) {
        switch (kind) {
        case kProcSid: procedure = navigation->findSid(point->procedure, point->name, point->region); break;
        case kProcStar: procedure = navigation->findStar(point->procedure, point->name, point->region); break;
        case kProcApproach: procedure = navigation->findApproach(point->procedure, point->name, point->region); break;
        default: procedure = navigation->findFinal(point->procedure, point->name, point->region); break;
        }
    }
    float running = 0;  // feet: the departure's altitude so far
    for (int i = 0; procedure && i < procedure->legs.count; ++i) {
        const AirProcLeg& leg = *procedure->legs.items[i];
        if (!legIsUsed(*point, leg, kind))
            continue;
        auto* fresh = new FlightPoint(this);
        fresh->procKind = static_cast<std::int16_t>(kind);
        copyField(fresh->label, strCat(labelPrefix(kind), procedure->name));
        if (kind == kProcSid) {
            // altitude1 raises the running altitude and altitude2 caps it, and a leg without
            // either inherits it. Legs with altitude1 of 2000, 0 and 4000 feet and no altitude2
            // give 2000, 2000 and 4000, stored as 609.6, 609.6 and 1219.2 m.
            if (leg.altitude1 != 0)
                running = std::fmax(running, leg.altitude1);
            if (leg.altitude2 != 0)
                running = std::fmin(running, leg.altitude2);
            if (running > fresh->altitude / kFeet)
                fresh->altitude = running * kFeet;
        }
        // The point is added only after filling, because fillFromLeg compares it with the last
        // point of the plan. A rejected point was never in the plan and must be deleted here.
        if (fillFromLeg(point, fresh, leg))
            points.add(fresh);
        else
            delete fresh;
    }
    check();
    return 1;
}

// Answers 0 when the leg gives no usable point; the point may then be partly filled, so the caller
// discards it.
int FlightPlan::fillFromLeg(FlightPoint* from, FlightPoint* point, const AirProcLeg& leg)
{
    if (!from || !point)
        return 0;
    point->setComment(nullptr);
    // The fix is looked up as a navaid, then a waypoint, then a runway of the airport named by the
    // starting point; the first match wins.
    if (leg.fixIdent[0]) {
        if (!navigation)
            return 0;
        if (GeoRefNavaid* navaid = navigation->findNavaid(leg.fixIdent, leg.fixIcao)) {
            point->rnavRecord = navaid;
            point->position = navaid->point.position;
            point->refKind = kRNavNavaid;
            point->frequency = navaid->frequency;
        } else if (GeoRefWaypoint* waypoint = navigation->findWaypoint(leg.fixIdent, leg.fixIcao)) {
            point->rnavRecord = waypoint;
            point->position = waypoint->point.position;
            point->refKind = kRNavWaypoint;
            point->frequency = 0;
        } else {
            const char* ident = runwayOfFixName(leg.fixIdent);
            GndRefRunway* end = navigation->findRunway(ident, from->name, from->region);
            if (!end)
                return 0;
            point->rnavRecord = end;
            point->position = end->point.position;
            point->refKind = kRNavRunway;
            copyField(point->runway, ident);
            copyField(point->label, from->name);
            point->setComment("Runway");
            point->frequency = 0;
        }
    } else if (!strEqual(leg.pathTerminator, "HA") && !strEqual(leg.pathTerminator, "FA") &&
               !strEqual(leg.pathTerminator, "CA") && !strEqual(leg.pathTerminator, "VA")) {
        return 0;
    }
    if (leg.fixIdent[0])
        point->setName(leg.fixIdent);
    else
        point->setNameRaw("--", 0);
    copyField(point->region, leg.fixIcao);
    copyField(point->procedure, from->procedure);
    copyField(point->transition, from->transition);
    const FlightPoint* last = at(points.count - 1);
    // Both name and terminator must match: where one segment ends and the next begins with a TF
    // leg to the same fix, the second is dropped, but an IF leg followed by a TF leg to that fix
    // keeps both.
    if (last && std::strcmp(last->name, leg.fixIdent) == 0 && last->legIs(leg.pathTerminator))
        return 0;  // the leg would repeat the point before it
    // The procedure's values are knots and feet; the point holds m/s and metres.
    if (point->course == 0)
        point->course = leg.pointCourse;
    // Only values still at 0 are filled, so the running altitude of a departure survives.
    if (point->speed == 0)
        point->speed = leg.speed * kKnot;
    if (point->altitude == 0)
        point->altitude = leg.altitude1 * kFeet;
    point->option = 0;
    // The leg type must be set before the turn below, which depends on it.
    point->setLegType(leg.pathTerminator);
    FlightLeg& out = point->leg;
    // A course judged to be in degrees is converted; otherwise it is taken as radians already.
    out.legCourse = angleLooksDegrees(leg.course) ? static_cast<float>(leg.course * kDegToRad) : leg.course;
    out.legAltitude = altitudeLooksFeet(leg.altitude1) ? leg.altitude1 * kFeet : leg.altitude1;
    out.legDistance = leg.distance * kNauticalMile;
    // Only a holding leg with turn code 0 gets -1, the side computeHolding uses for a left turn;
    // every other leg gets 1.
    out.turn = isHolding(out.legType) && leg.turnCode == 0 ? -1 : 1;
    // The fix itself, flat: linking moves it again for every leg but an arc, whose
    // centre the leg geometry reads here.
    out.legEnd = WCoord(point->position.x, point->position.y, 0, point->position.ctype);
    out.legEnd.toFlat();
    point->link(navigation);
    return 1;
}

int FlightPlan::isDeparturePoint(const FlightPoint* p) const
{
    if (!p)
        return 0;
    if (strBegins("SID", p->label, 1))
        return 1;
    // A point without the label still counts when it shares its name with the plan's first point.
    return points.count > 0 && std::strcmp(p->name, points.items[0]->name) == 0;
}

int FlightPlan::isArrivalPoint(const FlightPoint* p) const
{
    if (!p)
        return 0;
    if (strBegins("STAR", p->label, 1))
        return 1;
    return points.count >= 2 && std::strcmp(p->name, points.items[points.count - 1]->name) == 0;
}

int FlightPlan::isApproachPoint(const FlightPoint* p) const
{
    if (!p)
        return 0;
    if (strBegins("APPR", p->label, 1))
        return 1;
    // A point of the route that shares its name with a point of the approach counts as well.
    for (int i = 0; i < points.count; ++i)
        if (points.items[i]->procKind == kProcApproach && std::strcmp(points.items[i]->name, p->name) == 0)
            return 1;
    return 0;
}

int FlightPlan::isFinalPoint(const FlightPoint* p) const
{
    if (!p)
        return 0;
    if (strBegins("FINAL", p->label, 1))
        return 1;
    for (int i = 0; i < points.count; ++i)
        if (points.items[i]->procKind == kProcFinal && std::strcmp(points.items[i]->name, p->name) == 0)
            return 1;
    return 0;
}

// The tests run in a fixed order and the first match decides: in a plan that starts and ends at
// the same name, that name selects the departure.
int FlightPlan::removeProcedurePoints(FlightPoint* p)
{
    int kind = 0;
    if (isDeparturePoint(p))
        kind = kProcSid;
    else if (isArrivalPoint(p))
        kind = kProcStar;
    else if (isApproachPoint(p))
        kind = kProcApproach;
    else if (isFinalPoint(p))
        kind = kProcFinal;
    if (!kind)
        return 0;
    // Going backwards keeps the indexes still to be visited valid after a deletion. The point
    // passed in may itself be deleted, so its kind is settled before the loop and it is not read
    // again.
    for (int i = points.count - 1; i >= 0; --i)
        if (points.items[i]->procKind == kind)
            deletePointAt(i);
    return 0;
}
