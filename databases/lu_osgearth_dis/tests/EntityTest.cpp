// The entity, player and scenario classes: creation records, manual commands and the
// scenario's factories.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Entity.h"
#include "Models.h"
#include "Scenario.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ScnRep.h"
#include "environment/RoadRep.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Model.h"
#include "simobjects/RunContext.h"
#include "simobjects/tests/EntityDoubles.h"

namespace {

// Copying with memcpy lets a field be read at any offset, whatever alignment T would need. Nothing
// is bounds-checked, so offset plus the size of T must lie within the payload.
template <class T>
T at(const std::vector<uint8_t>& p, int offset)
{
    T v;
    std::memcpy(&v, p.data() + offset, sizeof v);
    return v;
}

// A field ends at its first zero byte or at size, whichever comes first, so one that is filled to
// the last byte is still read without running into the next.
std::string text(const std::vector<uint8_t>& p, int offset, int size)
{
    return std::string(reinterpret_cast<const char*>(p.data() + offset),
                       strnlen(reinterpret_cast<const char*>(p.data() + offset), static_cast<size_t>(size)));
}

// An entity of the database with its motion model, noting the events raised on it.
struct ProbeEntity : Entity {
    // Wires by hand the smallest set-up that manual commands can act on: a dynamic model holding
    // one LinearDyn, both pointing back to this entity. The back-pointers and lists are filled
    // before reset() and notify() run.
    ProbeEntity() : Entity(5, kEntityType)
    {
        Ov_Model* m = newModel(kDynamicModel);
        m->entity = this;
        motion = static_cast<LinearDyn*>(m->newComponent(63));
        motion->entity = this;
        motion->model = m;
        m->components.all.add(motion, 1);
        models.models.add(m, 1);
        motion->reset();
        // Virtual calls made from here already reach ProbeEntity's receiveEvent, and the events
        // vector exists by now, so an event raised on entering would be noted too. Tests that
        // compare events clear the list first.
        notify(kNotifyEnter, nullptr);
    }
    // This body runs before the Entity base is destroyed, so the model list is emptied while the
    // entity that the model and the motion point back to still exists.
    ~ProbeEntity() override { models.models.clear(1); }
    // Flattens an event to "name kind target value", taking the value from the first four payload
    // bytes. std::to_string prints six decimals, so a speed command of 12 becomes "_ManualSpeed
    // 1003 6 12.000000".
    void receiveEvent(Ov_Event* e, int target) override
    {
        float v;
        std::memcpy(&v, e->value.payload, sizeof v);
        events.push_back(std::string(e->name) + " " + std::to_string(e->value.kind) + " " + std::to_string(target) +
                         " " + std::to_string(v));
    }
    // Sends a command the way a control record would arrive: a zeroed 240-byte record with three
    // fields filled in. The second value matters to the move command, code 5, where it carries y.
    void command(int code, float value, float second = 0.0f)
    {
        uint8_t rec[240] = {};
        std::memcpy(rec + update_record::kCommand, &code, 4);
        std::memcpy(rec + update_record::kValue, &value, 4);
        std::memcpy(rec + update_record::kSecondValue, &second, 4);
        manualControl(rec);
    }
    LinearDyn* motion = nullptr;  // owned by its model
    std::vector<std::string> events;
};

// The scenario "test_dis" of a controller double, with the catalogue entries "Land" and
// "Squad" (a unit of three made from "Land").
class Creation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The context is reset before the controller is set in it, as a reset afterwards could
        // drop the pointer again. The controller has to be in place before entities are created,
        // since their announcements are read back from ctl.
        resetRunContext();
        runContext().controller = &ctl;
        def.setName("test_dis");
        auto* catalogue = new KArray<EntRep>;
        land = new EntRep(&def, 14, "Land");
        land->id = 50;
        catalogue->add(land);
        squad = new EntRep(&def, 14, "Squad");
        squad->id = 60;
        squad->place().setX(1000);
        squad->makeUnit(1);
        // Gives m1 to m3 the ids 61 to 63 and x values 1010, 1020 and 1030, which is 10, 20 and 30
        // from the squad at 1000. Each names "Land" as its source. The fixture owns these records
        // through members, and the squad is given plain pointers.
        for (int i = 0; i < 3; ++i) {
            auto* m = new EntRep(&def, 14, ("m" + std::to_string(i + 1)).c_str());
            m->id = 61 + i;
            m->setSourceName("Land");
            m->place().setX(1000 + 10.0 * (i + 1));
            members.emplace_back(m);
            squad->addMember(m);
        }
        catalogue->add(squad);
        def.useCatalog(catalogue);
        scenario.definition = &def;
        ctl.currentScenario = &scenario;
        // Templates are made last, once the catalogue is filled and the scenario knows its
        // definition.
        for (EntRep* e : {land, squad})
            scenario.templates.createFromDefinition(e, &scenario);
    }
    void TearDown() override
    {
        // The scenario is deactivated while the controller is still registered. The pointer is
        // then cleared because ctl dies with the fixture and the run context outlives it.
        scenario.deactivate(2);
        runContext().controller = nullptr;
        resetRunContext();
    }
    // Keeps the creation announcements in the order they were sent and skips the other messages,
    // so a test can compare the whole sequence at once.
    std::vector<std::string> announced() const
    {
        std::vector<std::string> out;
        for (const auto& s : ctl.sims)
            if (s.name == "_NewEnt" || s.name == "_CloneEnt")
                out.push_back(s.name + " " + text(s.payload, creation_record::kName, creation_record::kNameSize));
        return out;
    }

    // Members are destroyed in reverse order of declaration: scenario goes first, while the
    // definition and the controller it was linked to still exist. Keep that order when adding
    // members.
    FakeController ctl{16};
    ScnRep def;
    EntRep* land = nullptr;
    EntRep* squad = nullptr;
    std::vector<std::unique_ptr<EntRep>> members;
    Scenario scenario{kTestDisScenario};
};

