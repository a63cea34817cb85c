// Synchros of a logic: the box and anchors an editor draws, the inputs that arrows,
// links and points register, the link pass of the inputs a file names, copies, and
// what deleting an input leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LogicTestSupport.h"

using namespace lgtest;

namespace {

// Copies the inputs into a vector, so that one comparison checks the members, their order and that
// none is listed twice.
std::vector<BaseObj*> inputsOf(const SyncRep& synchro)
{
    return std::vector<BaseObj*>(synchro.inputs.items, synchro.inputs.items + synchro.inputs.count);
}

}  // namespace

// Follows one synchro as its box changes: it starts 20 wide and grows by 10 for each input, so the
// numbers further down depend on the inputs added and removed before them.
TEST(SynchroEditing, BoxAnchorsHitsAndWidths)
{
    IdCounter ids;
    LogkRep logic("Edit");
    auto* join = static_cast<SyncRep*>(logic.newObject(10, 100, 50, "Join"));
    ASSERT_NE(join, nullptr);
    // The box is 20 wide and 10 high with its corner at (100, 50), which puts the middle of the
    // bottom edge at (110, 60). The arrow starts there and ends 30 lower, at y 90.
    EXPECT_EQ(join->w, 20);
    EXPECT_EQ(join->arrow->anchor, 0);
    EXPECT_EQ(join->arrow->ends.end.x, 110);
    EXPECT_EQ(join->arrow->ends.end.y, 90);
    EXPECT_EQ(join->arrow->ends.start.y, 60) << "the arrow leaves the middle of the bottom edge";

    struct Anchor {
        int number;
        int x, y;
    };
    // Anchor 0 is the middle of the bottom edge and 99 the middle of the right edge. The other
    // numbers count parts of the top edge from the left: without inputs a part is 20 / 2 = 10, so
    // anchor 1 is at 110 and anchor 3 at 130, past the right edge, because the number is not held
    // to the box.
    auto expectAnchors = [&](const std::vector<Anchor>& rows) {
        for (const Anchor& row : rows) {
            Point2i at;
            join->getAnchor(row.number, &at);
            EXPECT_EQ(at.x, row.x) << "anchor " << row.number << " with " << join->inputs.count << " inputs";
            EXPECT_EQ(at.y, row.y) << "anchor " << row.number << " with " << join->inputs.count << " inputs";
        }
    };
    // Without inputs the top edge is cut in two.
    expectAnchors({{0, 110, 60}, {99, 120, 55}, {1, 110, 50}, {3, 130, 50}});

    BaseObj* task = logic.newObject(5, 0, 0, "Task");
    BaseObj* state = logic.newObject(70, 0, 0, "State");
    BaseObj* entry = static_cast<StateRep*>(state)->createPoint(2);
    // Saved before the inputs widen the box: the width goes from 20 to 50, and opX has to move
    // right by the same 30.
    const int opX = join->opX;
    join->addInput(task);
    join->addInput(entry);
    join->addInput(state);
    // Adding the task a second time changes neither the list nor the width; a fourth entry would
    // make the box 60 wide.
    join->addInput(task);
    EXPECT_EQ(inputsOf(*join), (std::vector<BaseObj*>{entry, task, state})) << "an entry point goes first";
    EXPECT_EQ(join->w, 50);
    EXPECT_EQ(join->opX, opX + 30);
    // Three inputs cut the top edge in four parts of 12.
    expectAnchors({{2, 124, 50}, {0, 125, 60}, {99, 150, 55}});

    struct Hit {
        int x, y;
        int anchor;
    };
    // The box now covers x 100 to 150 and y 50 to 60, and a margin of 3 around it still counts:
    // (97, 47) and (153, 63) hit, while x 96 and 154 and y 44 and 64 miss. With three inputs a hit
    // answers 4, wherever it lies.
    for (const Hit& hit : std::vector<Hit>{
             {97, 47, 4}, {153, 63, 4}, {120, 55, 4}, {96, 50, -1}, {154, 55, -1}, {120, 44, -1}, {120, 64, -1}})
        EXPECT_EQ(join->hitAnchor(hit.x, hit.y), hit.anchor) << hit.x << "," << hit.y;

    join->removeInput(state);
    EXPECT_EQ(join->w, 40);
    EXPECT_FALSE(join->inputs.contains(state));
    // The width is forced down because the two inputs left would make it 40. At 20, the width of a
    // synchro without inputs, removeInput() refuses and the task stays listed.
    join->w = 20;
    join->removeInput(task);
    EXPECT_TRUE(join->inputs.contains(task)) << "no input leaves a synchro of width 20";
    EXPECT_EQ(join->w, 20);

    // One exit point, on the right edge, registered as an input.
    EXPECT_EQ(join->canAttach(3), 1);
    // A synchro takes one exit point at most: canAttach() answers 1 before this call and 0 after
    // it, and a second createPoint(3) answers null.
    BaseObj* exit = join->createPoint(3);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(join->getPoint(3), exit);
    EXPECT_EQ(static_cast<PointRep*>(exit)->anchor, 99);
    EXPECT_TRUE(join->inputs.contains(exit));
    EXPECT_EQ(join->canAttach(3), 0);
    EXPECT_EQ(join->createPoint(3), nullptr);
    // While an exit point is there attachPoint() answers null, so the synchro does not take over
    // this local object.
    PointRep spare(0, 0, 3, nullptr);
    EXPECT_EQ(join->attachPoint(&spare), nullptr);
    EXPECT_EQ(logic.findByKindId(3, exit->id), exit);

    // Set to 1 first, so that the change of the end kind can be seen to clear it.
    join->arrow->immediate = 1;
    join->setEndKind(2);
    EXPECT_EQ(join->arrow->endKind, 2);
    EXPECT_EQ(join->arrow->immediate, 0);
}

