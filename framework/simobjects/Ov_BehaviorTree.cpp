/*
 * Passes calls from the entity on to the root nodes. Start, pause, resume, stop, events and facts
 * reach the enabled roots through eachEnabled; the tick also leaves out paused ones, while
 * resetAll and endAll reach disabled and paused roots too. Pausing, resuming or asking about a
 * single root goes through rootOf, which checks by address that the object belongs to this holder.
 */
#include "simobjects/Ov_BehaviorTree.h"

#include <cstring>

#include "dbmodel/SimOutLog.h"
#include "logicdefs/BhvTreeNode.h"

Root* Ov_BhvNode::getDef() { return definition; }

Ov_BehaviorTree::~Ov_BehaviorTree()
{
    clear();
    // Emptied before the leaves and roots are deleted, so the run list holds no pointer to a
    // deleted node.
    cycleList.removeAll();
    leaves.clear(1);
    roots.clear(1);
}

int Ov_BehaviorTree::tickRoots(int cycleNumber)
{
    // The count is read again on each pass, so a root appended during a tick is ticked in the same
    // cycle.
    for (int i = 0; i < roots.count; ++i) {
        Ov_BhvNode* root = roots.items[i];
        if (root->isPaused() || root->disabled)
            continue;
        if (root->tick(cycleNumber) == 2)
            root->deactivate(2);
    }
    return 0;
}

void Ov_BehaviorTree::resetAll()
{
    for (int i = 0; i < roots.count; ++i)
        roots.items[i]->reset();
}

namespace {

template <class F>
void eachEnabled(const DArray<Ov_BhvNode>& roots, F f)
{
    // The flag is read just before each call, so a root disabled by an earlier root's handler is
    // passed over.
    for (int i = 0; i < roots.count; ++i)
        if (!roots.items[i]->disabled)
            f(*roots.items[i]);
}

}  // namespace

void Ov_BehaviorTree::startAll()
{
    eachEnabled(roots, [](Ov_BhvNode& n) { n.onStart(); });
}

void Ov_BehaviorTree::pauseAll()
{
    eachEnabled(roots, [](Ov_BhvNode& n) { n.onPause(); });
}

void Ov_BehaviorTree::resumeAll()
{
    eachEnabled(roots, [](Ov_BhvNode& n) { n.onResume(); });
}

void Ov_BehaviorTree::stopAll()
{
    eachEnabled(roots, [](Ov_BhvNode& n) { n.onStop(); });
}

// Handing the event to the root's scope would bring it back to the entity and to this
// holder: the root takes it itself.
void Ov_BehaviorTree::dispatchEvent(Ov_Event* event, int scope)
{
    if (!event)
        return;
    eachEnabled(roots, [&](Ov_BhvNode& n) { n.onEvent(scope, event); });
}

void Ov_BehaviorTree::dispatchFact(Ov_Fact* fact, int scope)
{
    if (!fact)
        return;
    eachEnabled(roots, [&](Ov_BhvNode& n) { n.onEvent(scope, fact); });
}

void Ov_BehaviorTree::raiseEventAll(const Array<Ov_BhvNode>& list, Ov_Event* event)
{
    for (int i = 0; i < list.count; ++i)
        if (!list.items[i]->disabled)
            list.items[i]->raiseEvent(event);
}

Ov_BhvNode* Ov_BehaviorTree::findById(int id) const
{
    // Roots are searched first, so a root wins over a child with the same id: with roots 4 and 9
    // and a child 9 under root 4, id 9 gives the root. Grandchildren and the leaves list are not
    // searched.
    for (int i = 0; i < roots.count; ++i)
        if (roots.items[i]->id == id)
            return roots.items[i];
    for (int i = 0; i < roots.count; ++i)
        if (Ov_BhvNode* c = roots.items[i]->child; c && c->id == id)
            return c;
    return nullptr;
}

Ov_BhvNode* Ov_BehaviorTree::find(const char* name) const
{
    for (int i = 0; name && i < roots.count; ++i)
        if (std::strcmp(roots.items[i]->defName(), name) == 0)
            return roots.items[i];
    return nullptr;
}

Ov_BhvNode* Ov_BehaviorTree::rootOf(const Ov_Base* object) const
{
    for (int i = 0; object && i < roots.count; ++i)
        if (roots.items[i] == object)
            return roots.items[i];
    return nullptr;
}

void Ov_BehaviorTree::pause(Ov_Base* root)
{
    if (Ov_BhvNode* n = rootOf(root))
        n->pause();
}

void Ov_BehaviorTree::resume(Ov_Base* root)
{
    if (Ov_BhvNode* n = rootOf(root))
        n->resume();
}

int Ov_BehaviorTree::isPaused(Ov_Base* root) const
{
    Ov_BhvNode* n = rootOf(root);
    // An object that is not a root here counts as not paused.
    return n ? n->isPaused() : 0;
}

void Ov_BehaviorTree::endAll(int code)
{
    for (int i = 0; i < roots.count; ++i)
        roots.items[i]->deactivate(code);
}

void Ov_BehaviorTree::print(FILE* file)
{
    // A null file means the simulation log; without a log nothing is printed.
    if (!file)
        file = simOutLog();
    if (!file)
        return;
    std::fprintf(file, "    +++ BehaviorTree is %s\n", attached ? "enabled" : "disabled");
    if (!cycleList.count) {
        std::fputs("       No Cycle List\n", file);
        return;
    }
    std::fprintf(file, "       Cycle Wait List (%d)\n", cycleList.count);
    for (int i = 0; i < cycleList.count; ++i)
        cycleList.items[i]->print(file);
}
