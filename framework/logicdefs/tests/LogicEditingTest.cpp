// The editor's operations on the logics and on the records of one logic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogicTestSupport.h"

using namespace lgtest;

// These tests edit logics built in memory and then check the edited record as well as the records
// tied to it: interface groups, attached delays, points, arrows and links. Each test puts an
// IdCounter in place before it builds any logic, so ids come from a counter of its own that
// outlives the records. Records are made by numeric kind through newObject and cast to their class
// where a test needs its fields. The editing calls report refusal by 0 or a null pointer, and the
// tests check that a refused edit leaves things as they were.
TEST(LogicEditing, NewLogicLiesBelowTheLowestOne)
{
    struct Case {
        std::vector<int> ys;  // the logics already listed
        int y;
    };
    // The largest y decides, not the last one: with 30, 400 and 120 the new logic lands at 400 +
    // 100 = 500. With 30 alone the result is 150 and not 130, the same place as in an empty list.
    for (const Case& c : std::vector<Case>{{{}, 150}, {{30}, 150}, {{30, 400, 120}, 500}}) {
        SCOPED_TRACE(c.y);
        IdCounter ids;
        LogkList list;
        for (size_t i = 0; i < c.ys.size(); ++i)
            list.createLogic(("L" + std::to_string(i)).c_str())->y = c.ys[i];
        LogkRep* logic = list.createLogic("New");
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(logic->x, 100);
        EXPECT_EQ(logic->y, c.y);
        EXPECT_GT(logic->id, 0);
        EXPECT_STREQ(logic->userInterface->name, "New");
    }
}

