/*
 * Keeps a tree of nodes in which each node owns its children and points back at its parent. Most
 * operations handle the node itself and then recurse through the children, so a call on the root
 * reaches the whole tree. The add calls build a node and pass it through attachNew to attachChild,
 * which sets the parent, id, place, order and owning tree. Order numbers follow the position in
 * the child list, so removing a child is followed by renumber. Reading rebuilds the subtree from
 * the form that write produces and stops at the first damage.
 */
#include "logicdefs/BhvTreeNode.h"

#include <cstring>

#include "dbmodel/RecordWord.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
// A kind without a class of its own, the root included, gets 0.
int classOfKind(int kind)
{
    switch (kind) {
    case BhvTreeBase::kCompositeKind: return BhvTreeBase::kSequenceClass;
    case BhvTreeBase::kDecoratorKind: return BhvTreeBase::kInverterClass;
    case BhvTreeBase::kLeafKind: return BhvTreeBase::kFunctionClass;
    default: return 0;
    }
}

const char* nameOr(const char* name, const char* fallback) { return (name && *name) ? name : fallback; }
}  // namespace

BhvTreeNode::BhvTreeNode(int kind_, int x_, int y_, const char* text) : BhvTreeBase(kind_, x_, y_, text)
{
    nodeClass = classOfKind(kind_);
}

BhvTreeNode::BhvTreeNode(const BhvTreeNode& from) : BhvTreeBase(from.kind, from.x, from.y, from.name)
{
    const_cast<BhvTreeNode&>(from).copyTo(this);
    // The source's parent does not list the copy among its children, so whoever keeps the copy has
    // to set the link; BhvTreeRep's copy constructor resets it for its new root.
    parentNode = from.parentNode;
    for (int i = 0; i < from.children.count; ++i) {
        auto* child = new BhvTreeNode(*from.children.items[i]);
        child->parentNode = this;
        if (!children.add(child))
            delete child;
    }
}

BhvTreeNode::~BhvTreeNode() = default;

void BhvTreeNode::clear()
{
    // With winWord set nothing is cleared: the children and the parent link stay as they are.
    if (winWord)
        return;
    children.clear(1);
    // The parent drops this node from its list without deleting it and renumbers the rest; the
    // link is needed for that call, so it is reset afterwards.
    if (parentNode)
        parentNode->forget(this);
    parentNode = nullptr;
    BhvTreeBase::clear();
}

void BhvTreeNode::write(FILE* file)
{
    BhvTreeBase::write(file);
    dbWriteNumbers(file, {children.count});
    for (int i = 0; i < children.count; ++i)
        children.items[i]->write(file);
}

// The node read here counts as level 1. With kMaxDepth 32, a node on level 32 may exist but may
// not have children, since depth < 32 fails for its first one.
void BhvTreeNode::read(FILE* file, int version) { readLevel(file, version, 1); }

void BhvTreeNode::readLevel(FILE* file, int version, int depth)
{
    // The old children go first, so a read replaces the subtree instead of adding to it.
    children.clear(1);
    BhvTreeBase::read(file, version);
    int n = 0;
    if (!scanned(dbScan(file, "%d\n", &n) == 1 && n >= 0))
        return;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage; so is a tree nested past the
        // depth that a reader can walk safely.
        if (!scanned(!feof(file) && !ferror(file) && depth < kMaxDepth))
            return;
        auto* child = new BhvTreeNode(kLeafKind, 0, 0, "");
        const long before = ftell(file);
        child->readLevel(file, version, depth + 1);
        // A child must use up some of the file, or a huge count would go on making nodes out of
        // nothing. Damage inside a child also marks this node, and so climbs to the node where the
        // read began.
        if (!scanned(!child->readDamaged() && streamMovedOn(file, before))) {
            delete child;
            return;
        }
        child->parentNode = this;
        if (!children.add(child))
            delete child;
    }
}

void BhvTreeNode::moveBy(int dx, int dy)
{
    for (int i = 0; i < children.count; ++i)
        children.items[i]->moveBy(dx, dy);
    x = static_cast<int16_t>(x + dx);
    y = static_cast<int16_t>(y + dy);
    // Even entries of box are x values and odd ones y values: moveBy(10, 20) adds 10 to box[0] and
    // box[2], and 20 to box[1] and box[3].
    for (int i = 0; i < 4; ++i)
        box[i] = static_cast<int16_t>(box[i] + (i % 2 == 0 ? dx : dy));
}

void BhvTreeNode::relink()
{
    BhvTreeBase::relink();
    renumber();
}

Base* BhvTreeNode::forget(Base* record)
{
    BhvTreeBase::forget(record);
    if (parentNode && static_cast<Base*>(parentNode) == record)
        parentNode = nullptr;
    // Only direct children are looked at, and the 0 takes the node out of the list without
    // deleting it.
    if (auto* node = dynamic_cast<BhvTreeNode*>(record); node && children.contains(node)) {
        children.remove(node, 0);
        renumber();
    }
    return nullptr;
}

void BhvTreeNode::deselect()
{
    for (int i = 0; i < children.count; ++i)
        children.items[i]->deselect();
    BhvTreeBase::deselect();
}

// Searches parent before children and left to right, so among equal names the first in that order
// wins.
BaseObj* BhvTreeNode::findByName(int wantedKind, const char* wantedName)
{
    if (!wantedName)
        return nullptr;
    if ((wantedKind == kAnyKind || wantedKind == kind) && strcmp(name, wantedName) == 0)
        return this;
    for (int i = 0; i < children.count; ++i)
        if (BaseObj* hit = children.items[i]->findByName(wantedKind, wantedName))
            return hit;
    return nullptr;
}

