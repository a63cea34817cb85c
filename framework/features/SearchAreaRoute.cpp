// The route of a search area: lane and point counts, gate positions, route points,
// screen points and handles, and the drawing of route, area and gates.
#include <cmath>

#include "dbmodel/GlView.h"
#include "dbmodel/TerrainLink.h"
#include "features/AreaGate.h"
#include "features/SearchArea.h"
#include "foundation/AngleConstants.h"
#include "foundation/Geometry2D.h"

namespace {
// Passed to drawArrowHead for every arrow of the route, in flat and 3D views alike.
constexpr float kArrowSize = 7.0f;

// Mode 2 is the globe, which draw shows whatever the visible flag says. Flat modes use only x and
// y of the screen points.
bool is3D(const GlView* view) { return view->mode == 1 || view->mode == 2; }

void line(GlView* view, const Coord3D& a, const Coord3D& b)
{
    if (is3D(view))
        view->drawLine3D(a.x, a.y, a.z, b.x, b.y, b.z);
    else
        view->drawLine(a.x, a.y, b.x, b.y);
}

void arrow(GlView* view, const Coord3D& a, const Coord3D& b, int atMiddle)
{
    view->drawArrowHead(a.x, a.y, a.z, b.x, b.y, b.z, kArrowSize, atMiddle);
}

// The side is 1 or -1 and picks which way the arc bends between a and b; swapping the sign gives
// the opposite arc on the same two points.
void turn(GlView* view, const Coord3D& a, const Coord3D& b, int side)
{
    if (is3D(view))
        view->drawChordArc3D(a, b, side);
    else
        view->drawChordArc(Coord2D{a.x, a.y}, Coord2D{b.x, b.y}, side);
}

Coord3D gatePoint(const AreaGate* gate) { return Coord3D{gate->screenX, gate->screenY, gate->screenZ}; }
}  // namespace

int SearchArea::lanesFor() const
{
    // Lanes sit on both edges, hence the extra one: width 150 at spacing 30 gives 6 lanes, and
    // width 100 gives 4.33, cut to 4. A spacing of 0 makes the quotient infinite or not a number,
    // which the next test turns into one lane.
    const float lanes = width / spacing + 1.0f;
    if (!std::isfinite(lanes) || lanes < 1.0f)
        return 1;
    // Tested before the cast, because converting a float beyond the int range is undefined.
    if (lanes > static_cast<float>(kMaxLanes))
        return kMaxLanes;
    return static_cast<int>(lanes);
}

// Sets counts and allocates storage only; the points stay zero until update fills them. Both gates
// must exist, which update checks before calling.
void SearchArea::rebuildPoints()
{
    waypoints.clear(1);
    freeScreenPoints();
    if (!fixedLanes) {
        laneCount = static_cast<int16_t>(lanesFor());
        // Each lane ends at the opposite end from where it starts. After an odd number of lanes
        // the route therefore leaves across from the entry gate, after an even number on the entry
        // side.
        if (laneCount % 2 == 1)
            exitGate->side = entryGate->side == 0 ? 1 : 0;
        else
            exitGate->side = entryGate->side;
    }
    // Stays -1 for a kind without a route, so that no points are allocated for it.
    int points = -1;
    if (kind == LanesRound || kind == LanesSquare)
        points = 2 * laneCount;
    else if (kind == Racetrack || kind == FigureEight)
        points = 6;
    if (points >= 0) {
        pointCount = static_cast<int16_t>(points);
        screenPoints = new Coord3D[static_cast<std::size_t>(points)]();
        // In the lane kinds the first and last screen points are the gates, so 5 lanes give 10
        // screen points but 8 waypoints. The closed kinds keep a waypoint for each of their 6
        // points.
        const int routePoints = kind <= LanesSquare ? points - 2 : points;
        for (int i = 0; i < routePoints; ++i)
            waypoints.add(new WCoord(0, 0, 0, 0));
    }
    rebuild = 0;
    sendPending = 1;
    changed = 1;
}

void SearchArea::setScreenPoint(TerrainLink* map, int index, const WCoord& point)
{
    if (!screenPoints || index < 0 || index >= pointCount)
        return;
    screenPoints[index] = map->worldToScreen(point.x, point.y, point.z);
}

