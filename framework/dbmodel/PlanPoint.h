#pragma once
// One point of an entity's plan: the routine to run there (by id), where it
// lies or which map feature it aims at, and the values of the routine's
// interface for this point, which several copies of a plan may share.
#include <cstdint>
#include <cstdio>

#include "dbmodel/Base.h"
#include "foundation/WCoord.h"

class EntScnRep;
class PlanDef;
class RoutineRep;
class UsrInterface;

inline constexpr int kPlanPointKind = 93;

class PlanPoint : public Base {
public:
    explicit PlanPoint(const char* name = nullptr);
    PlanPoint(int, int, const char* name) : PlanPoint(name) {}
    // A copy of the source (own interface), or a default point without one.
    explicit PlanPoint(const PlanPoint* source);
    PlanPoint(const PlanPoint&) = delete;
    PlanPoint& operator=(const PlanPoint&) = delete;
    ~PlanPoint() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override;
    void getAnchor(int, Point2i*) override {}
    void select(int delta) override;
    void relink() override;
    int check() override;
    Base* forget(Base* record) override;
    int spareQueryC() override { return 0; }

    // Brings the interface in line with the routine's.
    virtual void syncInterface();
    void adoptInterface(UsrInterface* source);
    // Lets go of the interface; the last of its holders deletes it.
    void releaseInterface();
    void copyTo(PlanPoint* target, int share) const;
    PlanPoint* cloneShared() const;
    void setEntity(EntScnRep* entity);
    PlanPoint* previous() const;
    PlanPoint* next() const;
    void takeLastRoutine();
    void keepValues();
    void resetValues();

    RoutineRep* routine = nullptr;  // not owned
    Base* link = nullptr;           // not owned
    int32_t featureManager = 0;
    int32_t featureId = -1;  // -1: no target feature
    WCoord position;
    int32_t added = 0;
    int32_t featureOption = 1;
    int32_t mark1 = 0;
    int32_t mark2 = 0;
    int32_t usePosition = 1;
    int32_t routineOption = 1;
    int32_t routineId = 0;
    EntScnRep* entity = nullptr;        // not owned
    PlanDef* plan = nullptr;            // not owned
    UsrInterface* interface = nullptr;  // shared by share-1 copies (share count)

private:
    void takeInterfaceOf(UsrInterface* source);
};
