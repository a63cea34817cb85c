#pragma once
// An entity's "has work" word: one bit for each kind of per-cycle work it may have.
// Whatever makes one of its lists non-empty raises that list's bit; the entity's cycle
// lowers a bit when it finds the list empty. So the word is never 0 while there is
// work, and an entity whose word is 0 only has its cycle stamped between whole-second
// changes, without the list walk reading anything beyond the entity's first own cache
// line. The word belongs to this run: it is never saved.
#include <cstdint>

enum EntityWorkBit : uint32_t {
    kWorkUserCycle = 1u << 0,  // the class has a user cycle of its own (or it is not known yet)
    kWorkConditionWait = 1u << 1,
    kWorkCycleWait = 1u << 2,
    kWorkLogics = 1u << 3,
    kWorkKnowledge = 1u << 4,
    kWorkModels = 1u << 5,
    kWorkBehaviors = 1u << 6,
    kWorkBehaviorTree = 1u << 7,
    kWorkFacts = 1u << 8,
    kWorkPlan = 1u << 9,
    // Until a cycle has looked at every list (a new, activated or loaded entity).
    kWorkAll = (1u << 10) - 1,
};

class Ov_Entity;

// A list of an entity's notice receivers (its models, engines and tree roots) tells the
// entity whenever it changes, so that the entity's list indexes it again for the
// broadcasts (EntityListIndex.h). Lists outside an entity tell nobody.
struct ReceiversHook {
    Ov_Entity* entity = nullptr;
    void changed() const;  // Ov_Entity.cpp
};

// A list's way of raising its bit in its entity's word; lists outside an entity
// (a scenario's facts, a world runtime's models) have no word and raise nothing.
struct WorkBit {
    uint32_t* word = nullptr;
    uint32_t bit = 0;
    void raise() const
    {
        if (word)
            *word |= bit;
    }
};