TEST(LogicEditing, TakenNameTriesTheCandidatesInOrder)
{
    struct Case {
        std::vector<const char*> taken;
        const char* wanted;
        std::string given;  // "%d" stands for the new logic's id
    };
    // Read as a ladder: the wanted name, then its stem with 2, then Logk_ and the id, then the
    // wanted name with the id. With 12 and Logk_42 both taken, the last step gives 12_42.
    const std::vector<Case> cases = {
        {{}, "Fire", "Fire"},
        {{"Fire"}, "Fire", "Fire2"},
        // A name of digits only has no stem to count up: the id names the logic.
        {{"12"}, "12", "Logk_%d"},
        {{"12", "Logk_%d"}, "12", "12_%d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // Counting from 500 keeps the counter's ids apart from the 42 set by hand, so a name built
        // from the wrong id would not match.
        IdCounter ids(500);
        LogkList list;
        auto* logic = new LogkRep(c.wanted);
        logic->id = 42;
        auto expand = [](std::string text) {
            const size_t at = text.find("%d");
            return at == std::string::npos ? text : text.replace(at, 2, "42");
        };
        for (const char* name : c.taken)
            list.add(new LogkRep(expand(name).c_str()));
        // The logic is not in the list yet, so uniqueName has to work for an outsider; the add
        // that follows must then settle on the same name.
        EXPECT_EQ(list.uniqueName(logic), expand(c.given));
        ASSERT_EQ(list.add(logic), logic);
        EXPECT_EQ(expand(c.given), logic->name);
        EXPECT_EQ(list.findLogic(logic->name), logic);
    }
}

TEST(LogicEditing, RenamingTheLogicRenamesItsInterfaceGroup)
{
    IdCounter ids;
    LogkList list;
    LogkRep* logic = list.createLogic("Patrol");
    list.createLogic("Other");
    logic->userInterface->addGroupsOf(logic);
    // Other is taken, so the rename is refused. The next call looks the logic up as Patrol again,
    // which works only if the refusal changed nothing.
    EXPECT_EQ(list.rename("Patrol", "Other"), 0);
    ASSERT_EQ(list.rename("Patrol", "Guard"), 1);
    EXPECT_STREQ(logic->name, "Guard");
    EXPECT_NE(logic->userInterface->getGroup("Guard"), nullptr);
    EXPECT_EQ(logic->userInterface->getGroup("Patrol"), nullptr);
    EXPECT_STREQ(list.at(0)->name, "Guard");
}

TEST(LogicEditing, AttachedDelayFollowsItsAction)
{
    IdCounter ids;
    LogkRep logic;
    auto* fire = static_cast<ActnRep*>(logic.newObject(6, 0, 0, "Fire"));
    // The action hands out one delay of its own, listed in the logic and named after the action
    // with _dly. Asking again must give the same record, not a second one.
    DelayRep* delay = fire->delayRep();
    ASSERT_NE(delay, nullptr);
    EXPECT_STREQ(delay->name, "Fire_dly");
    EXPECT_EQ(delay->attached, 1);
    EXPECT_TRUE(logic.delays.contains(delay));
    EXPECT_EQ(fire->delayRep(), delay);
    // The delay takes the new name without the check that a taken name would fail.
    logic.newObject(13, 0, 0, "Shoot_dly");
    ASSERT_EQ(fire->rename("Shoot", 1), 1);
    EXPECT_STREQ(delay->name, "Shoot_dly");
    // An attached delay goes with its action, never on its own.
    logic.deleteObject(delay);
    EXPECT_TRUE(logic.delays.contains(delay));
    logic.deleteObject(fire);
    EXPECT_EQ(logic.countObjects(6), 0);
    // Two delays were called Shoot_dly by now. The attached one went with its action, so the one
    // left is the delay made by hand.
    EXPECT_EQ(logic.countObjects(13), 1);
    EXPECT_EQ(logic.findObject(13, "Shoot_dly", nullptr)->kind, 13);
}

TEST(LogicEditing, DeletingAPointGoesThroughItsNode)
{
    IdCounter ids;
    LogkRep logic;
    auto* from = static_cast<TaskRep*>(logic.newObject(5, 0, 0, "From"));
    auto* to = static_cast<TaskRep*>(logic.newObject(5, 100, 0, "To"));
    BaseObj* point = to->createPoint(2);
    // The arrow aims at the point, not at the task that owns it, so deleting the point has to
    // reach an arrow held by a different task.
    from->arrow->setTarget(point, 1);
    logic.deleteObject(point);
    EXPECT_EQ(to->entryPoint, nullptr);
    // The arrow held a plain pointer to the deleted point; left uncleared it would dangle.
    EXPECT_EQ(from->arrow->target, nullptr);
    EXPECT_EQ(from->arrow->endKind, 1);
    EXPECT_EQ(logic.countObjects(5), 2);
    // A record of another logic's kind list is no member: nothing changes.
    TaskRep stranger(0, 0, "From");
    // The stranger shares both kind and name with a member, so membership must go by the record
    // itself. It also lives on the stack, where a delete would be invalid.
    logic.deleteObject(&stranger);
    EXPECT_EQ(logic.countObjects(5), 2);
}

TEST(LogicEditing, CountsAndObjectListsFollowTheCurrentGroup)
{
    IdCounter ids;
    LogkRep logic;
    logic.newObject(5, 0, 0, "Top");
    logic.newObject(70, 0, 0, "Idle");
    logic.newObject(73, 0, 0, "Guard");
    logic.newObject(71, 0, 0, nullptr);
    BaseObj* inside = logic.newObject(5, 0, 0, "Inside");
    // The description names the group a record belongs to, and it may be set before that group
    // exists.
    inside->setDescription("G1");
    auto* group = static_cast<GroupRep*>(logic.newObject(7, 0, 0, "G1"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(logic.newObject(12, 0, 0, "Odd"), nullptr);
    struct Count {
        int kind;
        int n;
    };
    // These counts ignore groups: Top and Inside both count for kind 5, and the total is 2 + 1 + 1
    // + 1 + 1 = 6 with the group record itself.
    for (const Count& c : std::vector<Count>{{5, 2}, {70, 1}, {73, 1}, {71, 1}, {13, 0}, {7, 1}, {kAnyKind, 6}})
        EXPECT_EQ(logic.countObjects(c.kind), c.n) << c.kind;

    // Kind 0 stands for the group being shown, here the top level: the six records less Inside.
    EXPECT_EQ(logic.getObjList(0)->count, 5);
    EXPECT_EQ(logic.getObjList(kAnyKind)->count, 6);
    logic.setCurrentGroup("G1");
    KArray<BaseObj>* view = logic.getObjList(0);
    ASSERT_EQ(view->count, 1);
    EXPECT_EQ(view->items[0], inside);
    EXPECT_EQ(logic.inCurrentGroup(inside), 1);
    // A record added while a group is shown joins that group.
    BaseObj* added = logic.newObject(5, 0, 0, "Later");
    EXPECT_STREQ(added->description, "G1");
    EXPECT_TRUE(group->members.contains(added));
    // In G1 there are Inside and Later; across all groups Top makes it three.
    EXPECT_EQ(logic.objectsOfKind(5, 0)->count, 2);
    EXPECT_EQ(logic.objectsOfKind(5, kAnyKind)->count, 3);
}

TEST(LogicEditing, NodesAnswerNameAndInputQueriesFromTheirLogic)
{
    IdCounter ids;
    LogkRep logic;
    auto* target = static_cast<TaskRep*>(logic.newObject(5, 0, 0, "Target"));
    auto* before = static_cast<TaskRep*>(logic.newObject(5, 100, 0, "Before"));
    auto* delay = static_cast<DelayRep*>(logic.newObject(13, 200, 0, "Pause"));
    auto* unrelated = static_cast<TaskRep*>(logic.newObject(5, 300, 0, "Unrelated"));
    before->arrow->setTarget(target, 1);
    delay->arrow->setTarget(target, 1);
    LinkRep* link = logic.links.newLink(&logic, unrelated, 3, target, 2, "Jump");
    ASSERT_NE(link, nullptr);

    EXPECT_EQ(target->isNameFreeInOwner("Before"), 0);
    EXPECT_EQ(target->isNameFreeInOwner("Pause"), 1);  // a delay's name, of another kind
    EXPECT_EQ(target->rename("Before", 1), 0);
    KArray<BaseObj>* inputs = target->inputList();
    // An arrow counts as the node that owns it, while a link counts as itself. So Before, Pause
    // and the link are inputs, and the link's source is not.
    EXPECT_EQ(inputs->count, 3);
    EXPECT_TRUE(inputs->contains(before));
    EXPECT_TRUE(inputs->contains(delay));
    EXPECT_TRUE(inputs->contains(link));
    EXPECT_FALSE(inputs->contains(unrelated));
    KArray<BaseObj>* outputs = unrelated->outputList();
    ASSERT_EQ(outputs->count, 1);
    EXPECT_EQ(outputs->items[0], link);
}

TEST(LogicEditing, LinkCheckAttachesLooseEndsToTheRecordsUnderThem)
{
    IdCounter ids;
    LogkRep logic;
    auto* from = static_cast<TaskRep*>(logic.newObject(5, 0, 0, "From"));
    from->w = 60;
    from->h = 30;
    auto* to = static_cast<StateRep*>(logic.newObject(70, 200, 0, "To"));
    to->w = 60;
    to->h = 40;
    LinkRep* link = logic.links.newLink(&logic, nullptr, 0, nullptr, 0, "Loose");
    EXPECT_EQ(link->status, 11);
    // Anchor -1 marks an end as loose, so check() goes by the coordinates. The task's box spans 0
    // to 60 by 0 to 30, which puts (60, 0) on its top right corner; the state's left side has its
    // middle at (200, 0 + 40 / 2).
    link->ends.sourceAnchor = -1;
    link->ends.targetAnchor = -1;
    link->ends.start = {60, 0};  // the task's anchor 3
    link->ends.end = {200, 20};  // the state's anchor 2
    EXPECT_EQ(link->check(), 1);
    EXPECT_EQ(link->ends.source, from);
    EXPECT_EQ(link->ends.sourceAnchor, 3);
    EXPECT_EQ(link->ends.target, to);
    EXPECT_EQ(link->ends.targetAnchor, 2);
    EXPECT_EQ(link->status, -1);
    EXPECT_EQ(link->isConnected(), 1);
    // Nothing under the ends: both become none with anchor -1.
    link->ends.sourceAnchor = -1;
    link->ends.targetAnchor = -1;
    link->ends.start = {1000, 1000};
    link->ends.end = {2000, 2000};
    link->check();
    EXPECT_EQ(link->ends.source, nullptr);
    EXPECT_EQ(link->ends.target, nullptr);
    EXPECT_EQ(link->ends.targetAnchor, -1);
}
