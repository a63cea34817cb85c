// Where events and facts go: by scope from any object, to an object itself by its
// type, and the fact bases along an object's chain of owners.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RunTimeDoubles.h"
#include "dbmodel/SimOutLog.h"

namespace {

// A small world: a scenario with a player and an entity "Tank", a logic with a group
// node "G" enclosing a node, a knowledge base, a network and a sprite manager.
struct World : ::testing::Test {
    void SetUp() override
    {
        resetRunContext();
        // The delivery log is a function-level static shared by the whole test program, so entries
        // of an earlier test would still be in it here.
        deliveries().clear();
        runContext().network = &network;
        runContext().sprites = &sprites;
        scenario.player = &player;
        scenario.named["Tank"] = &tank;
        // The group is the top of the node chain: a walk up from the node meets "G" and then ends.
        group.parent = nullptr;
        node.parent = &group;
        // Every object gets the same scenario and network, so a test that picks a receiver by type
        // or scope does not depend on which object asks. The scenario itself is left out of this
        // list.
        for (Ov_Base* o : std::vector<Ov_Base*>{&node, &group, &tank, &player, &logic, &knowledge}) {
            o->scenario = &scenario;
            o->network = &network;
        }
        // Only the node is given the full set of owners. With logic, knowledge base, entity,
        // scenario and network all linked, the scope alone decides where its events and facts go.
        node.logic = &logic;
        node.knowledge = &knowledge;
        node.entity = &tank;
        node.scenario = &scenario;
        node.network = &network;
        group.logic = &logic;
        group.entity = &tank;
    }
    void TearDown() override { resetRunContext(); }

