// What the motion models, the exporter and the platform parts share as parts of an
// entity's models: their error lines, their report's owner records, the geocentric
// attitude, the opponent test and the body geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "EntityDoubles.h"
#include "MotionFixture.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/SimOutLog.h"
#include "simobjects/BodyDrawer.h"
#include "simobjects/Export.h"
#include "simobjects/HeloDyn.h"
#include "simobjects/LandDyn.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/NoDyn.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/WingDyn.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The log lines that fn writes.
std::string logged(const std::function<void()>& fn)
{
    // The temporary stream is unnamed and vanishes when closed, so nothing stays on disk between
    // tests.
    FILE* log = std::tmpfile();
    FILE* old = setSimOutLog(log);
    fn();
    // The old stream goes back before the temporary one is read and closed; otherwise later log
    // lines would be written to a closed file.
    setSimOutLog(old);
    // A stream that was just written has to be repositioned before it may be read, and the reading
    // has to start at its first byte.
    std::rewind(log);
    // At most 511 bytes come back. Longer output is cut there, so an expected text has to stay
    // below that to match.
    char buf[512] = {};
    size_t got = std::fread(buf, 1, sizeof buf - 1, log);
    std::fclose(log);
    return std::string(buf, got);
}

// An entity whose status is whatever the test assigns. The pointer is borrowed, and while it stays
// null the entity answers as one without a status.
struct StatusEntity : TestEntity {
    using TestEntity::TestEntity;
    PtfStatus* getStatus() override { return status; }
    PtfStatus* status = nullptr;
};

TEST(MotionParts, MissingGroupWritesTheClassesOwnLine)
{
    // The interface is named "probe", which is the name the expected lines quote. Its one group,
    // "Other", matches no class below, so each lookup fails.
    std::unique_ptr<UsrInterface> ui(makeInterface("Other", {}));
    struct Row {
        const char* name;
        std::function<void(UsrInterface*)> apply;
        const char* want;
    };
    // A derived class logs its base's line before its own, so WingDyn writes three lines:
    // BasicDyn, LinearDyn, WingDyn. Each row builds a fresh temporary object, so no state passes
    // from one row to the next.
    const Row rows[] = {
        {"LinearCtrl", [](UsrInterface* u) { LinearCtrl().setUserData(u); }, "Error LinearCtrl::setUserData(probe)!\n"},
        {"LinearDyn", [](UsrInterface* u) { LinearDyn(1).setUserData(u); },
         "Error BasicDyn::setUserData(probe)!\nError LinearDyn::setUserData(probe)!\n"},
        {"NoDyn", [](UsrInterface* u) { NoDyn(1).setUserData(u); },
         "Error BasicDyn::setUserData(probe)!\nError NoDyn::setUserData() with probe!\n"},
        {"WingDyn", [](UsrInterface* u) { WingDyn(1).setUserData(u); },
         "Error BasicDyn::setUserData(probe)!\nError LinearDyn::setUserData(probe)!\n"
         "Error WingDyn::setUserData() with probe!\n"},
        {"Export", [](UsrInterface* u) { Export(1).setUserData(u); }, "Error Export::setUserData(probe)!\n"},
        {"PtfStatus", [](UsrInterface* u) { PtfStatus().setUserData(u); }, "Error PtfStatus::setUserData(probe)!\n"},
        {"PtfBody", [](UsrInterface* u) { PtfBody().setUserData(u); }, "Error PtfBody::setUserData(probe)!\n"},
    };
    // The whole text is compared, so an extra line, a missing one or a changed order fails as well
    // as a wrong wording.
    for (const Row& r : rows)
        EXPECT_EQ(logged([&] { r.apply(ui.get()); }), r.want) << r.name;
}

