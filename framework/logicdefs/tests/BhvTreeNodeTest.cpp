// Behaviour-tree nodes: their records, the editor's operations on a tree, copies, error
// text and code templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogicTestSupport.h"
#include "dbmodel/Database.h"
#include "logicdefs/BhvTreeList.h"

using namespace lgtest;

namespace {

// A tree "T": root -> Seq -> (a, b, c), c a decorator, the others leaves.
std::unique_ptr<BhvTreeRep> makeTree()
{
    auto tree = std::make_unique<BhvTreeRep>("T");
    BhvTreeNode* root = tree->root.get();
    // EXPECT rather than ASSERT: ASSERT leaves with a plain return, which does not compile in a
    // function that returns a value.
    EXPECT_EQ(root->addSequence(0, 0, "Seq"), 1);
    BhvTreeNode* seq = root->childAt(0);
    EXPECT_EQ(seq->addFunction(0, 0, "a"), 1);
    EXPECT_EQ(seq->addFunction(0, 0, "b"), 1);
    EXPECT_EQ(seq->addInverter(0, 0, "c"), 1);
    return tree;
}

// Gives name and order of the direct children in list order, each pair followed by a blank, so
// expected texts end in one, as in "a:1 b:2 ". Deeper nodes are left out, and a leaf gives an
// empty text.
std::string orders(const BhvTreeNode* node)
{
    std::string text;
    for (int i = 0; i < node->childCount(); ++i)
        text += std::string(node->childAt(i)->name) + ":" + std::to_string(node->childAt(i)->order) + " ";
    return text;
}

// The BaseObj part of a node of version v (before 546: code blocks without the number line).
std::string baseObjPart(int v, const char* name, int id, int kind)
{
    std::string s = "NULL\n" + std::string(name) + "\n";
    // The id line has a third number from version 500 on: id 12 of kind 141 gives 12, 141, 0 there
    // and 12, 141 before.
    s += v >= 500 ? std::to_string(id) + "\t" + std::to_string(kind) + "\t0\n"
                  : std::to_string(id) + "\t" + std::to_string(kind) + "\n";
    s += "0\t0\n0\n";           // display words, the Base code block
    s += "0\n0\n0\n0\n0\n0\n";  // option word and five snippets
    return s + "16777215\n";
}

}  // namespace

TEST(BhvTreeNodes, RootTakesOneSequenceAndChildrenLandBelowTheirParent)
{
    IdCounter ids;
    BhvTreeRep tree("T");
    BhvTreeNode* root = tree.root.get();
    EXPECT_EQ(root->kind, 138);
    EXPECT_EQ(root->x, 250);
    EXPECT_EQ(root->y, 100);
    // The root turns down an inverter and a function, and after its first sequence a second one; a
    // refusal answers 0 and leaves the child count at 1.
    EXPECT_EQ(root->addInverter(0, 0, nullptr), 0);
    EXPECT_EQ(root->addFunction(0, 0, nullptr), 0);
    ASSERT_EQ(root->addSequence(0, 0, nullptr), 1);
    EXPECT_EQ(root->addSequence(0, 0, nullptr), 0);
    EXPECT_EQ(root->childCount(), 1);

    struct Child {
        int (BhvTreeNode::*add)(int, int, const char*);
        int kind;
        int nodeClass;
        const char* name;
        int x, y;  // where it lands when made at (0, 0)
    };
    BhvTreeNode* seq = root->childAt(0);
    EXPECT_STREQ(seq->name, "Sequence");
    EXPECT_EQ(seq->getParent(), root);
    // The root sits at (250, 100): its first child one row below.
    EXPECT_EQ(seq->x, 250);
    EXPECT_EQ(seq->y, 200);
    // The sequence sits at y 200, so its children land at 300, each 150 to the right of the one
    // before: 250, 400, 550. The order of the rows therefore matters.
    const std::vector<Child> children = {
        {&BhvTreeNode::addFunction, 141, 300, "Function", 250, 300},
        {&BhvTreeNode::addInverter, 139, 200, "Inverter", 400, 300},
        {&BhvTreeNode::addSequence, 140, 100, "Sequence", 550, 300},
    };
    for (size_t i = 0; i < children.size(); ++i) {
        const Child& c = children[i];
        SCOPED_TRACE(c.name);
        ASSERT_EQ((seq->*c.add)(0, 0, nullptr), 1);
        BhvTreeNode* child = seq->childAt(static_cast<int>(i));
        EXPECT_EQ(child->kind, c.kind);
        EXPECT_EQ(child->nodeClass, c.nodeClass);
        EXPECT_STREQ(child->name, c.name);
        EXPECT_EQ(child->x, c.x);
        EXPECT_EQ(child->y, c.y);
        EXPECT_EQ(child->order, static_cast<int>(i) + 1);
        EXPECT_GT(child->id, 0);
        EXPECT_EQ(child->tree, &tree);
    }
    // Any other node takes more than one child: side by side, one row below it.
    BhvTreeNode node(140, 250, 100, "N");
    ASSERT_EQ(node.addFunction(0, 0, nullptr), 1);
    ASSERT_EQ(node.addFunction(0, 0, nullptr), 1);
    EXPECT_EQ(node.childAt(0)->x, 250);
    EXPECT_EQ(node.childAt(0)->y, 200);
    EXPECT_EQ(node.childAt(1)->x, 400);
    EXPECT_EQ(node.childAt(1)->y, 200);
    EXPECT_EQ(orders(&node), "Function:1 Function:2 ");
    // A node made at a place of its own keeps it.
    ASSERT_EQ(seq->addFunction(70, 80, "Placed"), 1);
    EXPECT_EQ(seq->childAt(3)->x, 70);
    EXPECT_EQ(seq->childAt(3)->y, 80);
}

