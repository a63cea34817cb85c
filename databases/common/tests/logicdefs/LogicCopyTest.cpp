// Copies of a logic and of its records: ids, places, arrows among the copies, and a
// copy that outlives its source.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "logicdefs/tests/LogicTestSupport.h"
#include "dbmodel/Database.h"

using namespace lgtest;

namespace {

// The fixture's logic, loaded and linked, owned by its database.
class FixtureLogic : public ::testing::Test {
protected:
    // A failed ASSERT here leaves SetUp early, and GoogleTest then skips the test body, so the
    // tests can use logic without checking it for null.
    void SetUp() override
    {
        // Makes the database's own counter the current one before anything is loaded, and keeps
        // the one it replaces for TearDown.
        previous = idSetCounter(&db.idCounter);
        writeFile(dir.path() / "patrol.rt", readAll(fixturePath("patrol_687.rt")));
        ASSERT_EQ(db.loadRt(dir.str().c_str(), "patrol"), 1);
        logic = databaseLogics(&db)->at(0);
    }
    // Runs before the fixture's members are destroyed, so the current counter does not point into
    // db once db is gone.
    void TearDown() override { idSetCounter(previous); }

    TempDir dir;
    Database db;
    int* previous = nullptr;
    LogkRep* logic = nullptr;
};

// The cast is unchecked: Record must be the type that belongs to kind, such as TaskRep for 5 or
// DelayRep for 13. The null path looks among the records outside any group, and a missing name
// gives null.
template <class Record>
Record* find(LogkRep& logic, int kind, const char* name)
{
    return static_cast<Record*>(logic.findObject(kind, name, nullptr));
}

}  // namespace

TEST_F(FixtureLogic, CloneIsAWholeLogicOfItsOwnThatOutlivesItsSource)
{
    std::unique_ptr<LogkRep> copy(static_cast<LogkRep*>(logic->clone()));
    // Taken while the source still exists, because the line count at the end of the test needs it
    // after the source is deleted.
    const std::string written = writeToString([&](FILE* f) { logic->write(f); });
    // A copy carries -1 as its id until assignId numbers it.
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->x, logic->x + 10);
    EXPECT_EQ(copy->y, logic->y + 10);
    EXPECT_NE(&copy->endReaction, &logic->endReaction);
    EXPECT_STREQ(copy->endReaction.eventName(), "Done");
    EXPECT_EQ(copy->countObjects(kAnyKind), logic->countObjects(kAnyKind));
    // Two of the three delays are attached, to Fire and to X in G1::G2; the third is Pause.
    EXPECT_EQ(copy->delays.count(), 3);
    ASSERT_NE(copy->userInterface->getGroup("Patrol"), nullptr);
    EXPECT_EQ(copy->userInterface->owner, copy.get());

    // The source goes first: nothing of the copy may lead back into it.
    delete databaseLogics(&db)->at(0);
    // Takes out the pointer just deleted, so the list no longer holds it when db is destroyed. The
    // fixture's logic pointer dangles from here on, and only copy may be used.
    databaseLogics(&db)->logics.removeAll();

    auto* scan = find<TaskRep>(*copy, 5, "Scan");
    auto* wait = find<StateRep>(*copy, 70, "Wait");
    auto* fire = find<ActnRep>(*copy, 6, "Fire");
    auto* pause = find<DelayRep>(*copy, 13, "Pause");
    auto* ok = find<ChoiceRep>(*copy, 9, "Ok");
    auto* link = find<LinkRep>(*copy, 8, "ToWait");
    ASSERT_TRUE(scan && wait && fire && pause && ok && link);
    KArray<BaseObj>* records = copy->getObjList(kAnyKind);
    for (int i = 0; i < records->count; ++i) {
        EXPECT_EQ(records->items[i]->logic, copy.get()) << records->items[i]->name;
        EXPECT_EQ(records->items[i]->id, -1) << records->items[i]->name;
    }
    ASSERT_NE(fire->attachedDelay, nullptr);
    EXPECT_TRUE(copy->delays.contains(fire->attachedDelay));
    EXPECT_EQ(fire->attachedDelay->attached, 1);
    // An arrow to the state ends at its entry point, while Fire's arrow below ends at the choice
    // record itself.
    EXPECT_EQ(scan->arrow->target, wait->entryPoint);
    EXPECT_EQ(scan->arrow->source, scan);
    EXPECT_EQ(fire->arrow->target, ok);
    EXPECT_EQ(ok->yesTarget(), fire);
    EXPECT_EQ(ok->noTarget(), pause);
    EXPECT_EQ(link->ends.source, scan);
    EXPECT_EQ(link->ends.target, wait);
    EXPECT_EQ(wait->entryPoint->owner, wait);

    // The groups and their members are copies of their own, each listed once, and the
    // members point at the copies.
    ASSERT_EQ(copy->groups.count(), 3);
    // findByPath takes the group's full path, its own name included; findMember and findObject
    // take the name and the path of the enclosing group separately.
    GroupRep* g1 = copy->groups.findByPath("G1");
    GroupRep* g2 = copy->groups.findByPath("G1::G2");
    ASSERT_TRUE(g1 && g2 && copy->groups.findByPath("G1::G2::A"));
    EXPECT_TRUE(g1->members.contains(g2));
    auto* x = static_cast<ActnRep*>(g2->findMember(6, "X", "G1::G2"));
    auto* join = static_cast<SyncRep*>(g2->findMember(10, "Join", "G1::G2"));
    ASSERT_TRUE(x && join && x->attachedDelay);
    EXPECT_EQ(copy->findObject(6, "X", "G1::G2"), x);
    EXPECT_EQ(copy->findObject(10, "Join", "G1::G2"), join);
    // The name A occurs twice, as a task in G1 and as a group in G1::G2, so kind and path are both
    // needed to tell them apart.
    EXPECT_EQ(copy->findObject(5, "A", "G1"), g1->findMember(5, "A", "G1"));
    EXPECT_TRUE(g2->members.contains(x->attachedDelay));
    EXPECT_EQ(x->arrow->target, join);
    EXPECT_TRUE(join->inputs.contains(x));
    EXPECT_TRUE(join->inputs.contains(join->entryPoint));
    EXPECT_TRUE(join->inputs.contains(join->exitPt));
    EXPECT_EQ(join->exitPt->owner, join);
    for (const GroupRep* group : {g1, g2})
        for (int i = 0; i < group->members.count; ++i) {
            BaseObj* member = group->members.items[i];
            EXPECT_EQ(member->logic, copy.get()) << member->name;
            // A member's description is the path of the group that holds it: G2 carries "G1", and
            // X carries "G1::G2".
            EXPECT_TRUE(member->sameDescription(group->path())) << member->name;
            KArray<BaseObj>* listed = copy->getObjList(kAnyKind);
            int times = 0;
            for (int j = 0; j < listed->count; ++j)
                times += listed->items[j] == member ? 1 : 0;
            // Counted by address: 0 would mean the group holds a record the logic does not list, 2
            // that it was listed once by itself and again through its group.
            EXPECT_EQ(times, 1) << member->name;
        }

    // Numbered and written, the copy has the source's layout, with its own ids and place.
    copy->assignId();
    const std::string copied = writeToString([&](FILE* f) { copy->write(f); });
    // Only the number of lines is compared, since ids and position differ between the two texts.
    auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    EXPECT_EQ(lines(copied), lines(written));
    // The source stands at 100, 150, and clone moved the copy by 10 each way.
    EXPECT_NE(copied.find("110\t160\n"), std::string::npos);
}

