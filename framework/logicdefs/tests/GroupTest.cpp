// Groups of a logic: paths and lookups, the link pass of their members, renaming,
// collecting a selection, copies, and what deleting or clearing them leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogicTestSupport.h"
#include "dbmodel/Database.h"

using namespace lgtest;

namespace {

// G1 at the top, G2 inside it, A inside G2, made as the editor makes them.
struct NestedGroups {
    // The order matters: each group has to exist before it is made current, and a new record joins
    // the group that is current at that moment. The current group is cleared at the end so that
    // tests adding records afterwards start at the top level.
    NestedGroups()
    {
        g1 = static_cast<GroupRep*>(logic.newObject(7, 0, 0, "G1"));
        logic.setCurrentGroup("G1");
        g2 = static_cast<GroupRep*>(logic.newObject(7, 0, 0, "G2"));
        task = logic.newObject(5, 0, 0, "T");
        logic.setCurrentGroup("G1::G2");
        inner = static_cast<GroupRep*>(logic.newObject(7, 0, 0, "A"));
        logic.setCurrentGroup(nullptr);
    }

    // Members are destroyed in reverse order, so the counter outlives the logic.
    IdCounter ids;
    LogkRep logic{"Nest"};
    // These point at records held by the logic. They dangle once a test clears or deletes the
    // group around them.
    GroupRep* g1 = nullptr;
    GroupRep* g2 = nullptr;
    GroupRep* inner = nullptr;
    BaseObj* task = nullptr;
};

}  // namespace

