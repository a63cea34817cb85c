#pragma once
// The Entity State sender of this runtime: it lists the EntityState of every enabled car
// and, each cycle, works on through the list from where the last cycle stopped, sending
// the states that are due until ten are visited or the states sent pass a datagram's
// worth.
#include <memory>

#include "EntityState.h"
#include "foundation/Array.h"
#include "network/Ov_DisPdu.h"

class DisMgr;
class Ov_Entity;
class Ov_Network;

class DisPdu_sEntityState : public Ov_DisPdu {
public:
    static constexpr int kClassId = 4427;
    // Entries visited per cycle, and the sum of Entity State lengths that ends a cycle
    // once passed.
    static constexpr int kStepsPerCycle = 10;
    static constexpr int kBytesPerCycle = 1200;

    explicit DisPdu_sEntityState(DisMgr* manager);
    ~DisPdu_sEntityState() override;

    void notify(int code, Ov_Value* value) override;
    int cycle() override;
    void setUserData(UsrInterface* ui) override;
    // A deleted entity's data model leaves the list, whether or not 128 came first.
    void entityRemoved(Ov_Entity* entity) override;

    const KArray<EntityState>& listed() const { return list_; }
    int cursor() const { return cursor_; }
    EntityState* state() const { return state_; }

    DisMgr* disManager = nullptr;      // not owned: the building network's
    DisMgr* sendingManager = nullptr;  // not owned: the controller's network's

private:
    void add(EntityState* state);
    void collect(const char* dataModel);
    void removeEntity(Ov_Entity* entity);
    // Takes the last listing of the state out; false when it was not listed.
    bool drop(const EntityState* state);

    KArray<EntityState> list_{"sEntityState", 20, 100};
    int cursor_ = -1;
    EntityState* state_ = nullptr;  // the entity's, or ownState_
    std::unique_ptr<EntityState> ownState_;
};

// The DIS PDU handler of a class code (4427), null for any other.
Ov_DisPdu* newDisPdu(Ov_Network* network, int classId);
