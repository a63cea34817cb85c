// Departures, arrivals, approaches and finals of a small radio-navigation database
// expanded into flight points, and removed again as a group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlightPlanTestSupport.h"
#include "RNavTestSupport.h"
#include "foundation/AngleConstants.h"

using namespace fplantest;
using namespace rnavtest;

namespace {

// Rows are filled by position, so the order of the members matters. Trailing members left out of a
// row take their defaults, and a row that needs turnCode must spell out the five numbers before
// it, as the HA leg does with 0, 0, 0, 0, 0, 'R'.
struct LegSpec {
    const char* fix;
    const char* terminator;
    const char* transition;
    float altitude1 = 0, altitude2 = 0, course = 0, distance = 0, speed = 0;
    char turnCode = 0;
};

// Airport and region are fixed to LFBO and LF, the same pair namingPoint() writes, so the name and
// type are what tell the procedures apart. The numbers go into the leg unconverted; turning feet,
// knots and miles into metric units is left to the expansion under test.
AirRefProcedure* procedure(Navigation& nav, const char* name, int type, const std::vector<LegSpec>& legs)
{
    AirRefProcedure* p = newProcedure(name, "LFBO", "LF", type);
    std::int16_t sequence = 1;
    for (const LegSpec& s : legs) {
        // Sequence numbers start at 1 and follow the order of the list, which is the order the
        // expanded points are expected in.
        AirProcLeg* leg = addProcLeg(nav, p, s.fix, 'D', ' ', sequence++);
        setText(leg->pathTerminator, s.terminator);
        setText(leg->transition, s.transition);
        leg->altitude1 = s.altitude1;
        leg->altitude2 = s.altitude2;
        leg->course = s.course;
        leg->distance = s.distance;
        leg->speed = s.speed;
        leg->turnCode = s.turnCode;
    }
    return p;
}

// An airport with runway 27, a navaid, two waypoints and one procedure of each kind.
void fillDatabase(Navigation& nav)
{
    addAirport(nav, "LFBO", "LF", 43.6, 1.4);
    addRunway(nav, "27", "LFBO", "LF", 270, 43.62, 1.38);
    addNavaid(nav, "TOU", "LF", 43.7, 1.5)->frequency = 117.7f;
    addWaypoint(nav, "WP1", "LF", 43.8, 1.2);
    addWaypoint(nav, "WP2", "LF", 43.9, 1.0);
    // Eight legs give four points in the departure test: RW27, the climb without a fix, WP1 and
    // the TOU of runway 27. The second WP1, the TF without a fix, NOWHERE, which is not in the
    // database, and the TOU of runway 09 leave nothing behind.
    procedure(nav, "ALBA1A", kProcSid,
              {{"RW27", "IF", "27"},
               {"", "CA", "", 5000, 0, 270, 0, 250},
               {"WP1", "TF", "ALL", 3000, 0, 3.0f, 2.5f},
               {"WP1", "TF", "ALL"},  // repeats the point before it
               {"", "TF", ""},        // no fix, and not a leg that needs none
               {"NOWHERE", "TF", ""},
               {"TOU", "TF", "09"},  // another runway
               {"TOU", "DF", "27", 0, 4000}});
    // The two altitudes take different paths: 2500 is converted to metres in the leg and in the
    // running altitude, 2550 in the running altitude alone.
    procedure(nav, "TOU1B", kProcStar, {{"TOU", "TF", "", 2500}, {"WP2", "TF", "", 2550}});
    procedure(nav, "R27", kProcApproach,
              {{"TOU", "HA", "ALL", 0, 0, 0, 0, 0, 'R'}, {"WP2", "HM", "TOUR"}, {"WP1", "TF", "OTHER"}});
    procedure(nav, "R27F", kProcFinal, {{"RW27", "TF", ""}});
    // Linking comes last, when every record and procedure has been added.
    nav.link();
}

// The point gets the plan as its parent but is not put into its list. The caller has to add it,
// have the expansion insert it, or delete it. The transition starts equal to the runway, and tests
// that need another one overwrite it.
FlightPoint* namingPoint(FlightPlan& plan, const char* procedureName)
{
    auto* p = new FlightPoint(&plan);
    p->setName("LFBO");
    p->refKind = kRNavAirport;
    copyField(p->region, "LF");
    copyField(p->procedure, procedureName);
    copyField(p->runway, "27");
    copyField(p->transition, "27");
    return p;
}

// Comparing the whole list of names checks the count, the order and the skipped legs in one
// expectation.
std::vector<std::string> names(const FlightPlan& plan)
{
    std::vector<std::string> out;
    for (int i = 0; i < plan.count(); ++i)
        out.push_back(plan.at(i)->name);
    return out;
}

}  // namespace

