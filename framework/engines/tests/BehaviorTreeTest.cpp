// The behaviour-tree holder and its node bases, with test node classes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>

#include "LogicTestSupport.h"
#include "engines/Ov_BhvLeaf.h"
#include "logicdefs/BhvTreeNode.h"
#include "simobjects/Ov_BehaviorTree.h"
#include "simobjects/SnapshotStream.h"

namespace {

// A node class as the generator writes one: it notes its hooks and answers its ticks.
template <class Base>
struct TestNode : Base {
    TestNode(const char* name, int id, KArray<Ov_Base>* runList) : Base(id, runList), label(name) {}
    void notify(int code, Ov_Value*) override { note(label + ":" + std::to_string(code)); }
    int cycle() override { return 0; }
    int tick(int n) override
    {
        note(label + ":tick " + std::to_string(n));
        // A queued answer serves one tick; once the queue is empty the answer is 0, so a node
        // given {2} ends in its first tick and runs on in the second.
        return nextAnswer(answers, 0);
    }
    int deactivate(int code) override
    {
        // Noted ahead of the base's work, so that "B:end 2" stands before the B:115 that follows
        // from the base's end.
        note(label + ":end " + std::to_string(code));
        return Base::deactivate(code);
    }
    void onStart() override { note(label + ":onStart"); }
    std::string label;
    std::deque<int> answers;
};
using Leaf = TestNode<Ov_BhvLeaf>;
using Composite = TestNode<Ov_BhvComposite>;

std::string printed(Ov_BehaviorTree& tree)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buffer, &size);
    tree.print(f);
    // The stream is closed before buffer and size are read, because open_memstream brings them up
    // to date on a flush or close; the buffer is then the caller's to free.
    std::fclose(f);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

struct Tree : ::testing::Test {
    void SetUp() override
    {
        resetRunContext();
        journal().clear();
        // Rate 4 and mode 0 differ from the 9 and 1 that the reset test sets, so its expectations
        // tell which source a node's values came from.
        def.rate.rate = 4.0f;
        def.rate.active = 0;
    }
    void TearDown() override { resetRunContext(); }
    template <class N>
    N* root(const char* name, int id)
    {
        // The node learns its run list here; it joins on activation, not by being a root.
        auto* n = new N(name, id, &tree.cycleList);
        n->definition = &def;
        tree.roots.add(n);
        return n;
    }
    BhvTreeNode def{0, 0, 0, "Seq"};
    Ov_BehaviorTree tree;
};

}  // namespace

TEST_F(Tree, TickSkipsPausedAndDisabledRootsAndEndsOneAnsweringTwo)
{
    Leaf* a = root<Leaf>("A", 1);
    Leaf* b = root<Leaf>("B", 2);
    Leaf* c = root<Leaf>("C", 3);
    c->disabled = 1;
    a->pause();
    b->answers = {2};
    EXPECT_EQ(tree.tick(7), 0);
    EXPECT_EQ(journal(), (Lines{"B:tick 7", "B:end 2", "B:115"}));
    // A resumed root runs in the next tick; an ended one is ticked again.
    journal().clear();
    tree.resume(a);
    EXPECT_EQ(tree.tick(8), 0);
    EXPECT_EQ(journal(), (Lines{"A:tick 8", "B:tick 8"}));
    EXPECT_EQ(tree.findById(2), b);
    // All three roots share def, so the name Seq fits each of them, and the first one added is
    // found.
    EXPECT_EQ(tree.find("Seq"), a);
}

TEST_F(Tree, ALeafResetRestartsItsRateACompositeResetTouchesNothing)
{
    Leaf* leaf = root<Leaf>("L", 1);
    Composite* composite = root<Composite>("C", 2);
    for (Ov_BhvLeaf* n : {static_cast<Ov_BhvLeaf*>(leaf), static_cast<Ov_BhvLeaf*>(composite)}) {
        n->setRate(9, 0, 1);
        n->clocks.start("old");
    }
    tree.resetAll();
    EXPECT_EQ(leaf->period, 4);
    EXPECT_EQ(leaf->active, 0);  // the definition's mode word
    EXPECT_EQ(leaf->clocks.count(), 1);
    EXPECT_EQ(composite->period, 9);
    EXPECT_EQ(composite->active, 1);
    EXPECT_EQ(composite->clocks.count(), 1);
    EXPECT_EQ(linesOf({"L"}), (Lines{"L:114"}));
    EXPECT_TRUE(linesOf({"C"}).empty());
}

TEST_F(Tree, ADisabledLeafStillSendsItsFirstRunOnce)
{
    Leaf* leaf = root<Leaf>("L", 1);
    leaf->disabled = 1;
    leaf->activate(nullptr, nullptr);
    leaf->activate(nullptr, nullptr);
    // The code 111 comes from the first activation although the leaf is disabled; the second sends
    // nothing, and neither joins the run list.
    EXPECT_EQ(journal(), (Lines{"L:111"}));
    EXPECT_EQ(tree.cycleList.count, 0);
    // Enabled, it joins its run list once and stays there after its end.
    leaf->disabled = 0;
    leaf->activate(nullptr, nullptr);
    leaf->activate(nullptr, nullptr);
    EXPECT_EQ(tree.cycleList.count, 1);
    // The end answers 1, not the code 2 it was given, and leaves the leaf enabled and in its list.
    EXPECT_EQ(leaf->deactivate(2), 1);
    EXPECT_EQ(tree.cycleList.count, 1);
    EXPECT_EQ(leaf->disabled, 0);
}

TEST_F(Tree, CommandsReachTheEnabledRoots)
{
    Leaf* a = root<Leaf>("A", 1);
    root<Leaf>("B", 2)->disabled = 1;
    tree.startAll();
    EXPECT_EQ(journal(), (Lines{"A:onStart"}));
    (void)a;
}

TEST_F(Tree, PrintsItsStateAndCycleList)
{
    EXPECT_EQ(printed(tree), "    +++ BehaviorTree is disabled\n"
                             "       No Cycle List\n");
    Leaf* leaf = root<Leaf>("L", 1);
    leaf->activate(nullptr, nullptr);
    // rfind from position 0 can match only at the start, so this checks the head of the dump and
    // leaves the leaf's own lines open.
    EXPECT_EQ(printed(tree).rfind("    +++ BehaviorTree is disabled\n"
                                  "       Cycle Wait List (1)\n",
                                  0),
              0u);
}

TEST_F(Tree, ALeafSnapshotKeepsItsRateClocksAndPausedFlag)
{
    Leaf* leaf = root<Leaf>("L", 1);
    leaf->activate(nullptr, nullptr);
    leaf->pause();
    leaf->deadline = 3.5f;
    SnapshotStream s;
    leaf->save(s);
    // The copy gets no run list, no definition and no activation, so its period of 4 has to come
    // from the stream.
    Leaf copy("L", 1, nullptr);
    s.pos = 0;
    copy.load(s);
    EXPECT_FALSE(s.failed);
    EXPECT_EQ(copy.paused, 1);
    EXPECT_EQ(copy.period, 4);
    EXPECT_EQ(copy.deadline, 3.5f);
    EXPECT_EQ(copy.clocks.count(), 3);
    // The copy has the same label, so the journal's last line is the one its load sent.
    EXPECT_EQ(linesOf({"L"}).back(), "L:119");
}
