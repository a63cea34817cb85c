// The entity manager: creation from LAN messages and PDUs, updates by number, the
// camera cursor and the ghost purge, with the console captured.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EntityTestSupport.h"

using namespace coretest;

namespace {

// Drives the entity manager with hand-built LAN messages and DIS PDUs and checks entity fields,
// scene nodes and console text. An update is first stored as received values, and the next tick
// moves it into the position and the scene transforms, so tests tick before they look at those.
// The updateState field shows the stage: 2 with no update yet, 3 or 4 with a LAN or DIS update
// waiting, 0 once a tick has used it. Tests make a World of their own and set its runTime by hand,
// so times are exact.
const std::array<int, 7> kHelo = {1, 2, 225, 20, 2, 10, 0};
// No test adds this type to the map, so a PDU that carries it finds no model.
const std::array<int, 7> kUnmapped = {1, 1, 225, 1, 1, 3, 0};

// Runs the callable and returns what it printed. Only one capture of standard output can be open
// at a time, so calls must not be nested. An expectation that fails inside the callable still
// fails the test, but its message goes into the returned text.
template <class F>
std::string captured(F&& f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

TEST(EntityMgr, CreationMessages)
{
    World w;
    addMapEntry(w.db, kHelo, w.box);

    EXPECT_EQ(captured([&] { EXPECT_EQ(w.mgr.createFromLan(LanEntity(5, "E5", "nomodel").msg()), nullptr); }),
              "E5: Cannot find model: nomodel\n");
    // The model was added as box, so BOX shows that the name lookup ignores case. The number 5 is
    // still free because the failed attempt before it left no entity.
    EXPECT_EQ(captured([&] { EXPECT_NE(w.mgr.createFromLan(LanEntity(5, "E5", "BOX").msg()), nullptr); }),
              "Create New entity: E5 from model BOX\n");
    // Number 5 is taken, so the creation is refused without a message and the first entity stays.
    EXPECT_EQ(captured([&] { EXPECT_EQ(w.mgr.createFromLan(LanEntity(5, "other", "box").msg()), nullptr); }), "");

    EXPECT_EQ(captured([&] { w.mgr.onEntityState(pdu(7, kUnmapped, "MARK")); }),
              "Cannot Map Entity: 1-1-225-1-1-3-0 : MARK\n");
    EXPECT_EQ(w.mgr.find(7), nullptr);
    // A PDU with an unknown number and a mapped type creates the entity and also counts as its
    // first update.
    EXPECT_EQ(captured([&] { w.mgr.onEntityState(pdu(2, kHelo, "helo1")); }),
              "Create New entity: 1-2-225-20-2-10-0 : helo1\n"
              "Entity 0-1-2 (helo1)\n"
              "Kind: 1\nDomain: 2\nCountry: 225\nCategory: 20\nSubCategory: 2\nSpecific: 10\nExtra: 0\n");
    rtEntity* helo = w.mgr.find(2);
    ASSERT_NE(helo, nullptr);
    EXPECT_STREQ(helo->name, "helo1");
    EXPECT_EQ(helo->updateState, 4);  // the first PDU waits for the next move

    // One number space: LAN refuses the DIS entity's number; DIS updates the LAN entity.
    EXPECT_EQ(captured([&] { EXPECT_EQ(w.mgr.createFromLan(LanEntity(2, "lan2", "box").msg()), nullptr); }), "");
    rtEntity* lan = w.mgr.find(5);
    // The PDU carries a mapped type and another marking, but number 5 exists, so it becomes an
    // update of the LAN entity and creates nothing.
    w.mgr.onEntityState(pdu(5, kHelo, "x", 1, 2, 3));
    EXPECT_EQ(lan->updateState, 4);
    EXPECT_EQ(lan->receivedPosition[0], 1);
    // Just numbers 5 and 2 are held. The unmapped PDU and the refused creations added nothing.
    EXPECT_EQ(w.mgr.entities.count, 2);
}

TEST(EntityMgr, NamesNeverReadPastTheirFields)
{
    World w;
    addMapEntry(w.db, kHelo, w.box);
    const std::string thirty(30, 'n');
    LanEntity full(9, "", "box");
    // Fills the whole name field, so the copy has to stop at the field's length. The entity's own
    // name needs a terminator after the 30 characters, or the string built from it below would be
    // longer.
    std::fill_n(full.bytes.begin() + LanEntityMsg::kNameOffset, LanEntityMsg::kTextSize, 'n');  // no NUL
    captured([&] { w.mgr.createFromLan(full.msg()); });
    ASSERT_NE(w.mgr.find(9), nullptr);
    EXPECT_EQ(std::string(w.mgr.find(9)->name), thirty);
    // Sixteen characters go in and the name keeps the first eleven, the size of a DIS marking.
    captured([&] { w.mgr.onEntityState(pdu(3, kHelo, "ABCDEFGHIJKLMNOP")); });
    EXPECT_STREQ(w.mgr.find(3)->name, "ABCDEFGHIJK");
}

TEST(EntityMgr, UpdatesAndRemovals)
{
    World w;
    captured([&] { w.mgr.createFromLan(LanEntity(1, "one", "box").msg()); });
    rtEntity* e = w.mgr.find(1);
    // The interval is the run time since the last update: 2.5 from the creation to the first
    // update, then 3.0 - 2.5 = 0.5 to the second.
    w.runTime = 2.5f;
    EXPECT_EQ(w.mgr.updateState(LanState(4, 1, 1, 1).msg()), nullptr);
    EXPECT_EQ(captured([&] { EXPECT_EQ(w.mgr.updateState(LanState(1, 10, 20, 30, 0.5f, 4).msg()), e); }), "");
    EXPECT_FLOAT_EQ(e->updateInterval, 2.5f);
    EXPECT_EQ(e->updateState, 3);
    w.runTime = 3.0f;
    // No tick has used the first update yet, so the second one replaces it and the manager says
    // so.
    EXPECT_EQ(captured([&] { w.mgr.updateState(LanState(1, 40, 50, 60, 0, 0, 1).msg()); }), "one over-updated!\n");
    EXPECT_FLOAT_EQ(e->updateInterval, 0.5f);
    EXPECT_EQ(e->receivedPositionType, 2u);  // LAN 1 is geodetic
    captured([&] { w.mgr.tick(1.0f / 30); });
    EXPECT_EQ(e->updateState, 0);
    // Only the later values show after the move (geodetic 40, 50 against a flat reference).
    EXPECT_EQ(e->position.ctype, 2);
    EXPECT_EQ(e->position.x, 40);

    // Coordinate systems and the velocity from speed, heading and pitch.
    struct Row {
        std::uint16_t system;
        std::uint32_t type;
    };
    // The LAN and internal numbers for the coordinate systems are not the same: 1 and 2 change
    // places, and an unknown 7 falls back to 0.
    for (const Row& r : std::vector<Row>{{0, 0}, {1, 2}, {2, 1}, {7, 0}}) {
        w.mgr.updateState(LanState(1, 0, 0, 0, 0, 0, r.system).msg());
        EXPECT_EQ(e->receivedPositionType, r.type) << r.system;
    }
    // Heading is measured from the y axis towards x: a quarter turn at speed 10 gives x = 10
    // sin(π/2) = 10 and y = 10 cos(π/2) = 0. The tolerance covers the rounding of π/2 to a float.
    captured([&] { w.mgr.updateState(LanState(1, 0, 0, 0, static_cast<float>(M_PI / 2), 10).msg()); });
    EXPECT_NEAR(e->velocity[0], 10, 1e-5);
    EXPECT_NEAR(e->velocity[1], 0, 1e-5);

    // The braces zero the buffer, so fields that are not set below are valid numbers and the
    // message is not dropped.
    std::array<std::uint8_t, LanMotionMsg::kSize> motion{};
    LanMotionMsgWriter mw(motion);
    mw.setEntity(1);
    mw.setVelocity(1, 2, 3);
    mw.setAngularVelocity(4, 5, 6);
    mw.setAcceleration(7, 8, 9);
    // The state sent just before is still waiting for a tick, hence the message. Unlike a state, a
    // motion message carries the velocity as components, so nothing is derived from a speed.
    EXPECT_EQ(captured([&] { w.mgr.updateMotion(LanMotionMsg(motion)); }), "one over-updated!\n");
    EXPECT_EQ(e->velocity[2], 3);
    EXPECT_EQ(e->angularVelocity[0], 4);
    EXPECT_EQ(e->acceleration[1], 8);

    // A LAN removal prints the name and number from the message itself, so the line appears even
    // though no entity 8 exists. A DIS removal of an unknown number gives a different text.
    EXPECT_EQ(captured([&] { w.mgr.removeFromLan(LanEntity(8, "ghost", "", 99).msg()); }),
              "Remove entity: ghost (8)\n");
    DIS::RemoveEntityPdu remove;
    DIS::EntityID id;
    id.setEntity(9);
    remove.setOriginatingEntityID(id);
    EXPECT_EQ(captured([&] { w.mgr.removeFromDis(remove); }), "Cannot remove entity id: 9\n");
    id.setEntity(1);
    remove.setOriginatingEntityID(id);
    const std::string out = captured([&] { w.mgr.removeFromDis(remove); });
    // Takes the output up to and including its first newline. The removal line comes first and the
    // deletion line is looked for anywhere in the text.
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), "Remove entity: one (1)\n");
    EXPECT_NE(out.find("Deleting entity one\n"), std::string::npos);
    EXPECT_EQ(w.mgr.find(1), nullptr);
    EXPECT_EQ(w.scene.forgotten.size(), 1u);
}