// A part of an entity's model reports under its entity's name (14) and, without an
// owning behaviour, the code 69; nested controller blocks do the same.
TEST(MotionParts, ReportsNameTheirOwnerEntity)
{
    resetRunContext();
    EntRep def(nullptr, 14, "Tank1");
    TestEntity e(3, kEntityType);
    e.definition = &def;
    LinearDyn m(63);
    m.entity = &e;
    m.notify(111, nullptr);
    // The capture becomes the sink only from here on, so the queue holds nothing from the
    // notification above.
    ReportCapture q;
    m.sendReport("dyn");
    std::vector<std::pair<int, std::string>> head;
    UsrRecord r;
    char a[kUsrRecTextSize];
    // Only the records that name an owner or open a block are kept. Values (84) and closings (0)
    // are dropped, so a field added to a report leaves this sequence unchanged.
    while (q.next(r))
        if (r.code() == 14 || r.code() == 69 || r.code() == 82 || r.code() == 83)
            head.emplace_back(r.code(), r.value(a));
    // Each block starts with the same three records, 14, 69 and 82. The 83 between them opens the
    // next nested block: "dyn", the name given to sendReport, holds LinearDyn, and "altitude"
    // inside it holds the first controller.
    const std::vector<std::pair<int, std::string>> want = {{14, "Tank1"}, {69, ""}, {82, "BasicDyn"},  {83, "dyn"},
                                                           {14, "Tank1"}, {69, ""}, {82, "LinearDyn"}, {83, "altitude"},
                                                           {14, "Tank1"}, {69, ""}, {82, "LinearCtrl"}};
    // This has to stop the test, because the next line takes an iterator want.size() places past
    // the beginning. Only that prefix is compared; later controller blocks may follow.
    ASSERT_GE(head.size(), want.size());
    EXPECT_EQ(std::vector(head.begin(), head.begin() + want.size()), want);
}

TEST(MotionParts, GeocentricOrientationRoundTrip)
{
    FakeHost host;
    host.pos = WCoord(45.0, 10.0, 1000.0, 2);
    NoDyn a(&host);
    a.resetHeading(0.7);
    a.resetPitch(-0.2);
    a.resetRoll(0.1);
    const double* e = a.getGeocentricOrientation();
    // The three angles are copied out of the returned array before the second model is used, so
    // the result does not depend on who owns that storage.
    const double psi = e[0], theta = e[1], phi = e[2];
    // Geocentric angles describe a local attitude only at a given position, so both models share
    // one host. The three angles differ in size and sign, so exchanging two of them on the way
    // would show.
    NoDyn b(&host);
    b.setOrientationFromGeocentric(psi, theta, phi);
    EXPECT_NEAR(b.getHeading(), 0.7, 1e-9);
    EXPECT_NEAR(b.getPitch(), -0.2, 1e-9);
    EXPECT_NEAR(b.getRoll(), 0.1, 1e-9);
}

TEST(MotionParts, OpponentThroughTheOtherEntitysStatus)
{
    PtfStatus mine, theirs;
    mine.setForce(0);
    theirs.setForce(1);
    StatusEntity with(2, kEntityType);
    with.status = &theirs;
    EXPECT_EQ(mine.isOpponent(&with), 1);
    // A different force number is not enough to be an opponent: 0 against 1 answers 1, while 0
    // against 2 answers 0.
    theirs.setForce(2);
    EXPECT_EQ(mine.isOpponent(&with), 0);

    EntRep def(nullptr, 14, "Truck7");
    StatusEntity without(3, kEntityType);
    without.definition = &def;
    // Starts at -1, which is neither answer, so the 0 checked below must have come from the call.
    int answer = -1;
    EXPECT_EQ(logged([&] { answer = mine.isOpponent(&without); }),
              "Truck7 needs getStatus() defined to use isOpponent()!\n");
    EXPECT_EQ(answer, 0);
}

// Turns each drawing into one line of text made of name, x cut to a whole number, width, length
// and the last argument. std::to_string prints six decimals, hence "2.000000x4.000000" in the
// expected text; y, z, height and the integer are not recorded.
struct RecordingDrawer : BodyDrawer {
    void drawBody(const char* name, const char*, double x, double, double, float w, float l, float, int32_t,
                  float v) override
    {
        calls.push_back(std::string(name) + " at " + std::to_string(static_cast<int>(x)) + " " + std::to_string(w) +
                        "x" + std::to_string(l) + " " + std::to_string(v));
    }
    std::vector<std::string> calls;
};

