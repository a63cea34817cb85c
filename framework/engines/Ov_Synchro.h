#pragma once
// A synchro node: joins branches, then fires after an optional delay once its
// condition holds. Here the parts the logic engine reaches; the node protocol comes with
// the synchro nodes.
#include <cstdint>

#include "engines/Ov_Node.h"
#include "simobjects/Ov_Timer.h"

class SyncRep;

inline constexpr int kTypeSynchro = 10;

class Ov_Synchro : public Ov_Node, public Ov_Timer {
public:
    explicit Ov_Synchro(int id) : Ov_Node(id, kTypeSynchro) { Ov_Timer::owner = this; }

    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    void relink() override {}
    virtual int condition() { return 0; }
    virtual int fire() { return 1; }
    // Whole seconds between the condition holding and the firing; 0 fires at once.
    virtual int delaySeconds() const;

    SyncRep* definition = nullptr;  // not owned
};
