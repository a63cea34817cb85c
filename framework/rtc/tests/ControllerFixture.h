#pragma once
// A controller over per-test segments, a temporary log folder and an
// injected clock: sleeps advance the counter, exits are recorded.

#include "foundation/InstallFolders.h"
#include "foundation/ShmManager.h"
#include "os/FileSystem.h"
#include "os/tests/KeyBlock.h"
#include "RtDemoClasses.h"
#include "rtc/tests/FakeSystem.h"
#include "rtc/Ov_RTC.h"
#include "simobjects/RunContext.h"
#include "simobjects/tests/MadeEngines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The test database's lamps are sprites of the display library: a test program that links
// them names their hooks and table here before its tests run, and every controller made
// by the fixture has them.
struct ControllerLamps {
    void (*addHooks)(RtHooks& hooks) = nullptr;
    const SpriteTableRow* table = nullptr;
};
inline ControllerLamps controllerLamps;

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kEnvironment) {
            const char* v = std::getenv(name);
            environment.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        dir = osMakeTempDir("rtc_test");
        sys.progDir = dir + "/prog";
        osMakeDirs(sys.progDir.c_str());
        osMakeDirs((dir + "/rt").c_str());
        const int base = keyBlock.base();
        ASSERT_GE(base, 0) << "no block of shared-memory keys free";
        keys = {base, base + 1, base + 2, base + 3, base + 53};
        setHex("OVS_RTC_SHMKEY", keys[0]);
        setHex("OVS_UPD_SHMKEY", keys[1]);
        setHex("OVS_ENT_SHMKEY", keys[2]);
        setHex("OVS_IFC_SHMKEY", keys[3]);
        ::setenv("ORVIST_DIR", dir.c_str(), 1);
        ::setenv("ORVIST_RT_DIR", (dir + "/rt").c_str(), 1);
        // The folders found from them (the recordings' among them) are this test's.
        releaseFolderCaches();
        hooks = demoHooks();
        if (controllerLamps.addHooks)
            controllerLamps.addHooks(hooks);
        hooks.startup = nullptr;
        // The lamps of the sprite table come with the database file (installDatabase).
        hooks.sprites.spriteTable = nullptr;
        hooks.getRuntimeDir = []() -> const char* { return std::getenv("ORVIST_RT_DIR"); };
        resetRunContext();
        // Each test's controller is the first of its process, whichever tests ran before.
        ASSERT_TRUE(Ov_RTC::resetProcessState());
        // The test database's logic selections name logics it has no classes for.
        installMadeEngines();
    }
    void TearDown() override
    {
        rtc.reset();
        installEngineLists(nullptr);
        ShmManager::releaseAll();
        for (int k : keys)
            shmRemove(k);
        osRemoveTree(dir.c_str());
        // The tests after this one, and the programs they start, see the environment and
        // the folders found from it as this one found them, not folders already removed.
        for (const auto& [name, value] : environment)
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        releaseFolderCaches();
    }
    static void setHex(const char* name, int v)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%x", v);
        ::setenv(name, text, 1);
    }
    void installDatabase()
    {
        hooks.sprites.spriteTable = controllerLamps.table;
        std::ifstream in(std::string(ORV_FIXTURES_DIR) + "/rtdemo.rt", std::ios::binary);
        std::ofstream(dir + "/rt/rtdemo.rt", std::ios::binary) << in.rdbuf();
    }
    // The test database started in step mode: the first idle step requests the start
    // itself, the start request again, then the start.
    Ov_RTC& startedInSteps()
    {
        installDatabase();
        Ov_RTC& r = make();
        r.opts.timeControl = 2;
        r.upd().setPoolInUse(1);
        EXPECT_EQ(r.step(1.0 / 30), 2);
        r.start();
        EXPECT_EQ(r.step(1.0 / 30), 3);
        return r;
    }
    Ov_RTC& make()
    {
        rtc = std::make_unique<Ov_RTC>(hooks, sys);
        rtc->eventHook = demoEventCallback;
        return *rtc;
    }
    std::string logText() const
    {
        std::ifstream in(dir + "/sim_out.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // What the fixture and its tests set.
    static constexpr const char* kEnvironment[] = {"OVS_RTC_SHMKEY",  "OVS_UPD_SHMKEY", "OVS_ENT_SHMKEY",
                                                   "OVS_IFC_SHMKEY",  "ORVIST_DIR",     "ORVIST_RT_DIR",
                                                   "ORVIST_SNAP_DIR", "ORVIST_DATA",    "TZ",
                                                   "XDG_STATE_HOME",  "TMPDIR"};
    std::vector<std::pair<const char*, std::optional<std::string>>> environment;
    std::string dir;
    proctest::KeyBlock keyBlock{0x21000000, 0x100, 0x4000};
    std::vector<int> keys;
    RtHooks hooks;
    FakeSystem sys;
    std::unique_ptr<Ov_RTC> rtc;
};