TEST(BhvTreeNodes, RecordsKeepTheChildrenInOrderWithTheirParents)
{
    IdCounter ids;
    std::unique_ptr<BhvTreeRep> tree = makeTree();
    BhvTreeNode* seq = tree->root->childAt(0);
    seq->childAt(2)->addFunction(0, 0, "inner");
    seq->rate.rate = 6;
    seq->collapsed = 1;
    seq->disabled = 1;
    const std::string written = writeToString([&](FILE* f) { tree->root->write(f); });
    MemoryFile in(written);
    // Starts as kind 141, so the 138 checked below can only come from the record.
    BhvTreeNode back(141, 0, 0, "");
    back.read(in.get(), kDbFormatVersion);
    ASSERT_EQ(back.readDamaged(), 0);
    EXPECT_EQ(back.kind, 138);
    // End of file here means the read took the whole record, children included, and left nothing
    // over.
    EXPECT_EQ(fgetc(in.get()), EOF);
    ASSERT_EQ(back.childCount(), 1);
    BhvTreeNode* readSeq = back.childAt(0);
    EXPECT_EQ(readSeq->getParent(), &back);
    EXPECT_EQ(readSeq->kind, 140);
    EXPECT_FLOAT_EQ(readSeq->rate.rate, 6.0f);
    EXPECT_EQ(readSeq->collapsed, 1);
    EXPECT_EQ(readSeq->isEnabled(), 0);
    EXPECT_EQ(orders(readSeq), "a:1 b:2 c:3 ");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readSeq->childAt(i)->getParent(), readSeq);
    ASSERT_EQ(readSeq->childAt(2)->childCount(), 1);
    EXPECT_STREQ(readSeq->childAt(2)->childAt(0)->name, "inner");
    // Writing the read node again must give the same bytes, which also covers written fields
    // without a check of their own.
    EXPECT_EQ(writeToString([&](FILE* f) { back.write(f); }), written);
}

