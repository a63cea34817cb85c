#pragma once
// The Entity State sender: on every enter it collects the EntityState of each enabled
// entity with a motion component; each cycle it sends the state of those that are due.
#include <cstddef>
#include <memory>
#include <vector>

#include "EntityState.h"
#include "foundation/Array.h"

#include "network/Ov_DisPdu.h"

class DisMgr;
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

private:
    // What the walk reads of a collected data model besides its thresholds, in the order
    // of the collection, beside it: its entity, and how the entity's class answers the
    // motion getters (one of getterSets_, or calls through the entity). Taken again
    // wherever the collection no longer holds the data model it was taken for, whoever
    // changed the collection.
    struct Sending {
        EntityState* state = nullptr;
        Ov_Entity* entity = nullptr;
        const EntityState::Getters* getters = nullptr;
    };
    // The distinct getter sets met, kept in place (reserved once): the entries point
    // into it. Classes past these are called through the entity.
    static constexpr size_t kMostGetterSets = 16;
    void retake(Sending& s, EntityState* state);
    // Whether the collection is as this sender last left it (the same buffer, count and
    // changes), and whether it then held each entity's data model at most once.
    bool collectedAsLeft() const;
    void noteCollected(bool onceEach);
    struct Left {
        EntityState** items = nullptr;
        int count = 0;
        int changes = 0;
    };
    Left left_;
    bool onceEach_ = false;
    std::vector<Sending> sending_;
    std::vector<EntityState::Getters> getterSets_;
};

// The DIS PDU handler of a class id (955 receiver, 958 sender), null for any other.
Ov_DisPdu* newDisPdu(Ov_Network* network, int classId);
