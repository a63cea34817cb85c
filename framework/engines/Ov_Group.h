#pragma once
// A group node: a sub-diagram whose members run while it runs. Here the parts the
// logic engine reaches; the node protocol comes with the group nodes.
#include <cstdint>

#include "simobjects/Ov_Base.h"

class GroupRep;

inline constexpr int kTypeGroup = 7;

class Ov_Group : public Ov_Base {
public:
    explicit Ov_Group(int id) : Ov_Base(id, kTypeGroup) {}

    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    void relink() override {}
    virtual void reset() {}
    // disableNode and enableNode suspend and resume a group instead of flagging it.
    virtual void suspend() { disabled = 1; }
    virtual void resume() { disabled = 0; }

    GroupRep* definition = nullptr;  // not owned
};