TEST_F(Creation, TheCreationRecordFieldByField)
{
    // Longer than the 80-byte name field, so the record must cut it to 79 characters and keep the
    // last byte for the terminating zero.
    const std::string longName(100, 'n');
    auto* e = new Entity("Land", WCoord(12.5, -7.25, 30, 0), longName.c_str());
    ASSERT_EQ(e->created(), 1);
    ASSERT_FALSE(ctl.sims.empty());
    // A reference into the list of sent messages. It serves until the next announcement, after
    // which the newest record is fetched through back() again.
    const auto& s = ctl.sims.back();
    EXPECT_EQ(s.name, "_NewEnt");
    ASSERT_EQ(s.payload.size(), 168u);
    EXPECT_EQ(at<int32_t>(s.payload, creation_record::kDefinitionId), e->definition->id);
    EXPECT_EQ(at<int32_t>(s.payload, creation_record::kSlot), e->definition->place().runSlot());
    // An entity created without a leader carries 0 here.
    EXPECT_EQ(at<int32_t>(s.payload, creation_record::kLeaderId), 0);
    EXPECT_EQ(text(s.payload, creation_record::kName, 80), std::string(79, 'n'));
    EXPECT_EQ(s.payload[creation_record::kName + 79], 0);
    EXPECT_EQ(text(s.payload, creation_record::kSource, 32), "Land");
    EXPECT_EQ(text(s.payload, creation_record::kBase, 32), "Entity");
    // The position is stored as three consecutive floats, x, y and z at offsets 0, 4 and 8,
    // although the entity itself keeps doubles.
    EXPECT_FLOAT_EQ(at<float>(s.payload, creation_record::kPosition), 12.5f);
    EXPECT_FLOAT_EQ(at<float>(s.payload, creation_record::kPosition + 4), -7.25f);
    EXPECT_FLOAT_EQ(at<float>(s.payload, creation_record::kPosition + 8), 30.0f);

    // A slot above 32767 reads back negative: the 16-bit word is sign-extended.
    e->definition->place().setRunSlot(-2);
    // With null for both leading arguments the source field falls back to "default", where the
    // announcement made on creation held "Land".
    e->announce(nullptr, nullptr, "_NewEnt");
    EXPECT_EQ(at<int32_t>(ctl.sims.back().payload, creation_record::kSlot), -2);
    EXPECT_EQ(text(ctl.sims.back().payload, creation_record::kSource, 32), "default");
}