// A peer's state holding a value that is not a number is dropped whole: the entity keeps
// its last sound state and transforms, and one never seen is not made.
TEST(EntityMgr, AStateThatIsNotANumberIsDropped)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    using Spoil = std::function<void(DIS::EntityStatePdu&)>;
    // Algorithm is the dead reckoning number of the PDU. It decides which fields have to be
    // finite: a bad acceleration drops the state under 4 but not under 1, which does not use it.
    struct DisRow {
        const char* name;
        int algorithm;
        Spoil spoil;
        bool applied;
    };
    const std::vector<DisRow> disRows = {
        {"x NaN", 1, [&](DIS::EntityStatePdu& p) { p.getEntityLocation().setX(nan); }, false},
        {"z infinite", 1, [&](DIS::EntityStatePdu& p) { p.getEntityLocation().setZ(-inf); }, false},
        {"psi NaN", 1, [&](DIS::EntityStatePdu& p) { p.getEntityOrientation().setPsi(float(nan)); }, false},
        {"phi infinite", 1, [&](DIS::EntityStatePdu& p) { p.getEntityOrientation().setPhi(float(inf)); }, false},
        {"velocity NaN", 1, [&](DIS::EntityStatePdu& p) { p.getEntityLinearVelocity().setY(float(nan)); }, false},
        {"acceleration NaN, reckoned", 4,
         [&](DIS::EntityStatePdu& p) { p.getDeadReckoningParameters().getEntityLinearAcceleration().setX(float(nan)); },
         false},
        {"turn rate infinite, reckoned", 3,
         [&](DIS::EntityStatePdu& p) { p.getDeadReckoningParameters().getEntityAngularVelocity().setZ(float(inf)); },
         false},
        {"acceleration NaN, not reckoned", 1,
         [&](DIS::EntityStatePdu& p) { p.getDeadReckoningParameters().getEntityLinearAcceleration().setX(float(nan)); },
         true},
        {"large but a number", 1, [&](DIS::EntityStatePdu& p) { p.getEntityLocation().setY(1e300); }, true},
    };
    for (const DisRow& r : disRows) {
        SCOPED_TRACE(r.name);
        World w;
        addMapEntry(w.db, kHelo, w.box);
        DIS::EntityStatePdu first = pdu(2, kHelo, "helo", 0, 0, 0, r.algorithm);
        // Spoils one field of a PDU that is otherwise sound, and this is the first the manager
        // hears of number 2. A dropped state must therefore leave no entity behind.
        r.spoil(first);
        captured([&] { w.mgr.onEntityState(first); });
        EXPECT_EQ(w.mgr.find(2) != nullptr, r.applied);

        captured([&] { w.mgr.onEntityState(pdu(3, kHelo, "helo", 10, 20, 30, r.algorithm)); });
        DIS::EntityStatePdu later = pdu(3, kHelo, "helo", 40, 50, 60, r.algorithm);
        r.spoil(later);
        captured([&] {
            // The tick brings x = 10 into the transform before the spoiled update arrives. The
            // tick after it would carry a bad value on into the scene if the update had been
            // accepted.
            w.mgr.tick(0.1f);
            w.mgr.onEntityState(later);
            w.mgr.tick(0.1f);
        });
        rtEntity* e = w.mgr.find(3);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->receivedPosition[0], r.applied ? 40 : 10);
        // A bad row drops two states: the first one of entity 2 and the later one of entity 3.
        EXPECT_EQ(w.mgr.droppedStates(), r.applied ? 0 : 2);
        ASSERT_TRUE(e->positionTransform.valid());
        EXPECT_EQ(e->positionTransform->getPosition().x(), r.applied ? 40 : 10);
    }

    using SpoilLan = std::function<void(LanMotionMsgWriter&)>;
    struct LanRow {
        const char* name;
        bool motion;
        SpoilLan spoil;
    };
    const float fnan = std::numeric_limits<float>::quiet_NaN();
    const float finf = std::numeric_limits<float>::infinity();
    const std::vector<LanRow> lanRows = {
        {"state x NaN", false, [&](LanMotionMsgWriter& m) { m.setPosition(fnan, 0, 0); }},
        {"state heading infinite", false, [&](LanMotionMsgWriter& m) { m.setAttitude(finf, 0, 0); }},
        {"state speed NaN", false, [&](LanMotionMsgWriter& m) { m.setSpeed(fnan); }},
        {"motion roll NaN", true, [&](LanMotionMsgWriter& m) { m.setAttitude(0, 0, fnan); }},
        {"motion velocity infinite", true, [&](LanMotionMsgWriter& m) { m.setVelocity(0, -finf, 0); }},
        {"motion turn rate NaN", true, [&](LanMotionMsgWriter& m) { m.setAngularVelocity(fnan, 0, 0); }},
        {"motion acceleration NaN", true, [&](LanMotionMsgWriter& m) { m.setAcceleration(0, 0, fnan); }},
    };
    for (const LanRow& r : lanRows) {
        SCOPED_TRACE(r.name);
        World w;
        captured([&] {
            w.mgr.createFromLan(LanEntity(1, "one", "box").msg());
            w.mgr.updateState(LanState(1, 10, 20, 30).msg());
            w.mgr.tick(0.1f);
        });
        std::array<std::uint8_t, LanMotionMsg::kSize> bytes{};
        LanMotionMsgWriter m(bytes);
        m.setEntity(1);
        m.setPosition(40, 50, 60);
        r.spoil(m);
        // One buffer serves both kinds of message. A state message is the leading part of the
        // motion layout, so a state row sends the same bytes cut to the shorter size.
        const std::span<const std::uint8_t> sent(bytes.data(), r.motion ? LanMotionMsg::kSize : LanStateMsg::kSize);
        captured([&] {
            // Entity 1 exists, so null here means that the message was dropped and not that the
            // number was unknown.
            EXPECT_EQ(r.motion ? w.mgr.updateMotion(LanMotionMsg(sent)) : w.mgr.updateState(LanStateMsg(sent)),
                      nullptr);
            w.mgr.tick(0.1f);
        });
        EXPECT_EQ(w.mgr.find(1)->receivedPosition[0], 10);
        EXPECT_EQ(w.mgr.find(1)->scenePosition.x, 10);
        EXPECT_EQ(w.mgr.droppedStates(), 1);
        EXPECT_TRUE(std::isfinite(w.mgr.find(1)->attitude[0]) && std::isfinite(w.mgr.find(1)->attitude[2]));
    }
}

