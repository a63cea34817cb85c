#pragma once
// The run-time bases of generated behaviour-tree node classes. A leaf resets itself
// from its node definition (cycle rate, clocks), joins its run list when activated,
// can be paused and resumed, traces itself while the GUI focuses it and keeps its
// timer, rate, clocks and paused flag in snapshots. A composite is a leaf whose reset
// leaves its rate and clocks alone. The tree logic is the generated tick.
#include <cstdint>

#include "simobjects/Ov_BhvNode.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timer.h"

class Ov_BhvLeaf : public Ov_BhvNode, public Ov_Timer, public Ov_CycleRate {
public:
    Ov_BhvLeaf(int id, KArray<Ov_Base>* runList);

    void notify(int, Ov_Value*) override {}
    void activate(Ov_Event* event, Ov_Base* from) override;
    // Ends the run (trace and clocks) and answers 1; the leaf stays on its run list.
    int deactivate(int code) override;
    void trace(int mode) override;
    void bind() override {}
    int step() override { return 0; }
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override;

    void reset() override;
    void onStart() override {}
    void onPause() override {}
    void onResume() override {}
    void onStop() override {}
    void pause() override { paused = 1; }
    void resume() override { paused = 0; }
    int isPaused() override { return paused; }
    int tick(int) override { return 0; }

    int32_t paused = 0;
    Ov_ClockList clocks;
};

class Ov_BhvComposite : public Ov_BhvLeaf {
public:
    using Ov_BhvLeaf::Ov_BhvLeaf;
    // A composite keeps its rate and clocks.
    void reset() override {}
};