// Works in dependent steps: counts, centre and handles, gates, then the route that starts from
// them. Without a map view only the counts are brought up to date.
void SearchArea::update(bool keepAltitude)
{
    if (!entryGate || !exitGate)
        return;
    // Notices a changed width or spacing by itself. A changed kind leaves the lane count alone, so
    // whoever changes it must set the rebuild flag. This call clears that flag, so the points are
    // not built twice.
    if (!fixedLanes && laneCount != lanesFor())
        rebuildPoints();
    if (rebuild)
        rebuildPoints();
    TerrainLink* map = mapView();
    if (!map)
        return;
    const Coord3D sc = map->worldToScreen(center.x, center.y, center.z);
    screenX = sc.x;
    screenY = sc.y;
    screenZ = sc.z;

    const TerrainViewValues values = map->viewValues();
    const float p = values.scale * values.zoom * values.yFactor;
    // Whole pixels, halved again as integers below: a scaled width of 75 puts the handle 37 pixels
    // from the centre. The turn handle lies 50 pixels beyond the length handle.
    const int a = static_cast<int>(p * width), b = static_cast<int>(p * length);
    widthHandle = *geoRotate2f(screenX, screenY, heading, screenX + static_cast<float>(a / 2), screenY);
    lengthHandle = *geoRotate2f(screenX, screenY, heading, screenX, screenY + static_cast<float>(b / 2));
    turnHandle = *geoRotate2f(screenX, screenY, heading, screenX, screenY + static_cast<float>(b / 2 + 50));

    const double h = heading;
    const double tenth = width / 10.0;
    const int entrySide = entryGate->side;
    // First to the middle of the entry end, then sideways to the corner. Fixed lanes pull both
    // gates in by a tenth of the width: at width 150 they stand 60 from the centre line instead of
    // 75.
    WCoord end = *center.project(entrySide == 0 ? h + kPi : h, 0, length / 2.0);
    entryGate->position = *end.project(h - kPi / 2, 0, fixedLanes ? width / 2.0 - tenth : width / 2.0);
    if (!fixedLanes) {
        WCoord x = entryGate->position;
        if (entrySide != exitGate->side)
            x = *x.project(entrySide == 0 ? h : h + kPi, 0, length);
        // Measured by lanes, not by width, so the exit lies on the last lane: width 100 at spacing
        // 30 has 4 lanes and puts it 90 across, 10 short of the edge.
        exitGate->position = *x.project(h + kPi / 2, 0, (laneCount - 1) * static_cast<double>(spacing));
    } else {
        WCoord x = *center.project(exitGate->side == 0 ? h + kPi : h, 0, length / 2.0);
        exitGate->position = *x.project(h + kPi / 2, 0, width / 2.0 - tenth);
    }

    // Held here because the centre's height may be set to zero while the route is worked out; the
    // last line puts it back. A return added in between would lose the height.
    const float altitude = static_cast<float>(center.z);
    if (keepAltitude && altitude != 0) {
        entryGate->position.z = exitGate->position.z = altitude;
    } else {
        center.z = 0;
        entryGate->position.z = exitGate->position.z = 0;
    }
    // The route code copies the gates' screen coordinates, so both gates are projected before it
    // runs.
    entryGate->project();
    exitGate->project();

    if (kind == LanesRound || kind == LanesSquare)
        laneRoute(map);
    else if (kind == Racetrack || kind == FigureEight)
        closedRoute(map);
    center.z = altitude;
}