TEST(EntityMgr, NextCyclesInCreationOrder)
{
    World w;
    // With an empty list there is nothing to step to, and the call must not upset the cursor: the
    // first entity created later is still the first one returned.
    EXPECT_EQ(w.mgr.next(), nullptr);
    captured([&] {
        for (std::uint16_t n : {1, 2, 3})
            w.mgr.createFromLan(LanEntity(n, "e", "box").msg());
    });
    std::vector<std::uint32_t> seen;
    for (int i = 0; i < 4; ++i)
        seen.push_back(w.mgr.next()->number);
    // The fourth step wraps round from the last entity to the first.
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 2, 3, 1}));
}

TEST(EntityMgr, GhostPurge)
{
    struct Row {
        const char* name;
        int lanGhost, disGhost, lanDisabled, disDisabled;
        // An entity without an update stays in state 2 and is not purged, however long it is
        // silent.
        bool update;  // the entity got an update (else it stays in state 2)
        bool docked;
        int ticks;  // of 1 s
        bool purged;
    };
    const std::vector<Row> rows = {
        {"15 s ghost, 16 s silent", 15, 300, 0, 0, true, false, 16, true},
        {"15 s ghost, 12 s silent", 15, 300, 0, 0, true, false, 12, false},
        {"never updated", 15, 300, 0, 0, false, false, 16, false},
        {"docked", 15, 300, 0, 0, true, true, 16, false},
        {"both links disabled", 15, 300, 1, 1, true, false, 16, false},
        {"both ghost times 0", 0, 0, 0, 0, true, false, 16, false},
        {"LAN off, DIS on: the LAN ghost time still holds", 15, 300, 1, 0, true, false, 16, true},
    };
    for (const Row& r : rows) {
        World w;
        w.db.lan.ghostTime = static_cast<int16_t>(r.lanGhost);
        w.db.dis.ghostTime = static_cast<int16_t>(r.disGhost);
        w.db.lan.disabled = static_cast<int16_t>(r.lanDisabled);
        w.db.dis.disabled = static_cast<int16_t>(r.disDisabled);
        std::string out = captured([&] {
            w.mgr.createFromLan(LanEntity(1, "X", "box").msg());
            w.mgr.createFromLan(LanEntity(2, "host", "box").msg());
            w.mgr.updateState(LanState(2, 0, 0, 0).msg());
            if (r.update)
                w.mgr.updateState(LanState(1, 5, 0, 0).msg());
            // A tick of no length uses up the waiting updates without adding to the silent time,
            // so the docking starts from settled entities and the count of seconds starts at 0.
            w.mgr.tick(0.0f);
            if (r.docked)
                w.mgr.find(1)->dock(w.mgr.find(2));
            for (int i = 0; i < r.ticks; ++i) {
                // In the docked row the host is updated on every second tick, so it also goes
                // through ticks with no update waiting. Its silence stays far below the 15 s
                // limit.
                if (!r.docked || i % 2)
                    w.mgr.updateState(LanState(2, 0, 0, 0).msg());  // the host stays alive
                w.mgr.tick(1.0f);
            }
        });
        EXPECT_EQ(w.mgr.find(1) == nullptr, r.purged) << r.name;
        std::size_t n = 0;
        // Counts the deletion lines by starting each search one character after the last hit.
        for (std::size_t at = out.find("Deleting entity X\n"); at != std::string::npos;
             at = out.find("Deleting entity X\n", at + 1))
            ++n;
        // A purge prints the line twice, once more than clear() does, which leaves the entity in
        // the list.
        EXPECT_EQ(n, r.purged ? 2u : 0u) << r.name;
    }
}