// A line can register in two ways, and both are tried: check() on a link lists the link itself,
// while setTarget() on a link or an arrow lists the object the line starts from. Moving or
// deleting the line has to take out whatever it registered.
TEST(SynchroEditing, LinksAndArrowsRegisterAndLeave)
{
    IdCounter ids;
    LogkRep logic("Lines");
    auto* from = static_cast<TaskRep*>(logic.newObject(5, 0, 0, "From"));
    from->w = 60;
    from->h = 30;
    auto* join = static_cast<SyncRep*>(logic.newObject(10, 200, 0, "Join"));
    auto* to = static_cast<StateRep*>(logic.newObject(70, 400, 0, "To"));
    to->w = 60;
    to->h = 40;
    LinkRep* link = logic.links.newLink(&logic, from, 3, nullptr, 0, "Hop");
    // With no target, anchor -1 and an end at (210, 5), inside the box of 200 to 220 by 0 to 10,
    // check() has to find the join from the position alone.
    link->ends.targetAnchor = -1;
    link->ends.end = {210, 5};
    link->check();
    EXPECT_EQ(link->ends.target, join);
    EXPECT_EQ(inputsOf(*join), (std::vector<BaseObj*>{link})) << "a checked link registers itself";
    EXPECT_EQ(join->w, 30);
    // Moving the link to the state takes it out of the join, which narrows from 30 back to 20.
    link->setTarget(to, 2);
    EXPECT_FALSE(join->inputs.contains(link));
    EXPECT_EQ(join->w, 20);
    // The ends register the line's source, the node the flow comes from.
    link->setTarget(join, 1);
    EXPECT_EQ(inputsOf(*join), (std::vector<BaseObj*>{from}));
    // Emptied by hand, so that the next check() registers the link itself again and not its
    // source.
    join->inputs.removeAll();
    link->ends.targetAnchor = -1;
    link->check();
    ASSERT_TRUE(join->inputs.contains(link));
    // A link that goes leaves the synchro whatever its width.
    join->w = 20;
    // removeInput() keeps an input at width 20, but a deleted link has to go even then, or the
    // list would hold a pointer to an object that is gone. Afterwards the variable serves only as
    // an address to look for.
    logic.deleteObject(link);
    EXPECT_FALSE(join->inputs.contains(link));

    from->arrow->setTarget(join, 1);
    EXPECT_TRUE(join->inputs.contains(from));
    // Turning the arrow to the state takes the task out of the join and makes it one of the
    // state's inputs.
    from->arrow->setTargetRep(to);
    EXPECT_FALSE(join->inputs.contains(from));
    KArray<BaseObj>* leading = to->inputList();
    EXPECT_TRUE(leading->contains(from));
    join->arrow->setTarget(to, 2);
    EXPECT_TRUE(to->inputList()->contains(join)) << "a synchro leads to its arrow's target";
}

