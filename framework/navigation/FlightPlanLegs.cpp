// Where each leg of a plan ends by its path terminator, the course, distance and time of
// every leg, the turn angle at every point, and the screen points of a terrain view.
#include <cmath>

#include "foundation/AngleConstants.h"
#include "foundation/Coord2D.h"
#include "foundation/Intersections.h"
#include "foundation/Units.h"
#include "navigation/FlightPlan.h"
#include "navigation/Navigation.h"
#include "terrain/TerrainRep.h"

namespace {

// Works out the geometry and timing of a plan from its ordered points. recompute links the points
// to the database, finds where the legs end, adds up distances and times, and then measures the
// turn angles; timing must follow the leg ends because it reads them. Points are walked front to
// back, since a leg starts where the one before it ended. Results are stored in the points and
// their legs, and project turns them into screen points afterwards. Distances are in metres and
// angles in radians, except the stored turn angle, which is in degrees.
constexpr double kFeetPerMetre = 1 / 0.3048;
constexpr float kDefaultSpeed = 128.611f;  // m/s, 250 kt
// Radians, equal to 15 degrees.
constexpr double kClimbPitch = 0.2617993877991494;

Coord2D flat2f(const WCoord& p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

void setFlat(WCoord& out, const Coord2D& p) { out = WCoord(p.x, p.y, 0, 0); }

// The position 0, 0 stands for a point whose place is not known.
bool atOrigin(const WCoord& p) { return p.x == 0 && p.y == 0; }

// Brings an angle into -pi to pi, so that a difference of two headings is the shorter way round:
// 350 - 10 = 340 degrees becomes -20.
double wrapPi(double a)
{
    while (a > kPi)
        a -= kTwoPi;
    while (a < -kPi)
        a += kTwoPi;
    return a;
}

}  // namespace

void FlightPlan::recompute()
{
    if (navigation) {
        for (int i = 0; i < points.count; ++i)
            points.items[i]->link(navigation);
        computeLegs();
        computeTiming(0, nullptr);
    }
    // Turn angles need only the positions, so they are measured even without a navigation
    // database.
    computeTurnAngles();
}

void FlightPlan::computeLegs()
{
    if (points.count >= 2) {
        FlightPoint* first = points.items[0];
        // An RF leg keeps its arc centre in legEnd, which must not be overwritten by the fix.
        if (first->leg.legType != kLegRF)
            first->leg.legEnd = first->position;
        for (int i = 1; i < points.count; ++i) {
            points.items[i]->geometryFailed = 0;
            computeLegEnd(i);
        }
    }
    check();
}

void FlightPlan::computeLegEnd(int i)
{
    FlightPoint& p = *points.items[i];
    FlightLeg& leg = p.leg;
    switch (leg.legType) {
    case kLegFC: {
        leg.legEnd = *p.position.project(p.course, 0, leg.legDistance);
        leg.legEnd.z = 0;
        leg.legEnd.ctype = 0;
        break;
    }
    // Flies the course from the previous leg end over a length equal to the distance to the fix,
    // and ends where that line meets a circle around the fix. With two hits the one nearer the
    // start is taken, being reached first. With none the old end stays and the point is marked as
    // failed.
    case kLegFD: {
        const WCoord& s = legEndOf(i - 1);
        const double d = s.distance(p.position);
        const WCoord end = *s.project(p.course, 0, d);
        const float radius = leg.legDistance * 1.2f;
        Coord2D hit1, hit2;
        const Coord2D from = flat2f(s);
        const int hits = geoSegmentCircle2f(from, flat2f(end), flat2f(p.position), radius, hit1, hit2);
        if (hits == 0)
            p.geometryFailed = 1;
        else
            setFlat(leg.legEnd, hits == 1 ? hit1 : geoNearer2f(from, hit1, hit2));
        break;
    }
    // The end is where the course from the previous leg end crosses the radial from the fix. Both
    // lines are only as long as the distance between start and fix, so a crossing further out
    // counts as a failure.
    case kLegCR:
    case kLegVR: {
        const WCoord& s = legEndOf(i - 1);
        const double d = s.distance(p.position);
        Coord2D segments[4] = {flat2f(s), flat2f(*s.project(p.course, 0, d)), flat2f(p.position),
                               flat2f(*p.position.project(leg.legRadial, 0, d))};
        Coord2D crossing;
        if (geoSegmentsCross2f(segments, crossing))
            setFlat(leg.legEnd, crossing);
        else
            p.geometryFailed = 1;
        break;
    }
    case kLegRF:
        if (i + 1 < points.count) {
            // The arc around the centre in legEnd, from the fix to where the next leg ends.
            const WCoord& centre = leg.legEnd;
            const WCoord& to = legEndOf(i + 1);
            const double r1 = centre.distance(p.position);
            const double r2 = centre.distance(to);
            const double turn = wrapPi(centre.headingToward(p.position) - centre.headingToward(to));
            // Mean radius times the angle swept: radii of 1000 m and a quarter turn give about
            // 1571 m. The wrapped angle limits the arc to half a circle.
            leg.legDistance = static_cast<float>((r1 + r2) / 2 * std::fabs(turn));
        }
        break;
    case kLegHA:
    case kLegHF:
    case kLegHM: computeHolding(p); break;
    default: leg.legEnd = p.position; break;
    }
}

void FlightPlan::computeHolding(FlightPoint& p)
{
    FlightLeg& leg = p.leg;
    const WCoord* fix = &p.position;
    // A published holding brings its own corners, and its point replaces the plan's fix for the
    // turn centres. The radius is half the distance from that point to the first corner.
    if (p.refKind == kRNavHolding && p.rnavRecord) {
        const auto* holding = static_cast<const GeoRefHolding*>(p.rnavRecord);
        leg.turn = holding->turn == 'L' ? -1 : 1;
        leg.legEnd = holding->point.position;
        leg.holdRadius = static_cast<float>(leg.legEnd.distance(holding->corner1) / 2);
        leg.holdCorner1 = holding->corner1;
        leg.holdCorner2 = holding->corner2;
        leg.holdCorner3 = holding->corner3;
        fix = &leg.legEnd;
    } else {
        // Without a stored length the straight part is one minute at the point's speed, so 100 m/s
        // gives 6000 m. The legCourse field is read as the turn radius here, and legRadial as the
        // inbound course.
        const double length = leg.legDistance != 0 ? leg.legDistance : p.speed * 60.0;
        const double width = leg.legCourse;
        const double inbound = leg.legRadial;
        leg.holdRadius = static_cast<float>(width);
        // The sign of turn picks the side. With inbound 0, turn 1, radius 2000 and length 6000,
        // corner 1 lies 4000 m from the fix on course pi/2, corner 2 is 6000 m from there on
        // course pi, and corner 3 is 6000 m from the fix on course pi.
        leg.holdCorner1 = *p.position.projectGeo(leg.turn * kHalfPi + inbound, 0, 2 * width);
        leg.holdCorner2 = *leg.holdCorner1.projectGeo(inbound + kPi, 0, length);
        leg.holdCorner3 = *p.position.projectGeo(inbound + kPi, 0, length);
    }
    leg.turnCentre1.setMidPoint(*fix, leg.holdCorner1);
    leg.turnCentre2.setMidPoint(leg.holdCorner2, leg.holdCorner3);
}

// Speed and altitude are carried from point to point, since a point may leave either at 0 for
// unchanged. A time of -1 means unknown and passes on to the points after it.
void FlightPlan::computeTiming(int start, const FlightState* state)
{
    if (points.count < 2 || start < 0 || start >= points.count)
        return;
    float a = 0;  // carried speed
    float b = 0;  // carried altitude
    for (int i = start; i < points.count; ++i) {
        FlightPoint& p = *points.items[i];
        FlightPoint* q = i > 0 ? points.items[i - 1] : nullptr;
        FlightPoint* n = i + 1 < points.count ? points.items[i + 1] : nullptr;
        if (!q) {
            // Course and distance of the first point describe the way to the next one, and are
            // filled in only while they are 0.
            if (n && !atOrigin(p.position) && !atOrigin(n->position)) {
                if (p.course == 0)
                    p.course = static_cast<float>(p.position.bearingTo(n->position));
                if (p.distance == 0)
                    p.distance = static_cast<float>(p.position.horizontalDistanceTo(n->position));
            }
            continue;
        }
        p.geometryFailed = 0;
        if (i == start) {
            if (state) {
                const double d = state->position.geoDistanceTo(q->leg.legEnd);
                q->distance = static_cast<float>(d);
                q->course = static_cast<float>(state->position.bearingTo(q->leg.legEnd));
                // The time at the previous point is negative because it is counted from the
                // aircraft's present position. At an adjusted speed of 100 m/s, 5000 m from that
                // point, it is -50; a leg of 10000 m then puts the next point at -50 + 100 = 50
                // seconds.
                q->time = d < 0 || state->speed < 1
                              ? -1
                              : static_cast<float>(-d / speedAtAltitude(state->speed, state->altitude * kFeetPerMetre));
                a = state->speed;
                b = state->altitude;
            } else {
                if (q->speed != 0)
                    a = q->speed;
                if (q->altitude != 0)
                    b = q->altitude;
                q->course = 0;
                q->distance = 0;
                q->time = a < 1 ? -1 : 0;
            }
        }
        if (n && !atOrigin(p.position)) {
            if (atOrigin(n->position)) {
                if (p.course == 0)
                    p.course = q->course;
            } else {
                if (p.course == 0)
                    p.course = static_cast<float>(p.position.bearingTo(n->position));
                if (p.distance == 0)
                    p.distance = static_cast<float>(p.position.horizontalDistanceTo(n->position));
            }
        }
        switch (p.leg.legType) {
        case kLegDF:
            if (n)
                p.leg.legAltitude = n->altitude;
            break;
        case kLegFC:
        case kLegFD: {
            const WCoord& s = legEndOf(i - 1);
            p.distance = static_cast<float>(s.geoDistanceTo(p.leg.legEnd));
            p.course = static_cast<float>(s.bearingTo(p.leg.legEnd));
            break;
        }
        case kLegCR:
        // The course is an input of these legs, so only the distance is replaced.
        case kLegVR: p.distance = static_cast<float>(legEndOf(i - 1).geoDistanceTo(p.leg.legEnd)); break;
        case kLegHA:
        case kLegHF:
        case kLegHM:
            p.distance = static_cast<float>(q->position.geoDistanceTo(p.position) + 4.0 * p.leg.legDistance);
            break;
        case kLegCA: {
            p.course = q->course;
            p.speed = q->speed;
            // The distance follows from the time to climb: 914.4 m is 3000 feet, so one minute, or
            // about 7717 m at the default speed. The default serves this distance alone and is not
            // stored in the point.
            const double v = q->speed != 0 ? q->speed : kDefaultSpeed;
            // A climb of 3000 feet per minute.
            p.distance = static_cast<float>(v * (std::fabs(p.altitude - q->altitude) / 0.3048 / 3000) * 60);
            break;
        }
        default:
            // A previous point without a place cannot be measured from, so the one before it is
            // used, or failing that the previous distance.
            if (!atOrigin(q->position))
                p.distance = static_cast<float>(q->position.geoDistanceTo(p.position));
            else if (i >= 2)
                p.distance = static_cast<float>(points.items[i - 2]->position.geoDistanceTo(p.position));
            else
                p.distance = q->distance;
            p.course = static_cast<float>(q->position.bearingTo(p.position));
            break;
        }
        if (p.speed != 0)
            a = p.speed;
        if (p.altitude != 0)
            b = p.altitude;
        if (q->time == -1 || p.distance < 0 || a < 1)
            p.time = -1;
        else
            p.time = static_cast<float>(q->time + p.distance / speedAtAltitude(a, b * kFeetPerMetre));
    }
}

void FlightPlan::computeTurnAngles()
{
    auto angleAt = [this](int pi, int qi, int ni) {
        const WCoord& at = points.items[pi]->position;
        const double angle = at.angleBetween(points.items[qi]->position, points.items[ni]->position);
        // Whole degrees, with the fraction cut off.
        return static_cast<int>(angle / kDegToRad);
    };
    for (int i = 0; i < points.count; ++i) {
        FlightPoint& p = *points.items[i];
        // The ends of the plan have no turn and get 180.
        if (i == 0 || i == points.count - 1) {
            p.turnAngle = 180;
            continue;
        }
        int qi = i - 1, ni = i + 1;
        int angle = angleAt(i, qi, ni);
        if (angle == 0) {
            // A neighbour on the point itself says nothing of the turn: look one further.
            bool again = true;
            // Each side steps at most one point further. If a coinciding neighbour is already the
            // end of the plan, the angle stays 0.
            if (points.items[qi]->position.distance(p.position) < 1) {
                if (qi == 0)
                    again = false;
                else
                    --qi;
            }
            if (points.items[ni]->position.distance(p.position) < 1) {
                if (ni == points.count - 1)
                    again = false;
                else
                    ++ni;
            }
            if (again)
                angle = angleAt(i, qi, ni);
        }
        p.turnAngle = static_cast<std::int16_t>(angle);
    }
}

void FlightPlan::project(TerrainRep* view)
{
    if (!view)
        return;
    for (int i = 0; i < points.count; ++i) {
        FlightPoint& p = *points.items[i];
        p.screen = view->worldToScreen(p.position);
        p.leg.legEndScreen = view->worldToScreen(p.leg.legEnd);
        // A CA leg is drawn where the climb ends, measured from the previous point, so the course
        // and distance set by computeTiming must be there first.
        if (p.leg.legType == kLegCA && i > 0)
            p.screen =
                view->worldToScreen(*points.items[i - 1]->position.projectGeo(p.course, kClimbPitch, p.distance));
        if (p.leg.legType == kLegHA || p.leg.legType == kLegHF || p.leg.legType == kLegHM) {
            p.leg.holdScreen[0] = view->worldToScreen(p.leg.holdCorner1);
            p.leg.holdScreen[1] = view->worldToScreen(p.leg.holdCorner2);
            p.leg.holdScreen[2] = view->worldToScreen(p.leg.holdCorner3);
        }
    }
}

int arcOffset(double a, double b)
{
    int best = 0;
    double bestDiff = 1e9;
    for (int c = 1; c < 10 * a; ++c) {
        // Radius times angle, for an arc over a chord of length 2a whose centre lies c from the
        // chord. For a = 10 and b = 22, c = 10 gives 22.21, c = 11 gives 21.94 and c = 12 gives
        // 21.70, so 11 is returned.
        const double arc =
            kTwoPi * std::sqrt(static_cast<double>(c) * c + a * a) * (2 * std::atan(a / c) / kDegToRad) / 360;
        const double diff = std::fabs(arc - b);
        // A strict comparison keeps the smaller c on a tie.
        if (diff < bestDiff) {
            bestDiff = diff;
            best = c;
        }
    }
    return best;
}