TEST_F(Creation, AUnitOfThreeAnnouncesItsLeaderFirst)
{
    auto* leader = new Entity("Squad", "alpha");
    ASSERT_EQ(leader->created(), 1);
    // The leader takes the name given to it, while the members keep their names from the unit's
    // definition. Comparing the whole list also shows that no entity is announced twice.
    EXPECT_EQ(announced(), (std::vector<std::string>{"_NewEnt alpha", "_NewEnt m1", "_NewEnt m2", "_NewEnt m3"}));
    ASSERT_EQ(leader->members.count, 3);
    for (int i = 0; i < 3; ++i) {
        Ov_Entity* m = leader->members.items[i];
        EXPECT_EQ(m->leader, leader);
        // Members keep their place about the leader.
        EXPECT_DOUBLE_EQ(m->position.x, leader->position.x + 10.0 * (i + 1));
    }
    // Each member joined its leader's list once.
    for (int i = 0; i < 3; ++i)
        for (int k = i + 1; k < 3; ++k)
            EXPECT_NE(leader->members.items[i], leader->members.items[k]);
}

TEST_F(Creation, AMissingCatalogueEntryIsReportedAndTheEntityIsNotEntered)
{
    // Held by a unique_ptr because a failed creation leaves the entity outside the scenario, and
    // so still with the test.
    std::unique_ptr<Entity> e(new Entity("Nowhere", "lost"));
    EXPECT_EQ(e->created(), 0);
    EXPECT_EQ(scenario.findEntity("lost"), nullptr);
    ASSERT_FALSE(ctl.messages.empty());
    EXPECT_EQ(ctl.messages.back(), "Error:Cannot create Entity(lost) from Catalog<Nowhere>\n");
}

TEST_F(Creation, TheScenarioMakesOnlyItsEntityClass)
{
    std::unique_ptr<Ov_Entity> made(scenario.newEntity("Entity", kEntityType, 77));
    EXPECT_NE(dynamic_cast<Entity*>(made.get()), nullptr);
    EXPECT_EQ(made->id, 77);
    // The class name is matched exactly, including case and trailing space. "Player" is refused as
    // well, because players come from newPlayer.
    for (const char* cls : {"entity", "Entity ", "", "Player"})
        EXPECT_EQ(scenario.newEntity(cls, kEntityType, 78), nullptr) << cls;
    EXPECT_EQ(scenario.newEntity("entity", "Land", nullptr, "x"), nullptr);
    // The cast selects the overload that takes a source entity; a bare nullptr could also convert
    // to the catalogue name of the call above. A valid class with no source still gives null.
    EXPECT_EQ(scenario.newEntity("Entity", static_cast<Ov_Entity*>(nullptr), nullptr, "x"), nullptr);

    // The argument is the scenario's id, not the player's: 29 yields a player with id 39, and 30
    // yields none.
    std::unique_ptr<Ov_Entity> player(scenario.newPlayer(29));
    ASSERT_NE(dynamic_cast<Player*>(player.get()), nullptr);
    EXPECT_EQ(player->id, 39);
    EXPECT_EQ(player->type, kPlayerType);
    EXPECT_EQ(player->getDyn(), nullptr);
    EXPECT_EQ(player->getStatus(), nullptr);
    EXPECT_EQ(scenario.newPlayer(30), nullptr);

    // Any code installs the road weights of scenario 29 only.
    scenario.notify(0, nullptr);
    EXPECT_EQ(scenario.roads.weightFunction, roadWeight);
    Scenario other(30);
    other.notify(kNotifyEnter, nullptr);
    EXPECT_EQ(other.roads.weightFunction, nullptr);
}

TEST(RoadWeights, EachModeSetsTheEdgeCost)
{
    // The cost factor is the road's third float attribute; mode 2 counts occupants.
    RoadRep road("Main", nullptr);
    road.floatAttr3 = 2.5f;
    ProbeEntity a, b, c;
    // With length 100 and speed 10, modes 0 and 2 divide by speed plus one: 100 / 11 is about
    // 9.09, and three occupants raise it to 12.09. Mode 1 is the plain length, mode 3 is 100 * 2.5
    // = 250, and mode 4 is a flat 1.
    const struct {
        int mode;
        float cost;
    } cases[] = {{0, 100.0f / 11.0f}, {1, 100.0f}, {2, 100.0f / 11.0f + 3.0f}, {3, 250.0f}, {4, 1.0f}, {9, -1.0f}};
    for (const auto& k : cases) {
        // A fresh edge for each case keeps the occupant count at three. Its cost starts at -1 so
        // that an unknown mode, such as 9, can be seen to leave it untouched.
        RoadEdge e;
        e.length = 100.0f;
        e.speed = 10.0f;
        e.road = &road;
        for (Ov_Entity* o : {static_cast<Ov_Entity*>(&a), static_cast<Ov_Entity*>(&b), static_cast<Ov_Entity*>(&c)})
            e.occupants.add(o);
        e.cost = -1.0f;
        roadWeight(&e, k.mode);
        EXPECT_FLOAT_EQ(e.cost, k.cost) << "mode " << k.mode;
    }
    RoadEdge roadless;
    roadless.length = 40.0f;
    // Without a road there is no factor to apply, so mode 3 gives the bare length.
    roadWeight(&roadless, 3);
    EXPECT_FLOAT_EQ(roadless.cost, 40.0f);
}

