#pragma once
// Behaviour-tree definition (kind 137): the database record of one behaviour tree and
// the root node under which the editor builds it. The record in the database files is
// its BaseObj part only: the nodes live in memory and are not written with the tree.
#include <cstdint>
#include <memory>

#include "dbmodel/BaseObj.h"
#include "foundation/Array.h"
#include "logicdefs/BhvTreeNode.h"
#include "logicdefs/ReadCheck.h"

class BhvTreeList;

class BhvTreeRep : public BaseObj, public ReadCheck {
public:
    static constexpr int kKind = BhvTreeBase::kTreeKind;
    // Where the root of a new tree sits in the tree's own view.
    static constexpr int kRootX = 250;
    static constexpr int kRootY = 100;
    // A moved node lies this far below its new parent.
    static constexpr int kMoveBelow = 150;

    explicit BhvTreeRep(const char* name = nullptr);
    // The BaseObj part, the place and a copy of the root with every node; id -1.
    BhvTreeRep(const BhvTreeRep& source);
    BhvTreeRep& operator=(const BhvTreeRep&) = delete;
    ~BhvTreeRep() override;

    // The BaseObj part; a record cut before its last line reads as damaged.
    void read(FILE* file, int version) override;
    Base* isSelected() override { return currentNode; }
    // Forgets the target node.
    Base* pickAt(int, int) override;
    Base* clone() override { return new BhvTreeRep(*this); }
    Base* forget(Base* record) override;
    void deselect() override;
    int isEnabled() override { return 1; }
    int isDisabled() override { return 0; }
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    void getAnchor(int, Point2i*) override {}
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    // The current node becomes the last child of the target node, 150 below it, and the
    // tree is renumbered; 0 when there is nothing to move or the target lies inside the
    // moved node.
    int moveNode();
    // Selects every node; answers their number.
    int countNodes();
    // The root's behaviour-tree owner becomes this tree.
    void setOwner();
    // The working list, emptied.
    KArray<BaseObj>* getAll();

    std::unique_ptr<BhvTreeNode> root;
    int16_t x = 100;  // place in the editor's list of trees
    int16_t y = 100;
    BhvTreeNode* currentNode = nullptr;  // not owned; the editor's move
    BhvTreeNode* targetNode = nullptr;   // not owned
    KArray<BaseObj> workList;
    BhvTreeList* owner = nullptr;  // not owned
};
