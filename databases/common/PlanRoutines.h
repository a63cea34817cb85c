#pragma once
// The routine classes that the demo databases' plans share: wait a number of seconds,
// switch a sensor on or off (after driving to the point when it has one), and go to a
// point. Each database gives them its own class ids (and the go-to its group name).
#include <cstddef>

#include "simobjects/Ov_PlanPoint.h"

class CInterface;
class Ov_Entity;

// The two operations a sensor component adds to the component ones.
class SensorSwitch {
public:
    virtual void switchOn() = 0;
    virtual void switchOff() = 0;

protected:
    ~SensorSwitch() = default;
};

// The sensor type names, 0 "Radar", 1 "Visual", 2 "Sonar"; null outside.
const char* sensorTypeName(int type);

// The parts every routine of the database shares: made for an entity, reset to its
// defaults and given its user data when the plan sets it up.
class DbRoutine : public Ov_PlanPoint {
public:
    DbRoutine(int classId, Ov_Entity* entity);
    void getUserData(char* text) override;

    // A plan makes a routine at each of its points and deletes it at the next: the
    // blocks are kept for the next routine, so a running plan allocates nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

protected:
    // The group of the user data, null (with the error line) when there is none.
    CInterface* group(UsrInterface* ui, const char* name, const char* routine);
    // 1 when the entity's status reports it dead.
    int entityDead() const;
    // The pairs of the report after its group header.
    virtual void reportPairs() = 0;
    virtual const char* groupName() const = 0;
};

class Wait_Rtn : public DbRoutine {
public:
    Wait_Rtn(int classId, Ov_Entity* entity) : DbRoutine(classId, entity) {}
    int isDone(int runCount) override;
    void setUserData(UsrInterface* ui) override;
    void resetDefaults() override { seconds = 1; }

    int32_t seconds = 1;

private:
    void reportPairs() override;
    const char* groupName() const override { return "Wait"; }
};

// Drives to the point when it has one, then switches the sensor of its type.
class SensorRoutine : public DbRoutine {
public:
    SensorRoutine(int classId, Ov_Entity* entity, int on, const char* groupText)
        : DbRoutine(classId, entity), on_(on), group_(groupText)
    {}
    int isDone(int runCount) override;
    void setUserData(UsrInterface* ui) override;
    void resetDefaults() override
    {
        type = 0;
        speed = 5.0f;
    }

    int32_t type = 0;
    // Nothing in the user data sets it: the speed the go-to routine drives at.
    float speed = 5.0f;

private:
    void reportPairs() override;
    const char* groupName() const override { return group_; }
    int on_;
    const char* group_;
};

class SensorOn_Rtn : public SensorRoutine {
public:
    SensorOn_Rtn(int classId, Ov_Entity* entity) : SensorRoutine(classId, entity, 1, "SensorOn") {}
};

class SensorOff_Rtn : public SensorRoutine {
public:
    SensorOff_Rtn(int classId, Ov_Entity* entity) : SensorRoutine(classId, entity, 0, "SensorOff") {}
};

class GoTo_Rtn : public DbRoutine {
public:
    // The group is "GoTo" in one database, "Goto" in another.
    GoTo_Rtn(int classId, Ov_Entity* entity, const char* groupText = "GoTo")
        : DbRoutine(classId, entity), group_(groupText)
    {}
    int isDone(int runCount) override;
    void setUserData(UsrInterface* ui) override;
    void resetDefaults() override
    {
        speed = 5.0f;
        time_to = 2;
        when_reached = 1;
    }

    float speed = 5.0f;
    int32_t time_to = 2;       // seconds
    int32_t when_reached = 1;  // 0 "Stop", 1 "Continue"

private:
    void reportPairs() override;
    const char* groupName() const override { return group_; }
    const char* group_;
};
