#pragma once
// A watcher node: tests its condition at its cycle rate while its logic or group runs
// and shows the monitor what it holds.
#include "engines/Ov_Node.h"
#include "simobjects/Ov_CycleRate.h"

class WatchRep;

inline constexpr int kTypeWatcher = 73;

class Ov_Watcher : public Ov_Node, public Ov_CycleRate {
public:
    explicit Ov_Watcher(int id) : Ov_Node(id, kTypeWatcher) {}

    // The generated handler of the life-cycle codes.
    void notify(int, Ov_Value*) override {}
    // A disabled definition never starts; otherwise it joins the Cycle Wait List.
    void activate(Ov_Event* event, Ov_Base* from) override;
    // Only the ended trace.
    int deactivate(int code) override;
    void trace(int mode) override { traceWith(mode, text); }
    int step() override { return 0; }
    // Counts a run.
    int cycle() override;
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override { notify(kNotifyRelinked, nullptr); }
    virtual int condition() { return 0; }
    // The watch text the monitor shows: the value's decimal text.
    void setValue(int value);
    // The definition's rate again, the first run cleared, enter, an empty watch text.
    void reset();

    WatchRep* definition = nullptr;  // not owned
    char text[128] = {};
};
