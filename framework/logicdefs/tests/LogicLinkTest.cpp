// The link pass of a logic and the lookups node building makes: points, arrows and
// attached delays resolve inside the logic, lists come out sorted, and records are
// told apart by their group path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogicTestSupport.h"

using namespace lgtest;

namespace {

// Writes the logic and reads it into a fresh one, as a database file would carry it.
std::unique_ptr<LogkRep> reread(LogkRep& logic)
{
    const std::string text = writeToString([&](FILE* f) { logic.write(f); });
    auto back = std::make_unique<LogkRep>();
    MemoryFile in(text);
    back->read(in.get(), kDbFormatVersion);
    EXPECT_EQ(back->readDamaged(), 0);
    return back;
}

}  // namespace

TEST(LogicLink, PointsAndArrowsResolveInsideTheLogic)
{
    IdCounter ids;
    LogkRep logic("Flow");
    auto* first = static_cast<TaskRep*>(logic.newObject(5, 0, 0, "First"));
    auto* next = static_cast<StateRep*>(logic.newObject(70, 200, 0, "Next"));
    next->createPoint(2);
    first->createPoint(3);
    // Two tasks of one name, told apart by their groups: the arrow names the one of its own.
    auto* inGroup = static_cast<TaskRep*>(logic.newObject(5, 0, 100, "Twin"));
    auto* other = static_cast<TaskRep*>(logic.newObject(5, 0, 200, "Twin"));
    inGroup->setDescription("G1");
    other->setDescription("G2");
    auto* leaver = static_cast<TaskRep*>(logic.newObject(5, 0, 300, "Leaver"));
    leaver->setDescription("G2");
    leaver->arrow->setTarget(other, 1);
    first->arrow->setTarget(next->entryPoint, 1);

    std::unique_ptr<LogkRep> back = reread(logic);
    back->relink();
    auto* firstBack = static_cast<TaskRep*>(back->findObject(5, "First", nullptr));
    auto* nextBack = static_cast<StateRep*>(back->findObject(70, "Next", nullptr));
    ASSERT_TRUE(firstBack && nextBack && nextBack->entryPoint);
    EXPECT_EQ(firstBack->arrow->target, nextBack->entryPoint);
    EXPECT_EQ(firstBack->exitPoint->owner, firstBack);
    EXPECT_STREQ(firstBack->exitPoint->name, "First");
    EXPECT_EQ(nextBack->entryPoint->owner, nextBack);
    auto* leaverBack = static_cast<TaskRep*>(back->findObject(5, "Leaver", "G2"));
    ASSERT_NE(leaverBack, nullptr);
    EXPECT_EQ(leaverBack->arrow->target, back->findObject(5, "Twin", "G2"));
    EXPECT_EQ(back->findByKindId(2, nextBack->entryPoint->id), nextBack->entryPoint);
    for (BaseObj* record : {static_cast<BaseObj*>(firstBack), static_cast<BaseObj*>(nextBack)})
        EXPECT_EQ(record->logic, back.get());
}

TEST(LogicLink, ActionBindsItsDelayById)
{
    struct Case {
        const char* action;
        int delayId;  // as the file gives it
        bool bound;
    };
    const std::vector<Case> cases = {{"Bound", 77, true}, {"NoDelay", 0, false}, {"Missing", 999, false}};
    IdCounter ids;
    LogkRep logic;
    auto* delay = static_cast<DelayRep*>(logic.newObject(13, 0, 0, "Wait"));
    delay->id = 77;
    for (const Case& c : cases)
        static_cast<ActnRep*>(logic.newObject(6, 0, 0, c.action))->attachedDelayId = c.delayId;
    logic.relink();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        auto* action = static_cast<ActnRep*>(logic.findObject(6, c.action, nullptr));
        EXPECT_EQ(action->attachedDelay, c.bound ? delay : nullptr);
    }
    EXPECT_EQ(delay->attached, 1);
    // Written back, the bound action names its delay and the others write 0.
    const std::string text = writeToString([&](FILE* f) { logic.actions.write(f); });
    EXPECT_NE(text.find("\n77\n"), std::string::npos);
    EXPECT_EQ(text.find("\n999\n"), std::string::npos);
}

TEST(LogicLink, ListsReadInFileOrderAndSortByNameExceptChoicesAndTextBoxes)
{
    IdCounter ids;
    LogkRep logic;
    // Appended by hand, so the file carries them unsorted.
    for (const char* name : {"a", "B"}) {
        logic.tasks.records.add(new TaskRep(0, 0, name));
        logic.delays.records.add(new DelayRep(0, 0, name));
        logic.choices.records.add(new ChoiceRep(0, 0, name));
    }
    for (int x : {5, 1}) {
        auto* text = new TextRep(x, 0);
        logic.texts.add(text);
    }
    std::unique_ptr<LogkRep> back = reread(logic);
    EXPECT_STREQ(back->tasks.at(0)->name, "a");
    EXPECT_STREQ(back->choices.at(0)->name, "a");
    back->relink();
    // C collation: upper case before lower case.
    EXPECT_STREQ(back->tasks.at(0)->name, "B");
    EXPECT_STREQ(back->delays.at(0)->name, "B");
    EXPECT_STREQ(back->choices.at(0)->name, "a");
    EXPECT_EQ(back->texts.items[0]->x, 5);
    // An added record is sorted at once.
    back->newObject(5, 0, 0, "A");
    EXPECT_STREQ(back->tasks.at(0)->name, "A");
}

TEST(LogicLink, FindObjectSelectsByKindNameAndGroupPath)
{
    IdCounter ids;
    LogkRep logic;
    BaseObj* first = logic.newObject(5, 0, 0, "T");
    BaseObj* second = logic.newObject(5, 0, 0, "T");
    // Set by hand: the group list that would give these paths comes later.
    first->setDescription("G1");
    second->setDescription("G2");
    BaseObj* text = logic.newObject(71, 0, 0, nullptr);
    BaseObj* guard = logic.newObject(73, 0, 0, "Guard");
    struct Case {
        int kind;
        const char* name;
        const char* group;
        BaseObj* want;
    };
    const std::vector<Case> cases = {
        {5, "T", "G1", first},        {5, "T", "G2", second},   {5, "T", nullptr, nullptr},
        {5, "T", "G3", nullptr},      {71, "Info", "", text},   {73, "Guard", nullptr, guard},
        {73, "Guard", "G1", nullptr}, {12, "T", "G1", nullptr}, {6, "T", "G1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.name + " " + (c.group ? c.group : "(none)"));
        EXPECT_EQ(logic.findObject(c.kind, c.name, c.group), c.want);
    }

    // A name taken in the other group is free in this one; in the same group it is not.
    logic.newObject(5, 0, 0, "U")->setDescription("G2");
    EXPECT_EQ(logic.tasks.rename("T", "G1", "U"), 1);
    EXPECT_STREQ(first->name, "U");
    EXPECT_EQ(logic.tasks.rename("T", "G2", "U"), 0);
    EXPECT_STREQ(second->name, "T");
}
