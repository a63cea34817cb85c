#pragma once
// The Entity State sender: on every enter it collects the EntityState of each enabled
// entity with a motion component; each cycle it sends the state of those that are due.
#include "foundation/Array.h"
#include <memory>

#include "network/Ov_DisPdu.h"

class DisMgr;
class EntityState;
class Ov_Network;

class DisPdu_sEntityState : public Ov_DisPdu {
public:
    static constexpr int kClassId = 958;

    explicit DisPdu_sEntityState(DisMgr* manager);
    ~DisPdu_sEntityState() override;

    void notify(int code, Ov_Value* value) override;
    int cycle() override;
    // A removed entity's data model leaves the collection before the entity is deleted.
    void entityRemoved(Ov_Entity* entity) override;
    void setManager(DisMgr* m) { disManager = m; }
    void setUserData(UsrInterface* ui) override;

    std::unique_ptr<EntityState> ownState;
    DisMgr* disManager = nullptr;  // not owned
    KArray<EntityState> collected;
    DisMgr* sendingManager = nullptr;  // not owned
};

// The DIS PDU handler of a class id (955 receiver, 958 sender), null for any other.
Ov_DisPdu* newDisPdu(Ov_Network* network, int classId);