TEST(BhvTreeNodes, NodeRecordGates)
{
    struct Case {
        int version;
        bool rateLine;      // the cycle rate joined the record after 458
        int firstDisabled;  // the disabled flag is written twice
        int secondDisabled;
    };
    // The two 459 rows carry opposite flags and expect the second each time: a reader that kept
    // the first would fail both, and one that joined them with an or would fail the row 1, 0.
    const std::vector<Case> cases = {{458, false, 0, 1}, {459, true, 0, 1}, {459, true, 1, 0}, {500, true, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + std::to_string(c.firstDisabled) +
                     std::to_string(c.secondDisabled));
        std::string text = baseObjPart(c.version, "Leaf", 12, 141);
        if (c.rateLine)
            text += "1\t6.000000\t2\t30\n";
        text += std::to_string(c.firstDisabled) + "\t300\t7\t1\t0\n";
        text += "40\t50\t3\t4\n";
        text += "2\t" + std::to_string(c.secondDisabled) + "\n";
        text += "0\nEND\n";
        MemoryFile in(text);
        BhvTreeNode node(141, 0, 0, "");
        node.read(in.get(), c.version);
        EXPECT_EQ(node.readDamaged(), 0);
        EXPECT_STREQ(node.name, "Leaf");
        EXPECT_EQ(node.id, 12);
        EXPECT_FLOAT_EQ(node.rate.rate, c.rateLine ? 6.0f : 1.0f);
        EXPECT_EQ(node.rate.phase, c.rateLine ? 2 : 0);
        EXPECT_EQ(node.nodeClass, 300);
        EXPECT_EQ(node.extraWord, 7);
        EXPECT_EQ(node.scenarioFlag, 1);
        EXPECT_EQ(node.collapsed, 0);
        EXPECT_EQ(node.x, 40);
        EXPECT_EQ(node.y, 50);
        EXPECT_EQ(node.spareA, 3);
        EXPECT_EQ(node.spareB, 4);
        EXPECT_EQ(node.order, 2);
        EXPECT_EQ(node.disabled, c.secondDisabled);
        // The read must stop just before END: a line too many would swallow it, a line too few
        // would leave a number as the next word. Seven characters and the terminator fill the
        // buffer.
        char end[8] = {};
        EXPECT_EQ(fscanf(in.get(), "%7s", end), 1);
        EXPECT_STREQ(end, "END");
    }
}

TEST(BhvTreeNodes, MovedNodeHangsBelowItsTargetAndTheTreeIsRenumbered)
{
    IdCounter ids;
    std::unique_ptr<BhvTreeRep> tree = makeTree();
    BhvTreeNode* seq = tree->root->childAt(0);
    BhvTreeNode* a = seq->childAt(0);
    BhvTreeNode* c = seq->childAt(2);
    EXPECT_EQ(tree->moveNode(), 0);
    tree->currentNode = a;
    tree->targetNode = a;
    EXPECT_EQ(tree->moveNode(), 0);
    tree->targetNode = c;
    ASSERT_EQ(tree->moveNode(), 1);
    // The node left its old parent, whose remaining children close up: b goes from 2 to 1, c from
    // 3 to 2.
    EXPECT_EQ(orders(seq), "b:1 c:2 ");
    EXPECT_EQ(orders(c), "a:1 ");
    EXPECT_EQ(a->getParent(), c);
    // A moved node lands 150 below its target, where a new child lands 100 below its parent.
    EXPECT_EQ(a->y, c->y + 150);
    // Once: moving it there again adds nothing.
    ASSERT_EQ(tree->moveNode(), 1);
    EXPECT_EQ(orders(c), "a:1 ");
    // A node cannot hang below its own subtree.
    tree->currentNode = seq;
    // At this point a hangs below c and c below seq, so the move would close the loop seq, c, a,
    // seq and cut it off from the root.
    tree->targetNode = a;
    EXPECT_EQ(tree->moveNode(), 0);
    EXPECT_EQ(seq->getParent(), tree->root.get());
    EXPECT_EQ(orders(tree->root.get()), "Seq:1 ");
}

TEST(BhvTreeNodes, SelectionLookupsAndForgetting)
{
    IdCounter ids;
    std::unique_ptr<BhvTreeRep> tree = makeTree();
    BhvTreeNode* seq = tree->root->childAt(0);
    BhvTreeNode* b = seq->childAt(1);
    EXPECT_EQ(tree->root->findByName(kAnyKind, "b"), b);
    // c is an inverter, kind 139: the kind has to match as well as the name, or the search answers
    // null.
    EXPECT_EQ(tree->root->findByName(141, "c"), nullptr);
    EXPECT_EQ(tree->root->findByName(139, "c"), seq->childAt(2));
    EXPECT_EQ(tree->root->findByKindId(kAnyKind, b->id), b);
    EXPECT_EQ(tree->root->findByKindId(140, b->id), nullptr);

    // Root, Seq, a, b and c. New nodes start out selected, so the count of selected ones is 5 as
    // well before anything is picked.
    EXPECT_EQ(tree->countNodes(), 5);
    EXPECT_EQ(tree->root->countSelected(kAnyKind), 5);
    EXPECT_EQ(tree->root->countSelected(141), 2);
    KArray<BaseObj> picked;
    tree->root->collectSelected(&picked, 141);
    ASSERT_EQ(picked.count, 2);
    EXPECT_EQ(picked.items[1], b);
    tree->currentNode = b;
    EXPECT_EQ(tree->isSelected(), b);
    tree->deselect();
    EXPECT_EQ(tree->isSelected(), nullptr);
    EXPECT_EQ(tree->root->countSelected(kAnyKind), 0);

    tree->currentNode = b;
    tree->targetNode = b;
    tree->pickAt(0, 0);
    EXPECT_EQ(tree->targetNode, nullptr);
    tree->targetNode = b;
    // The parent's forget takes b out and renumbers, the tree's forget drops its two pointers to
    // b. Both have to come before the delete, or pointers to freed memory would stay behind; after
    // them b has no owner, so the test deletes it.
    seq->forget(b);
    EXPECT_EQ(orders(seq), "a:1 c:2 ");
    tree->forget(b);
    EXPECT_EQ(tree->currentNode, nullptr);
    EXPECT_EQ(tree->targetNode, nullptr);
    delete b;
    EXPECT_EQ(tree->isEnabled(), 1);
    EXPECT_EQ(tree->isDisabled(), 0);
}