TEST(MotionParts, BodyPointsAlongTheHeading)
{
    resetRunContext();
    MotionDouble dyn;
    // With this heading forward is +x, so the points below move in x alone and y stays at 50.
    dyn.heading = kPi / 2;  // east
    EntRep def(nullptr, 14, "Car1");
    TestEntity e(4, kEntityType);
    e.definition = &def;
    e.dyn = &dyn;
    e.position = WCoord(100, 50, 7, 0);
    PtfBody b;
    b.entity = &e;
    b.length = 4;
    b.reset();
    // Assigned again so that the calls below work with a length of 4 whatever the reset leaves in
    // the field. Half of it on either side of x = 100 gives the front at 102 and the rear at 98.
    b.length = 4;
    EXPECT_NEAR(b.frontPoint.x, 102, 1e-5);
    EXPECT_NEAR(b.rearPoint.x, 98, 1e-5);
    // Distances count from the ends of the body, not from its centre: 3 ahead is 102 + 3 = 105, 3
    // behind is 98 - 3 = 95, and the bumper points with 1 are 103 and 97.
    struct Row {
        const char* name;
        WCoord got;
        double wantX;
    } rows[] = {{"ahead", b.pointAhead(3), 105},
                {"behind", b.pointBehind(3), 95},
                {"front bumper", b.frontBumperPoint(1), 103},
                {"rear bumper", b.rearBumperPoint(1), 97}};
    for (const Row& r : rows) {
        EXPECT_NEAR(r.got.x, r.wantX, 1e-5) << r.name;
        EXPECT_NEAR(r.got.y, 50, 1e-5) << r.name;
        EXPECT_EQ(r.got.z, 7) << r.name;
    }

    RecordingDrawer drawer;
    runContext().bodies = &drawer;
    b.notify(122, nullptr);
    b.showBody = 1;
    b.width = 2;
    b.notify(122, nullptr);
    b.notify(112, nullptr);
    // Three notifications leave exactly one drawing, and comparing the whole vector catches a
    // second one.
    EXPECT_EQ(drawer.calls, (std::vector<std::string>{"Car1 at 100 2.000000x4.000000 -1.000000"}));
    // The run context points at the local drawer, so it is reset before the drawer goes out of
    // scope. The checks above are EXPECTs, which let the test reach this line even when they fail.
    resetRunContext();
}

TEST(MotionParts, BodyUserDataRoundTrip)
{
    std::unique_ptr<UsrInterface> ui(makeInterface("PtfBody", {{"width", "2.5"},
                                                               {"length", "4.5"},
                                                               {"height", "1.5"},
                                                               {"hat", "0.3"},
                                                               {"show_body", "yes"},
                                                               {"max_steer", "30"},
                                                               {"f_axle_ofst", "3"},
                                                               {"r_axle_ofst", "1"}}));
    CInterface* g = ui->getGroup("PtfBody");
    // setVariable returns the variable it stored, and the coordinate hangs under it as a nested
    // interface, the same shape parseReport builds for a record 83.
    UsrVariable* eyeVar = g->setVariable("eye_pos", "");
    eyeVar->nested = makeInterface("WCoord", {{"x", "1"}, {"y", "2"}, {"z", "1.2"}});
    PtfBody a;
    a.setUserData(ui.get());
    // The rear offset is given as a positive distance, 1, and held as a negative position, -1.
    EXPECT_EQ(a.rearAxle, -1);
    EXPECT_EQ(a.eye.z, 1.2);
    // The wheelbase runs from -1 to 3, so it is 4, and with 30 degrees of steering the radius is 4
    // / sin 30° = 8.
    EXPECT_NEAR(a.turnRadius(), 4 / std::sin(30 * kPi / 180), 1e-4);

    ReportCapture q;
    a.sendReport(nullptr);
    UsrInterface back(nullptr, "back");
    parseReport(q, &back, false);
    PtfBody b;
    // The second body sees only what the report carried: report to queue, queue to interface,
    // interface to fields. The rear axle must come out as -1 again, so the report has to write it
    // in the form that setUserData reads.
    b.setUserData(&back);
    EXPECT_EQ(b.width, 2.5f);
    EXPECT_EQ(b.length, 4.5f);
    EXPECT_EQ(b.height, 1.5f);
    EXPECT_EQ(b.clearance, 0.3f);
    EXPECT_EQ(b.showBody, 1);
    EXPECT_EQ(b.maxSteer, 30.0f);
    EXPECT_EQ(b.frontAxle, 3.0f);
    EXPECT_EQ(b.rearAxle, -1.0f);
    EXPECT_NEAR(b.eye.x, 1, 1e-6);
    EXPECT_NEAR(b.eye.z, 1.2, 1e-6);
}

}  // namespace