// Walks from the entry gate, each waypoint starting at the one before, so an error in one step
// shifts all later points.
void SearchArea::laneRoute(TerrainLink* map)
{
    // For side 0, dir(t) is heading + t; for the other side it is heading - pi - t. Legs thus
    // reverse with the side, while dir(pi/2) stays heading + pi/2 up to a full turn, the direction
    // in which the exit gate was placed.
    const double sigma = entryGate->side == 0 ? 1.0 : -1.0, beta = entryGate->side == 0 ? 0.0 : kPi;
    auto dir = [&](double theta) { return heading + sigma * (beta + theta); };
    double step = spacing;
    // Spreads the lanes between the inset gates: width 150 with 5 lanes gives (150 - 30) / 4 = 30.
    // A single lane has no step, and the test avoids dividing by zero.
    if (fixedLanes)
        step = laneCount > 1 ? (width - 2.0 * (width / 10.0)) / (laneCount - 1) : 0.0;
    if (screenPoints && pointCount > 0)
        screenPoints[0] = gatePoint(entryGate);
    WCoord at = entryGate->position;
    const int last = pointCount - 3;
    for (int j = 0; j <= last && j < waypoints.count; ++j) {
        double leg = length;
        // Leaves room for the round turns, half a spacing at each turning end. With length 112.5
        // and spacing 30 the first leg is 97.5 and the following ones 82.5.
        if (kind == LanesRound)
            leg = j == 0 ? length - spacing / 2.0 : length - spacing;
        // Four steps repeat: out, across, back, across. Index j + 1 is used on screen because
        // point 0 is the entry gate.
        switch (j % 4) {
        case 0: at = *at.project(dir(0), 0, leg); break;
        case 1: at = *at.project(dir(kPi / 2), 0, step); break;
        case 2: at = *at.project(dir(kPi), 0, leg); break;
        default: at = *at.project(dir(kPi / 2), 0, step); break;
        }
        *waypoints.items[j] = at;
        setScreenPoint(map, j + 1, at);
    }
    if (screenPoints && pointCount > 1)
        screenPoints[pointCount - 1] = gatePoint(exitGate);
}

// Each point is measured from the centre, not from its predecessor. Length 112.5 and width 150
// give r = 45 and e = 30, so the turn centres lie 30 to either side and points 1 and 4 lie r + e =
// 75 out, on the edges.
void SearchArea::closedRoute(TerrainLink* map)
{
    const double sigma = entryGate->side == 0 ? 1.0 : -1.0, beta = entryGate->side == 0 ? 0.0 : kPi;
    auto dir = [&](double theta) { return heading + sigma * (beta + theta); };
    const double r = static_cast<float>(0.8 * length) / 2.0f;
    const double e = (width - 0.8 * length) / 2.0;
    // The figure eight swaps points 3 and 5, so the straight legs from 2 to 3 and from 5 to 0
    // cross at the centre.
    const bool eight = kind == FigureEight;
    // Each point: a first step (direction, distance), then a second one.
    const struct {
        double dir1, d1, dir2, d2;
    } steps[6] = {
        {kPi, r, -kPi / 2, e},  {-kPi / 2, r + e, 0, 0},          {0, r, -kPi / 2, e}, {eight ? kPi : 0, r, kPi / 2, e},
        {kPi / 2, r + e, 0, 0}, {eight ? 0 : kPi, r, kPi / 2, e},
    };
    for (int i = 0; i < 6 && i < waypoints.count; ++i) {
        WCoord at = *center.project(dir(steps[i].dir1), 0, steps[i].d1);
        if (steps[i].d2 != 0)
            at = *at.project(dir(steps[i].dir2), 0, steps[i].d2);
        *waypoints.items[i] = at;
        setScreenPoint(map, i, at);
    }
}

// Uses the screen values of the last update; only the size is scaled afresh from the map.
void SearchArea::draw(GlView* v)
{
    if (!v)
        return;
    view = v;
    TerrainLink* map = mapView();
    TerrainViewValues values;
    if (map)
        values = map->viewValues();
    const float p = values.scale * values.zoom * values.yFactor;
    const float pw = p * width, pl = p * length;
    const bool globe = v->mode == 2;
    if (pw == 0 || pl == 0 || (!globe && !visible))
        return;
    const float cx = static_cast<float>(static_cast<int>(screenX)), cy = static_cast<float>(static_cast<int>(screenY)),
                cz = static_cast<float>(static_cast<int>(screenZ));
    drawRoute(v);
    if (is3D(v)) {
        if (!hideArea) {
            if (fillMode == 2)
                v->transparency = static_cast<float>(transparency) / 100.0f;
            if (fillMode != 0 && v->fillAreas) {
                v->pushColor(fillColor, 1.0f);
                v->fillRotatedRect(cx, cy, cz, pw, pl, heading);
                v->popColor();
            }
            // Reset so that the fill's value does not carry over to the outline.
            v->transparency = 0;
            v->drawRect3D(cx, cy, cz, pw, pl, heading);
        }
        // A selected area shows its outline in 3D even when the area itself is hidden.
        if (selected)
            v->drawRect3D(cx, cy, cz, pw, pl, heading);
        return;
    }
    if (hideArea)
        return;
    if (fillMode == 2)
        v->transparency = static_cast<float>(transparency) / 100.0f;
    if (fillMode != 0 && v->fillAreas) {
        v->pushColor(fillColor, 1.0f);
        v->fillRect(cx, cy, pw, pl, heading, 0, 0);
        v->popColor();
    }
    v->transparency = 0;
    v->drawRect(cx, cy, pw, pl, heading);
}

