/*
 * Checks the line that leaves a node: how it is read from several file layouts, built, pointed at
 * a target, cloned and linked after loading. Reading leaves only names, kinds and ids in the
 * arrow's ends, and relink later turns them into pointers by asking the logic the node was adopted
 * into. The link test therefore writes its nodes, reloads them into a second FakeLogic and relinks
 * once all of them are there. The other tests work on one arrow and compare places, end kinds and
 * anchors that have to change together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DiagramLogic.h"
#include "dbmodel/ArrowRep.h"
#include "dbmodel/PointRep.h"

using namespace dbtest;

namespace {
// Writes the node and reads it into a fresh node of the same kind that the logic adopts.
std::unique_ptr<TestState> reload(TestState& node, FakeLogic& into)
{
    // The caller owns the returned node, while the logic holds just a plain pointer to it, so the
    // copy must outlive any lookup through the logic. Nothing is linked here: a target may sit in
    // a node that is reloaded later.
    const std::string text = writeToString([&](FILE* f) { node.write(f); });
    auto copy = std::make_unique<TestState>(node.kind);
    FILE* in = streamOf(text);
    copy->read(in, kDbFormatVersion);
    fclose(in);
    into.adopt(copy.get());
    return copy;
}
}  // namespace

TEST(Arrows, EveryFileLayoutReadsIntoTheSameValues)
{
    for (const char* file : {"arrow_14.txt", "arrow_300.txt", "arrow_687.txt"}) {
        SCOPED_TRACE(file);
        TestState owner(70, 0, 0, "Wait");
        ArrowRep arrow(0, 0, &owner);
        arrow.immediate = 1;  // lines before the flag existed leave it alone
        readFixture(file, arrow);
        EXPECT_EQ(arrow.endKind, 0);
        // In arrow_687.txt a stored 0 replaces the 1 set above, which shows that the flag was read
        // and not merely left at a default.
        EXPECT_EQ(arrow.immediate, std::string(file) == "arrow_687.txt" ? 0 : 1);
        EXPECT_EQ(arrow.anchor, 6);
        EXPECT_EQ(arrow.ends.style, 0);
        EXPECT_STREQ(arrow.react.eventName(), "Out");
        EXPECT_EQ(arrow.react.value, 7);
        EXPECT_EQ(arrow.react.kind, 0);
        EXPECT_EQ(arrow.react.type, 6);
        // The arrow was built with a live source, yet reading drops that pointer and keeps the
        // name and kind. Both ends stay null until a relink.
        EXPECT_EQ(arrow.ends.source, nullptr);
        EXPECT_EQ(arrow.ends.target, nullptr);
        EXPECT_STREQ(arrow.ends.sourceName, "Wait");
        EXPECT_EQ(arrow.ends.sourceKind, 70);
        EXPECT_STREQ(arrow.ends.targetName, "Next");
        EXPECT_EQ(arrow.ends.targetKind, 5);
        EXPECT_EQ(arrow.ends.sourceAnchor, 6);
        EXPECT_EQ(arrow.ends.targetAnchor, 2);
        EXPECT_EQ(arrow.ends.start.x, 100);
        EXPECT_EQ(arrow.ends.end.x, 300);
        EXPECT_EQ(arrow.ends.corner[3].x, 300);
        EXPECT_EQ(arrow.ends.corner[0].y, 50);
        EXPECT_EQ(arrow.ends.fresh, 0);
        EXPECT_STREQ(arrow.name, "Wait");
        EXPECT_EQ(arrow.id, 53);
        EXPECT_STREQ(arrow.description, "Grp");
    }
}

TEST(Arrows, ThreeNumbersBeforeTheImmediateFlagAndFourAfter)
{
    struct Row {
        int version;
        const char* line;
        int endKind, immediate, style, anchor;
    };
    // Versions 412 and 413 stand on the two sides of the layout change. In "0 1 4" the 1 is the
    // style and 4 the anchor; in "0 1 4 8" the 1 is the immediate flag, and style and anchor each
    // move one place on to 4 and 8.
    const std::vector<Row> rows = {
        {300, "2\t5\t3\n", 2, 0, 5, 3},
        {412, "0\t1\t4\n", 0, 0, 1, 4},
        {413, "0\t1\t4\t8\n", 0, 1, 4, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        std::string text = row.line;
        text += "0\t0\n***\n-1\t0\n0\t0\n0\n6\t0\n***\n0\n***\n";  // an empty reaction
        // The eighth number repeats the row's style because the ends store a style of their own.
        // With a different value here, the expectation on ends.style would fail although the first
        // line was read correctly.
        text += "NULL\nNULL\n0\t0\t0\t0\t0\t0\t0\t" + std::to_string(row.style) + "\n";
        text += "0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n";
        text += "NULL\nA\n1\t4\n0\t0\n0\n-1\n0\n0\n0\n0\n0\n";
        ArrowRep arrow(0, 0, nullptr);
        FILE* in = streamOf(text);
        arrow.read(in, row.version);
        // An empty word means the reader used up the whole text. Taking one number too many or too
        // few in the first line would shift the later fields and show up here.
        EXPECT_EQ(readRecordWord(in), "");
        fclose(in);
        EXPECT_EQ(arrow.endKind, row.endKind);
        EXPECT_EQ(arrow.immediate, row.immediate);
        EXPECT_EQ(arrow.ends.style, row.style) << "the ends' style word is read last";
        EXPECT_EQ(arrow.anchor, row.anchor);
        EXPECT_EQ(arrow.ends.sourceKind, -1);
        EXPECT_EQ(arrow.ends.sourceName, nullptr);
    }
}

TEST(Arrows, ConstructorsPlaceTheEndAndLeaveTheOwnersBottomAnchor)
{
    // Anchor 6 is the middle of the bottom edge, so the start for all rows is 100 + 40 / 2 = 120
    // and 50 + 20 = 70.
    TestNode owner(5, 100, 50, "Box");
    owner.w = 40;
    owner.h = 20;
    struct Row {
        const char* label;
        std::function<ArrowRep*()> make;
        int endX, endY;
    };
    // The constructors differ in how they place the end from (10, 20). The first ends 40 lower, at
    // y 60. The second takes the y offset before the x offset: 20 + 30 = 50 and 10 - 5 = 5. The
    // third adds its one offset to y: 20 + 15 = 35.
    const std::vector<Row> rows = {
        {"state node", [&] { return new ArrowRep(10, 20, &owner); }, 10, 60},
        {"choice", [&] { return new ArrowRep(10, 20, 30, -5, &owner); }, 5, 50},
        {"straight down", [&] { return new ArrowRep(10, 20, 15, &owner); }, 10, 35},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        std::unique_ptr<ArrowRep> arrow(row.make());
        EXPECT_EQ(arrow->kind, 4);
        EXPECT_EQ(arrow->endKind, kArrowNoTarget);
        EXPECT_EQ(arrow->immediate, 0);
        EXPECT_EQ(arrow->anchor, 6);
        EXPECT_EQ(arrow->ends.source, &owner);
        EXPECT_EQ(arrow->ends.sourceAnchor, 6);
        EXPECT_EQ(arrow->ends.start.x, 120);
        EXPECT_EQ(arrow->ends.start.y, 70);
        EXPECT_EQ(arrow->ends.end.x, row.endX);
        EXPECT_EQ(arrow->ends.end.y, row.endY);
        EXPECT_EQ(arrow->react.arrow, arrow.get());
        // The anchor is held by the arrow and again by its ends, so setAnchor has to change both
        // or they would disagree.
        arrow->setAnchor(3);
        EXPECT_EQ(arrow->ends.sourceAnchor, 3);
    }
}

TEST(Arrows, TargetsEndKindsAndAnchors)
{
    TestState from(5, 0, 0, "From");
    TestNode to(5, 100, 50, "To");
    to.w = 40;
    to.h = 20;
    ArrowRep& arrow = *from.arrow;
    arrow.immediate = 1;
    // Anchor 2 is the middle of the top edge, which puts the end at (120, 50). Corner 3 holds the
    // same place and has to move along, since endPoint answers from it when the shape mode is 1.
    arrow.setTarget(&to, 2);
    EXPECT_EQ(arrow.endKind, kArrowConnected);
    EXPECT_EQ(arrow.ends.targetAnchor, 2);
    EXPECT_EQ(arrow.ends.end.x, 120);
    EXPECT_EQ(arrow.ends.corner[3].y, 50);
    EXPECT_EQ(arrow.immediate, 1);

    Point2i at{-1, -1};
    for (int n : {0, 1, 4, 9}) {
        arrow.getAnchor(n, &at);
        EXPECT_EQ(at.x, 120) << "shape mode 0 answers the end point for anchor " << n;
    }
    // In this mode anchor n answers corner[n - 1], so 2 gives {7, 8}. For 5 the point passed in is
    // left untouched, which the -1 put there beforehand reveals.
    arrow.ends.shapeMode = 1;
    arrow.ends.corner[1] = {7, 8};
    arrow.getAnchor(2, &at);
    EXPECT_EQ(at.x, 7);
    at = {-1, -1};
    arrow.getAnchor(5, &at);
    EXPECT_EQ(at.x, -1) << "no corner 5";
    int ex = 0;
    int ey = 0;
    arrow.endPoint(&ex, &ey);
    EXPECT_EQ(ex, 120) << "corner 4 when the line runs through the corners";
    arrow.ends.shapeMode = 0;

    // Pointer, anchor and end kind are reset together. A pointer left behind would dangle once the
    // forgotten node is destroyed.
    arrow.forget(&to);
    EXPECT_EQ(arrow.ends.target, nullptr);
    EXPECT_EQ(arrow.ends.targetAnchor, 0);
    EXPECT_EQ(arrow.endKind, kArrowNoTarget);

    FakeSynchro synchro;
    // The synchro lists the arrow's source node, not the arrow itself. Moving the arrow elsewhere
    // must take that entry out again, or the synchro would keep an input that no longer leads to
    // it.
    arrow.setTarget(&synchro, 1);
    EXPECT_TRUE(synchro.inputs.contains(&from)) << "a synchro hears of the line that reaches it";
    arrow.setTargetRep(&to);
    EXPECT_FALSE(synchro.inputs.contains(&from));
    EXPECT_EQ(arrow.ends.target, &to);
    EXPECT_EQ(arrow.endKind, kArrowConnected);
    arrow.setTargetRep(nullptr);
    EXPECT_EQ(arrow.endKind, kArrowNoTarget);
    EXPECT_EQ(arrow.immediate, 0);

    // resetEnd puts the end 20 below the start, 10 to 30, and saveAnchors then gives the two
    // middle corners the heights of start and end.
    arrow.ends.start = {10, 10};
    arrow.ends.resetEnd();
    EXPECT_EQ(arrow.ends.end.y, 30);
    arrow.ends.saveAnchors();
    EXPECT_EQ(arrow.ends.corner[1].y, 10);
    EXPECT_EQ(arrow.ends.corner[2].y, 30);

    // 4 is the arrow's own kind, so the null answer comes from the select count still being 0.
    EXPECT_EQ(arrow.getSelected(4), nullptr);
    arrow.selectCount = 1;
    EXPECT_EQ(arrow.getSelected(kAnyKind), &arrow);
    EXPECT_EQ(arrow.isSelected(), &arrow);
    arrow.deselect();
    EXPECT_EQ(arrow.isSelected(), nullptr);

    // An entry point has no anchor places: the end stays where it was put.
    BaseObj* entry = to.createPoint(2);
    arrow.ends.end = {104, 48};
    // Corner 3 is zeroed so that the 104 expected below can only come from setTarget copying the
    // unmoved end into it.
    arrow.ends.corner[3] = {0, 0};
    arrow.setTarget(entry, 1);
    EXPECT_EQ(arrow.ends.target, entry);
    EXPECT_EQ(arrow.ends.end.x, 104);
    EXPECT_EQ(arrow.ends.end.y, 48);
    EXPECT_EQ(arrow.ends.corner[3].x, 104);
}

TEST(Arrows, ClonesKeepTheEndKindButNotTheTarget)
{
    IdCounter counter;
    TestState from(5, 0, 0, "From");
    TestState to(5, 0, 0, "To");
    from.arrow->setTarget(&to, 2);
    from.arrow->immediate = 1;
    from.arrow->react.setName("Left");
    // The source gets a real id first, so the -1 in the clone shows that the id is not copied.
    from.arrow->assignId();
    std::unique_ptr<Base> clone(from.arrow->clone());
    auto* copy = dynamic_cast<ArrowRep*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->id, -1);
    // A clone says it is connected while its target is null, so the end kind alone does not prove
    // that the pointer can be used.
    EXPECT_EQ(copy->endKind, kArrowConnected);
    EXPECT_EQ(copy->ends.target, nullptr);
    EXPECT_EQ(copy->ends.targetAnchor, -1);
    EXPECT_EQ(copy->ends.source, &from);
    EXPECT_EQ(copy->immediate, 1);
    EXPECT_STREQ(copy->react.eventName(), "Left");
    EXPECT_EQ(copy->react.arrow, copy);
    EXPECT_EQ(from.arrow->ends.target, &to) << "the source arrow keeps its target";
}

TEST(Arrows, RelinkResolvesEndsByKindNameDescriptionAndEntryPointId)
{
    IdCounter counter;
    FakeLogic logic;
    // Two nodes share kind and name and differ only by description. As top is adopted first, a
    // lookup that ignored the description would return it where inner is wanted.
    TestState top(5, 0, 0, "Task");
    TestState inner(5, 0, 0, "Task");
    inner.setDescription("G1");
    TestState state(70, 0, 0, "Wait");
    state.setDescription("G1");
    TestState ghost(5, 0, 0, "Ghost");  // never part of the logic
    for (TestState* node : {&top, &inner, &state}) {
        node->createPoint(2);
        logic.adopt(node);
        node->assignId();
    }
    top.arrow->setTarget(inner.entryPoint, 1);
    state.arrow->setTarget(&inner, 2);
    inner.arrow->setTarget(&ghost, 0);

    const std::string text = writeToString([&](FILE* f) { top.arrow->write(f); });
    // The first two lines are the source's name and kind, the next two the target's id and 2, the
    // kind of an entry point.
    EXPECT_NE(text.find("Task\n5\n" + std::to_string(inner.entryPoint->id) + "\n2\n"), std::string::npos)
        << "an entry point is written by its id";

    FakeLogic loaded;
    std::unique_ptr<TestState> top2 = reload(top, loaded);
    std::unique_ptr<TestState> inner2 = reload(inner, loaded);
    std::unique_ptr<TestState> state2 = reload(state, loaded);
    // Relinking starts only after all three nodes are loaded, because the arrow of top2 leads to
    // an entry point inside inner2.
    for (TestState* node : {top2.get(), inner2.get(), state2.get()}) {
        EXPECT_EQ(node->arrow->ends.target, nullptr);
        node->relink();
    }
    EXPECT_EQ(top2->arrow->ends.source, top2.get());
    EXPECT_EQ(top2->arrow->ends.target, inner2->entryPoint);
    EXPECT_EQ(state2->arrow->ends.source, state2.get());
    EXPECT_EQ(state2->arrow->ends.target, inner2.get()) << "the target with the arrow's own description";
    EXPECT_EQ(inner2->arrow->ends.source, inner2.get());
    EXPECT_EQ(inner2->arrow->ends.target, nullptr) << "a missing target stays unresolved";
    EXPECT_EQ(inner2->arrow->status, 11) << "and the failed link is marked";
    EXPECT_EQ(top2->arrow->status, 0);
    EXPECT_STREQ(inner2->arrow->ends.targetName, "Ghost");
    EXPECT_NE(writeToString([&](FILE* f) { inner2->arrow->write(f); }).find("Ghost\n5\n"), std::string::npos)
        << "an unresolved reference is written back as read";

    // An arrow outside any logic keeps its names and links nothing.
    TestState alone(5, 0, 0, "Alone");
    alone.arrow->setTarget(&top, 1);
    FakeLogic none;
    std::unique_ptr<TestState> alone2 = reload(alone, none);
    // reload adopts its copy, so the logic has to be taken away again. Without one even the source
    // stays unresolved, although the arrow hangs on that very node.
    alone2->setLogic(nullptr);
    alone2->relink();
    EXPECT_EQ(alone2->arrow->ends.target, nullptr);
    EXPECT_EQ(alone2->arrow->ends.source, nullptr);
    EXPECT_STREQ(alone2->arrow->ends.targetName, "Task");

    // A target id that is not a number asks for id 0.
    TestState odd(5, 0, 0, "Odd");
    loaded.adopt(&odd);
    odd.arrow->ends.targetName = strDup("abc");
    // Kind 2 is what makes relink treat the name as an id instead of looking for a node called
    // "abc".
    odd.arrow->ends.targetKind = 2;
    odd.relink();
    EXPECT_EQ(odd.arrow->ends.target, nullptr);
}