BaseObj* BhvTreeNode::findByKindId(int wantedKind, int wanted)
{
    if ((wantedKind == kAnyKind || wantedKind == kind) && id == wanted)
        return this;
    for (int i = 0; i < children.count; ++i)
        if (BaseObj* hit = children.items[i]->findByKindId(wantedKind, wanted))
            return hit;
    return nullptr;
}

int BhvTreeNode::hitAnchor(int px, int py)
{
    const int own = BhvTreeBase::hitAnchor(px, py);
    // A collapsed node answers for itself alone; -1 means that no anchor was hit.
    if (own != -1 || collapsed)
        return own;
    for (int i = 0; i < children.count; ++i) {
        const int hit = children.items[i]->hitAnchor(px, py);
        if (hit != -1)
            return hit;
    }
    return -1;
}

bool BhvTreeNode::isResizeAnchor(int px, int py)
{
    if (BhvTreeBase::isResizeAnchor(px, py))
        return true;
    if (collapsed)
        return false;
    for (int i = 0; i < children.count; ++i)
        if (children.items[i]->isResizeAnchor(px, py))
            return true;
    return false;
}

int BhvTreeNode::addSequence(int px, int py, const char* text)
{
    // The root holds one child at most, and of the three add calls only this one accepts a root as
    // parent.
    if (kind == kRootKind && children.count > 0)
        return 0;
    return attachNew(new BhvTreeNode(kCompositeKind, px, py, nameOr(text, "Sequence")));
}

int BhvTreeNode::addInverter(int px, int py, const char* text)
{
    if (kind == kRootKind)
        return 0;
    return attachNew(new BhvTreeNode(kDecoratorKind, px, py, nameOr(text, "Inverter")));
}

int BhvTreeNode::addFunction(int px, int py, const char* text)
{
    if (kind == kRootKind)
        return 0;
    return attachNew(new BhvTreeNode(kLeafKind, px, py, nameOr(text, "Function")));
}

// Owns the new node until it is attached, so a refusal leaves nothing behind and the caller just
// gets 0.
int BhvTreeNode::attachNew(BhvTreeNode* node)
{
    if (attachChild(node))
        return 1;
    delete node;
    return 0;
}

int BhvTreeNode::attachChild(BhvTreeNode* node)
{
    if (!node || node == this)
        return 0;
    node->parentNode = this;
    if (node->id < 0)
        node->assignId();
    // A node made at (0, 0) meets this test and is placed automatically. Under a parent at (250,
    // 100) the first child goes to (250, 200), the second to (400, 200) and the third to (550,
    // 200).
    if (node->x == -node->y) {
        if (children.count > 0) {
            const BhvTreeNode* last = children.items[children.count - 1];
            node->x = static_cast<int16_t>(last->x + kSideStep);
            node->y = last->y;
        } else {
            node->x = x;
            node->y = static_cast<int16_t>(y + kRowStep);
        }
    }
    // When the list cannot take the node, the parent link is undone and the node still belongs to
    // the caller.
    if (!children.contains(node) && !children.add(node)) {
        node->parentNode = nullptr;
        return 0;
    }
    node->order = static_cast<int16_t>(children.count);
    // The whole subtree gets the new owner, as the node may bring children of its own.
    node->setTree(tree);
    return 1;
}

void BhvTreeNode::setTree(BaseObj* owner)
{
    tree = owner;
    for (int i = 0; i < children.count; ++i)
        children.items[i]->setTree(owner);
}

// A selected node adds 1 however high its selectCount is.
int BhvTreeNode::countSelected(int wantedKind)
{
    int n = (selectCount > 0 && (wantedKind == kAnyKind || wantedKind == kind)) ? 1 : 0;
    for (int i = 0; i < children.count; ++i)
        n += children.items[i]->countSelected(wantedKind);
    return n;
}

// Appends to what the list already holds, each parent ahead of its children.
void BhvTreeNode::collectSelected(KArray<BaseObj>* list, int wantedKind)
{
    if (!list)
        return;
    if (selectCount > 0 && (wantedKind == kAnyKind || wantedKind == kind))
        list->add(this);
    for (int i = 0; i < children.count; ++i)
        children.items[i]->collectSelected(list, wantedKind);
}

int BhvTreeNode::selectAll()
{
    select(0);
    select(1);
    int n = 1;
    for (int i = 0; i < children.count; ++i)
        n += children.items[i]->selectAll();
    return n;
}

// Orders are 1-based: when the second of three children is taken out, the remaining two become 1
// and 2.
void BhvTreeNode::renumber()
{
    for (int i = 0; i < children.count; ++i) {
        children.items[i]->order = static_cast<int16_t>(i + 1);
        children.items[i]->renumber();
    }
}

// BhvTreeRep::moveNode relies on this to refuse a target inside the moved subtree; a null node
// answers 0.
int BhvTreeNode::holds(const BhvTreeNode* node) const
{
    if (node == this)
        return 1;
    for (int i = 0; i < children.count; ++i)
        if (children.items[i]->holds(node))
            return 1;
    return 0;
}

// The caller takes over the node, which must be attached elsewhere or deleted.
int BhvTreeNode::releaseChild(BhvTreeNode* node)
{
    if (!node || !children.contains(node))
        return 0;
    children.remove(node, 0);
    if (node->parentNode == this)
        node->parentNode = nullptr;
    renumber();
    return 1;
}
