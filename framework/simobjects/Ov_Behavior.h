#pragma once
// A behaviour of an entity: the run-time face of one selection of its definition (15
// logic, 16 knowledge, 39 model). It starts and ends its engine, or the members of a
// group selection; arms the selection's exit point, raises the start and end
// reactions, re-arms the entry point and starts the successor the selection's arrow
// names through the entity's Condition Wait List. Its object-type code is the
// selection's kind and its id the selection's id.
#include <cstdint>
#include <vector>

#include "foundation/Array.h"
#include "simobjects/Ov_Base.h"

class BhvRep;
class UsrInterface;

inline constexpr int kTypeLogicBehavior = 15;
inline constexpr int kTypeKnowledgeBehavior = 16;
inline constexpr int kTypeModelBehavior = 39;
// The focus kind under which the GUI watches an entity's behaviours.
inline constexpr int kFocusBehaviors = 69;

class Ov_Behavior : public Ov_Base {
public:
    explicit Ov_Behavior(int kind = kTypeModelBehavior, int id = 0) : Ov_Base(id, kind) {}

    void notify(int, Ov_Value*) override {}
    void print(FILE*) override {}
    void activate(Ov_Event* event, Ov_Base* from) override;
    // Answers the code, 2 for a normal end through an arrow without target of end kind 2.
    int deactivate(int code) override;
    void trace(int mode) override;
    // A behaviour on the entity's Condition Wait List starts at the next pass.
    int step() override { return 1; }
    int cycle() override { return 0; }
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    // The stored member ids become the entity's behaviours of those selection ids.
    void relink() override;

    virtual void markActive();
    void enable() { disabled = 0; }
    void disable()
    {
        disabled = 1;
        active = 0;
    }
    // Holds the engine (or the members) without ending it, and disables the exit point.
    void freeze();
    void release();
    // A behaviour waiting on its entity's condition list is activated when this holds.
    int testCondition() { return step(); }
    // The user data an entity's selection of a model part gives that part over its
    // definition's, or null when the selection holds no setting of its own.
    virtual UsrInterface* referenceUserData();
    // The entity state record whose position fills the reference's position variables.
    virtual const uint8_t* referencePosition() { return nullptr; }
    // A group selection's behaviour runs members, never an engine.
    int isGroup() const;
    // Gives a group behaviour its members' selection ids, resolved by relink.
    void setMemberIds(std::vector<int32_t> ids) { memberIds = std::move(ids); }

    BhvRep* definition = nullptr;  // not owned: the selection
    Ov_Base* engine = nullptr;     // not owned: the logic, knowledge base or model part it runs
    int32_t leaderSelectionId = 0;
    int32_t traceMode = 1;
    KArray<Ov_Behavior> members;  // a group's member behaviours
    int32_t objectType = 69;
    int32_t active = 0;
    int32_t frozen = 0;
    int32_t lastExit = 0;

private:
    void setFrozen(int on);
    Ov_Base* entityPoint(int pointKind);
    void startMembers(Ov_Event* event, Ov_Base* from);
    int leave(int code);

    std::vector<int32_t> memberIds;  // between creation or a load and relink
};