// Two tasks share the kind and the name T and differ only in their description, so an input line
// needs all three parts to name the right one.
TEST(SynchroLink, InputsResolveByKindNameAndDescriptionWithoutWidening)
{
    IdCounter ids;
    LogkRep logic("Link");
    BaseObj* top = logic.newObject(5, 0, 0, "T");
    BaseObj* grouped = logic.newObject(5, 0, 0, "T");
    grouped->setDescription("G");
    BaseObj* state = logic.newObject(70, 0, 0, "S");
    auto* join = static_cast<SyncRep*>(logic.newObject(10, 0, 0, "Join"));
    join->addInput(top);
    join->addInput(grouped);
    join->addInput(state);
    ASSERT_EQ(join->w, 50);
    const std::string text = writeToString([&](FILE* f) { logic.write(f); });
    // No description is written as "***", which reads back as none.
    EXPECT_NE(text.find("3\n5\tT\t***\n5\tT\tG\n70\tS\t***\n"), std::string::npos);

    struct Case {
        const char* line;  // the first input line of the file, replaced
        std::vector<std::string> found;
    };
    // Each altered line misses on one part of the key: no task is called Ghost, no object of kind
    // 70 is called T, and no T has the description H. Such an input is dropped, not bound to a
    // near match, and the other two still resolve.
    const std::vector<Case> cases = {
        {"5\tT\t***", {"T:", "T:G", "S:"}},
        {"5\tGhost\t***", {"T:G", "S:"}},
        {"70\tT\t***", {"T:G", "S:"}},
        {"5\tT\tH", {"T:G", "S:"}},
    };
    for (size_t row = 0; row < cases.size(); ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(c.line);
        std::string edited = text;
        // The 7 characters are the 5, a tab, the T, a tab and three stars, so the whole key is
        // swapped and the line break stays.
        edited.replace(edited.find("5\tT\t***"), 7, c.line);
        MemoryFile in(edited);
        LogkRep back;
        back.read(in.get(), kDbFormatVersion);
        ASSERT_EQ(back.readDamaged(), 0);
        // Reading leaves the inputs as keys; this pass turns them into pointers, when all the
        // objects they may name have been read.
        back.relink();
        auto* linked = static_cast<SyncRep*>(back.findObject(10, "Join", nullptr));
        std::vector<std::string> found;
        for (int i = 0; i < linked->inputs.count; ++i)
            found.push_back(std::string(linked->inputs.items[i]->name) + ":" +
                            (linked->inputs.items[i]->description ? linked->inputs.items[i]->description : ""));
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(linked->w, 50) << "the width read already holds its inputs";
        // Only the untouched file can come back as the same text; the other rows have lost an
        // input.
        if (row == 0) {
            EXPECT_SAME_TEXT(writeToString([&](FILE* f) { back.write(f); }), text);
        }
    }
}