void SearchArea::drawRoute(GlView* v)
{
    if (!v || !entryGate || !exitGate)
        return;
    v->lineWidth = lineWidth < 1e-7f ? 0.0f : static_cast<float>(lineWidth);
    const Coord3D* P = screenPoints;
    const int N = pointCount;
    // A loop in mode 0 can be flown either way round, so the lane kinds show no arrows for it.
    const int arrows = !(loop && loopMode == 0);
    const int firstSide = entryGate->side == 0 ? 1 : -1;
    const Coord3D entry = gatePoint(entryGate), exit = gatePoint(exitGate);
    if ((kind == LanesRound || kind == LanesSquare) && P && N >= 2) {
        int side = firstSide;
        // Round lanes take two points a pass, a leg and the arc after it; square lanes draw every
        // piece as a line. The final leg follows the loop, since no turn comes after it.
        for (int i = 0; i < N - 2; i += kind == LanesRound ? 2 : 1) {
            line(v, P[i], P[i + 1]);
            if (i == 0 && arrows)
                arrow(v, P[i], P[i + 1], 1);
            if (kind == LanesRound) {
                turn(v, P[i + 1], P[i + 2], side);
                // Successive turns lie at opposite ends and bend opposite ways.
                side = -side;
            }
        }
        line(v, P[N - 2], P[N - 1]);
        if (arrows)
            arrow(v, P[N - 2], P[N - 1], 1);
        if (loop) {
            v->pushColor(0.5019608f, 0.5019608f, 1.0f);
            if (loopMode == 1) {
                int back = -firstSide;
                // Joins the lane ends the route leaves open: with 10 points 0-3, 2-5, 4-7 and 6-9.
                // For one lane (2 - 3) / 2 rounds to 0, so the second condition is what keeps the
                // index inside the array.
                for (int k = 0; k <= (N - 3) / 2 && 2 * k + 3 < N; ++k) {
                    if (kind == LanesRound) {
                        turn(v, P[2 * k], P[2 * k + 3], back);
                        back = -back;
                    } else {
                        line(v, P[2 * k], P[2 * k + 3]);
                    }
                }
            } else if (loopMode == 2) {
                line(v, exit, entry);
                arrow(v, exit, entry, 1);
            }
            v->popColor();
        }
    } else if ((kind == Racetrack || kind == FigureEight) && P && N >= 6) {
        const int d = firstSide;
        const bool sameSides = entryGate->side == exitGate->side;
        const int legArrow = kind == Racetrack ? 1 : 0;
        turn(v, P[0], P[2], d);
        line(v, P[2], P[3]);
        arrow(v, P[2], P[3], legArrow);
        turn(v, P[3], P[5], kind == Racetrack ? d : -d);
        line(v, P[5], P[0]);
        arrow(v, P[5], P[0], legArrow);
        line(v, entry, P[1]);
        arrow(v, entry, P[1], 0);
        // With gates on opposite sides the racetrack adds the other arc between points 3 and 5 and
        // leaves from point 3; otherwise the route leaves from point 4.
        if (kind == Racetrack && !sameSides) {
            turn(v, P[3], P[5], -d);
            line(v, P[3], exit);
            arrow(v, P[3], exit, 1);
        } else {
            if (kind == FigureEight && !sameSides)
                turn(v, P[3], P[5], -d);
            line(v, P[4], exit);
            arrow(v, P[4], exit, 1);
        }
    } else if (kind >= 4 && kind <= 6) {
        v->pushColor(255, 1.0f);
        v->drawText(screenX - 30, screenY - 20, "not available yet", 4);
        v->popColor();
    }
    v->pushColor(0xA4AF0E, 1.0f);
    entryGate->draw(v);
    v->popColor();
    v->pushColor(0.7176471f, 0.1490196f, 0.3215686f);
    exitGate->draw(v);
    v->popColor();
}
