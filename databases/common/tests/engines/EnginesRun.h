#pragma once
// The controller over R1's test database with the decision engines installed, stepped
// into a running scenario.
#include <fstream>

#include "rtc/tests/ControllerFixture.h"
#include "engines/tests/LogicTestSupport.h"
#include "engines/Engines.h"
#include "simobjects/EngineList.h"

struct EnginesRun : ControllerTest {
    void SetUp() override
    {
        ControllerTest::SetUp();
        installEngines();
        journal().clear();
    }
    void TearDown() override
    {
        ControllerTest::TearDown();
        installEngineLists(nullptr);
    }
    // The controller in its first running tick of "Alpha".
    Ov_RTC& running()
    {
        std::ifstream in(ORV_RTDEMO_DB, std::ios::binary);
        std::ofstream(dir + "/rt/rtdemo.rt", std::ios::binary) << in.rdbuf();
        Ov_RTC& r = make();
        r.opts.timeControl = 2;
        r.upd().setPoolInUse(1);
        EXPECT_EQ(r.step(1.0 / 30), 2);  // only the process's first idle step starts by itself
        r.start();
        EXPECT_EQ(r.step(1.0 / 30), 3);
        return r;
    }
};