class Commands : public ::testing::Test {
protected:
    void SetUp() override { resetRunContext(); }
    void TearDown() override { resetRunContext(); }
    // Built with the fixture, before SetUp runs, so its constructor sees the run context as the
    // previous test's TearDown left it.
    ProbeEntity e;
};

TEST_F(Commands, EachCommandActsAndRaisesItsEvent)
{
    ASSERT_EQ(e.getDyn(), e.motion);
    // Code 5 has its own tests below. Codes 1, 8 and 99 must pass without raising an event.
    const struct {
        int code;
        float value;
        const char* event;  // null: none
    } cases[] = {{2, 12.0f, "_ManualSpeed"}, {3, 0.5f, "_ManualHeading"}, {4, 250.0f, "_ManualAltitude"},
                 {6, 0.1f, "_ManualPitch"},  {7, -0.2f, "_ManualRoll"},   {8, 3.0f, nullptr},
                 {1, 3.0f, nullptr},         {99, 3.0f, nullptr}};
    for (const auto& c : cases) {
        e.events.clear();
        e.command(c.code, c.value);
        if (c.event)
            EXPECT_EQ(e.events, (std::vector<std::string>{std::string(c.event) + " 1003 6 " + std::to_string(c.value)}))
                << c.code;
        else
            EXPECT_TRUE(e.events.empty()) << c.code;
    }
    // Set by the first case alone; the commands sent after it leave the speed target as it was.
    EXPECT_DOUBLE_EQ(e.motion->getSpeedTarget(), 12.0);
}

TEST_F(Commands, HeadingThenPitchLeavesTheJoystickMode)
{
    // Heading and altitude select mode 0, pitch and roll select mode 1. Alternating them makes
    // each later step a real change, so a command that failed to switch would show.
    e.command(3, 0.5f);
    EXPECT_EQ(e.motion->controlMode, 0);
    e.command(6, 0.1f);
    EXPECT_EQ(e.motion->controlMode, 1);
    e.command(4, 100.0f);
    EXPECT_EQ(e.motion->controlMode, 0);
    e.command(7, 0.1f);
    EXPECT_EQ(e.motion->controlMode, 1);
}

TEST_F(Commands, MoveToSetsXAndYOfASingleEntity)
{
    // The starting z of 30 must survive, since the command carries x and y only.
    e.position = WCoord(1, 2, 30, 0);
    e.command(5, 100.0f, -50.0f);
    EXPECT_DOUBLE_EQ(e.position.x, 100.0);
    EXPECT_DOUBLE_EQ(e.position.y, -50.0);
    EXPECT_DOUBLE_EQ(e.position.z, 30.0);
}

TEST_F(Commands, MoveToMovesALeadersMembersWithIt)
{
    EntRep def(nullptr, 14, "lead");
    def.makeUnit(1);
    e.definition = &def;
    ProbeEntity member;
    member.position = WCoord(15, 25, 0, 0);
    e.position = WCoord(10, 20, 0, 0);
    e.members.add(&member, 0);
    // The leader goes from (10, 20) to (110, 220), a shift of (100, 200). The member gets the same
    // shift, from (15, 25) to (115, 225), and so keeps its offset of 5 on both axes.
    e.command(5, 110.0f, 220.0f);
    EXPECT_DOUBLE_EQ(e.position.x, 110.0);
    EXPECT_DOUBLE_EQ(member.position.x, 115.0);
    EXPECT_DOUBLE_EQ(member.position.y, 225.0);
    // The member and the definition are locals of this test, while e lives until the fixture is
    // destroyed. Both links are cut here so that e is not left pointing at dead objects.
    e.members.clear(0);
    e.definition = nullptr;
}

}  // namespace