TEST(BhvTreeNodes, AnchorsOfTheDrawingBox)
{
    struct Case {
        int px, py;
        int anchor;
        bool resize;
    };
    BhvTreeNode node(141, 0, 0, "N");
    node.box[0] = 100;
    node.box[1] = 200;
    node.box[2] = 160;
    node.box[3] = 240;
    // Anchor 0 is the middle; 1 to 8 go round the edge from the top left corner by way of the top
    // right one. The odd numbers are the corners, which alone resize. (110, 210) is 10 off in both
    // directions and still hits anchor 1; (111, 200) is 11 off and misses.
    const std::vector<Case> cases = {
        {130, 220, 0, false}, {100, 200, 1, true}, {130, 200, 2, false},  {160, 200, 3, true},
        {160, 220, 4, false}, {160, 240, 5, true}, {130, 240, 6, false},  {100, 240, 7, true},
        {100, 220, 8, false}, {110, 210, 1, true}, {111, 200, -1, false}, {300, 300, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
        EXPECT_EQ(node.hitAnchor(c.px, c.py), c.anchor);
        EXPECT_EQ(node.isResizeAnchor(c.px, c.py), c.resize);
    }
    // A child's corner answers through its parent unless the parent is collapsed.
    BhvTreeNode parent(140, 0, 0, "P");
    auto* child = new BhvTreeNode(141, 5, 5, "C");
    child->box[0] = 500;
    child->box[1] = 500;
    child->box[2] = 540;
    child->box[3] = 520;
    ASSERT_EQ(parent.attachChild(child), 1);
    // This is the top right corner of the child's box, hence anchor 3; once the parent is
    // collapsed the same point misses, so the hit came from the child.
    EXPECT_EQ(parent.hitAnchor(540, 500), 3);
    EXPECT_TRUE(parent.isResizeAnchor(540, 500));
    parent.collapsed = 1;
    EXPECT_EQ(parent.hitAnchor(540, 500), -1);
    EXPECT_FALSE(parent.isResizeAnchor(540, 500));
}

TEST(BhvTreeNodes, TwentyFirstRecordEmptiesTheList)
{
    BhvTreeNode node(141, 0, 0, "N");
    unsigned char record[BhvTreeBase::kRecordSize];
    for (int i = 1; i <= 21; ++i) {
        record[0] = static_cast<unsigned char>(i);
        record[BhvTreeBase::kRecordSize - 1] = static_cast<unsigned char>(100 + i);
        node.appendRecord(record);
        // The list holds 20 records: number 21 empties it and goes in as the only one, so the
        // count runs from 1 to 20 and then back to 1.
        EXPECT_EQ(node.records.count, i <= 20 ? i : 1);
    }
    EXPECT_EQ(node.records.items[0][0], 21);
    EXPECT_EQ(node.records.items[0][BhvTreeBase::kRecordSize - 1], 121);
    // Copies start without records.
    std::unique_ptr<BhvTreeNode> copy(static_cast<BhvTreeNode*>(node.clone()));
    EXPECT_EQ(copy->records.count, 0);
    node.clear();
    EXPECT_EQ(node.records.count, 0);
}

TEST(BhvTreeNodes, ErrorTextOfALeafTestingAnEventInAScenarioCondition)
{
    struct Case {
        const char* what;
        int nodeClass;
        int scenarioFlag;
        const char* code;
        bool error;
    };
    // Three things have to meet for an error: a leaf (class 300), the scenario flag, and E: in
    // upper or lower case in the code. The rows without an error each lack one of them.
    const std::vector<Case> cases = {
        {"leaf, flag set, E:", 300, 1, "if (E:Alarm) return Bhv_Success;", true},
        {"lower case e:", 300, 1, "if (e:alarm) return Bhv_Success;", true},
        {"composite", 100, 1, "E:Alarm", false},
        {"flag clear", 300, 0, "E:Alarm", false},
        {"no event", 300, 1, "return Bhv_Failure;", false},
        {"no code", 300, 1, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BhvTreeNode node(c.nodeClass == 300 ? 141 : 140, 0, 0, "N");
        node.nodeClass = c.nodeClass;
        node.scenarioFlag = static_cast<int16_t>(c.scenarioFlag);
        node.snippet(3).text = c.code ? strdup(c.code) : nullptr;
        const char* error = node.getError();
        if (c.error)
            EXPECT_STREQ(error, "BhvTreeRep: Cannot use E: in a Scenario Condition");
        else
            EXPECT_EQ(error, nullptr);
    }
}

TEST(BhvTreeNodes, NewCodeStartsFromTheTemplateOfItsKind)
{
    // One text for the leaf, the inverter and the root; the sequence has its own.
    const std::string condition =
        "// The condition must return Bhv_Running or\n//                           Bhv_Success or\n"
        "//                           Bhv_Failure\n\nreturn Bhv_Success;\n";
    struct Case {
        int kind;
        std::string code;
    };
    for (const Case& c : std::vector<Case>{
             {140, "// Use cycle variable [1..n]\n\n"}, {141, condition}, {139, condition}, {138, condition}}) {
        SCOPED_TRACE(c.kind);
        BhvTreeNode node(c.kind, 0, 0, "N");
        EXPECT_EQ(std::string(node.getSnippet3()), c.code);
    }
}

TEST(BhvTreeNodes, NodeCopyHoldsCopiesOfTheChildrenAndOutlivesItsSourceEitherWay)
{
    // Source and copy die in both orders: a node shared between them would be freed twice or used
    // after its end.
    for (bool sourceFirst : {true, false}) {
        SCOPED_TRACE(sourceFirst ? "source deleted first" : "copy deleted first");
        IdCounter ids;
        std::unique_ptr<BhvTreeRep> tree = makeTree();
        BhvTreeNode* seq = tree->root->childAt(0);
        seq->childAt(2)->addFunction(0, 0, "inner");
        std::unique_ptr<BhvTreeNode> copy(static_cast<BhvTreeNode*>(seq->clone()));
        EXPECT_EQ(copy->id, -1);
        // The copy points at the parent of its source, but that parent does not list it: the root
        // still has one child, and the test owns the copy.
        EXPECT_EQ(copy->getParent(), tree->root.get());
        EXPECT_EQ(tree->root->childCount(), 1);
        ASSERT_EQ(copy->childCount(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NE(copy->childAt(i), seq->childAt(i));
            EXPECT_EQ(copy->childAt(i)->getParent(), copy.get());
            EXPECT_STREQ(copy->childAt(i)->name, seq->childAt(i)->name);
        }
        ASSERT_EQ(copy->childAt(2)->childCount(), 1);
        EXPECT_EQ(copy->childAt(2)->childAt(0)->getParent(), copy->childAt(2));
        if (sourceFirst) {
            tree.reset();
            // Copied nodes start unselected, unlike new ones; selectAll then selects and counts
            // the copy itself, a, b, c and inner: 5.
            EXPECT_EQ(copy->countSelected(kAnyKind), 0);
            EXPECT_EQ(copy->selectAll(), 5);
            copy.reset();
        } else {
            copy.reset();
            EXPECT_EQ(tree->countNodes(), 6);
            tree.reset();
        }
    }
}

TEST(BhvTreeNodes, TreeCloneHasARootOfItsOwnAndOutlivesItsSourceEitherWay)
{
    for (bool sourceFirst : {true, false}) {
        SCOPED_TRACE(sourceFirst ? "source deleted first" : "clone deleted first");
        IdCounter ids;
        std::unique_ptr<BhvTreeRep> tree = makeTree();
        // The tree gets an id first, so that -1 in the clone shows the id is not copied.
        tree->assignId();
        tree->setDescription("watch");
        tree->x = 120;
        tree->y = 340;
        std::unique_ptr<BhvTreeRep> clone(static_cast<BhvTreeRep*>(tree->clone()));
        EXPECT_EQ(clone->id, -1);
        EXPECT_STREQ(clone->name, "T");
        EXPECT_STREQ(clone->description, "watch");
        EXPECT_EQ(clone->x, 120);
        EXPECT_EQ(clone->y, 340);
        ASSERT_NE(clone->root, nullptr);
        EXPECT_NE(clone->root.get(), tree->root.get());
        // The back pointers of root and children have to lead to the clone; one that still led to
        // the source would dangle after the reset below.
        EXPECT_EQ(clone->root->bhvTree, clone.get());
        EXPECT_EQ(clone->root->getParent(), nullptr);
        ASSERT_EQ(clone->root->childCount(), 1);
        BhvTreeNode* seq = clone->root->childAt(0);
        EXPECT_NE(seq, tree->root->childAt(0));
        EXPECT_EQ(seq->getParent(), clone->root.get());
        EXPECT_EQ(seq->tree, clone.get());
        EXPECT_EQ(orders(seq), "a:1 b:2 c:3 ");
        if (sourceFirst) {
            tree.reset();
            clone->currentNode = seq->childAt(0);
            clone->targetNode = seq->childAt(2);
            // Moving a below c works on the clone's child lists and parents after the source is
            // gone; the node count stays 5, as a move neither makes nor loses nodes.
            EXPECT_EQ(clone->moveNode(), 1);
            EXPECT_EQ(clone->countNodes(), 5);
            clone.reset();
        } else {
            clone.reset();
            EXPECT_EQ(tree->countNodes(), 5);
            tree.reset();
        }
    }
}

TEST(BhvTreeNodes, ListNamesAndPlacesNewTrees)
{
    IdCounter ids(500);
    BhvTreeList list;
    BhvTreeRep* first = list.addNew(nullptr);
    EXPECT_STREQ(first->name, "Bvt");
    EXPECT_EQ(first->x, 100);
    EXPECT_EQ(first->y, 150);
    // The next tree is placed by the first one's present position: 400 + 100 = 500.
    first->y = 400;
    BhvTreeRep* second = list.addNew("Bvt");
    // Bvt is taken, so the stem gets a number, starting with 2.
    EXPECT_STREQ(second->name, "Bvt2");
    EXPECT_EQ(second->y, 500);
    EXPECT_EQ(second->owner, &list);

    struct Case {
        std::vector<const char*> taken;
        const char* given;
    };
    // A name of digits only has no stem to count up: the id names the tree.
    for (const Case& c : std::vector<Case>{{{"12"}, "BhvTree_42"}, {{"12", "BhvTree_42"}, "12_42"}}) {
        // With 12 taken the id goes behind a fixed stem, BhvTree_42; with that taken too, it goes
        // behind the given name: 12_42.
        SCOPED_TRACE(c.given);
        BhvTreeList named;
        for (const char* name : c.taken)
            named.add(new BhvTreeRep(name));
        auto* tree = new BhvTreeRep("12");
        tree->id = 42;
        ASSERT_EQ(named.add(tree), tree);
        EXPECT_STREQ(tree->name, c.given);
    }
    // A name in use is refused, and the tree keeps its own: the next rename still finds it as Bvt.
    EXPECT_EQ(list.rename("Bvt", "Bvt2"), 0);
    EXPECT_EQ(list.rename("Bvt", "Guard"), 1);
    EXPECT_EQ(list.findTree("Guard"), first);
    // The list follows the names: Bvt2 now comes before Guard, so second moves to the front.
    EXPECT_EQ(list.at(0), second);
}

TEST(BhvTreeNodes, BoundScenarioIsTheRunningOneElseTheDatabasesFirst)
{
    IdCounter ids;
    Database db;
    idSetCounter(&db.idCounter);
    BhvTreeNode node(141, 0, 0, "N");
    node.bindScenario(nullptr);
    EXPECT_EQ(node.scenario, nullptr);
    node.database = &db;
    auto* first = new ScnRep(&db);
    first->setName("A");
    db.addScenario(first);
    auto* running = new ScnRep(&db);
    running->setName("B");
    db.addScenario(running);
    // Set by hand so that the 0 checked below shows that binding clears it.
    node.needsRelink = 1;
    // Two scenarios exist, so this tells the first from the last added: without a running one A is
    // taken.
    node.bindScenario(nullptr);
    EXPECT_EQ(node.scenario, first);
    EXPECT_EQ(node.needsRelink, 0);
    // A scenario passed in goes before the database's first: B instead of A.
    node.bindScenario(running);
    EXPECT_EQ(node.scenario, running);
}
