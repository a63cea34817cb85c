// The entity manager: creation from LAN messages and PDUs, updates by number, the
// camera cursor and the ghost purge, with the console captured.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EntityTestSupport.h"

using namespace coretest;

namespace {

const std::array<int, 7> kHelo = {1, 2, 225, 20, 2, 10, 0};
const std::array<int, 7> kUnmapped = {1, 1, 225, 1, 1, 3, 0};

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
    EXPECT_EQ(captured([&] { EXPECT_NE(w.mgr.createFromLan(LanEntity(5, "E5", "BOX").msg()), nullptr); }),
              "Create New entity: E5 from model BOX\n");
    EXPECT_EQ(captured([&] { EXPECT_EQ(w.mgr.createFromLan(LanEntity(5, "other", "box").msg()), nullptr); }), "");

    EXPECT_EQ(captured([&] { w.mgr.onEntityState(pdu(7, kUnmapped, "MARK")); }),
              "Cannot Map Entity: 1-1-225-1-1-3-0 : MARK\n");
    EXPECT_EQ(w.mgr.find(7), nullptr);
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
    w.mgr.onEntityState(pdu(5, kHelo, "x", 1, 2, 3));
    EXPECT_EQ(lan->updateState, 4);
    EXPECT_EQ(lan->receivedPosition[0], 1);
    EXPECT_EQ(w.mgr.entities.count, 2);
}

TEST(EntityMgr, NamesNeverReadPastTheirFields)
{
    World w;
    addMapEntry(w.db, kHelo, w.box);
    const std::string thirty(30, 'n');
    LanEntity full(9, "", "box");
    std::fill_n(full.bytes.begin() + LanEntityMsg::kNameOffset, LanEntityMsg::kTextSize, 'n');  // no NUL
    captured([&] { w.mgr.createFromLan(full.msg()); });
    ASSERT_NE(w.mgr.find(9), nullptr);
    EXPECT_EQ(std::string(w.mgr.find(9)->name), thirty);
    captured([&] { w.mgr.onEntityState(pdu(3, kHelo, "ABCDEFGHIJKLMNOP")); });
    EXPECT_STREQ(w.mgr.find(3)->name, "ABCDEFGHIJK");
}

TEST(EntityMgr, UpdatesAndRemovals)
{
    World w;
    captured([&] { w.mgr.createFromLan(LanEntity(1, "one", "box").msg()); });
    rtEntity* e = w.mgr.find(1);
    w.runTime = 2.5f;
    EXPECT_EQ(w.mgr.updateState(LanState(4, 1, 1, 1).msg()), nullptr);
    EXPECT_EQ(captured([&] { EXPECT_EQ(w.mgr.updateState(LanState(1, 10, 20, 30, 0.5f, 4).msg()), e); }), "");
    EXPECT_FLOAT_EQ(e->updateInterval, 2.5f);
    EXPECT_EQ(e->updateState, 3);
    w.runTime = 3.0f;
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
    for (const Row& r : std::vector<Row>{{0, 0}, {1, 2}, {2, 1}, {7, 0}}) {
        w.mgr.updateState(LanState(1, 0, 0, 0, 0, 0, r.system).msg());
        EXPECT_EQ(e->receivedPositionType, r.type) << r.system;
    }
    captured([&] { w.mgr.updateState(LanState(1, 0, 0, 0, static_cast<float>(M_PI / 2), 10).msg()); });
    EXPECT_NEAR(e->velocity[0], 10, 1e-5);
    EXPECT_NEAR(e->velocity[1], 0, 1e-5);

    std::array<std::uint8_t, LanMotionMsg::kSize> motion{};
    LanMotionMsgWriter mw(motion);
    mw.setEntity(1);
    mw.setVelocity(1, 2, 3);
    mw.setAngularVelocity(4, 5, 6);
    mw.setAcceleration(7, 8, 9);
    EXPECT_EQ(captured([&] { w.mgr.updateMotion(LanMotionMsg(motion)); }), "one over-updated!\n");
    EXPECT_EQ(e->velocity[2], 3);
    EXPECT_EQ(e->angularVelocity[0], 4);
    EXPECT_EQ(e->acceleration[1], 8);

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
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), "Remove entity: one (1)\n");
    EXPECT_NE(out.find("Deleting entity one\n"), std::string::npos);
    EXPECT_EQ(w.mgr.find(1), nullptr);
    EXPECT_EQ(w.scene.forgotten.size(), 1u);
}

TEST(EntityMgr, NextCyclesInCreationOrder)
{
    World w;
    EXPECT_EQ(w.mgr.next(), nullptr);
    captured([&] {
        for (std::uint16_t n : {1, 2, 3})
            w.mgr.createFromLan(LanEntity(n, "e", "box").msg());
    });
    std::vector<std::uint32_t> seen;
    for (int i = 0; i < 4; ++i)
        seen.push_back(w.mgr.next()->number);
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 2, 3, 1}));
}

TEST(EntityMgr, GhostPurge)
{
    struct Row {
        const char* name;
        int lanGhost, disGhost, lanDisabled, disDisabled;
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
            w.mgr.tick(0.0f);
            if (r.docked)
                w.mgr.find(1)->dock(w.mgr.find(2));
            for (int i = 0; i < r.ticks; ++i) {
                if (!r.docked || i % 2)
                    w.mgr.updateState(LanState(2, 0, 0, 0).msg());  // the host stays alive
                w.mgr.tick(1.0f);
            }
        });
        EXPECT_EQ(w.mgr.find(1) == nullptr, r.purged) << r.name;
        std::size_t n = 0;
        for (std::size_t at = out.find("Deleting entity X\n"); at != std::string::npos;
             at = out.find("Deleting entity X\n", at + 1))
            ++n;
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
    w.mgr.resetClocks();
    rtEntity* e = w.mgr.find(1);
    EXPECT_EQ(e->updateState, 2);
    EXPECT_EQ(e->lastUpdateTime, 7);
    EXPECT_EQ(e->updateInterval, 0);
    EXPECT_EQ(w.scene.entities->getNumChildren(), 1u);
    EXPECT_EQ(captured([&] { w.mgr.clear(); }), "Deleting entity a\n");
    EXPECT_EQ(w.scene.entities->getNumChildren(), 0u);
    EXPECT_EQ(w.mgr.entities.count, 1);
}

}  // namespace
