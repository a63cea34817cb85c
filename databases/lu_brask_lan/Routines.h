#pragma once
// The routines of the database's plans: the shared go-to, sensor and wait routines
// under this database's ids, the wait driving to its point first, and the two that
// start and end following a trajectory.
#include "common/PlanRoutines.h"

inline constexpr int kWaitRoutine = 81;
inline constexpr int kSensorOnRoutine = 82;
inline constexpr int kSensorOffRoutine = 83;
inline constexpr int kGotoRoutine = 84;
inline constexpr int kStartTrajectoryRoutine = 85;
inline constexpr int kEndTrajectoryRoutine = 86;

// Drives to its point when it has one, stops there, then waits its seconds.
class BraskWait_Rtn : public Wait_Rtn {
public:
    explicit BraskWait_Rtn(Ov_Entity* entity) : Wait_Rtn(kWaitRoutine, entity) {}
    int isDone(int runCount) override;

    int32_t arrived = 0;
};

// Drives to its point, then hands the entity's "MotionFollow" the trajectory of the
// trajectory point it is linked to and starts it there.
class StartTrajectory_Rtn : public DbRoutine {
public:
    explicit StartTrajectory_Rtn(Ov_Entity* entity) : DbRoutine(kStartTrajectoryRoutine, entity) {}
    int isDone(int runCount) override;
    void setUserData(UsrInterface* ui) override;
    void resetDefaults() override { speed = 10.0f; }

    float speed = 10.0f;

private:
    void reportPairs() override;
    const char* groupName() const override { return "StartTrajectory"; }
};

// Done once the entity's "MotionFollow" has finished.
class EndTrajectory_Rtn : public DbRoutine {
public:
    explicit EndTrajectory_Rtn(Ov_Entity* entity) : DbRoutine(kEndTrajectoryRoutine, entity) {}
    int isDone(int runCount) override;
    void setUserData(UsrInterface* ui) override;
    void resetDefaults() override { speed = 0.0f; }

    float speed = 0.0f;  // stored and reported only

private:
    void reportPairs() override;
    const char* groupName() const override { return "EndTrajectory"; }
};

// The routine of a class id (81-86) for the entity, null for any other.
Ov_PlanPoint* newRoutine(int classId, Ov_Entity* entity);
