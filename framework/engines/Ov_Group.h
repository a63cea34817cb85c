#pragma once
// A group node: a sub-diagram whose members run while it runs. Starting it arms its
// members' entry points; it keeps a fact base of its own, can be suspended and resumed
// as a whole, withdraws its members when it ends and, when its definition allows
// several instances, starts a copy of itself each time it is activated while it runs.
#include <cstdint>

#include "engines/Ov_Node.h"
#include "foundation/Array.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_FactBase.h"

class GroupRep;

inline constexpr int kTypeGroup = 7;

class Ov_Group : public Ov_Node {
public:
    explicit Ov_Group(int id) : Ov_Node(id, kTypeGroup) { facts.owner = this; }
    // The members belong to the logic; the instances and their copied definitions to
    // the group.
    ~Ov_Group() override;

    // The generated handler of the life-cycle codes.
    void notify(int, Ov_Value*) override {}
    // A start, a new instance or a restart, then the member watchers.
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void bind() override;
    int step() override { return 0; }
    // Expires the group's facts by the whole seconds of the simulation time.
    int cycle() override;
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override { notify(kNotifyRelinked, nullptr); }
    Ov_FactBase* getFactBase() override { return &facts; }
    ArrowRep* exitArrow() override;

    // The generated copy for an instance (filled by copyInstance); null starts none.
    virtual Ov_Group* newInstance(Ov_Event*, Ov_Base*) { return nullptr; }
    // The first run, the members enabled, the clocks from "reset", enter, no facts.
    virtual void reset();
    // Ends the group without continuation: no re-arm, no successor.
    void terminate(int code);
    // disableNode and enableNode suspend and resume a group instead of flagging it.
    virtual void suspend();
    virtual void resume();
    // The logic's nodes of the definition's members, each with its entry and exit
    // points; each takes the group as its parent.
    virtual void gatherMembers();
    // An event or fact offered to the members of this group only.
    using Ov_Base::raiseEvent;
    void raiseEvent(const char* text, int kind, const void* data);
    void dispatchEvent(Ov_Event* event);
    void dispatchFact(Ov_Fact* fact);
    // The first member whose definition has the name (and type); null when none.
    Ov_Base* findMember(const char* name);
    Ov_Base* findMemberOfType(int type, const char* name);
    // Fills a freshly made group of the same class as an instance of this one: a copy
    // of the definition whose members are new nodes of the logic, with their points.
    void copyInstance(Ov_Group* target);
    // The instance of that id among the instances and theirs, or null.
    Ov_Group* findInstance(int id);

    Ov_ClockList clocks;                   // "reset", "activate", "start", "deactivate"
    GroupRep* definition = nullptr;        // not owned, except an instance's copy
    Ov_FactBase facts;                     // owner: the group
    Array<Ov_Group>* ownerList = nullptr;  // not owned: the logic's group list
    int32_t started = 0;                   // 1 between start and end
    DArray<Ov_Group> instances;            // the instances started from this group
    KArray<Ov_Base> members;               // the member nodes and their points

private:
    void start(Ov_Event* event);
    // Out-links and the exit point taken out of every wait list.
    void disarm();
    // Member groups terminated with the code; with a withdrawal, member tasks are also
    // ended with 5; every member leaves every wait list.
    void releaseMembers(int code, bool withdraw);
    void leaveRunning();
    // An instance's copied members leave the logic and are destroyed.
    void destroyCopiedMembers();
    void join(Ov_Base* member);

    DArray<Ov_Base> retired_;      // an ended instance's members, out of the logic
    bool ownsDefinition_ = false;  // an instance's copy, kept until the instance goes
};