TEST(FlightPlanProcedures, ADepartureTakesTheLegsOfItsRunway)
{
    Navigation nav;
    fillDatabase(nav);
    FlightPlan plan(&nav, "Out");
    // The plan ends at a waypoint, which makes the expansion put the departure in front.
    addPoint(plan, "WP2", kRNavWaypoint, kLegTF);
    FlightPoint* from = namingPoint(plan, "ALBA1A");
    copyField(from->transition, "TOURS");  // a transition of its own: the runway's legs still count
    // The expansion inserts the naming point itself, so the plan owns it from here on and this
    // test does not delete it.
    ASSERT_EQ(plan.expandProcedure(from, kProcSid), 1);
    EXPECT_STREQ(from->label, "Departure 27");
    EXPECT_EQ(plan.at(0), from) << "a plan that does not end at an airport starts with the departure";
    // The naming point stands at 0, the old WP2 moves to 1 and the four legs are appended from 2.
    // The indices used below rest on this order.
    EXPECT_EQ(names(plan), (std::vector<std::string>{"LFBO", "WP2", "RW27", "--", "WP1", "TOU"}));

    const FlightPoint& runway = *plan.at(2);
    EXPECT_EQ(runway.refKind, static_cast<unsigned>(kRNavRunway));
    EXPECT_STREQ(runway.runway, "27");
    EXPECT_STREQ(runway.label, "LFBO");
    EXPECT_STREQ(runway.comment, "Runway");
    EXPECT_NE(runway.rnavRecord, nullptr) << "a runway point links by runway, airport and region";
    EXPECT_EQ(plan.at(2)->getError(), nullptr);
    EXPECT_EQ(runway.procKind, kProcSid);
    EXPECT_STREQ(runway.procedure, "ALBA1A");
    // The transition comes from the naming point; the leg itself carries "27".
    EXPECT_STREQ(runway.transition, "TOURS");

    const FlightPoint& climb = *plan.at(3);
    EXPECT_STREQ(climb.label, "SID ALBA1A");
    EXPECT_EQ(climb.leg.legType, kLegCA);
    EXPECT_EQ(climb.rnavRecord, nullptr);
    EXPECT_FLOAT_EQ(climb.altitude, 1524) << "5000 ft";
    EXPECT_FLOAT_EQ(climb.leg.legAltitude, 1524);
    EXPECT_FLOAT_EQ(climb.speed, 250 * 0.514444f) << "knots to m/s";
    // 270 is converted from degrees, while the 3.0 of the WP1 leg below is kept as it is. The two
    // legs cover both readings of the course field.
    EXPECT_FLOAT_EQ(climb.leg.legCourse, 270 * kDegToRad);
    EXPECT_EQ(climb.comment, nullptr);

    const FlightPoint& wp1 = *plan.at(4);
    // 3000 ft is 914.4 m, below the 1524 m reached in the climb, so the point keeps 1524 while its
    // leg shows the lower figure.
    EXPECT_FLOAT_EQ(wp1.altitude, 1524) << "the running altitude does not go down";
    EXPECT_FLOAT_EQ(wp1.leg.legAltitude, 3000 * 0.3048f);
    EXPECT_FLOAT_EQ(wp1.leg.legCourse, 3.0f) << "taken as radians";
    // 2.5 nautical miles times 1852 gives 4630 m.
    EXPECT_FLOAT_EQ(wp1.leg.legDistance, 2.5f * 1852);
    EXPECT_EQ(wp1.refKind, static_cast<unsigned>(kRNavWaypoint));
    EXPECT_EQ(wp1.position.x, flatOf(43.8, 1.2).x);
    EXPECT_EQ(wp1.leg.legEnd.x, wp1.position.x);
    // This leg has no altitude1. Its altitude2 of 4000 ft, 1219.2 m, pulls the running 1524 m
    // down.
    EXPECT_FLOAT_EQ(plan.at(5)->altitude, 4000 * 0.3048f) << "an altitude2 caps the running altitude";
    EXPECT_EQ(plan.at(5)->frequency, 117.7f);
    EXPECT_EQ(plan.at(5)->id, 5);

    // A plan that ends at an airport keeps its order.
    FlightPlan home(&nav, "Home");
    addPoint(home, "LFBO", kRNavAirport, kLegIF);
    FlightPoint* again = namingPoint(home, "ALBA1A");
    copyField(again->transition, "TOURS");
    home.expandProcedure(again, kProcSid);
    EXPECT_EQ(home.indexOf(again), -1);
    // One airport plus the four legs of the departure; the naming point is not among them.
    EXPECT_EQ(home.count(), 5);
    // The expansion did not take the point into the plan, so it still belongs to the test.
    delete again;
}