    // The definitions are declared ahead of the objects because members are built in this order
    // and destroyed in reverse. The objects hold plain pointers to them, so the definitions have
    // to live longer.
    TestDef scnDef{17, "Scn"}, tankDef{14, "Tank"}, playerDef{60, "Player"}, logicDef{1, "Logic"}, knowDef{28, "Know"},
        groupDef{7, "G"}, nodeDef{5, "Task1"}, netDef{52, "Net"}, compDef{18, "Comp"};
    RecScenario scenario{&scnDef};
    RecEntity tank{&tankDef, "Tank"};
    RecEntity player{&playerDef, "player", 60};
    RecLogic logic{&logicDef};
    RecKnowledge knowledge{&knowDef};
    RecNetwork network{&netDef};
    RecSprites sprites;
    TestObj group{&groupDef, 7};
    TestObj node{&nodeDef, 5};
};

// Each row raises one event from the node with one target, and the log must then hold exactly the
// expected delivery. The expected reference count of 1 means that no second holder exists while
// the receiver runs.
TEST_F(World, DeliverEventByScope)
{
    struct Row {
        const char* label;
        int scope;
        const char* name;
        Delivery want;  // receiver "" means nothing is delivered
    };
    // A row that gives no start node demands a null one, since the comparison covers that field
    // too. For scope 2 the start is the interesting part: "G" is found above the node and passed
    // as &group, while "g" and "Nowhere" still reach the logic but with a null start. For scope 6
    // an unknown name such as "Jeep" does not fall back to the node's own entity.
    const std::vector<Row> rows = {
        {"scenario 0", 0, nullptr, {"scenario", "e", 0, 1}},
        {"scenario 7", 7, nullptr, {"scenario", "e", 7, 1}},
        {"node without name starts at the parent", 2, nullptr, {"logic", "e", 2, 1, &group}},
        {"node named after an ancestor", 2, "G", {"logic", "e", 2, 1, &group}},
        {"unmatched name: logic, no start node", 2, "Nowhere", {"logic", "e", 2, 1, nullptr}},
        {"ancestor names match with case", 2, "g", {"logic", "e", 2, 1, nullptr}},
        {"logic", 3, nullptr, {"logic", "e", 3, 1}},
        {"knowledge", 4, nullptr, {"knowledge", "e", 4, 1}},
        {"own entity", 6, nullptr, {"Tank", "e", 6, 1}},
        {"named entity", 6, "Tank", {"Tank", "e", 6, 1}},
        {"missing entity", 6, "Jeep", {"", "", 0, 0}},
        {"network", 8, nullptr, {"network", "e", 8, 1}},
        {"player", 11, nullptr, {"player", "e", 11, 1}},
        {"unit leader", 13, nullptr, {"Tank", "e", 13, 1}},
        {"unit members", 14, nullptr, {"Tank", "e", 14, 1}},
        {"sprites", 20, nullptr, {"sprites", "e", 20, 1}},
        {"network sockets", 9, nullptr, {"network", "e", 9, 1}},
        {"network federate items", 10, nullptr, {"network", "e", 10, 1}},
        {"network CIGI", 26, nullptr, {"network", "e", 26, 1}},
        {"network DIS", 27, nullptr, {"network", "e", 27, 1}},
        {"network 28", 28, nullptr, {"network", "e", 28, 1}},
        {"network MQTT", 30, nullptr, {"network", "e", 30, 1}},
        {"no such scope", 12, nullptr, {"", "", 0, 0}},
        {"no such network scope", 29, nullptr, {"", "", 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        deliveries().clear();
        const Ov_Target target{row.scope, row.name};
        node.raiseEventList("e", 0, nullptr, &target, nullptr);
        if (row.want.receiver.empty()) {
            EXPECT_TRUE(deliveries().empty());
        } else {
            // ASSERT leaves the test here when nothing was delivered, so the next line does not
            // index an empty list.
            ASSERT_EQ(deliveries().size(), 1u);
            EXPECT_EQ(deliveries()[0], row.want);
        }
    }
}

TEST_F(World, MissingReceiversDropSilently)
{
    // This object is given no scenario, logic, knowledge base, entity or parent. Together with the
    // two null links below, every scope in the loop meets a missing receiver.
    TestObj loose{&compDef, 18};
    loose.network = nullptr;
    runContext().sprites = nullptr;
    for (int scope : {0, 2, 3, 4, 6, 7, 8, 11, 13, 14, 20}) {
        // Scope 6 carries a name so that the lookup through the scenario is tried, and here there
        // is no scenario to ask.
        const Ov_Target target{scope, scope == 6 ? "Tank" : nullptr};
        loose.raiseEventList("e", 0, nullptr, &target, nullptr);
        loose.raiseFact("f", 0, scope, nullptr);
    }
    EXPECT_TRUE(deliveries().empty());
}

// No target is given here: raiseEvent chooses the receiver and the scope from the type of the
// object. A type without a route delivers nothing and writes one warning to the log, which is why
// the log is redirected to a temporary file.
TEST_F(World, RaiseEventOnItselfByOwnType)
{
    FILE* log = tmpfile();
    FILE* former = setSimOutLog(log);
    TestDef sockDef{54, "Sock"}, pduDef{55, "Pdu"}, spriteDef{107, "Spr"}, treeDef{137, "Tree"};
    TestObj component{&compDef, 18}, dataModel{&compDef, 40}, socket{&sockDef, 54}, pdu{&pduDef, 55},
        sprite{&spriteDef, 107}, tree{&treeDef, 137};
    // The network link is what the socket and PDU rows rely on, as their events are handed on to
    // the network instead of to the object.
    for (TestObj* o : {&component, &dataModel, &socket, &pdu, &sprite, &tree}) {
        o->scenario = &scenario;
        o->network = &network;
    }
    struct Row {
        const char* label;
        Ov_Base* object;
        std::vector<Delivery> want;
    };
    // Types 18 and 40 handle the event themselves, so their onEvent is called with code 140. The
    // sprite's event goes to the sprite manager of the run context under scope 20. Type 137 has no
    // route and expects an empty list.
    const std::vector<Row> rows = {
        {"logic", &logic, {{"logic", "e", 3, 1}}},
        {"entity", &tank, {{"Tank", "e", 6, 1}}},
        {"scenario", &scenario, {{"scenario", "e", 7, 1}}},
        {"player", &player, {{"player", "e", 11, 1}}},
        {"component", &component, {{"self", "e", 140, 1}}},
        {"data model", &dataModel, {{"self", "e", 140, 1}}},
        {"knowledge", &knowledge, {{"knowledge", "e", 4, 1}}},
        {"sprite", &sprite, {{"sprites", "e", 20, 1}}},
        {"socket: scope 9 to the network", &socket, {{"network", "e", 9, 1}}},
        {"DIS PDU: scope 27 to the network", &pdu, {{"network", "e", 27, 1}}},
        {"unrouted type", &tree, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        deliveries().clear();
        // The test owns the reference that comes with new and gives it back after the call.
        // raiseEvent does not take it over, and the receiver still sees a count of 1.
        Ov_Event* e = new Ov_Event("e", 0, nullptr, nullptr);
        row.object->raiseEvent(e);
        e->release();
        // The whole list is compared, so a second, unwanted delivery fails the row as well.
        EXPECT_EQ(deliveries(), row.want);
    }
    // The stream was written and is now read. C requires a flush or a repositioning between the
    // two, and reading has to start at the beginning.
    fflush(log);
    rewind(log);
    char line[200] = {};
    std::string all;
    // A line longer than the buffer arrives in several pieces, which the appending joins again.
    while (fgets(line, sizeof line, log))
        all += line;
    // The text must match in full, so the routed rows may not have logged anything. "Tree" comes
    // from the definition's name, and the type's name is added by the code that warns.
    EXPECT_EQ(all, "Warning! Cannot raiseEvent for object <Tree> type <BehaveTree>!\n");
    // The former log is put back before the temporary file is closed, otherwise later output would
    // go to a closed stream. The checks above are EXPECTs, which carry on after a failure, so this
    // line is still reached.
    setSimOutLog(former);
    fclose(log);
}

// Facts follow the same scopes as events, but the receiver also stores them. Each row checks the
// delivery and, where a store is named, that the fact can be found there.
TEST_F(World, DeliverFactByScope)
{
    struct Row {
        const char* label;
        int scope;
        Delivery want;
        // Null means the row checks the delivery only and says nothing about where the fact ends
        // up.
        Ov_FactBase* storedIn;
    };
    const std::vector<Row> rows = {
        {"scenario 0", 0, {"scenario.fact", "f", 0, 1}, &scenario.facts},
        {"scenario 7", 7, {"scenario.fact", "f", 7, 1}, &scenario.facts},
        {"player", 11, {"player.fact", "f", 11, 1}, nullptr},
        {"entity", 6, {"Tank.fact", "f", 6, 1}, &tank.facts},
        {"unit leader", 13, {"Tank.fact", "f", 13, 1}, nullptr},
        {"logic", 3, {"logic.fact", "f", 3, 1}, &logic.facts},
        {"knowledge", 4, {"knowledge.fact", "f", 4, 1}, &knowledge.facts},
        {"node scope reaches nobody", 2, {"", "", 0, 0}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        deliveries().clear();
        node.raiseFact("f", 0, row.scope, nullptr);
        if (row.want.receiver.empty()) {
            EXPECT_TRUE(deliveries().empty());
        } else {
            ASSERT_EQ(deliveries().size(), 1u);
            EXPECT_EQ(deliveries()[0], row.want);
        }
        if (row.storedIn) {
            EXPECT_NE(row.storedIn->findFact("f"), nullptr);
            // All rows use the name "f". Without this, the fact stored under scope 0 would satisfy
            // the row for scope 7, which looks in the same fact base.
            row.storedIn->clear();
        }
    }
    // The scenario keeps no fact without a name.
    node.raiseFact("", 0, 0, nullptr);
    // The rows above emptied this fact base, so any count other than 0 would come from the
    // nameless fact.
    EXPECT_EQ(scenario.facts.count(), 0);
}

// Asserting picks one fact base by the type of the object, while asking and removing walk the
// object's own chain. The two usually meet. A group is the exception: it asserts into its parent's
// fact base, which its own chain does not include.
TEST_F(World, FactChainTable)
{
    TestDef ctxDef{29, "Ctx"}, dmDef{40, "Dm"}, routineDef{93, "Pt"};
    TestObj context{&ctxDef, 29}, dataModel{&dmDef, 40}, planPoint{&routineDef, 93};
    // All three get the same four owners, so the differing stores in the table follow from their
    // types and not from a link that happens to be null.
    for (TestObj* o : {&context, &dataModel, &planPoint}) {
        o->scenario = &scenario;
        o->entity = &tank;
        o->logic = &logic;
        o->knowledge = &knowledge;
    }
    TestObj inGroup{&nodeDef, 5};
    inGroup.parent = &group;
    inGroup.scenario = &scenario;
    TestObj innerGroup{&groupDef, 7};
    innerGroup.parent = &group;
    struct Row {
        const char* label;
        Ov_Base* object;
        Ov_FactBase* store;  // where assertFact puts it
        bool chainSees;      // the object's own chain holds that fact base
    };
    const std::vector<Row> rows = {
        {"context keeps its own", &context, &context.facts, true},
        {"player: the scenario player's", &player, &player.facts, true},
        {"group: its parent node's", &innerGroup, &group.facts, false},
        {"logic family: the logic's", &node, &logic.facts, true},
        {"knowledge family: the knowledge base's", &knowledge, &knowledge.facts, true},
        {"entity family: the entity's", &planPoint, &tank.facts, true},
        {"other families: the scenario's", &dataModel, &scenario.facts, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        row.object->assertNewFact("F", 0, nullptr);
        EXPECT_NE(row.store->findFact("F"), nullptr);
        // "X" is asserted nowhere, so a result of 1 shows that one held name in the
        // comma-separated list is enough.
        EXPECT_EQ(row.object->isFact("X,F"), row.chainSees ? 1 : 0);
        EXPECT_EQ(row.object->isFact("X"), 0);
        EXPECT_EQ(row.object->removeFacts("F"), row.chainSees ? 1 : 0);
        // For the group row the fact is still in the parent's store at this point, because
        // removing through the chain did not reach it.
        row.store->removeFacts("F");
    }

    // removeFacts stops at the first fact base that held the name.
    logic.facts.assertFact(new Ov_Fact("Both", 0, nullptr));
    // The fact base takes over the reference that comes with new, so the test does not release
    // these facts. "Both" now sits in two places along the node's chain, with the logic's fact
    // base ahead of the scenario's.
    scenario.facts.assertFact(new Ov_Fact("Both", 0, nullptr));
    EXPECT_EQ(node.removeFacts("Both"), 1);
    EXPECT_NE(scenario.facts.findFact("Both"), nullptr);
    EXPECT_EQ(node.findFact("Both"), scenario.facts.findFact("Both"));

    // Scoped queries and stores.
    struct ScopeRow {
        const char* label;
        int scope;
        Ov_Base* asker;
        Ov_FactBase* base;
    };
    // Each row pairs an asker with the one fact base its scope must mean. The same scope number is
    // then used for storing, asking, finding, removing and clearing, so these have to agree with
    // each other.
    const std::vector<ScopeRow> scoped = {
        {"context itself", 1, &context, &context.facts},
        {"parent node", 2, &inGroup, &group.facts},
        {"logic", 3, &node, &logic.facts},
        {"knowledge", 4, &node, &knowledge.facts},
        {"scenario 0", 0, &node, &scenario.facts},
        {"scenario 7", 7, &node, &scenario.facts},
        {"player", 11, &node, &player.facts},
        {"entity", 6, &node, &tank.facts},
    };
    for (const ScopeRow& row : scoped) {
        SCOPED_TRACE(row.label);
        // One string holds name and value: "S 3" is stored under the name "S" with the integer 3.
        row.asker->newFactIn("S 3", 0, row.scope, nullptr);
        ASSERT_NE(row.base->findFact("S"), nullptr);
        EXPECT_EQ(row.base->findFact("S")->value.asInt(), 3);
        EXPECT_EQ(row.asker->isFactIn("S", row.scope), 1);
        EXPECT_EQ(row.asker->findFactIn("S", row.scope), row.base->findFact("S"));
        EXPECT_EQ(row.asker->removeFactsIn("S", row.scope), 1);
        row.asker->newFactValueIn("V", 1001, "txt", 0, row.scope, nullptr);
        ASSERT_NE(row.base->findFact("V"), nullptr);
        EXPECT_STREQ(row.base->findFact("V")->value.text(), "txt");
        // "V" is still stored here, so the count of 0 afterwards is the work of this call.
        row.asker->clearFactsIn(row.scope);
        EXPECT_EQ(row.base->count(), 0);
    }
    // Scope 1 of an object that is not a context stores nothing.
    node.newFactIn("S", 0, 1, nullptr);
    EXPECT_EQ(node.isFactIn("S", 1), 0);
    scenario.facts.clear();
}

// A second fact of a known name does not replace the first. The stored object stays and takes over
// only validity and time: validity goes from 10 to 20 and time from 1 to 5, while the value
// remains 1 although "F 2" came in.
TEST_F(World, AssertingAKnownNameRefreshesTheStoredFact)
{
    runContext().simTime = 1.0;
    node.assertNewFact("F 1", 10, nullptr);
    Ov_Fact* first = logic.facts.findFact("F");
    // The source is saved now because the stored fact is changed in place, so nothing else would
    // show its earlier state.
    Root* firstSource = first->source;
    runContext().simTime = 5.0;
    auto* again = new Ov_Fact("F 2", 20, &compDef);
    node.assertFactCopy(again);
    // Unlike assertFact, assertFactCopy leaves the caller's reference alone, so the test has to
    // give it back.
    again->release();
    ASSERT_EQ(logic.facts.count(), 1);
    EXPECT_EQ(logic.facts.findFact("F"), first);
    EXPECT_EQ(first->validity, 20);
    EXPECT_EQ(first->source, firstSource) << "the source, payload and kind stay";
    EXPECT_EQ(first->time, 5.0f);
    EXPECT_EQ(first->value.asInt(), 1);
}

}  // namespace
