#pragma once
// The controller with a database's hooks over the runtime file of a folder, inside a
// network namespace of the test's own, with a block of shared-memory keys of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "common/FrameworkSections.h"
#include "foundation/ShmManager.h"
#include "net/NetNamespace.h"
#include "os/tests/KeyBlock.h"
#include "rtc/RtInterface.h"
#include "rtc/tests/FakeSystem.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

class RuntimeRun : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 30.0;

    RuntimeRun(RtHooks (*databaseHooks)(), const char* (*runtimeDir)(), int keyBase)
        : hooksOf_(databaseHooks), runtimeDir_(runtimeDir), keys(keyBase, 0x100, 0x4000)
    {}
    void SetUp() override
    {
        ASSERT_EQ(NetNamespace::enterPrivate(), "") << "no private network namespace";
        installFrameworkSections();
        ASSERT_GE(keys.base(), 0) << "no block of shared-memory keys free";
        for (int i = 0; i < 4; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "%x", keys.base() + i);
            ::setenv(kKeyNames[i], text, 1);
        }
        hooks = hooksOf_();
        hooks.startup = nullptr;
        hooks.getRuntimeDir = runtimeDir_;
        resetRunContext();
        // Each test's controller is the first of its process, whichever tests ran before.
        ASSERT_TRUE(Ov_RTC::resetProcessState());
    }
    void TearDown() override
    {
        rtc.reset();
        ShmManager::releaseAll();
        for (int i = 0; i < 4; ++i) {
            shmRemove(keys.base() + i);
            ::unsetenv(kKeyNames[i]);
        }
        resetRunContext();
    }
    // The scenario started and run for one cycle.
    Ov_RTC& running(const char* scenario)
    {
        rtc = std::make_unique<Ov_RTC>(hooks, sys);
        rtc->opts.timeControl = 2;
        rtc->selectScenario(scenario);
        rtc->rtc().setState(Ov_RTC::kStart);
        rtc->step(kDt);
        return *rtc;
    }

    // Each car of "Many_Cars" past the first runs of its logic's tasks (every two and four
    // seconds at 30 Hz), with its motion model.
    void eachCarPastTheFirstTasks(int cars, const std::function<void(Ov_Entity&, BasicDyn&)>& check)
    {
        Ov_RTC& r = running("Many_Cars");
        ASSERT_NE(r.currentScenario, nullptr);
        Ov_EntityList& all = r.currentScenario->entities;
        ASSERT_EQ(all.count(), cars);
        for (int i = 0; i < 150; ++i)
            r.step(kDt);
        for (int i = 0; i < all.count(); ++i) {
            Ov_Entity* car = all.at(i);
            SCOPED_TRACE(car->defName());
            BasicDyn* dyn = car->getDyn();
            ASSERT_NE(dyn, nullptr);
            check(*car, *dyn);
        }
    }

private:
    static constexpr const char* kKeyNames[] = {"OVS_RTC_SHMKEY", "OVS_UPD_SHMKEY", "OVS_ENT_SHMKEY", "OVS_IFC_SHMKEY"};
    RtHooks (*hooksOf_)();
    const char* (*runtimeDir_)();

protected:
    proctest::KeyBlock keys;
    RtHooks hooks;
    FakeSystem sys;
    std::unique_ptr<Ov_RTC> rtc;
};