TEST(EntityMgr, PurgeGoesOnWithTheNextEntity)
{
    World w;
    captured([&] {
        for (std::uint16_t n : {1, 2, 3}) {
            w.mgr.createFromLan(LanEntity(n, "e", "box").msg());
            w.mgr.updateState(LanState(n, 0, 0, 0).msg());
        }
        for (int i = 0; i < 16; ++i) {
            // Entity 3 alone is kept alive. Entities 1 and 2 stand next to each other and fall
            // silent together, so when removing 1 moves 2 into its place, the purge has to look at
            // that place again.
            w.mgr.updateState(LanState(3, 0, 0, 0).msg());
            w.mgr.tick(1.0f);
        }
    });
    ASSERT_EQ(w.mgr.entities.count, 1);
    EXPECT_EQ(w.mgr.entities.items[0]->number, 3u);
}

TEST(EntityMgr, ResetClocksAndClear)
{
    World w;
    captured([&] {
        w.mgr.createFromLan(LanEntity(1, "a", "box").msg());
        w.mgr.updateState(LanState(1, 0, 0, 0).msg());
        w.mgr.tick(0.1f);
    });
    w.runTime = 7;
    // Puts the entity back to state 2 with the present run time as its last update. Silence from
    // before the reset no longer counts towards a purge.
    w.mgr.resetClocks();
    rtEntity* e = w.mgr.find(1);
    EXPECT_EQ(e->updateState, 2);
    EXPECT_EQ(e->lastUpdateTime, 7);
    EXPECT_EQ(e->updateInterval, 0);
    EXPECT_EQ(w.scene.entities->getNumChildren(), 1u);
    EXPECT_EQ(captured([&] { w.mgr.clear(); }), "Deleting entity a\n");
    EXPECT_EQ(w.scene.entities->getNumChildren(), 0u);
    // Clearing takes the node out of the scene but leaves the entity in the list, so the count is
    // still 1.
    EXPECT_EQ(w.mgr.entities.count, 1);
}

}  // namespace
