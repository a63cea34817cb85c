#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "EntityDoubles.h"
#include "MotionFixture.h"
#include "dbmodel/EntHTrack.h"
#include "dbmodel/EntRep.h"
#include "simobjects/EntityMotion.h"
#include "simobjects/Export.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/RunContext.h"
#include "simobjects/ScnTerrain.h"

namespace {

float slopedGround(void*, const WCoord& at, double) { return static_cast<float>(0.1 * at.x); }

TEST(EntityMotion, LinearDynAndExportMoveAnEntitysSlot)
{
    resetRunContext();
    Ov_Entity e(1);
    EntPlacement slot;
    EntRecordView view;
    view.bindTo(slot.data());
    e.poolRecord = &view;
    e.recordImage.setSpeed(10);
    e.recordImage.setHeading(1.5707963267948966f);
    e.recordImage.setZ(50);
    ScnTerrain terrain;
    EntityMotion link(&e, &terrain);
    LinearDyn dyn(&link);
    dyn.reset();
    dyn.resetSpeed(10);
    dyn.resetHeading(1.5707963267948966);
    link.motion = &dyn;
    Export exporter(&link);
    for (int i = 0; i < 3; ++i) {
        runContext().simTime += 1.0 / 30;
        dyn.cycle();
        exporter.cycle();
        dyn.lastRun = exporter.lastRun = runContext().simTime;
    }
    EXPECT_NEAR(e.position.x, 1.0, 1e-9);
    EXPECT_NEAR(slot.x(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(slot.z(), 50);
    EXPECT_FLOAT_EQ(slot.speed(), 10);
    int16_t heading;
    std::memcpy(&heading, slot.data() + 54, 2);
    EXPECT_EQ(heading, 900);

    EXPECT_EQ(terrain.groundAltitude(WCoord(30, 0, 0, 0)), 0.0);
    terrain.setAltitudeCallback(slopedGround, nullptr);
    dyn.clampToGround();
    EXPECT_NEAR(e.position.z, 0.1, 1e-6);
}

// An exporter bound to its entity through its own link reads the entity as the link
// answers it: the slot the entity holds at that tick (a new one, or none, which ends the
// exporter), and its definition's trail while the trail is on.
TEST(EntityMotion, ABoundExportFollowsItsEntitysSlotAndTrail)
{
    resetRunContext();
    runContext().freeRun = 1;
    Ov_Entity e(1);
    EntRep def(nullptr, 14, "def");
    def.trail = new EntHTrack(&def);
    e.definition = &def;
    EntPlacement first, second;
    EntRecordView a, b;
    a.bindTo(first.data());
    b.bindTo(second.data());
    e.poolRecord = &a;
    Export exporter(77);
    exporter.entity = &e;
    exporter.notify(kNotifyEnter, nullptr);
    ASSERT_NE(exporter.host, nullptr);
    struct Step {
        const char* name;
        EntRecordView* slot;  // the entity's slot at the tick
        int16_t trailOn;
        double x;  // the entity's position at the tick
        int result;
        uint16_t firstCount, secondCount;
        int points;
    } steps[] = {
        {"first slot", &a, 1, 0, 0, 1, 0, 1},     {"same slot, far on", &a, 1, 50, 0, 2, 0, 2},
        {"trail off", &a, 0, 100, 0, 3, 0, 2},    {"a new slot", &b, 1, 150, 0, 3, 1, 3},
        {"no slot", nullptr, 1, 200, 2, 3, 1, 3}, {"the first again", &a, 1, 250, 0, 4, 1, 4},
    };
    for (const Step& s : steps) {
        e.poolRecord = s.slot;
        def.trail->on = s.trailOn;
        e.position.x = s.x;
        runContext().simTime += 1.0 / 30;
        EXPECT_EQ(exporter.cycle(), s.result) << s.name;
        EXPECT_EQ(exporter.record, s.slot) << s.name;
        EXPECT_EQ(first.runCounter(), s.firstCount) << s.name;
        EXPECT_EQ(second.runCounter(), s.secondCount) << s.name;
        EXPECT_EQ(def.trail->points.count, s.points) << s.name;
    }
    e.definition = nullptr;
}

// A publishing tick of an exporter bound through its own link writes what the entity
// answers: its position into the slot and its definition's record, the active byte from
// its switch, and the values of the motion model the entity answers (none: the values
// stay unwritten).
TEST(EntityMotion, ABoundExportPublishesItsEntitysStateAndMotion)
{
    resetRunContext();
    runContext().freeRun = 0;
    struct Case {
        const char* name;
        int disabled;
        bool withMotion;
    } cases[] = {{"enabled, moving", 0, true}, {"switched off", 1, true}, {"without motion model", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEntity e(1);
        EntRep def(nullptr, 14, "def");
        e.definition = &def;
        EntPlacement slot;
        EntRecordView view;
        view.bindTo(slot.data());
        e.poolRecord = &view;
        LinearDyn dyn(63);
        dyn.reset();
        dyn.resetSpeed(12.5);
        dyn.resetHeading(0.5);
        dyn.setHeading(1.0);
        if (c.withMotion)
            e.dyn = &dyn;
        Export exporter(77);
        exporter.entity = &e;
        exporter.notify(kNotifyEnter, nullptr);
        e.disabled = c.disabled;
        e.position = WCoord(1234.5, -678.25, 90, 0);
        runContext().simTime += 1.0 / 30;
        EXPECT_EQ(exporter.cycle(), 0);
        EXPECT_EQ(exporter.dyn, c.withMotion ? &dyn : nullptr);
        EXPECT_EQ(slot.x(), 1234.5);
        EXPECT_EQ(slot.y(), -678.25);
        EXPECT_EQ(def.place().x(), 1234.5);
        EXPECT_EQ(slot.active(), c.disabled ? 0 : 1);
        EXPECT_FLOAT_EQ(slot.speed(), c.withMotion ? 12.5f : 0.0f);
        EXPECT_FLOAT_EQ(slot.heading(), c.withMotion ? 0.5f : 0.0f);
        int16_t headingCmd;
        std::memcpy(&headingCmd, slot.data() + PoolField::kHeadingCmd, 2);
        EXPECT_EQ(headingCmd, c.withMotion ? 572 : 0);
        e.definition = nullptr;
    }
}

// The exporter keeps a copy of its definition's trail link, which the definition writes
// wherever it changes the link: the trail switched off and on, made anew, copied over
// and taken away, another definition, and two exporters over one definition feed the
// points that reading the link through the definition at every tick feeds.
TEST(EntityMotion, AnExportersTrailLinkFollowsItsDefinitionsWrites)
{
    resetRunContext();
    runContext().freeRun = 1;
    // Side by side: the exporters' entities, and the same changes read through the link.
    struct Side {
        std::unique_ptr<EntRep> def = std::make_unique<EntRep>(nullptr, 14, "def");
        EntRep other{nullptr, 14, "other"}, withTrail{nullptr, 14, "with"}, without{nullptr, 14, "without"};
        Ov_Entity e{1}, twin{2};
        EntPlacement slot;
        EntRecordView view;
        Side()
        {
            for (EntRep* d : {def.get(), &other, &withTrail})
                d->setHistoryTrack(1, 15, 1, 1);
            view.bindTo(slot.data());
            e.definition = twin.definition = def.get();
            e.poolRecord = twin.poolRecord = &view;
        }
        ~Side() { e.definition = twin.definition = nullptr; }
    } fast, slow;
    Export exporter(77), second(77);
    exporter.entity = &fast.e;
    exporter.notify(kNotifyEnter, nullptr);
    second.entity = &fast.twin;
    second.notify(kNotifyEnter, nullptr);
    bool twins = false;
    struct Step {
        const char* name;
        void (*change)(Side&, bool& twins);
    } steps[] = {
        {"on", [](Side&, bool&) {}},
        {"switched off", [](Side& s, bool&) { s.def->setHistoryTrack(0, 15, 1, 1); }},
        {"switched on", [](Side& s, bool&) { s.def->setHistoryTrack(1, 15, 1, 1); }},
        {"copied over without a trail", [](Side& s, bool&) { s.without.copyTo(s.def.get()); }},
        {"made by switching on", [](Side& s, bool&) { s.def->setHistoryTrack(1, 15, 1, 1); }},
        {"copied over with a trail", [](Side& s, bool&) { s.withTrail.copyTo(s.def.get()); }},
        {"another definition", [](Side& s, bool&) { s.e.definition = &s.other; }},
        {"the first's trail taken while on the other", [](Side& s, bool&) { s.without.copyTo(s.def.get()); }},
        {"back to the first, its trail made",
         [](Side& s, bool&) {
             s.def->setHistoryTrack(1, 15, 1, 1);
             s.e.definition = s.def.get();
         }},
        {"two exporters over one definition", [](Side&, bool& t) { t = true; }},
        {"the definition deleted",
         [](Side& s, bool& t) {
             t = false;
             s.e.definition = s.twin.definition = nullptr;
             s.def.reset();
         }},
        {"a definition again", [](Side& s, bool&) { s.e.definition = &s.other; }},
    };
    const auto points = [](const Side& s) {
        std::vector<int> n;
        for (const EntRep* d : {static_cast<const EntRep*>(s.def.get()), &s.other, &s.withTrail})
            n.push_back(d && d->trail ? d->trail->points.count : -1);
        return n;
    };
    double x = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(fast, twins);
        bool slowTwins = false;
        step.change(slow, slowTwins);
        for (int tick = 0; tick < 2; ++tick) {
            x += 50;
            runContext().simTime += 1.0 / 30;
            for (Side* s : {&fast, &slow}) {
                s->e.position.x = x;
                s->twin.position.x = x + 20;
            }
            exporter.cycle();
            EntityMotion::addTrailPointOf(&slow.e, static_cast<float>(x), 0, 0,
                                          static_cast<float>(runContext().simTime));
            if (twins) {
                second.cycle();
                EntityMotion::addTrailPointOf(&slow.twin, static_cast<float>(x + 20), 0, 0,
                                              static_cast<float>(runContext().simTime));
            }
            EXPECT_EQ(points(fast), points(slow)) << "tick " << tick;
        }
    }
}

// The motion asks the ground flag every tick: it is the one of the entity's definition,
// looked at again for another definition or entity and after a new binding (a new run).
TEST(EntityMotion, TheGroundFlagIsTheDefinitionsAndFollowsANewOne)
{
    resetRunContext();
    Ov_Entity e(1), other(2);
    EntRep ground(nullptr, 14, "ground"), air(nullptr, 14, "air");
    ground.place().setOnGround(1);
    other.definition = &ground;
    std::unique_ptr<EntityMotion> link;
    MotionHost* host = EntityMotion::bind(link, nullptr, &e);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->startsOnGround(), 0) << "no definition";
    e.definition = &ground;
    EXPECT_EQ(host->startsOnGround(), 1);
    e.definition = &air;
    EXPECT_EQ(host->startsOnGround(), 0);
    link->entity = &other;
    EXPECT_EQ(host->startsOnGround(), 1) << "another entity";
    air.place().setOnGround(1);
    host = EntityMotion::bind(link, host, &e);
    EXPECT_EQ(host->startsOnGround(), 1) << "a new binding";
    e.definition = other.definition = nullptr;
}

// A linear motion's cycle keeps its own link's ground flag from the binding: it must see
// the flag of the definition its entity holds through each way the motion is bound again
// (first run, entering, a relink after a restore), and ask a host installed from outside
// at every cycle. A grounded cycle leaves the altitude where it is; a free one steps it.
TEST(EntityMotion, ALinearMotionsCycleSeesTheGroundFlagThroughEveryBinding)
{
    resetRunContext();
    Ov_Entity e(1);
    EntRep ground(nullptr, 14, "ground"), air(nullptr, 14, "air");
    ground.place().setOnGround(1);
    LinearDyn dyn(5);
    dyn.entity = &e;
    dyn.reset();
    FakeHost outside;
    enum Binding { kKept, kEnter, kFirstRun, kRelink };
    const struct Step {
        const char* name;
        EntRep* definition;  // the entity's, set before the binding
        Binding binding;
        bool outsideHost;
        int outsideGround;
        bool grounded;
    } steps[] = {
        {"entered on air", &air, kEnter, false, 0, false},
        {"the same binding", &air, kKept, false, 0, false},
        {"entered on ground", &ground, kEnter, false, 0, true},
        {"relinked on air", &air, kRelink, false, 0, false},
        {"an outside host on ground", &air, kKept, true, 1, true},
        {"the outside host lifted", &air, kKept, true, 0, false},
        {"the own link again", &air, kKept, false, 0, false},
        {"first run on ground", &ground, kFirstRun, false, 0, true},
        {"relinked on ground", &ground, kRelink, false, 0, true},
    };
    MotionHost* own = nullptr;
    for (const Step& s : steps) {
        e.definition = s.definition;
        if (s.binding == kEnter || s.binding == kFirstRun)
            dyn.notify(s.binding == kEnter ? kNotifyEnter : kNotifyFirstRun, nullptr);
        else if (s.binding == kRelink)
            dyn.relink();
        if (!own)
            own = dyn.host;
        outside.grounded = s.outsideGround;
        dyn.host = s.outsideHost ? &outside : own;
        // The link itself answers as the cycle asked it before it kept the flag.
        if (!s.outsideHost) {
            ASSERT_EQ(own->startsOnGround() != 0, s.grounded) << s.name;
        }
        dyn.forceAltitude(0);
        dyn.setAltitude(100);
        runContext().simTime += 1.0 / 30;
        dyn.cycle();
        dyn.lastRun = runContext().simTime;
        EXPECT_EQ(dyn.getAltitude() == 0.0, s.grounded) << s.name;
    }
    e.definition = nullptr;
}

}  // namespace
