#pragma once
// The routine and batch classes of the test database "rtdemo": a go-to routine on
// moveTo, a scripted routine that answers as its user data says (0 running, 1 done,
// 5 give up) and two batch classes, one that runs again and one that hands over
// after its run. Every batch run lasts two simulated seconds.

#include "simobjects/ClassTable.h"
#include "simobjects/Ov_Batch.h"
#include "simobjects/Ov_PlanPoint.h"

inline constexpr int kDemoGoToRoutine = 301;
inline constexpr int kDemoScriptedRoutine = 302;
inline constexpr int kDemoRepeatBatch = 401;
inline constexpr int kDemoChainBatch = 402;

class GoTo_Rtn : public Ov_PlanPoint {
public:
    using Ov_PlanPoint::Ov_PlanPoint;
    int isDone(int) override { return moveTo(speed, timeTo); }
    void setUserData(UsrInterface* ui) override;
    void resetDefaults() override
    {
        speed = 20.0f;
        timeTo = 1.0f;
    }

    float speed = 20.0f;
    float timeTo = 1.0f;  // seconds to the target that count as reached
};

class Scripted_Rtn : public Ov_PlanPoint {
public:
    using Ov_PlanPoint::Ov_PlanPoint;
    int isDone(int count) override { return count >= after ? answer : 0; }
    void setUserData(UsrInterface* ui) override;
    void resetDefaults() override
    {
        answer = 1;
        after = 1;
    }

    int answer = 1;  // from the done-test numbered `after` on
    int after = 1;
};

class Repeat_Batch : public Ov_Batch {
public:
    using Ov_Batch::Ov_Batch;
    void notify(int, Ov_Value*) override {}
    int step(int seconds) override { return seconds >= 2 ? 1 : 0; }
    int cycle(Ov_BatchMgr*) override { return 0; }
};

class Chain_Batch : public Repeat_Batch {
public:
    using Repeat_Batch::Repeat_Batch;
    int cycle(Ov_BatchMgr*) override { return 1; }
};

class Ov_RTC;

Ov_PlanPoint* newDemoRoutine(int classCode, Ov_Entity* entity);
extern const ClassEntry kDemoBatchClasses[];
Ov_Batch* newDemoBatch(int classCode);
// The start-up hook's part for batch runs: the program's batch manager, built from the
// batch classes and the loaded database, becomes the controller's.
void demoAttachBatches(Ov_RTC& rtc);
