#pragma once
// The controller with this database's hooks over per-test shared-memory keys, a folder
// of the test's own holding the committed runtime file and its snapshots, and the injected
// clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Hooks.h"
#include "common/FrameworkSections.h"
#include "foundation/ShmManager.h"
#include "os/FileSystem.h"
#include "os/tests/KeyBlock.h"
#include "os/tests/TestFiles.h"
#include "rtc/tests/FakeSystem.h"
#include "simobjects/RunContext.h"

class RuntimeTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 30.0;

    void SetUp() override
    {
        installFrameworkSections();
        const int base = keyBlock.base();
        ASSERT_GE(base, 0) << "no block of shared-memory keys free";
        keys = {base, base + 1, base + 2, base + 3, base + 53};
        const char* names[] = {"OVS_RTC_SHMKEY", "OVS_UPD_SHMKEY", "OVS_ENT_SHMKEY", "OVS_IFC_SHMKEY"};
        for (int i = 0; i < 4; ++i)
            ::setenv(names[i], hex(keys[static_cast<size_t>(i)]).c_str(), 1);
        sys.progDir = dir.str() + "/prog";
        osMakeDirs(sys.progDir.c_str());
        osMakeDirs((dir.str() + "/rt").c_str());
        osMakeDirs((dir.str() + "/snap").c_str());
        ::setenv("ORVIST_DIR", dir.str().c_str(), 1);
        ::setenv("RUNTIME_TEST_DIR", (dir.str() + "/rt").c_str(), 1);
        ::setenv("RUNTIME_TEST_SNAP_DIR", (dir.str() + "/snap").c_str(), 1);
        orvtest::writeFile(dir.str() + "/rt/lu_osgearth_dis.rt",
                           orvtest::readFile(std::string(LU_OSGEARTH_DIS_SOURCE_DIR) + "/lu_osgearth_dis.rt"));
        hooks = databaseHooks();
        hooks.startup = nullptr;
        hooks.getRuntimeDir = []() -> const char* { return std::getenv("RUNTIME_TEST_DIR"); };
        // Snapshots in the test's folder too: the built-in one is shared by every run on the
        // machine, and a test's deleting its snapshots there would take another's.
        hooks.getSnapshotDir = []() -> const char* { return std::getenv("RUNTIME_TEST_SNAP_DIR"); };
        resetRunContext();
        // Each test's controller is the first of its process, whichever tests ran before
        // (a console signal of one is the process's and would end every later run).
        ASSERT_TRUE(Ov_RTC::resetProcessState());
    }
    void TearDown() override
    {
        rtc.reset();
        ShmManager::releaseAll();
        for (int k : keys)
            shmRemove(k);
        for (const char* v : {"OVS_RTC_SHMKEY", "OVS_UPD_SHMKEY", "OVS_ENT_SHMKEY", "OVS_IFC_SHMKEY", "ORVIST_DIR",
                              "RUNTIME_TEST_DIR", "RUNTIME_TEST_SNAP_DIR"})
            ::unsetenv(v);
        resetRunContext();
    }
    static std::string hex(int v)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%x", v);
        return text;
    }
    Ov_RTC& make()
    {
        rtc = std::make_unique<Ov_RTC>(hooks, sys);
        return *rtc;
    }
    // The controller with "test_dis" started and running.
    Ov_RTC& running()
    {
        Ov_RTC& r = make();
        r.opts.timeControl = 2;
        r.selectScenario("test_dis");
        r.rtc().setState(Ov_RTC::kStart);
        r.step(kDt);
        return r;
    }
    std::string logText() const { return orvtest::readFile(dir.str() + "/sim_out.txt"); }

    orvtest::TempDir dir{"osgearth_dis"};
    proctest::KeyBlock keyBlock{0x3c000000, 0x100, 0x4000};
    std::vector<int> keys;
    RtHooks hooks;
    FakeSystem sys;
    std::unique_ptr<Ov_RTC> rtc;
};
