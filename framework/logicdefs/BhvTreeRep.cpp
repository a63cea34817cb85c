#include "logicdefs/BhvTreeRep.h"

#include <cstdint>

namespace {
// The colour line ends the record from this version on.
constexpr int kColourFrom = 410;
// No colour a file holds: the colour line was not read.
constexpr int32_t kUnread = INT32_MIN;
}  // namespace

BhvTreeRep::BhvTreeRep(const char* text)
    : BaseObj(kKind, text), root(std::make_unique<BhvTreeNode>(BhvTreeBase::kRootKind, kRootX, kRootY, "Root"))
{
    setOwner();
    root->setTree(this);
}

BhvTreeRep::BhvTreeRep(const BhvTreeRep& from) : BaseObj(kKind, from.name)
{
    const_cast<BhvTreeRep&>(from).copyTo(this);
    setDescription(from.description);
    id = -1;
    x = from.x;
    y = from.y;
    owner = from.owner;
    // The tree's operations all start at its root: the copy holds one of its own.
    root = std::make_unique<BhvTreeNode>(*from.root);
    root->setParent(static_cast<BhvTreeNode*>(nullptr));
    setOwner();
    root->setTree(this);
}

BhvTreeRep::~BhvTreeRep()
{
    currentNode = nullptr;
    targetNode = nullptr;
}

void BhvTreeRep::read(FILE* file, int version)
{
    startRead();
    const int32_t before = colour;
    colour = kUnread;
    BaseObj::read(file, version);
    if (colour == kUnread) {
        colour = before;
        scanned(version < kColourFrom);
    }
}

Base* BhvTreeRep::pickAt(int, int)
{
    targetNode = nullptr;
    return nullptr;
}

Base* BhvTreeRep::forget(Base* record)
{
    BaseObj::forget(record);
    if (currentNode && static_cast<Base*>(currentNode) == record)
        currentNode = nullptr;
    if (targetNode && static_cast<Base*>(targetNode) == record)
        targetNode = nullptr;
    if (auto* object = dynamic_cast<BaseObj*>(record))
        workList.remove(object, 0);
    root->forget(record);
    for (int i = 0; i < root->childCount(); ++i)
        root->childAt(i)->forget(record);
    root->renumber();
    return nullptr;
}

void BhvTreeRep::deselect()
{
    currentNode = nullptr;
    targetNode = nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        root->childAt(i)->deselect();
    root->deselect();
    BaseObj::deselect();
}

int BhvTreeRep::moveNode()
{
    BhvTreeNode* moved = currentNode;
    BhvTreeNode* target = targetNode;
    if (!moved || !target || moved == target)
        return 0;
    // A node hung under its own subtree would leave the tree as a loop.
    if (moved->holds(target) || !root->holds(moved) || !root->holds(target))
        return 0;
    BhvTreeNode* from = moved->getParent();
    if (!from || !from->releaseChild(moved))
        return 0;
    moved->y = static_cast<int16_t>(target->y + kMoveBelow);
    if (!target->attachChild(moved)) {
        // The node goes back where it was rather than out of the tree.
        from->attachChild(moved);
        return 0;
    }
    root->renumber();
    return 1;
}

int BhvTreeRep::countNodes() { return root->selectAll(); }

void BhvTreeRep::setOwner() { root->setBhvTree(this); }

KArray<BaseObj>* BhvTreeRep::getAll()
{
    workList.removeAll();
    return &workList;
}