// An input line writes no description and the description "***" alike, and reads both
// back as none: an input in the group "***" is still the same input at the next save
// and at the link.
TEST(SynchroLink, AnInputInTheGroupNamedLikeNoGroupComesBackOnce)
{
    struct Case {
        const char* what;
        bool joinedAtRead;  // the input is one of the synchro's points, joined while it reads
        std::vector<std::string> found;
    };
    const std::vector<Case> cases = {
        {"its own points", true, {"Join:***", "Join:***"}},
        {"a task", false, {"T:***"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IdCounter ids;
        LogkRep logic("Link");
        auto* join = static_cast<SyncRep*>(logic.newObject(10, 0, 0, "Join"));
        if (c.joinedAtRead) {
            // Both points answer with the synchro's name and description, hence the two entries
            // "Join:***". A point joined while reading and joined again by the link pass would
            // show up as a third.
            join->setDescription("***");
            join->createPoint(2);
            join->createPoint(3);
        } else {
            BaseObj* task = logic.newObject(5, 0, 0, "T");
            task->setDescription("***");
            join->addInput(task);
        }
        const std::string once = writeToString([&](FILE* f) { logic.write(f); });
        LogkRep back;
        readWrittenAndLink(once, back);
        ASSERT_EQ(back.synchros.count(), 1);
        auto* linked = static_cast<SyncRep*>(back.synchros.at(0));
        std::vector<std::string> found;
        for (int i = 0; i < linked->inputs.count; ++i)
            found.push_back(std::string(linked->inputs.items[i]->name) + ":" +
                            (linked->inputs.items[i]->description ? linked->inputs.items[i]->description : ""));
        EXPECT_EQ(found, c.found);
        // Saving what was read gives the same text, so repeated saves add no input lines.
        EXPECT_SAME_TEXT(writeToString([&](FILE* f) { back.write(f); }), once);
    }
}

// An input whose record has a name longer than 79 characters (a record's name reads as
// a token of up to 2,047): the link pass finds it after a save, and a save of the file
// read without the link writes its line once, as it came, rather than a cut copy of the
// name beside it at every save.
TEST(SynchroLink, AnInputWithALongNameIsFoundAndWrittenOnce)
{
    IdCounter ids;
    LogkRep logic("Link");
    const std::string longName(100, 'L');
    BaseObj* task = logic.newObject(5, 0, 0, longName.c_str());
    // The name has to survive creation whole, or the lookup below would be tried with a shorter
    // one.
    ASSERT_EQ(std::string(task->name), longName);
    auto* join = static_cast<SyncRep*>(logic.newObject(10, 0, 0, "Join"));
    join->addInput(task);
    const std::string once = writeToString([&](FILE* f) { logic.write(f); });
    ASSERT_NE(once.find("1\n5\t" + longName + "\t***\n"), std::string::npos);
    LogkRep back;
    readWrittenAndLink(once, back);
    auto* linked = static_cast<SyncRep*>(back.findObject(10, "Join", nullptr));
    ASSERT_EQ(linked->inputs.count, 1);
    EXPECT_EQ(std::string(linked->inputs.items[0]->name), longName);
    EXPECT_SAME_TEXT(writeToString([&](FILE* f) { back.write(f); }), once);
}

TEST(SynchroLink, LongInputWordsAreCutAtTheirBoundsAndLeaveNoTail)
{
    SyncRep join(0, 0, "Join");
    // An input waiting in pending is written as a line of its own, so this synchro needs neither a
    // logic nor a real task to get a line to edit.
    join.pending.push_back({5, "Name", "Description"});
    std::string text = writeToString([&](FILE* f) { join.write(f); });
    const std::string line = "5\tName\tDescription\n";
    ASSERT_NE(text.find(line), std::string::npos);
    // Both words run past their bounds, the name by 100 characters. What lies beyond a bound has
    // to be read and dropped, not left in the stream.
    text.replace(text.find(line), line.size(),
                 "5\t" + std::string(SyncRep::kNameMax + 100, 'n') + "\t" + std::string(2000, 'd') + "\n");
    MemoryFile in(text);
    SyncRep back(0, 0, "");
    back.read(in.get(), kDbFormatVersion);
    EXPECT_EQ(back.readDamaged(), 0);
    ASSERT_EQ(back.pending.size(), 1u);
    EXPECT_EQ(back.pending[0].name, std::string(SyncRep::kNameMax, 'n'));
    EXPECT_EQ(back.pending[0].description, std::string(SyncRep::kDescriptionMax, 'd'));
    // The rest of the record is unharmed and the stream is used up; a tail left behind would be
    // taken for the next field.
    EXPECT_STREQ(back.name, "Join");
    EXPECT_EQ(back.exitPt, nullptr);
    EXPECT_EQ(fgetc(in.get()), EOF);
}

TEST(SynchroCopy, CloneHasNoInputsUntilReconnectedThenHoldsItsOwnPoints)
{
    IdCounter ids;
    LogkRep logic("Copy");
    auto* join = static_cast<SyncRep*>(logic.newObject(10, 100, 100, "Join"));
    join->createPoint(2);
    join->createPoint(3);
    join->addInput(logic.newObject(5, 0, 0, "T"));
    join->delay = 5;
    join->storedWord = 7;
    join->arrival.kind = 34;
    join->arrival.setName("Arrived");
    ASSERT_EQ(join->inputs.count, 3);

    // The copy has id -1 and is in no logic, so the test holds and deletes it.
    std::unique_ptr<SyncRep> copy(static_cast<SyncRep*>(join->clone()));
    EXPECT_EQ(copy->id, -1);
    // The copy starts without inputs but with the full width, so registering its points later must
    // not widen it again.
    EXPECT_EQ(copy->inputs.count, 0);
    EXPECT_EQ(copy->w, join->w);
    EXPECT_EQ(copy->delay, 5);
    EXPECT_EQ(copy->storedWord, 7);
    EXPECT_STREQ(copy->arrival.eventName(), "Arrived");
    ASSERT_TRUE(copy->entryPoint && copy->exitPt && copy->arrow);
    EXPECT_NE(copy->exitPt, join->exitPt);
    EXPECT_EQ(copy->exitPt->owner, copy.get());
    EXPECT_EQ(copy->arrow->source, copy.get());
    KArray<BaseObj> none;
    // Given an empty array, the copy registers just its own two points, entry first; the task does
    // not come along.
    copy->reconnectArrow(&none);
    EXPECT_EQ(inputsOf(*copy), (std::vector<BaseObj*>{copy->entryPoint, copy->exitPt}));
    EXPECT_EQ(copy->w, join->w);
}

TEST(SynchroLifetime, DeletingAnInputOfANarrowSynchroLeavesNoPointerBehind)
{
    struct Case {
        const char* what;
        // The object behind the returned pointer has already been removed, so the caller compares
        // the address and never follows it.
        std::function<BaseObj*(LogkRep&, SyncRep&)> remove;  // answers what went
    };
    const std::vector<Case> cases = {
        {"a task through the logic",
         [](LogkRep& logic, SyncRep&) {
             BaseObj* task = logic.findObject(5, "T", nullptr);
             logic.deleteObject(task);
             return task;
         }},
        {"the exit point through the logic",
         [](LogkRep& logic, SyncRep& join) {
             BaseObj* point = join.exitPt;
             logic.deleteObject(point);
             return point;
         }},
        {"the entry point through its synchro",
         [](LogkRep&, SyncRep& join) {
             BaseObj* point = join.entryPoint;
             // This route starts at the synchro and not at the logic, and it too has to take the
             // point off the input list.
             join.deletePoint(2);
             return point;
         }},
        {"the exit point through its synchro",
         [](LogkRep&, SyncRep& join) {
             BaseObj* point = join.exitPt;
             join.deletePoint(3);
             return point;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IdCounter ids;
        LogkRep logic("Narrow");
        auto* join = static_cast<SyncRep*>(logic.newObject(10, 0, 0, "Join"));
        join->createPoint(2);
        join->createPoint(3);
        join->addInput(logic.newObject(5, 0, 0, "T"));
        // Forces the width at which removeInput() refuses, so the deletion itself has to clear the
        // entry: three inputs become two, and the width stays 20 and does not drop to 10.
        join->w = 20;
        const BaseObj* gone = c.remove(logic, *join);
        EXPECT_EQ(join->inputs.count, 2);
        EXPECT_FALSE(join->inputs.contains(gone));
        EXPECT_EQ(join->w, 20);
        // The next write walks the inputs.
        writeToString([&](FILE* f) { logic.write(f); });
    }
}
