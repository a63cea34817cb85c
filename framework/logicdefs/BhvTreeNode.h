#pragma once
// A node of a behaviour tree: the root (kind 138), a "Sequence" composite (140), an
// "Inverter" decorator (139) or a "Function" leaf (141), with its children in order.
// The editor builds the nodes in memory; the tree's database record does not hold them.
#include <cstdio>

#include "foundation/Array.h"
#include "logicdefs/BhvTreeBase.h"

class BhvTreeNode : public BhvTreeBase {
public:
    // A file nests at most this many levels of nodes, the root included.
    static constexpr int kMaxDepth = 32;
    // Children placed by attachChild: one row below the parent, side by side.
    static constexpr int kRowStep = 100;
    static constexpr int kSideStep = 150;

    BhvTreeNode(int kind, int x, int y, const char* name);
    // Every field and copies of the children, each with the copy as parent; the copy
    // keeps the source's parent link and has id -1.
    BhvTreeNode(const BhvTreeNode& source);
    BhvTreeNode& operator=(const BhvTreeNode&) = delete;
    // Deletes the children; the parent is not told.
    ~BhvTreeNode() override;

    // Deletes the children, then the parent forgets the node.
    void clear() override;
    // The node's own part, then "%d\n" child count and every child.
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int dx, int dy) override;
    // Renumbers the children, level by level.
    void relink() override;
    Base* forget(Base* record) override;
    void deselect() override;
    // The node itself when kind (1112 any) and name or id match, else the first child's answer.
    BaseObj* findByName(int wantedKind, const char* wantedName) override;
    BaseObj* findByKindId(int wantedKind, int wanted) override;
    // Its own anchors, then its children's unless it is collapsed.
    int hitAnchor(int px, int py) override;
    bool isResizeAnchor(int px, int py) override;
    Base* clone() override { return new BhvTreeNode(*this); }

    // A composite child; a root that already has a child refuses (0).
    int addSequence(int px, int py, const char* name);
    // A decorator child; a root refuses (0).
    int addInverter(int px, int py, const char* name);
    // A leaf child; a root refuses (0).
    int addFunction(int px, int py, const char* name);
    // Makes the node the last child, numbered and, when its x is minus its y, placed
    // beside the last child or one row below this node.
    int attachChild(BhvTreeNode* node);
    void setTree(BaseObj* owner);
    int countSelected(int wantedKind);
    void collectSelected(KArray<BaseObj>* list, int wantedKind);
    // Selects every node of the subtree; answers their number.
    int selectAll();
    // Gives every child its 1-based order, level by level.
    void renumber();
    // Whether the node lies in this subtree (the node itself included).
    int holds(const BhvTreeNode* node) const;
    BhvTreeNode* getParent() const { return parentNode; }
    using BhvTreeBase::setParent;
    void setParent(BhvTreeNode* node) { parentNode = node; }
    int childCount() const { return children.count; }
    BhvTreeNode* childAt(int i) const { return children.items[i]; }
    // Takes the child out without deleting it; 0 when it is none of this node's.
    int releaseChild(BhvTreeNode* node);

    DArray<BhvTreeNode> children;

private:
    // attachChild of a node made here, deleted when it cannot be attached.
    int attachNew(BhvTreeNode* node);
    void readLevel(FILE* file, int version, int depth);
    BhvTreeNode* parentNode = nullptr;  // not owned
};
