#pragma once
// A watcher node: tests its condition at its cycle rate while its scope runs. Here the
// parts the logic engine reaches; the node protocol comes with the watcher nodes.
#include "engines/Ov_Node.h"
#include "simobjects/Ov_CycleRate.h"

class WatchRep;

inline constexpr int kTypeWatcher = 73;

class Ov_Watcher : public Ov_Node, public Ov_CycleRate {
public:
    explicit Ov_Watcher(int id) : Ov_Node(id, kTypeWatcher) {}

    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    void relink() override {}
    virtual int condition() { return 0; }

    WatchRep* definition = nullptr;  // not owned
};