TEST(GroupPaths, PathsDepthsAndLookups)
{
    NestedGroups nest;
    // A record's description is the path of the group around it, without its own name. path() adds
    // the name, so A with the description "G1::G2" has the path "G1::G2::A", and depth() is the
    // number of groups around it.
    EXPECT_STREQ(nest.g2->description, "G1");
    EXPECT_STREQ(nest.inner->description, "G1::G2");
    EXPECT_EQ(names(nest.g1->members), (std::vector<std::string>{"G2", "T"}));
    EXPECT_EQ(nest.g2->members.count, 1);
    EXPECT_STREQ(nest.g1->path(), "G1");
    EXPECT_STREQ(nest.inner->path(), "G1::G2::A");
    EXPECT_EQ(nest.g1->depth(), 0);
    EXPECT_EQ(nest.g2->depth(), 1);
    EXPECT_EQ(nest.inner->depth(), 2);

    struct Case {
        const char* name;
        const char* description;
        GroupRep* want;
    };
    // Only the last part of the name counts, so "X::A" finds A although no X exists; the
    // description decides the group. A null description means the top level, like an empty one: G1
    // is found with it, while G2, which lies in G1, is not.
    const std::vector<Case> finds = {
        {"G2", "G1", nest.g2},    {"G1::G2", "G1", nest.g2}, {"X::A", "G1::G2", nest.inner}, {"G1", "", nest.g1},
        {"G1", nullptr, nest.g1}, {"G2", nullptr, nullptr},  {"A", "G1", nullptr},
    };
    for (const Case& c : finds) {
        SCOPED_TRACE(std::string(c.name) + " in " + (c.description ? c.description : "(none)"));
        EXPECT_EQ(nest.logic.groups.find(c.name, c.description), c.want);
    }
    struct PathCase {
        const char* path;
        GroupRep* want;
    };
    // Here the full path from the top is needed. "G2" alone and "G1::A", which leaves out a level,
    // both miss, and an empty path names no group.
    for (const PathCase& c : std::vector<PathCase>{{"G1::G2::A", nest.inner},
                                                   {"G1::G2", nest.g2},
                                                   {"G1", nest.g1},
                                                   {"G2", nullptr},
                                                   {"G1::A", nullptr},
                                                   {"", nullptr}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(nest.logic.groups.findByPath(c.path), c.want);
    }
    // Node building finds a group by kind, name and path like any node.
    EXPECT_EQ(nest.logic.findObject(7, "A", "G1::G2"), nest.inner);
    EXPECT_EQ(nest.logic.findObject(5, "T", "G1"), nest.task);
    // G1 lists only G2 and T as members, so finding A from it shows that the search goes down into
    // nested groups.
    EXPECT_EQ(nest.g1->findMember(7, "A", "G1::G2"), nest.inner);
}

TEST(GroupLink, MembersResolveByTypeNameAndPathAndEndSortedInCOrder)
{
    IdCounter ids;
    LogkRep logic("Link");
    auto* group = static_cast<GroupRep*>(logic.newObject(7, 0, 0, "G"));
    for (const char* name : {"b", "B", "a"})
        logic.newObject(5, 0, 0, name)->setDescription("G");
    logic.newObject(70, 0, 0, "Idle")->setDescription("G");
    logic.newObject(5, 0, 0, "Outside");
    BaseObj* stray = logic.newObject(5, 0, 0, "Stray");
    stray->setDescription("Elsewhere");
    struct Line {
        int type;
        const char* name;
        bool kept;
    };
    // Type, name and the group's path must all match for a line to become a member. Ghost fails on
    // the name, Outside on the path and the last line on the type, as "b" exists only as a task.
    const std::vector<Line> lines = {
        {5, "b", true},        {5, "B", true},      {5, "a", true},
        {70, "Idle", true},    {5, "Ghost", false},  // no such record
        {5, "Outside", false},                       // at the top level, not in the group
        {70, "b", false},                            // a task's name under the state kind
    };
    for (const Line& line : lines) {
        group->pending.push_back({line.type, line.name});
    }
    // A member whose description is not the group's path goes at the link pass.
    group->members.add(stray);
    logic.relink();
    // Lines that found no record are dropped as well, not kept for another pass.
    EXPECT_TRUE(group->pending.empty());
    // The order is by character code, so capitals come before small letters: B, Idle, a, b.
    EXPECT_EQ(names(group->members), (std::vector<std::string>{"B", "Idle", "a", "b"}));
    for (const Line& line : lines) {
        if (line.kept) {
            EXPECT_TRUE(group->members.contains(logic.findObject(line.type, line.name, "G"))) << line.name;
        }
    }

    // Unlinked lines go back out as they came in; the flag follows them.
    GroupRep unlinked(0, 0, "U");
    // The link pass has emptied this list, so "Later" is the only line written. The text therefore
    // starts with the count 1, then the type and name split by a tab, then the multiple instances
    // flag.
    unlinked.pending = group->pending;
    unlinked.pending.push_back({5, "Later"});
    unlinked.multipleInstances = 1;
    unlinked.instanceCopy = 1;
    const std::string text = writeToString([&](FILE* f) { unlinked.write(f); });
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(text.rfind("1\n5\tLater\n1\n", 0), 0u) << text;
    MemoryFile in(text);
    GroupRep back(0, 0, "");
    back.read(in.get(), kDbFormatVersion);
    EXPECT_EQ(back.readDamaged(), 0);
    // Reading only fills the pending list. The members follow in the link pass, once the records
    // they name can be looked up.
    ASSERT_EQ(back.pending.size(), 1u);
    EXPECT_EQ(back.pending[0].name, "Later");
    EXPECT_EQ(back.multipleInstances, 1);
    EXPECT_EQ(back.instanceCopy, 0) << "the instance copy flag is never stored";
}

// A member whose name is longer than 79 characters (a record's name reads as a token of
// up to 2,047) is still the group's member after a save and the link pass.
TEST(GroupLink, AMemberWithALongNameStaysAMember)
{
    IdCounter ids;
    LogkRep logic("Link");
    auto* group = static_cast<GroupRep*>(logic.newObject(7, 0, 0, "G"));
    // 100 characters lie between the two lengths named above, so a cut at 79 would show as a
    // member that no longer resolves.
    const std::string longName(100, 'M');
    logic.newObject(5, 0, 0, longName.c_str())->setDescription("G");
    group->pending.push_back({5, longName});
    logic.relink();
    ASSERT_EQ(names(group->members), std::vector<std::string>{longName});
    LogkRep back;
    // The name passes through the writer, the reader and the link pass here, and shortening it in
    // any one of them would lose the member.
    readWrittenAndLink(writeToString([&](FILE* f) { logic.write(f); }), back);
    auto* linked = static_cast<GroupRep*>(back.findObject(7, "G", nullptr));
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(names(linked->members), std::vector<std::string>{longName});
}

TEST(GroupLink, LongMemberNameIsCutAtItsBoundAndLeavesNoTail)
{
    GroupRep group(0, 0, "G");
    // The text of an empty group starts with "0" and a line break. Dropping these two characters
    // below leaves the rest of the record, which then follows the member line made by hand.
    const std::string text = writeToString([&](FILE* f) { group.write(f); });
    // The member count line "0" becomes one member with a name past the bound.
    MemoryFile in("1\n5\t" + std::string(GroupRep::kNameMax + 100, 'n') + "\n" + text.substr(2));
    GroupRep back(0, 0, "");
    back.read(in.get(), kDbFormatVersion);
    EXPECT_EQ(back.readDamaged(), 0);
    ASSERT_EQ(back.pending.size(), 1u);
    EXPECT_EQ(back.pending[0].name, std::string(GroupRep::kNameMax, 'n'));
    // The 100 characters past the bound must be consumed with their line. Left in the stream, they
    // would be taken for the next fields, and neither the group's name nor the end of the input
    // would come out right.
    EXPECT_STREQ(back.name, "G");
    EXPECT_EQ(fgetc(in.get()), EOF);
}

TEST(GroupEditing, RenamingANestedGroupRewritesEveryPathBelowIt)
{
    NestedGroups nest;
    nest.logic.setCurrentGroup("G1::G2::A");
    BaseObj* deep = nest.logic.newObject(5, 0, 0, "Deep");
    nest.logic.setCurrentGroup(nullptr);
    // Paths are stored as text in each record, so a rename has to rewrite them at every level
    // below the group: A gets "G1::H" and Deep, one level further down, "G1::H::A". T lies beside
    // the renamed group and keeps its path.
    ASSERT_EQ(nest.g2->rename("H", 1), 1);
    EXPECT_STREQ(nest.inner->description, "G1::H");
    EXPECT_STREQ(deep->description, "G1::H::A");
    EXPECT_STREQ(nest.task->description, "G1");
    EXPECT_EQ(nest.logic.groups.findByPath("G1::H::A"), nest.inner);
    EXPECT_EQ(nest.logic.findObject(5, "Deep", "G1::H::A"), deep);
    // Now the first part of the paths changes while the parts after it stay, so "G1::H::A" becomes
    // "Top::H::A".
    ASSERT_EQ(nest.g1->rename("Top", 1), 1);
    EXPECT_STREQ(nest.g2->description, "Top");
    EXPECT_STREQ(deep->description, "Top::H::A");

    // The group list refuses a name any group has; the node lists look in one group.
    EXPECT_EQ(nest.logic.groups.rename("A", "Top::H", "Top"), 0);
    EXPECT_STREQ(nest.inner->name, "A");
    EXPECT_EQ(nest.logic.groups.rename("A", "Top::H", "Inner"), 1);
    EXPECT_STREQ(nest.inner->name, "Inner");
    EXPECT_STREQ(deep->description, "Top::H::Inner");
    nest.logic.newObject(10, 0, 0, "Join")->setDescription("Top");
    nest.logic.newObject(10, 0, 0, "Other");
    // Join lies in Top and Other at the top level, and still this call is refused. The task below
    // may take the name Deep, because the call gives the path Top and Deep lies in Top::H::Inner.
    EXPECT_EQ(nest.logic.synchros.rename("Other", nullptr, "Join"), 0);
    EXPECT_EQ(nest.logic.tasks.rename("T", "Top", "Deep"), 1) << "Deep sits in another group";
}

TEST(GroupEditing, SortGroupsPutsShallowGroupsFirst)
{
    NestedGroups nest;
    // In name order the depths are 2, 0, 1, 0. Z, last by name but at the top level, therefore has
    // to move ahead of both A and G2.
    nest.logic.newObject(7, 0, 0, "Z");
    // By name: A, G1, G2, Z.
    ASSERT_STREQ(nest.logic.groups.at(0)->name, "A");
    EXPECT_EQ(nest.logic.sortGroups(), 3);
    std::vector<int> depths;
    for (int i = 0; i < nest.logic.groups.count(); ++i)
        depths.push_back(nest.logic.groups.group(i)->depth());
    EXPECT_EQ(depths, (std::vector<int>{0, 0, 1, 2}));
}

TEST(GroupEditing, CollectSelectedMovesTheSelectionInAndGivesItThePath)
{
    NestedGroups nest;
    auto* fire = static_cast<ActnRep*>(nest.logic.newObject(6, 0, 0, "Fire"));
    // The delay is a record of its own, attached to the action. It is never selected below, yet it
    // has to follow its action into the group.
    DelayRep* delay = fire->delayRep();
    BaseObj* idle = nest.logic.newObject(70, 0, 0, "Idle");
    nest.task->selectCount = 1;
    fire->selectCount = 1;
    nest.g2->collectSelected();
    // A was there before, Fire and T were selected, and Fire_dly came along with Fire.
    EXPECT_EQ(names(nest.g2->members), (std::vector<std::string>{"A", "Fire", "Fire_dly", "T"}));
    EXPECT_FALSE(nest.g1->members.contains(nest.task)) << "taken from the enclosing group";
    // Path and membership must change together, since lookups go by the path. The casts give the
    // three pointers one common type for the list.
    for (BaseObj* record : {nest.task, static_cast<BaseObj*>(fire), static_cast<BaseObj*>(delay)})
        EXPECT_STREQ(record->description, "G1::G2") << record->name;
    // Idle was not selected, so it stays at the top level with no path.
    EXPECT_EQ(idle->description, nullptr);
    EXPECT_EQ(nest.task->selectCount, 0);
    EXPECT_EQ(fire->selectCount, 0);
    // The selection passes from the collected records to the group that took them in.
    EXPECT_EQ(nest.g2->selectCount, 1);
}

TEST(GroupEditing, ShownGroupIsTheViewThatNamesAreCheckedIn)
{
    NestedGroups nest;
    BaseObj* top = nest.logic.newObject(5, 0, 0, "Top");
    // G1 stays the current group to the end of the test, so both the new task and the name checks
    // depend on it.
    nest.logic.setCurrentGroup("G1");
    BaseObj* added = nest.logic.newObject(5, 0, 0, "Added");
    EXPECT_EQ(nest.logic.shownGroup(), nest.g1);
    // A task of the name at the top level does not count inside G1; one in G1 does.
    EXPECT_EQ(added->rename("Top", 1), 1);
    EXPECT_EQ(added->rename("T", 1), 0);
    EXPECT_STREQ(added->name, "Top");
    EXPECT_EQ(top->rename("T", 1), 0) << "the check looks in the shown group";
    KArray<BaseObj>* tasks = nest.g1->getObjList(5);
    EXPECT_EQ(names(*tasks), (std::vector<std::string>{"T", "Top"}));
    // G2, T and the renamed task make 3. A is not counted, as it is a member of G2 and not
    // directly of G1.
    EXPECT_EQ(nest.g1->getObjList(kAnyKind)->count, 3);
    EXPECT_EQ(nest.g1->hasMemberOfType(7), 1);
    EXPECT_EQ(nest.g1->hasMemberOfType(6), 0);
}

TEST(GroupCopy, ActionWithItsDelayIsCopiedOnceAndTheCopiesLeadToEachOther)
{
    IdCounter ids;
    LogkRep logic("Copy");
    auto* group = static_cast<GroupRep*>(logic.newObject(7, 0, 0, "G"));
    logic.setCurrentGroup("G");
    auto* fire = static_cast<ActnRep*>(logic.newObject(6, 0, 0, "Fire"));
    fire->w = 60;
    fire->h = 30;
    DelayRep* delay = fire->delayRep();
    auto* next = static_cast<TaskRep*>(logic.newObject(5, 200, 0, "Next"));
    next->w = 60;
    next->h = 30;
    fire->arrow->setTarget(next, 1);
    logic.setCurrentGroup(nullptr);
    group->multipleInstances = 1;
    // The three are Fire, its delay and Next.
    ASSERT_EQ(group->members.count, 3);

    // The delay can be reached twice, as a member and through its action. Copying it on both ways
    // would give four members, so the count of 3 below shows that it is copied once.
    auto* copy = static_cast<GroupRep*>(group->clone());
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->multipleInstances, 1);
    ASSERT_EQ(copy->members.count, 3);
    auto* fireCopy = static_cast<ActnRep*>(copy->findMember(6, "Fire", "G"));
    auto* nextCopy = static_cast<TaskRep*>(copy->findMember(5, "Next", "G"));
    ASSERT_TRUE(fireCopy && nextCopy && fireCopy->attachedDelay);
    EXPECT_NE(fireCopy, fire);
    EXPECT_NE(fireCopy->attachedDelay, delay);
    EXPECT_TRUE(copy->members.contains(fireCopy->attachedDelay));
    EXPECT_STREQ(fireCopy->attachedDelay->description, "G");
    // The arrow has to be turned to the copied task. Were it left on the original, the copy would
    // point into the source logic and dangle when that goes.
    EXPECT_EQ(fireCopy->arrow->target, nextCopy);
    // Nobody lists the copies yet: clearing the copy deletes them.
    copy->clear();
    delete copy;
    // The group, Fire, its delay and Next are still listed, so deleting the copies touched none of
    // the originals.
    EXPECT_EQ(logic.countObjects(kAnyKind), 4);
    EXPECT_EQ(fire->arrow->target, next);
}

