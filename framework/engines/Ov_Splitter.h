#pragma once
// A splitter node: waits its delay in whole seconds (none: the next cycle) and leaves by
// both its arrows.
#include "engines/Ov_Node.h"
#include "simobjects/Ov_Timer.h"

class SplitRep;

inline constexpr int kTypeSplitter = 11;

class Ov_Splitter : public Ov_Node, public Ov_Timer {
public:
    explicit Ov_Splitter(int id) : Ov_Node(id, kTypeSplitter) { Ov_Timer::owner = this; }

    // The generated handler of the life-cycle codes.
    void notify(int, Ov_Value*) override {}
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void bind() override;
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    void relink() override {}
    // Takes both arrows and ends the splitter; the exit code (2 ends the logic).
    virtual int fire();

    SplitRep* definition = nullptr;      // not owned
    Ov_Base* firstSuccessor = nullptr;   // not owned: bound
    Ov_Base* secondSuccessor = nullptr;  // not owned: bound
};
