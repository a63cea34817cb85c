#pragma once
// A group node: a sub-diagram whose members run while it runs. Here the parts the
// logic engine reaches; the node protocol comes with the group nodes.
#include <cstdint>

#include "engines/Ov_Node.h"
#include "foundation/Array.h"

class GroupRep;

inline constexpr int kTypeGroup = 7;

class Ov_Group : public Ov_Node {
public:
    explicit Ov_Group(int id) : Ov_Node(id, kTypeGroup) {}

    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    void relink() override {}
    virtual void reset() {}
    // Finds the member nodes of the group among the logic's nodes; none yet.
    virtual void gatherMembers() {}
    // disableNode and enableNode suspend and resume a group instead of flagging it.
    virtual void suspend() { disabled = 1; }
    virtual void resume() { disabled = 0; }

    GroupRep* definition = nullptr;        // not owned
    Array<Ov_Group>* ownerList = nullptr;  // not owned: the logic's group list
};