// A walk over many entities asks for the lines of each motion model's controllers
// ahead of its cycle: every word a controller's step reads or writes lies in them.
TEST(MotionParts, TheLinesAskedForAheadHoldEveryControllersStepWords)
{
    LinearFamily family;
    for (const auto& c : family.members) {
        SCOPED_TRACE(c.name);
        LinearDyn& d = *c.dyn;
        const char* self = reinterpret_cast<const char*>(&d);
        // A word counts only if it lies wholly within one span; one that straddles a span's end
        // fails. Span k starts at tickSpanOffset + k * tickSpanStride bytes from the object's
        // start.
        auto inside = [&](const auto& word) {
            const char* w = reinterpret_cast<const char*>(&word);
            for (int k = 0; k < d.tickSpanCount; ++k) {
                const char* first = self + d.tickSpanOffset + k * d.tickSpanStride;
                if (w >= first && w + sizeof word <= first + d.tickSpanBytes)
                    return true;
            }
            return false;
        };
        // The cycle's own words, on the lines asked for after the hold word's, and the
        // rate's and hold's words each on the one line asked for them.
        const auto line = [](const auto& word) { return reinterpret_cast<uintptr_t>(&word) >> 6; };
        const auto asked = [&](const auto& word) {
            const uintptr_t k = line(word) - line(d.hold);
            return k < 8 && (d.tickHeadLines >> k & 1);
        };
        // The number in a failure message follows this order: 0 altitude, 1 speed, 2 heading, 3
        // pitch, 4 roll.
        LinearCtrl* ctrls[] = {&d.altitudeCtrl, &d.speedCtrl, &d.headingCtrl, &d.pitchCtrl, &d.rollCtrl};
        for (int k = 0; k < 5; ++k) {
            const LinearCtrl& l = *ctrls[k];
            const auto held = [&](const auto& word) { return inside(word) || asked(word); };
            EXPECT_TRUE(held(l.value) && held(l.target) && held(l.scale) && held(l.angular) && held(l.weight) &&
                        held(l.bound) && held(l.period) && held(l.inner) && held(l.lastChange))
                << "controller " << k;
        }
        EXPECT_TRUE(asked(d.host) && asked(d.position) && asked(d.crashPhase) && asked(d.frozen) &&
                    asked(d.useGreatCircle) && asked(d.computeVelocityFlag) && asked(d.dim) && asked(d.groundCheck) &&
                    asked(d.clampCountdown) && asked(d.behaviour));
        // Five comparisons against the counter put all six words on a single line, so fetching any
        // one of them brings in the rest.
        EXPECT_EQ(line(d.counter), line(d.disabled));
        EXPECT_EQ(line(d.counter), line(d.period));
        EXPECT_EQ(line(d.counter), line(d.lastRun));
        EXPECT_EQ(line(d.counter), line(d.hold));
        EXPECT_EQ(line(d.counter), line(d.behaviour));
    }
}

// The getters read the words the controllers of the same name hold and step.
TEST(MotionParts, EachGetterReadsItsOwnController)
{
    LinearDyn d(1);
    const struct {
        const char* name;
        LinearCtrl& ctrl;
        double (LinearDyn::*value)();
        double (LinearDyn::*target)();
    } cases[] = {{"speed", d.speedCtrl, &LinearDyn::getSpeed, &LinearDyn::getSpeedTarget},
                 {"heading", d.headingCtrl, &LinearDyn::getHeading, &LinearDyn::getHeadingTarget},
                 {"altitude", d.altitudeCtrl, &LinearDyn::getAltitude, &LinearDyn::getAltitudeTarget},
                 {"pitch", d.pitchCtrl, &LinearDyn::getPitch, &LinearDyn::getPitchTarget},
                 {"roll", d.rollCtrl, &LinearDyn::getRoll, &LinearDyn::getRollTarget}};
    double v = 0.1;
    for (const auto& c : cases) {
        c.ctrl.setValueAndTarget(v);
        // Written directly to part the target from the value. The values run from 0.1 to 0.5 and
        // the targets from 0.15 to 0.55 with no number used twice, so a getter that reads another
        // controller, or the wrong word of its own, fails.
        c.ctrl.target = v + 0.05;
        v += 0.1;
    }
    // Repeats the additions of the first loop from the same start, so the rounding is identical
    // and exact comparison holds.
    v = 0.1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((d.*c.value)(), v);
        EXPECT_EQ((d.*c.target)(), v + 0.05);
        v += 0.1;
    }
}