TEST(FlightPlanProcedures, ArrivalsApproachesFinalsAndTheirRemoval)
{
    Navigation nav;
    fillDatabase(nav);
    FlightPlan plan(&nav, "In");
    FlightPoint* star = namingPoint(plan, "TOU1B");
    // The arrival's legs carry no transition, so the "27" set by namingPoint() is blanked.
    copyField(star->transition, "");
    // The arrival point is added by hand before the expansion, which then appends its two legs
    // behind it and makes three points.
    plan.points.add(star);
    EXPECT_EQ(plan.expandProcedure(star, kProcStar), 1);
    ASSERT_EQ(plan.count(), 3);
    EXPECT_STREQ(plan.at(1)->label, "STAR TOU1B");
    EXPECT_FLOAT_EQ(plan.at(1)->leg.legAltitude, 762);
    EXPECT_FLOAT_EQ(plan.at(1)->altitude, 762);
    EXPECT_FLOAT_EQ(plan.at(2)->leg.legAltitude, 2550) << "2550 does not look like feet";
    EXPECT_FLOAT_EQ(plan.at(2)->altitude, 2550 * 0.3048f);

    FlightPoint* approach = namingPoint(plan, "R27");
    // TOUR picks the HM leg, and the HA leg comes along because it is marked ALL. The leg marked
    // OTHER is left out.
    copyField(approach->transition, "TOUR");
    EXPECT_EQ(plan.expandProcedure(approach, kProcApproach), 1);
    ASSERT_EQ(plan.count(), 5) << "the leg of another transition stays out";
    delete approach;
    EXPECT_EQ(plan.at(3)->leg.legType, kLegHA);
    // The turn code 'R' becomes 1; the HM leg has no code and gets -1.
    EXPECT_EQ(plan.at(3)->leg.turn, 1);
    EXPECT_EQ(plan.at(4)->leg.legType, kLegHM);
    EXPECT_EQ(plan.at(4)->leg.turn, -1);
    EXPECT_STREQ(plan.at(4)->label, "APPR R27");
    FlightPoint* finalPoint = namingPoint(plan, "R27F");
    EXPECT_EQ(plan.expandProcedure(finalPoint, kProcFinal), 1);
    delete finalPoint;
    ASSERT_EQ(plan.count(), 6);
    EXPECT_EQ(plan.at(5)->procKind, kProcFinal);

    // Nothing for an unknown procedure or kind.
    FlightPoint* unknown = namingPoint(plan, "NONE");
    // The answer tells a known kind from an unknown one, not whether points were added: a missing
    // name still gives 1 with the count unchanged.
    EXPECT_EQ(plan.expandProcedure(unknown, kProcStar), 1);
    EXPECT_EQ(plan.count(), 6);
    EXPECT_EQ(plan.expandProcedure(unknown, 115), 0);
    delete unknown;

    EXPECT_EQ(plan.isArrivalPoint(plan.at(1)), 1);
    EXPECT_EQ(plan.isApproachPoint(plan.at(3)), 1);
    EXPECT_EQ(plan.isFinalPoint(plan.at(5)), 1);
    EXPECT_EQ(plan.isDeparturePoint(plan.at(0)), 1) << "the first point's name";
    // Index 3 is the first approach point. Both points of R27 go, while the arrival before them
    // and the final after them stay.
    plan.removeProcedurePoints(plan.at(3));
    EXPECT_EQ(names(plan), (std::vector<std::string>{"LFBO", "TOU", "WP2", "RW27"}));
    // Removing TOU takes WP2 with it, since both came from TOU1B. The naming point LFBO stays,
    // although its procedure field holds TOU1B too.
    EXPECT_EQ(plan.removePoint(plan.at(1), 1), 1) << "an arrival point goes with its procedure";
    EXPECT_EQ(names(plan), (std::vector<std::string>{"LFBO", "RW27"}));
}
