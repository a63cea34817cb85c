#pragma once
// A choice node: tests its condition once and leaves by its yes or its no arrow.
#include "engines/Ov_Node.h"

class ChoiceRep;

inline constexpr int kTypeChoice = 9;
// The condition's answer that takes no arrow.
inline constexpr int kChoiceNoArrow = 5;
// The trace modes of the arrow taken.
inline constexpr int kTraceYes = 2;
inline constexpr int kTraceNo = 3;

class Ov_Choice : public Ov_Node {
public:
    explicit Ov_Choice(int id) : Ov_Node(id, kTypeChoice) {}

    // The generated handler of the life-cycle codes.
    void notify(int, Ov_Value*) override {}
    // Waits on the Condition Wait List, with no trace.
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void bind() override;
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    void relink() override {}
    // The generated test: 1 takes the yes arrow, 5 none, any other the no arrow.
    virtual int condition() { return 0; }
    // Takes an arrow and ends the choice; the exit code (2 ends the logic).
    virtual int evaluate();

    ChoiceRep* definition = nullptr;  // not owned
    Ov_Base* yesSuccessor = nullptr;  // not owned: bound
    Ov_Base* noSuccessor = nullptr;   // not owned: bound
};
