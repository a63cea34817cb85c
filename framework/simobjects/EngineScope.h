#pragma once
// A decision engine as the object base, its entity and the GUI commands reach it: a
// logic (type 1) or a knowledge base (28). It takes the events and facts delivered to
// its scope, keeps a fact base (getFactBase), reports and takes user data and carries
// the frozen flag the entity's commands set. The decision engines implement it.
#include <cstdint>

#include "simobjects/Ov_Base.h"

class Ov_Behavior;

class EngineScope : public Ov_Base {
public:
    EngineScope(int id, int type) : Ov_Base(id, type) {}

    // Mode 3 the engine's own scope, 2 a group's (the group limits the dispatch), 4 a
    // knowledge base's.
    virtual void dispatchEvent(Ov_Event* event, int mode, Ov_Base* group) = 0;
    // The caller keeps its reference; an engine that stores the fact takes its own.
    virtual void dispatchFact(Ov_Fact* fact, int mode, Ov_Base* group) = 0;
    // Reports the engine's user data to the GUI, after a header record when text is given.
    virtual void getUserData(const char*) {}
    // Takes the user data the GUI posted on its interface ring; answers 1.
    virtual int takeGuiUserData() = 0;

    int32_t frozen = 0;               // a frozen engine is passed by in its list's cycle
    Ov_Behavior* behavior = nullptr;  // not owned: the entity's behaviour that runs the engine
};
