#pragma once
// A splitter node: takes both its arrows after its delay. Here the parts the logic
// engine reaches; the node protocol comes with the splitter nodes.
#include "engines/Ov_Node.h"
#include "simobjects/Ov_Timer.h"

class SplitRep;

inline constexpr int kTypeSplitter = 11;

class Ov_Splitter : public Ov_Node, public Ov_Timer {
public:
    explicit Ov_Splitter(int id) : Ov_Node(id, kTypeSplitter) { Ov_Timer::owner = this; }

    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    void relink() override {}
    // Takes both arrows and ends the splitter; the exit code.
    virtual int fire() { return 1; }

    SplitRep* definition = nullptr;  // not owned
};
