#pragma once
// The entity (or the scenario player) as the owner of its waiting points: its point
// table and factory, its behaviour references as point definitions, its behaviours as
// targets and its five wait lists.
#include "simobjects/Ov_Point.h"

class Ov_Entity;

class EntityPointOwner final : public PointOwner {
public:
    explicit EntityPointOwner(Ov_Entity* e) : entity(e) {}

    int pointOwnerKind() const override;
    const PointEntry* pointTable() override;
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override;
    PointRep* findPointDef(const PointEntry& entry) override;
    void bindPoint(Ov_Point* point, const PointEntry& entry) override;
    Ov_Base* findTarget(int kind, int id) override;
    int waitCycle(Ov_Point* point) override;
    int waitTime(Ov_Timer* timer) override;
    int waitEvent(Ov_Point* point) override;
    int waitFact(Ov_Point* point) override;
    int waitCondition(Ov_Base* object) override;

private:
    Ov_Entity* entity;
};

// Builds the entity's points from its generated table (owner kind 6, 11 for the player).
int collectEntityPoints(Array<Ov_Point>& list, Ov_Entity* entity);