// An entity reads a motion model's values from its block only where the model's class
// answers every one of the five getters from it: then each getter answers what the block
// holds; a class that answers one of them itself has no block.
TEST(MotionParts, TheValuesBlockIsGivenOnlyWhereEveryGetterReadsIt)
{
    LinearDyn linear(1);
    HeloDyn helo(2);
    LandDyn land(3);
    WingDyn wing(4);
    const struct {
        const char* name;
        LinearDyn* dyn;
        bool ownGetters;
    } cases[] = {{"linear", &linear, true}, {"helicopter", &helo, true}, {"land", &land, false}, {"wing", &wing, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinearDyn& d = *c.dyn;
        // This is also the order of the block: speed, heading, pitch, roll, altitude. They receive
        // 0.75, 1.25, 1.75, 2.25 and 2.75, so two exchanged entries would show.
        LinearCtrl* ctrls[] = {&d.speedCtrl, &d.headingCtrl, &d.pitchCtrl, &d.rollCtrl, &d.altitudeCtrl};
        double v = 0.25;
        for (LinearCtrl* ctrl : ctrls)
            ctrl->setValueAndTarget(v += 0.5);
        const double* block = d.valuesBlock();
#if defined(__GNUC__) && !defined(__clang__)
        // Only under GCC must a block be present for the classes that qualify. Elsewhere null is
        // accepted for them, and the loop then moves on to the next model.
        EXPECT_EQ(block != nullptr, c.ownGetters);
#endif
        if (!c.ownGetters) {
            // Required with every compiler: a block for the land model would bypass the getter it
            // answers itself.
            EXPECT_EQ(block, nullptr);
        }
        if (!block)
            continue;
        // The getters are called through the base class, as a caller that knows only BasicDyn
        // would call them.
        BasicDyn& b = d;
        const double got[] = {b.getSpeed(), b.getHeading(), b.getPitch(), b.getRoll(), b.getAltitude()};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(block[k], got[k]) << "value " << k;
    }
}

// What the export publishes is what the eight getters answer, for a class that reads
// them all from its block and for classes that answer one of them themselves (the land
// model's altitude target, a climb rate of its own), on the first call and after it.
TEST(MotionParts, ThePublishedValuesAreTheGettersAnswers)
{
    // Its fixed 7.5 differs from the 2.5 stored in the velocity below, so publishing the velocity
    // instead of asking the getter would be noticed.
    struct ClimbingDyn : LinearDyn {
        ClimbingDyn() : LinearDyn(5) {}
        double getClimbRate() override { return 7.5; }
    };
    LinearDyn linear(1);
    HeloDyn helo(2);
    LandDyn land(3);
    WingDyn wing(4);
    ClimbingDyn climbing;
    NoDyn none(6);
    const struct {
        const char* name;
        BasicDyn* dyn;
    } cases[] = {{"linear", &linear}, {"helicopter", &helo},   {"land", &land},
                 {"wing", &wing},     {"climbing", &climbing}, {"no motion", &none}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BasicDyn& d = *c.dyn;
        d.resetSpeed(12.5);
        d.resetHeading(0.75);
        d.resetPitch(0.125);
        d.resetRoll(-0.25);
        d.resetAltitude(300);
        // The requests differ from the values just reset, 20 against 12.5 for speed and 450
        // against 300 for altitude, so that a value published in place of its target can be told
        // apart.
        d.setSpeed(20);
        d.setHeading(-1.5);
        d.setAltitude(450);
        d.velocity[2] = 2.5f;
        for (int call = 0; call < 2; ++call) {
            // A fresh zeroed result for each call, so a field the second call fails to write
            // cannot pass on what the first one left.
            BasicDyn::Published p{};
            d.publishedValues(p);
            const double got[] = {p.heading,   p.pitch,       p.roll,           p.speed,
                                  p.climbRate, p.speedTarget, p.altitudeTarget, p.headingTarget};
            // The expected side asks the getters instead of listing numbers, since the models may
            // answer the same requests differently. Both arrays keep one order, so value 4 in a
            // message is the climb rate and value 6 the altitude target.
            const double want[] = {d.getHeading(),   d.getPitch(),       d.getRoll(),           d.getSpeed(),
                                   d.getClimbRate(), d.getSpeedTarget(), d.getAltitudeTarget(), d.getHeadingTarget()};
            for (int k = 0; k < 8; ++k)
                EXPECT_EQ(got[k], want[k]) << "call " << call << ", value " << k;
        }
    }
}
