/*
 * Implements the configurable part of the test routines and the factories that create routines and
 * batches from their class codes. It also builds the batch manager from the loaded database and
 * attaches it to the controller.
 */
#include "RtDemoPlans.h"

#include <cstdlib>
#include <memory>

#include "dbmodel/CInterface.h"
#include "dbmodel/UsrInterface.h"
#include "rtc/BatchManagerDriver.h"
#include "rtc/Ov_RTC.h"

namespace {

// The number of a group's key, or the fallback when the key is absent or empty.
double number(CInterface* group, const char* key, double fallback)
{
    // A missing group takes the same path as an empty value. Text that isn't a number becomes 0,
    // not the fallback.
    const char* text = group ? group->getValue(key) : "";
    return text && *text ? std::atof(text) : fallback;
}

}  // namespace

void GoTo_Rtn::setUserData(UsrInterface* ui)
{
    CInterface* g = ui ? ui->getGroup("GoTo") : nullptr;
    // The present value is the fallback, so an absent key leaves the field as it was.
    speed = static_cast<float>(number(g, "speed", speed));
    timeTo = static_cast<float>(number(g, "time_to", timeTo));
}

void Scripted_Rtn::setUserData(UsrInterface* ui)
{
    CInterface* g = ui ? ui->getGroup("Scripted") : nullptr;
    // The cast drops the fraction: "2.9" gives 2.
    answer = static_cast<int>(number(g, "answer", answer));
    after = static_cast<int>(number(g, "after", after));
}

Ov_PlanPoint* newDemoRoutine(int classCode, Ov_Entity*)
{
    switch (classCode) {
    case kDemoGoToRoutine: return new GoTo_Rtn(classCode);
    case kDemoScriptedRoutine: return new Scripted_Rtn(classCode);
    default: return nullptr;
    }
}

const ClassEntry kDemoBatchClasses[] = {
    {1, kDemoRepeatBatch, "Repeat_Batch"}, {1, kDemoChainBatch, "Chain_Batch"}, {0, 0, ""}};

Ov_Batch* newDemoBatch(int classCode)
{
    switch (classCode) {
    case kDemoRepeatBatch: return new Repeat_Batch(classCode);
    case kDemoChainBatch: return new Chain_Batch(classCode);
    default: return nullptr;
    }
}

void demoAttachBatches(Ov_RTC& rtc)
{
    // The generated code owns the batch manager for the program's single controller.
    static std::unique_ptr<BatchManagerDriver> driver;
    // The static pointer keeps the driver alive after this function returns, because the
    // controller receives only a raw pointer.
    driver = std::make_unique<BatchManagerDriver>();
    driver->manager.build(rtc.database(), kDemoBatchClasses, newDemoBatch);
    rtc.batches = driver.get();
}
