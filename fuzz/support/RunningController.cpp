#include "RunningController.h"

#include "FuzzSupport.h"
#include "RtDemoClasses.h"
#include "RtDemoSprites.h"

#include "foundation/ShmManager.h"
#include "network/NetworkSection.h"
#include "common/DatabaseSections.h"
#include "os/FileSystem.h"
#include "rtc/RtEvents.h"
#include "simobjects/Ov_Scenario.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace fuzz {

// Sleeps move the clock; nothing waits on the wall clock and nothing ends the process.
class RunningController::System final : public RtSystem {
public:
    void exitProcess(int code) override { fail("the controller asked to exit", std::to_string(code)); }
    void sleepMs(std::uint32_t ms) override { now += std::int64_t(ms) * 1000000; }
    bool counterFrequency(std::int64_t* f) override
    {
        *f = 1000000000;
        return true;
    }
    std::int64_t counterNow() override { return now += 1000; }
    std::uint32_t tickCountMs() override { return static_cast<std::uint32_t>(now / 1000000); }
    std::string programDir() override { return dir + "/prog"; }
    std::int64_t unixTime() override { return 1700000000 + now / 1000000000; }

    std::int64_t now = 1000000000;
    std::string dir;
};

namespace {

void setHex(const char* name, int v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", v);
    ::setenv(name, text, 1);
}

}  // namespace

RunningController& RunningController::instance()
{
    static RunningController* one = [] {
        auto* c = new RunningController;
        // The segments and the folder go with the process when it ends normally (the end
        // of a run); a crash leaves them, and the next controller of the key replaces them.
        std::atexit([] {
            RunningController& r = instance();
            r.rtc_.reset();
            ShmManager::releaseAll();
            osRemoveTree(r.dir_.c_str());
        });
        return c;
    }();
    return *one;
}

RunningController::RunningController() : system_(std::make_unique<System>())
{
    dir_ = osMakeTempDir("orv-fuzz-rtc");
    system_->dir = dir_;
    osMakeDirs((dir_ + "/prog").c_str());
    osMakeDirs((dir_ + "/rt").c_str());
    osMakeDirs((dir_ + "/snap").c_str());
    const int base = 0x31000000 + ((getpid() & 0x3fff) << 8);
    setHex("OVS_RTC_SHMKEY", base);
    setHex("OVS_UPD_SHMKEY", base + 1);
    setHex("OVS_ENT_SHMKEY", base + 2);
    setHex("OVS_IFC_SHMKEY", base + 3);
    ::setenv("ORVIST_DIR", dir_.c_str(), 1);
    ::setenv("ORVIST_RT_DIR", (dir_ + "/rt").c_str(), 1);
    ::setenv("ORVIST_SNAP_DIR", (dir_ + "/snap").c_str(), 1);
    std::filesystem::copy_file(std::string(ORV_SOURCE_DIR) + "/framework/rtc/tests/fixtures/rtdemo.rt",
                               dir_ + "/rt/rtdemo.rt", std::filesystem::copy_options::overwrite_existing);
    // The network section and the terrains as a program reads them.
    installNetworkSections();
    installDatabaseSections();
    hooks_ = demoHooks();
    addDemoLamps(hooks_);
    hooks_.startup = nullptr;
    hooks_.getRuntimeDir = []() -> const char* { return std::getenv("ORVIST_RT_DIR"); };
    rtc_ = std::make_unique<Ov_RTC>(hooks_, *system_);
    rtc_->eventHook = demoEventCallback;
    rtc_->opts.timeControl = 2;
    if (rtc_->step(1.0 / 30) != 2 || rtc_->step(1.0 / 30) != 3)
        fail("the test runtime does not start its run");
    // The baseline is the run as a stop and a start make it, which is how a reset begins.
    restart();
    baseline_ = snapshot("baseline");
    // A restore gives the entities' wait lists to their points through the generated
    // code, which the test runtime leaves out: what every input starts from is the run
    // as a reset leaves it, and a reset must leave it so every time.
    reset();
    baselineState_ = state();
    reset();
    if (state() != baselineState_)
        fail("a reset does not bring the run back to the same state");
}

void RunningController::restart()
{
    rtc_->rtc().setState(Ov_RTC::kStop);
    rtc_->step(1.0 / 30);
    rtc_->rtc().setState(Ov_RTC::kStart);
    rtc_->step(1.0 / 30);
    if (rtc_->rtc().state() != Ov_RTC::kRunning)
        fail("the run does not start again");
}

void RunningController::reset()
{
    // The baseline's restore alone puts back a run whose entities are the same objects as
    // before; a stop and a start make them anew when an input created or removed some.
    if (!baselineState_.empty() && sameEntities() && restoreBaseline() && state() == baselineState_)
        return;
    restart();
    if (!restoreBaseline())
        fail("the baseline does not restore");
    entities_ = currentEntities();
}

std::vector<const void*> RunningController::currentEntities() const
{
    std::vector<const void*> out;
    if (Ov_Scenario* scn = rtc_->currentScenario) {
        for (int i = 0; i < scn->entities.count(); ++i)
            out.push_back(scn->entities.at(i));
        out.push_back(scn->player);
    }
    return out;
}

bool RunningController::sameEntities() const { return currentEntities() == entities_; }

RunningController::Files RunningController::snapshot(const char* name)
{
    std::vector<unsigned char> request(RtEvents::kPayloadSize, 0);
    std::strncpy(reinterpret_cast<char*>(request.data()) + 4, name, request.size() - 5);
    if (rtc_->snapshot(request.data(), request.size()) != 1)
        fail("the running controller takes no snapshot", name);
    const std::string stem = dir_ + "/snap/" + name;
    return {fileBytes(stem + ".srf"), fileBytes(stem + ".ptr")};
}

void RunningController::advanceClock(std::uint32_t ms) { system_->sleepMs(ms); }

bool RunningController::restoreBaseline() { return rtc_->restoreBytes(baseline_.data, baseline_.table) == 1; }

std::vector<std::uint8_t> RunningController::state() { return rtc_->snapshotBytes(); }

}  // namespace fuzz
