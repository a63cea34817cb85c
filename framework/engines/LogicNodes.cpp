// The parts of the node classes the passes reach by object type.
#include "engines/LogicNodes.h"

// The type word must match the real class, as the casts are unchecked. Going through the concrete
// class lets the compiler shift the pointer to the timer part, which does not start where the node
// does.
Ov_Timer* nodeTimer(Ov_Base* node)
{
    if (!node)
        return nullptr;
    switch (node->type) {
    case kTypeEntryPoint:
    case kTypeExitPoint: return static_cast<Ov_Point*>(node);
    case kTypeTask: return static_cast<Ov_Task*>(node);
    case kTypeState: return static_cast<Ov_State*>(node);
    case kTypeAction: return static_cast<Ov_Action*>(node);
    case kTypeLink: return static_cast<Ov_Link*>(node);
    case kTypeDelay: return static_cast<Ov_Delay*>(node);
    case kTypeSplitter: return static_cast<Ov_Splitter*>(node);
    case kTypeSynchro: return static_cast<Ov_Synchro*>(node);
    default: return nullptr;
    }
}

// The set differs from that of the timers: a watcher has a rate but no timer, while states,
// actions, splitters and synchros have a timer but no rate.
Ov_CycleRate* nodeRate(Ov_Base* node)
{
    if (!node)
        return nullptr;
    switch (node->type) {
    case kTypeEntryPoint:
    case kTypeExitPoint: return static_cast<Ov_Point*>(node);
    case kTypeTask: return static_cast<Ov_Task*>(node);
    case kTypeLink: return static_cast<Ov_Link*>(node);
    case kTypeDelay: return static_cast<Ov_Delay*>(node);
    case kTypeWatcher: return static_cast<Ov_Watcher*>(node);
    default: return nullptr;
    }
}

// Points answer null here although they have both a timer and a rate.
Ov_Node* flowNode(Ov_Base* node)
{
    if (!node)
        return nullptr;
    switch (node->type) {
    case kTypeTask:
    case kTypeState:
    case kTypeAction:
    case kTypeLink:
    case kTypeGroup:
    case kTypeChoice:
    case kTypeSplitter:
    case kTypeDelay:
    case kTypeWatcher:
    case kTypeSynchro: return static_cast<Ov_Node*>(node);
    default: return nullptr;
    }
}