TEST(LogicCopy, CopiedLinkHasNoEndsAndKeepsItsTrigger)
{
    IdCounter ids;
    LogkRep logic;
    BaseObj* from = logic.newObject(5, 0, 0, "From");
    BaseObj* to = logic.newObject(70, 100, 0, "To");
    // Both ends are joined here, so the null ends checked below show that clone drops them.
    LinkRep* link = logic.links.newLink(&logic, from, 3, to, 2, "Jump");
    link->trigger.setCondition("Go, Now");
    link->reaction.kind = 34;
    link->reaction.setName("Went");
    std::unique_ptr<LinkRep> copy(static_cast<LinkRep*>(link->clone()));
    EXPECT_EQ(copy->ends.source, nullptr);
    EXPECT_EQ(copy->ends.target, nullptr);
    EXPECT_EQ(copy->ends.sourceAnchor, 0);
    EXPECT_EQ(copy->ends.targetAnchor, 0);
    EXPECT_EQ(copy->id, -1);
    // setCondition has already removed the blank after the comma, so the copy is compared with the
    // stored form.
    EXPECT_STREQ(copy->trigger.condition, "Go,Now");
    // Compares addresses, not text: the copy must hold its own string, or it would depend on the
    // source link's.
    EXPECT_NE(copy->trigger.condition, link->trigger.condition);
    EXPECT_EQ(copy->trigger.link, copy.get());
    EXPECT_STREQ(copy->reaction.eventName(), "Went");
    // The end's coordinate survives although the record it was joined to does not.
    EXPECT_EQ(copy->ends.end.x, link->ends.end.x);
}

TEST(LogicCopy, RecordCopiesAndListCopies)
{
    IdCounter ids;
    LogkRep logic;
    auto* fire = static_cast<ActnRep*>(logic.newObject(6, 0, 0, "Fire"));
    DelayRep* attached = fire->delayRep();
    attached->trigger.setCondition("Shot");
    logic.newObject(13, 0, 0, "Free");
    // The description alone puts this delay below the top level; no group G1 is created.
    logic.newObject(13, 0, 0, "Grouped")->setDescription("G1");

    // The action's copy holds a copy of its delay, with the trigger duplicated.
    std::unique_ptr<ActnRep> actionCopy(static_cast<ActnRep*>(fire->clone()));
    ASSERT_NE(actionCopy->attachedDelay, nullptr);
    EXPECT_NE(actionCopy->attachedDelay, attached);
    EXPECT_STREQ(actionCopy->attachedDelay->trigger.condition, "Shot");
    // The copied delay's arrow must start at the copy, not at the delay it was copied from.
    EXPECT_EQ(actionCopy->attachedDelay->arrow->source, actionCopy->attachedDelay);

    // A list copy takes the top-level members; attached delays come with their actions.
    DelayList copies;
    logic.delays.copyTo(copies);
    // Of the three delays made above, Fire's is attached and Grouped has a path, which leaves
    // Free.
    ASSERT_EQ(copies.count(), 1);
    EXPECT_STREQ(copies.at(0)->name, "Free");
    EXPECT_EQ(copies.at(0)->id, -1);

    // This record belongs to no logic, so clone has to work without one. Its x stays 5, unlike a
    // whole logic's, which is shifted.
    WatchRep watcher(5, 6, "Guard");
    watcher.disabled = 1;
    std::unique_ptr<WatchRep> watchCopy(static_cast<WatchRep*>(watcher.clone()));
    EXPECT_EQ(watchCopy->x, 5);
    EXPECT_EQ(watchCopy->disabled, 1);
    EXPECT_EQ(watchCopy->id, -1);
}