TEST(GroupLifetime, ClearingDeletesTheMembersAndDeletingKeepsThem)
{
    struct Case {
        const char* what;
        bool clear;
        int left;  // records of the logic afterwards
    };
    // Eight records exist before the step: G1, G2, A, T, Fire, its delay, Join and Free. Clearing
    // G1 deletes everything below it and leaves G1 and Free, which is 2; deleting G1 removes that
    // one record and leaves 7.
    for (const Case& c : std::vector<Case>{{"clear", true, 2}, {"delete", false, 7}}) {
        SCOPED_TRACE(c.what);
        // Each case needs its own logic, because the step under test destroys part of it.
        NestedGroups nest;
        nest.logic.setCurrentGroup("G1::G2");
        auto* fire = static_cast<ActnRep*>(nest.logic.newObject(6, 0, 0, "Fire"));
        fire->delayRep();
        nest.logic.newObject(10, 0, 0, "Join");
        nest.logic.setCurrentGroup(nullptr);
        BaseObj* free = nest.logic.newObject(5, 0, 0, "Free");
        if (c.clear)
            nest.g1->clear();
        else
            nest.logic.deleteObject(nest.g1);
        EXPECT_EQ(nest.logic.countObjects(kAnyKind), c.left);
        EXPECT_EQ(nest.logic.findObject(5, "Free", nullptr), free);
        if (c.clear) {
            EXPECT_EQ(nest.g1->members.count, 0);
            EXPECT_EQ(nest.logic.countObjects(6), 0);
            EXPECT_EQ(nest.logic.countObjects(13), 0);
        } else {
            EXPECT_EQ(nest.logic.findObject(7, "G1", nullptr), nullptr);
            // The nested group keeps its stored path when the group named in it is gone, so
            // lookups by the old path still work.
            EXPECT_EQ(nest.logic.groups.findByPath("G1::G2"), nest.g2);
            EXPECT_EQ(nest.logic.findObject(6, "Fire", "G1::G2"), fire);
        }
        // What is left writes and goes with its logic.
        writeToString([&](FILE* f) { nest.logic.write(f); });
    }
}

