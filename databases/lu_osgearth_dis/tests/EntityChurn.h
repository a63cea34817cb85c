#pragma once
// Entities made from the catalogue entry "Land" and removed again while a scenario
// runs: one is made every few ticks, and the oldest goes (deferred deletion) once more
// than a handful live, so that makes and deletions go on for the whole run.
#include <cstdio>

#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "foundation/WCoord.h"

class EntityChurn {
public:
    static constexpr int kCapacity = 32;

    EntityChurn(int every, int keep) : every_(every), keep_(keep < kCapacity ? keep : kCapacity) {}

    // Called once a tick with the ticks run so far.
    void onTick(Ov_Scenario* scn, long tick)
    {
        if (!scn || every_ <= 0 || tick % every_ != 0)
            return;
        if (count_ == keep_)
            removeOldest(scn);
        char name[32];
        std::snprintf(name, sizeof name, "churn%ld", made_);
        const WCoord at{static_cast<double>(made_ % 50) * 20.0, 500.0, 100.0, 0};
        Ov_Entity* e = scn->newEntity("Entity", "Land", &at, name);
        if (e && scn->findEntityById(e->id) == e) {
            ids_[(first_ + count_) % kCapacity] = e->id;
            ++count_;
            ++made_;
        } else {
            delete e;  // never entered: nothing else holds it
            ++failed_;
        }
    }
    // Removes every entity this churn made that still runs.
    void removeAll(Ov_Scenario* scn)
    {
        while (count_)
            removeOldest(scn);
    }

    long made() const { return made_; }
    long failed() const { return failed_; }
    int live() const { return count_; }

private:
    void removeOldest(Ov_Scenario* scn)
    {
        if (Ov_Entity* e = scn->findEntityById(ids_[first_]))
            e->remove();
        first_ = (first_ + 1) % kCapacity;
        --count_;
    }

    int every_;
    int keep_;
    int ids_[kCapacity] = {};
    int first_ = 0;
    int count_ = 0;
    long made_ = 0;
    long failed_ = 0;
};
