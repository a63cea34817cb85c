/*
 * Puts four entities through unit membership, symbol and track display and shared facts, and
 * compares the records that reach the controller byte for byte. An entity call posts a named
 * payload through the run context's controller, which is the recorder here. The fixture then
 * fetches the newest payload of that name and compares it with one built from offsets and values.
 * Fixture state is rebuilt for each test, so ids and names in the expected records are fixed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "EntityDoubles.h"
#include "dbmodel/EntHTrack.h"
#include "simobjects/PtfStatus.h"

namespace {

// Keeps a targeted post twice: the payload goes the way of an untargeted one, so lastPayload()
// finds both alike, and the address is joined into one string such as "U0/1000/0".
struct SimRecorder : FakeController {
    void postSimTo(const char* name, const char* target, int kind, int value, const void* payload, int n) override
    {
        postSim(name, payload, n);
        targets.push_back(std::string(target) + "/" + std::to_string(kind) + "/" + std::to_string(value));
    }
    std::vector<std::string> targets;
};

// Entities with definitions of their own ids and, on request, a pool record.
struct UnitFixture : ::testing::Test {
    void SetUp() override
    {
        resetRunContext();
        runContext().controller = &ctl;
        ctl.currentScenario = &scenario;
        // Entity and definition i share the id 40 + i, and the definition is named "U" plus i. The
        // payloads below rely on this: 42 in a record is ents[2], whose name is "U2".
        for (int i = 0; i < 4; ++i) {
            char n[16];
            std::snprintf(n, sizeof n, "U%d", i);
            defs[i] = std::make_unique<EntRep>(nullptr, kEntityType, n);
            defs[i]->id = 40 + i;
            ents[i] = std::make_unique<TestEntity>(40 + i, kEntityType);
            ents[i]->definition = defs[i].get();
            ents[i]->scenario = &scenario;
            ents[i]->bindPoolRecord();
        }
    }
    void TearDown() override
    {
        // The entities go while the run context, the controller and their definitions are still
        // there. Left to the member destructors, they would go only after the context had been
        // reset.
        for (auto& e : ents)
            e.reset();
        resetRunContext();
    }
    // Searches from the newest post backwards, so a repeated record name gives the latest one. An
    // empty vector means that nothing of that name was posted.
    std::vector<uint8_t> lastPayload(const char* name)
    {
        for (auto it = ctl.sims.rbegin(); it != ctl.sims.rend(); ++it)
            if (it->name == name)
                return it->payload;
        return {};
    }
    // Builds a zeroed record of 264 bytes and writes the given values at byte offsets: {{0, 40},
    // {4, 5}} puts 40 in bytes 0 to 3 and 5 in bytes 4 to 7. Texts are copied without their
    // terminator, since the zero fill already ends them.
    static std::vector<uint8_t> payload(std::initializer_list<std::pair<int, int32_t>> words,
                                        std::initializer_list<std::pair<int, const char*>> texts = {})
    {
        std::vector<uint8_t> p(264, 0);
        for (auto [at, v] : words)
            std::memcpy(p.data() + at, &v, sizeof v);
        for (auto [at, t] : texts)
            std::memcpy(p.data() + at, t, std::strlen(t));
        return p;
    }

    SimRecorder ctl;
    TestScenario scenario{3};
    std::unique_ptr<EntRep> defs[4];
    std::unique_ptr<TestEntity> ents[4];
};

TEST_F(UnitFixture, FormingJoiningLeavingAndFreeingUnits)
{
    TestEntity& a = *ents[0];
    TestEntity& b = *ents[1];
    TestEntity& m = *ents[2];
    TestEntity& n = *ents[3];
    // Joining an entity that is not a unit must be refused without a trace on either side: no
    // leader here, no member there.
    EXPECT_EQ(m.joinUnit(&a), 0) << "not a unit";
    EXPECT_EQ(m.leader, nullptr);
    EXPECT_EQ(a.members.count, 0);

    ASSERT_EQ(a.makeUnit(5), 1);
    EXPECT_EQ(a.isUnit(), 1);
    EXPECT_EQ(defs[0]->place().unitKind(), 5);
    EXPECT_EQ(lastPayload("_MakeUnit"), payload({{0, 40}, {4, 5}}));
    b.makeUnit(2);
    ASSERT_EQ(m.joinUnit(&a), 1);
    // The joining member's id comes first and the unit's id second.
    EXPECT_EQ(lastPayload("_JoinUnit"), payload({{0, 42}, {4, 40}}));
    // Membership is held in the pool record, in the definition's place and in the definition's
    // unit pointer as well as in the leader. A change to joinUnit() has to keep them all in step.
    EXPECT_EQ(m.poolRecord->unitId(), 40);
    EXPECT_EQ(defs[2]->place().unitId(), 40);
    EXPECT_EQ(defs[2]->unit, defs[0].get());

    // A second join leaves the first unit's members.
    ASSERT_EQ(m.joinUnit(&b), 1);
    EXPECT_EQ(a.members.count, 0);
    EXPECT_EQ(b.members.count, 1);
    EXPECT_EQ(m.leader, &b);
    EXPECT_EQ(b.randomMember(), &m);

    // Deep membership through a member that is a unit.
    n.joinUnit(&b);
    // Now b leads m and n and is itself a member of a. With 0 as second argument only direct
    // members count, so a does not have m; with 1 the search goes on through b and finds it. A
    // unit is not its own member even then.
    b.joinUnit(&a);
    EXPECT_EQ(a.hasMember(&m, 0), 0);
    EXPECT_EQ(a.hasMember(&m, 1), 1);
    EXPECT_EQ(a.hasMember(&a, 1), 0);

    ASSERT_EQ(n.leaveUnit(), 1);
    EXPECT_EQ(lastPayload("_LeaveUnit"), payload({{0, 43}}));
    EXPECT_EQ(n.leader, nullptr);
    EXPECT_EQ(n.poolRecord->unitId(), 0);
    EXPECT_EQ(n.leaveUnit(), 0) << "refused without a leader";

    // Freeing the unit must also release the member it still has: m loses its leader, its pool
    // record goes back to unit 0 and its definition lets go of the unit.
    ASSERT_EQ(b.freeUnit(), 1);
    EXPECT_EQ(lastPayload("_FreeUnit"), payload({{0, 41}}));
    EXPECT_EQ(b.isUnit(), 0);
    EXPECT_EQ(b.members.count, 0);
    EXPECT_EQ(m.leader, nullptr);
    EXPECT_EQ(m.poolRecord->unitId(), 0);
    EXPECT_EQ(defs[2]->unit, nullptr);
    EXPECT_EQ(b.randomMember(), nullptr);
}

TEST_F(UnitFixture, StatusSymbolGoesThroughTheEntityToTheGui)
{
    PtfStatus status;
    status.entity = ents[0].get();
    status.category = 0;
    status.type = 9;
    status.force = 1;
    status.setSymbol(4);
    EXPECT_TRUE(lastPayload("_SymbolChange").empty()) << "only kind 5 changes the symbol";
    status.setSymbol(5);
    // The name starts at byte 8, the symbol name at 88 and the kind at 216. The symbol name is
    // worked out from category, type and force, as the test hands over none.
    EXPECT_EQ(lastPayload("_SymbolChange"), payload({{4, 16}, {216, 5}}, {{8, "U0"}, {88, "Artillery_Hostile"}}));
}

TEST_F(UnitFixture, DisplayRecordsByteForByte)
{
    TestEntity& e = *ents[0];
    e.setSymbol(1, "Tank_Sym", 2.5f);
    std::vector<uint8_t> want = payload({{4, 16}, {216, 1}}, {{8, "U0"}, {88, "Tank_Sym"}});
    const float scale = 2.5f;
    // The payload builder takes integers and texts only, so the float is copied in as raw bytes at
    // offset 228.
    std::memcpy(want.data() + 228, &scale, sizeof scale);
    EXPECT_EQ(lastPayload("_SymbolChange"), want);

    e.setHistoryTrack('&', 1, 2, 3);  // no trail: still posted
    EXPECT_EQ(lastPayload("_EntHTrack"), payload({{4, '&'}, {216, 1}, {220, 2}, {224, 3}}, {{8, "U0"}}));
    const size_t before = ctl.sims.size();
    e.setHistoryLength(30);
    EXPECT_EQ(ctl.sims.size(), before) << "no trail, no length record";
    // This call leaves a trail on the definition, which the '&' call did not. Only with a trail
    // does setHistoryLength() store the duration and post its record.
    e.setHistoryTrack('$', 25, 2, 1);
    ASSERT_NE(defs[0]->trail, nullptr);
    e.setHistoryLength(30);
    EXPECT_EQ(defs[0]->trail->duration, 30);
    EXPECT_EQ(lastPayload("_EntHTrack"), payload({{4, 40}, {216, 30}}, {{8, "U0"}}));
    e.setFutureTrack('$', 90, 5, -1);
    EXPECT_EQ(lastPayload("_EntFTrack"), payload({{4, '$'}, {216, 90}, {220, 5}, {224, -1}}, {{8, "U0"}}));

    scenario.definition = nullptr;
    e.sendToGui("Fuel low");
    // The text starts at byte 0, and an eight-byte integer fills the end of the record: 256 + 8 =
    // 264.
    std::vector<uint8_t> text = payload({}, {{0, "Fuel low"}});
    const int64_t type = 14;
    std::memcpy(text.data() + 256, &type, sizeof type);
    EXPECT_EQ(ctl.sims.back().payload, text);
    EXPECT_EQ(ctl.targets.back(), "U0/1000/0");

    // No chart is registered, so plotting must end in a message to the user and clearing must
    // return 0.
    e.plotChart("Speed", 1, 2, 0);
    ASSERT_FALSE(ctl.messages.empty());
    EXPECT_EQ(ctl.messages.back(),
              "Entity U0:Cannot find Chart: Speed\nMake sure Entity <U0>\nis registered into the Chart");
    EXPECT_EQ(e.clearChart("Speed"), 0);
}

TEST_F(UnitFixture, FactsByUnitTarget)
{
    TestEntity& a = *ents[0];
    TestEntity& m = *ents[1];
    a.makeUnit(1);
    m.joinUnit(&a);
    // Target 13 sends the fact to the setter's leader and 14 to the members of the setter's unit.
    // The setter keeps no copy with 14, as the check on "Go" in a shows.
    m.setFact("Seen", 0, 13);
    EXPECT_NE(a.facts.findFact("Seen"), nullptr);
    EXPECT_EQ(a.facts.findFact("Seen")->source, defs[1].get()) << "the setter is the source";
    a.setFact("Go", 0, 14);
    EXPECT_NE(m.facts.findFact("Go"), nullptr);
    EXPECT_EQ(a.facts.findFact("Go"), nullptr);
    // Removal takes the same target as setting: m removes "Seen" from its leader with 13, and a
    // removes "Go" from its member with 14.
    EXPECT_EQ(m.removeFacts("Seen", 13), 1);
    EXPECT_EQ(a.removeFacts("Go", 14), 1);
    EXPECT_EQ(m.facts.findFact("Go"), nullptr);
    m.leaveUnit();
    EXPECT_EQ(m.removeFacts("Seen", 13), 0) << "no leader";
}

}  // namespace