TEST(GroupLifetime, LogicWithNestedGroupsGoesAsAWhole)
{
    IdCounter ids;
    // Held by pointer so that the test can choose the moment of destruction, while the id counter
    // is still there.
    auto logic = std::make_unique<LogkRep>("Whole");
    logic->newObject(7, 0, 0, "G1");
    logic->setCurrentGroup("G1");
    logic->newObject(7, 0, 0, "G2");
    logic->newObject(5, 0, 0, "T");
    logic->setCurrentGroup("G1::G2");
    static_cast<ActnRep*>(logic->newObject(6, 0, 0, "Fire"))->delayRep();
    BaseObj* join = logic->newObject(10, 0, 0, "Join");
    static_cast<SyncRep*>(join)->createPoint(2);
    logic->newObject(71, 0, 0, nullptr);
    logic->setCurrentGroup(nullptr);
    // Grouped records are reachable both through the logic's lists and through their group, also a
    // group inside a group. Clearing has to delete each of them once, whichever way it gets there
    // first.
    logic->clear();
    EXPECT_EQ(logic->countObjects(kAnyKind), 0);
    // A cleared logic must be usable again, including names it held before, such as T.
    logic->newObject(7, 0, 0, "Again");
    logic->setCurrentGroup("Again");
    logic->newObject(5, 0, 0, "T");
    // This time the logic goes with a filled group and no clearing beforehand, so its destructor
    // has to do the same work.
    logic.reset();
}
