#pragma once
// An action node: user code run once, from the Cycle Wait List or the Immediate List;
// it may wait for an attached delay before it leaves, and may restart at its entry
// point.
#include <cstdint>

#include "engines/Ov_Node.h"
#include "simobjects/Ov_Timer.h"

class ActnRep;
class Ov_Delay;

inline constexpr int kTypeAction = 6;

class Ov_Action : public Ov_Node, public Ov_Timer {
public:
    explicit Ov_Action(int id) : Ov_Node(id, kTypeAction) { Ov_Timer::owner = this; }

    void notify(int, Ov_Value*) override {}
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void addOutLink(int) override {}
    void bind() override;
    int step() override { return 0; }
    // The generated user code of the action: an exit code.
    int cycle() override { return 1; }
    Root* getDef() override;
    void relink() override {}
    ArrowRep* exitArrow() override;

    // One run; its caller ends the action with the answer.
    virtual int run();
    // Activated, run and ended at once; what the end answered (0 while disabled).
    int execute(Ov_Event* event);
    // A new enter with both delay flags cleared; answers 0.
    int reset();

    ActnRep* definition = nullptr;      // not owned
    Ov_Delay* attachedDelay = nullptr;  // not owned: a delay of the same logic
    int32_t delayRunning = 0;
    int32_t delayDone = 0;

private:
    // A restart without an entry point turns into a kill, with the text to the GUI.
    int restart(const char* refusal);
};
