/*
 * Checks what nodes do with the points and the arrow attached to them: finding anchors on the box,
 * creating points, renaming, copying, reconnecting and forgetting. Points and arrow keep their own
 * copies of the node's name and pointers to other records, so each change to a node has to be
 * carried on to them. The records are built in memory and no file is read or written.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestRecords.h"
#include "dbmodel/ArrowRep.h"
#include "dbmodel/PointRep.h"

using namespace dbtest;

TEST(NodeAnchors, HitAnchorOnTheBoxEdgeCases)
{
    TestNode node(5, 100, 50, "Task");
    node.w = 40;
    node.h = 20;
    struct Row {
        int x, y, anchor;
    };
    // An anchor is hit up to 10 away in x and in y, and the lowest number wins. (110, 60) is
    // within reach of the centre (120, 60) and of corner (100, 50), and answers 0. (131, 60)
    // misses the centre by one and reaches the top right corner (140, 50), anchor 3. (89, 60) is
    // 11 off the left edge and hits nothing.
    const std::vector<Row> rows = {
        {110, 60, 0}, {90, 40, 1}, {131, 60, 3}, {150, 80, 5}, {200, 200, -1}, {120, 71, 6}, {89, 60, -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(node.hitAnchor(row.x, row.y), row.anchor) << row.x << "," << row.y;

    Point2i at{-7, -7};
    node.getAnchor(8, &at);
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(at.y, 60);
    node.getAnchor(9, &at);
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(node.pointAnchor(2), 1);
    EXPECT_EQ(node.pointAnchor(3), 5);
    EXPECT_EQ(node.pointAnchor(4), -1);
}

TEST(NodePoints, AttachRulesPerNodeKind)
{
    IdCounter counter;
    TestNode node(5, 10, 10, "Task");
    node.setDescription("grp");
    ASSERT_NE(node.createPoint(2), nullptr);
    EXPECT_EQ(node.createPoint(2), nullptr) << "a second entry point";
    ASSERT_NE(node.entryPoint, nullptr);
    EXPECT_STREQ(node.entryPoint->name, "Task");
    EXPECT_STREQ(node.entryPoint->description, "grp");
    EXPECT_NE(node.entryPoint->id, -1);
    EXPECT_EQ(node.getPoint(2), node.entryPoint);
    EXPECT_EQ(node.findByKindId(2, node.entryPoint->id), node.entryPoint);
    EXPECT_EQ(node.findById(node.entryPoint->id), node.entryPoint);

    // opX and opY are derived from the place: 30 + 5 and 40 - 5. This kind refuses an exit point,
    // and canAttach and createPoint must agree on that.
    TestOper oper(9, 30, 40, "Choice");
    EXPECT_EQ(oper.opX, 35);
    EXPECT_EQ(oper.opY, 35);
    EXPECT_EQ(oper.canAttach(3), 0);
    EXPECT_EQ(oper.createPoint(3), nullptr);
    EXPECT_EQ(oper.canAttach(2), 1);
    EXPECT_NE(oper.createPoint(2), nullptr);
    EXPECT_EQ(oper.getPoint(3), nullptr);
    EXPECT_EQ(oper.spareQueryG(), -1);
}

TEST(NodeNames, RenamingANodeRenamesItsPointsAndArrow)
{
    TestState state(70, 0, 0, "Idle");
    state.createPoint(2);
    state.createPoint(3);
    // The blank becomes an underscore, and the cleaned name has to reach both points and the
    // arrow.
    EXPECT_EQ(state.rename("Busy now", 0), 1);
    EXPECT_STREQ(state.name, "Busy_now");
    EXPECT_STREQ(state.entryPoint->name, "Busy_now");
    EXPECT_STREQ(state.exitPoint->name, "Busy_now");
    EXPECT_STREQ(state.arrow->name, "Busy_now");
}

TEST(StateNodes, ConstructorArrowAndNoShiftOfAnEmptyBox)
{
    TestState state(70, 60, 40, "S");
    EXPECT_EQ(state.x, 60);
    EXPECT_EQ(state.y, 40);
    ASSERT_NE(state.arrow, nullptr);
    EXPECT_EQ(state.arrow->react.type, 3);
    EXPECT_EQ(state.arrow->react.text, nullptr);
    EXPECT_EQ(state.arrow->source, &state);
}

TEST(StateNodes, CopiedSelfLoopLoopsIntoTheCopysEntryPoint)
{
    TestState source(70, 100, 50, "Loop");
    source.createPoint(2);
    // The arrow leads to its own node's entry point. A plain pointer copy would send the copy's
    // arrow back into the source, so copyTo must aim it at the new entry point; the anchor becomes
    // 1, not the 3 set here.
    source.arrow->setTarget(source.entryPoint, 3);
    TestState copy(70, 0, 0, "Other");
    source.copyTo(&copy);
    ASSERT_NE(copy.arrow, nullptr);
    ASSERT_NE(copy.entryPoint, nullptr);
    EXPECT_NE(copy.entryPoint, source.entryPoint);
    EXPECT_EQ(copy.arrow->target, copy.entryPoint);
    EXPECT_EQ(copy.arrow->ends.targetAnchor, 1);
    EXPECT_EQ(copy.arrow->looseEnd, 0);
    EXPECT_EQ(copy.arrow->source, &copy);
    EXPECT_EQ(copy.id, -1);
    EXPECT_EQ(copy.x, 100);

    TestState plain(70, 0, 0, "NoArrow");
    plain.deleteArrow();
    // The target starts with an arrow from its constructor and must lose it, because the copied
    // node has none.
    TestState target(70, 0, 0, "T");
    plain.copyTo(&target);
    EXPECT_EQ(target.arrow, nullptr);
}

TEST(StateNodes, ReconnectArrowFindsBoxAnchorsThenEntryPoints)
{
    TestState state(70, 0, 0, "From");
    TestNode far(5, 500, 500, "Far");
    TestNode box(5, 100, 50, "Box");
    box.w = 40;
    box.h = 20;
    // (141, 52) lies 1 and 2 away from the box's top right corner (140, 50), anchor 3. The far
    // node comes first in the list and has to be passed over.
    state.arrow->endX = 141;
    state.arrow->endY = 52;
    KArray<BaseObj> records;
    records.add(&far);
    records.add(&box);
    state.reconnectArrow(&records);
    EXPECT_EQ(state.arrowTarget(), &box);
    EXPECT_EQ(state.arrow->ends.targetAnchor, 3);
    EXPECT_EQ(state.arrowTargets(&box), 1);
}

TEST(StateNodes, ForgetClearsOwnersAndTheArrowTarget)
{
    TestState state(70, 0, 0, "S");
    TestObj logic(1, "L");
    TestNode other(5, 0, 0, "O");
    state.setLogic(&logic);
    EXPECT_EQ(state.arrow->logic, &logic);
    state.arrow->setTarget(&other, 1);
    // forget is given one record at a time and clears whatever refers to it: first the arrow's
    // target, then the logic, after which the qualified name is the bare name.
    state.forget(&other);
    EXPECT_EQ(state.arrowTarget(), nullptr);
    state.forget(&logic);
    EXPECT_EQ(state.logic, nullptr);
    EXPECT_EQ(state.qualifiedName(), std::string("S"));
}
