#pragma once
// An entity's plan: its ordered plan points. A point's id is its position.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BWin.h"
#include "dbmodel/PlanPoint.h"
#include "foundation/Array.h"

class EntScnRep;
class RoutineRep;

class PlanDef : public BWin {
public:
    PlanDef() { points.mode = 1; }
    explicit PlanDef(EntScnRep* owner_) : PlanDef() { owner = owner_; }
    // The defaults, then own copies of the source's points.
    explicit PlanDef(const PlanDef* source);
    ~PlanDef() override;

    // A new plan whose points share this plan's interfaces.
    PlanDef* duplicate() const;
    void copyPoints(PlanDef* target, int share) const;
    void read(FILE* file, int version);
    void write(FILE* file) const;

    PlanPoint* find(const char* name) const;
    PlanPoint* findPoint(int id) const;
    int contains(const PlanPoint* point) const { return points.contains(point); }
    PlanPoint* addPoint(PlanPoint* point);
    PlanPoint* insertPoint(PlanPoint* point);
    void removePoint(int id);
    void removeByName(const char* name);
    void removeRoutine(const RoutineRep* routine);
    void clearPoints();
    void relink();
    void renumber();
    void touch() { ++changes; }
    void setOwner(EntScnRep* entity);
    int moveUp(PlanPoint* point);
    int moveDown(PlanPoint* point);
    void markPoint(int index);
    void markAll();
    void unmarkAll();
    float length() const;
    int indexOf(const PlanPoint* point) const;

    int32_t option = 1;
    int32_t active = 1;
    int32_t held = 0;
    int32_t loop = 0;
    int32_t changes = 1;
    EntScnRep* owner = nullptr;  // not owned
    DArray<PlanPoint> points;

private:
    void removeIndex(int index);
    void takeIn(PlanPoint* point);
};
