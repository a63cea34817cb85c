#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "NodeTestSupport.h"
#include "logicdefs/LogkList.h"

Ov_Logic* newTestLogic(int classId)
{
    auto* logic = new TableLogic(classId);
    switch (classId) {
    case 7:
    case 9:
    case 10: logic->taskRows = {nodeEntry(3, "Run")}; break;
    case 8: break;
    case 11:
        logic->reusedTask = new UserTask("Reused", 3);
        logic->taskRows = {nodeEntry(3, "Run"), nodeEntry(3, "Run")};
        break;
    case 12: logic->taskRows = {nodeEntry(3, "Run"), nodeEntry(3, "Run")}; break;
    default: delete logic; return nullptr;
    }
    return logic;
}

namespace {

// The database's logic definitions of the class table, each with a task "Run".
struct AttachWorld {
    AttachWorld()
    {
        resetRunContext();
        journal().clear();
        runContext().logicClasses = kTestLogicClasses;
        runContext().newLogic = newTestLogic;
        for (const char* name : {"Patrol", "Off", "Twice", "Pair"}) {
            LogkRep* def = definitions.add(new LogkRep(name));
            BaseObj* run = def->newObject(TaskRep::kKind, 0, 0, "Run");
            run->id = 3;
        }
        definitions.findLogic("Off")->disabled = 1;
        runContext().logicDefinitions = &definitions;
    }
    ~AttachWorld() { resetRunContext(); }
    LogkList definitions;
    Ov_LogicList list;
};

TEST(LogicAttach, TheClassTableAndTheDefinitionsDecideWhatIsBuilt)
{
    struct Row {
        const char* name;
        int logicId;  // 0: none made
        int tasks;
    } rows[] = {
        {"Patrol", 9, 1},  // the later of two records of the name
        {"Nobody", 0, 0},  // no record: the factory gets -1
        {"Faults", 0, 0},  // a class whose definition is missing is refused
        {"Off", 10, 0},    // a disabled definition builds no nodes
        {"Twice", 11, 1},  // one node answered twice is listed once
        {"Pair", 12, 2},   // two records of one id with new objects are two nodes
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AttachWorld w;
        Ov_Logic* logic = w.list.attach(row.name, &w.definitions, nullptr, nullptr);
        if (!row.logicId) {
            EXPECT_EQ(logic, nullptr);
            EXPECT_EQ(w.list.count(), 0);
            continue;
        }
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(logic->id, row.logicId);
        EXPECT_EQ(w.list.count(), 1);
        EXPECT_EQ(logic->definition, w.definitions.findLogic(row.name));
        EXPECT_EQ(logic->logic, logic);
        EXPECT_EQ(logic->disabled, 1) << "a built logic waits for its activation";
        EXPECT_EQ(logic->tasks.count, row.tasks);
        for (int i = 0; i < logic->tasks.count; ++i) {
            EXPECT_EQ(logic->tasks.items[i]->definition, logic->definition->findObject(5, "Run", ""));
            EXPECT_EQ(logic->tasks.items[i]->logic, logic);
        }
    }
}

TEST(LogicAttach, ADisabledDefinitionNeverRuns)
{
    AttachWorld w;
    Ov_Logic* off = w.list.attach("Off", &w.definitions, nullptr, nullptr);
    ASSERT_NE(off, nullptr);
    off->activate(nullptr, nullptr);
    EXPECT_EQ(off->disabled, 1);
    w.list.startAll();
    EXPECT_EQ(off->disabled, 1);
    // Attaching the same class again appends one more logic, not the same one twice.
    w.list.attach("Patrol", &w.definitions, nullptr, nullptr);
    w.list.attach("Patrol", &w.definitions, nullptr, nullptr);
    EXPECT_EQ(w.list.count(), 3);
}

TEST(LogicAttach, FindMatchesTheLabelOnlyWhenOneIsGiven)
{
    AttachWorld w;
    Ov_Logic* patrol = w.list.attach("Patrol", &w.definitions, nullptr, nullptr);
    Ov_Logic* pair = w.list.attach("Pair", &w.definitions, nullptr, nullptr);
    pair->definition->setDescription("Night");
    struct Row {
        const char* name;
        const char* label;
        Ov_Logic* found;
    } rows[] = {
        {"Patrol", nullptr, patrol}, {"Patrol", "", patrol},  {"Patrol", "Night", nullptr}, {"Pair", nullptr, pair},
        {"Pair", "", nullptr},       {"Pair", "Night", pair}, {"Nobody", nullptr, nullptr}, {nullptr, nullptr, nullptr},
    };
    for (const Row& row : rows)
        EXPECT_EQ(w.list.find(row.name, row.label), row.found)
            << (row.name ? row.name : "(null)") << " / " << (row.label ? row.label : "(null)");
    EXPECT_EQ(w.list.findNodeById(12), pair);
    EXPECT_EQ(w.list.findNodeById(3), patrol->tasks.items[0]) << "nodes logic by logic";
    EXPECT_EQ(w.list.findNodeById(99), nullptr);
}

TEST(LogicAttach, TheLifeCycleOperationsReachOnlyEnabledLogics)
{
    AttachWorld w;
    auto* on = static_cast<TableLogic*>(w.list.attach("Patrol", &w.definitions, nullptr, nullptr));
    auto* off = static_cast<TableLogic*>(w.list.attach("Pair", &w.definitions, nullptr, nullptr));
    on->disabled = 0;
    auto codesOf = [](TableLogic* l) {
        std::vector<int> c = l->codes;
        l->codes.clear();
        return c;
    };
    w.list.pauseAll();
    w.list.resumeAll();
    w.list.notifyAll(121, nullptr);
    w.list.stopAll();
    EXPECT_EQ(codesOf(on), (std::vector<int>{123, 135, 121, 124}));
    EXPECT_EQ(codesOf(off), std::vector<int>{});
    EXPECT_EQ(on->disabled, 1) << "stopped";
    // User data goes to the logic of the interface's name, and nowhere when none has it.
    UsrInterface pairData(nullptr, "Pair");
    UsrInterface nobodyData(nullptr, "Nobody");
    w.list.setUserData(&nobodyData);
    w.list.setUserData(&pairData);
    EXPECT_EQ(on->given, std::vector<std::string>{});
    EXPECT_EQ(off->given, std::vector<std::string>{"Pair"});
}

TEST(LogicAttach, AFactOfModeThreeIsHeldByEveryEnabledLogicAndReleasedWithThem)
{
    auto w = std::make_unique<AttachWorld>();
    Ov_Logic* logics[3];
    for (Ov_Logic*& l : logics) {
        l = w->list.attach("Patrol", &w->definitions, nullptr, nullptr);
        l->disabled = 0;
    }
    auto* fact = new Ov_Fact("Contact", 0, nullptr);
    w->list.dispatchFact(fact, 3);
    for (Ov_Logic* l : logics)
        EXPECT_EQ(l->facts.findFact("Contact"), fact);
    EXPECT_EQ(fact->refcount, 4);
    // A second fact of the name refreshes the stored one and is let go.
    auto* again = new Ov_Fact("Contact", 5, nullptr);
    w->list.dispatchFact(again, 3);
    EXPECT_EQ(again->refcount, 1);
    EXPECT_EQ(fact->validity, 5);
    again->release();
    fact->release();
    w.reset();  // the logics go with their facts; the leak check sees the rest
}

}  // namespace
