#pragma once
// A choice node: takes its yes or its no arrow by its condition. Here the parts the
// logic engine reaches; the node protocol comes with the choice nodes.
#include "engines/Ov_Node.h"

class ChoiceRep;

inline constexpr int kTypeChoice = 9;

class Ov_Choice : public Ov_Node {
public:
    explicit Ov_Choice(int id) : Ov_Node(id, kTypeChoice) {}

    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    void relink() override {}
    // Takes an arrow and ends the choice; the exit code.
    virtual int evaluate() { return 1; }

    ChoiceRep* definition = nullptr;  // not owned
};
