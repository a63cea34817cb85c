#pragma once
// The demo runtime with N entities of the demo database's parts for the scale
// benchmarks and the long runs: each entity turns on a circle under its linear motion,
// exports its state and has its EntityState PDU sent by the DIS manager. The controller
// runs on its own shared-memory keys and with a pool of N slots and a few more, so that
// every entity writes a real slot.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DemoDatabase.h"
#include "DisMgr.h"
#include "Hooks.h"
#include "Scenario.h"
#include "common/FrameworkSections.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ScnRep.h"
#include "foundation/ShmManager.h"
#include "net/NlLibrary.h"
#include "network/Ov_Network.h"
#include "net/NetNamespace.h"
#include "os/ShmSegment.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace scale {

inline constexpr double kDt = 1.0 / 30;
inline constexpr double kBudgetNs = 1e9 / 30;
// The rate of every entity's turn.
inline constexpr double kTurnRate = 1.5 * 0.017453292519943295;
// The states' thresholds are 0.5 m and 0.5 degrees from the last state sent: at 3 m/s
// and 1.5 degrees a second an entity is due every fifth tick and more, at 50 m/s every
// tick.
inline constexpr double kSlowSpeed = 3.0;
inline constexpr double kFastSpeed = 50.0;

// A machine whose pacing never sleeps: the benchmarks step the loop as fast as it goes.
class QuietSystem : public RtSystem {
public:
    void sleepMs(std::uint32_t) override {}
};

inline int& poolSize()
{
    static int size = 500;
    return size;
}

inline void setHex(const char* name, int v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", v);
    ::setenv(name, text, 1);
}

class Runtime {
public:
    // The controller over `sys` with "test_dis" selected and `n` entities defined; the
    // console goes to /dev/null unless `console` is given. `hooks` may be changed
    // before start().
    Runtime(int n, RtSystem& sys, std::FILE* console = nullptr) : entities(n)
    {
        installFrameworkSections();
        base_ = 0x27000000 + ((getpid() & 0x3fff) << 8);
        const char* names[] = {"OVS_RTC_SHMKEY", "OVS_UPD_SHMKEY", "OVS_ENT_SHMKEY", "OVS_IFC_SHMKEY"};
        for (int k = 0; k < 4; ++k)
            setHex(names[k], base_ + k);
        ::setenv("ORVIST_DIR", "/tmp", 1);
        poolSize() = n + 16;
        hooks = databaseHooks();
        hooks.startup = nullptr;
        hooks.getRuntimeDir = []() -> const char* { return LU_OSGEARTH_DIS_SOURCE_DIR; };
        hooks.getEntityPoolSize = []() { return poolSize(); };
        // SCALE_HEAP=1: the scenario's objects on the heap, to hold the arena's layout
        // against it.
        if (const char* heap = std::getenv("SCALE_HEAP"))
            runContext().scenarioArenas = std::atoi(heap) == 0;
        // SCALE_SEGMENT_RUNS=1: the DIS link hands each run of equal datagrams to the
        // system as one message that the system cuts (a capture on the sending host
        // sees the run as one packet).
        if (const char* runs = std::getenv("SCALE_SEGMENT_RUNS"))
            nlHint(NL_SEGMENT_RUNS, std::atoi(runs) == 1);
        saved_ = stdout;
        stdout = console ? console : std::fopen("/dev/null", "w");
        ownConsole_ = console == nullptr;
        sys_ = &sys;
    }
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime()
    {
        if (rtc)
            rtc->close();
        rtc.reset();
        if (ownConsole_)
            std::fclose(stdout);
        stdout = saved_;
        ShmManager::releaseAll();
        for (int k = 0; k < 4; ++k)
            shmRemove(base_ + k);
        shmRemove(base_ + 53);
    }

    // Makes the controller, adds the entities to the definition and selects it; false
    // when the database has no "test_dis".
    bool build()
    {
        rtc = std::make_unique<Ov_RTC>(hooks, *sys_);
        ScnRep* s = rtc->database() ? rtc->database()->findScenario("test_dis") : nullptr;
        if (!s)
            return false;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(entities))));
        for (int i = s->entities.count; i < entities; ++i) {
            const std::string name = namePrefix + std::to_string(i);
            addDemoEntity(*rtc->database(), s, name.c_str(), 2000 + i, 50.0 * (i % side), 50.0 * (i / side), false);
        }
        for (int i = 0; i < s->entities.count; ++i)
            s->entities.items[i]->clearPlan();
        rtc->selectScenario("test_dis");
        return true;
    }

    // The built controller set to start the scenario at its next step, under the caller's
    // steps (no clock of its own, no pacing).
    void setToStart()
    {
        rtc->opts.timeControl = 2;
        rtc->opts.noPacing = 1;
        rtc->rtc().setState(Ov_RTC::kStart);
    }

    // build(), then the scenario started and its first tick run.
    bool buildAndStart()
    {
        if (!build())
            return false;
        setToStart();
        rtc->step(kDt);
        return true;
    }

    // Whether the controller's scenario holds at least the N entities.
    bool holdsAll() const { return rtc && rtc->currentScenario && rtc->currentScenario->entities.count() >= entities; }

    // Each motion model turns for ever at kTurnRate at its speed: the heading controller
    // runs unwrapped, its step bound to the rate, toward a target it never reaches.
    void steerOnCircles(double speed) { steerOnCirclesOf(rtc->currentScenario, speed); }
    static void steerOnCirclesOf(Ov_Scenario* scn, double speed)
    {
        for (int i = 0; scn && i < scn->entities.count(); ++i)
            steerOnCircle(scn->entities.at(i), speed);
    }
    static void steerOnCircle(Ov_Entity* e, double speed)
    {
        auto* dyn = dynamic_cast<LinearDyn*>(e->getDyn());
        if (!dyn)
            return;
        dyn->resetSpeed(speed);
        LinearCtrl& h = dyn->headingCtrl;
        h.angular = 0;
        h.bound = kTurnRate * kDt / (h.period * h.scale);
        h.target = 1e12;
    }

    const int entities;
    // The added entities are named this and their number.
    std::string namePrefix = "scale";
    RtHooks hooks;
    std::unique_ptr<Ov_RTC> rtc;

private:
    int base_ = 0;
    RtSystem* sys_ = nullptr;
    std::FILE* saved_ = nullptr;
    bool ownConsole_ = true;
};

// Runs the controller's own loop over n entities until it quits, in a network namespace
// of its own, with the database's scenario class replaced by S; false, with the reason
// on stderr, when it cannot start.
template <class S>
bool runLoop(int n, RtSystem& sys, std::FILE* console = nullptr)
{
    const std::string ns = NetNamespace::enterPrivate();
    if (!ns.empty()) {
        std::fprintf(stderr, "no private network namespace: %s\n", ns.c_str());
        return false;
    }
    Runtime rt(n, sys, console);
    rt.hooks.newScenario = [](int classId) -> Ov_Scenario* {
        return classId == kTestDisScenario ? new S(classId) : nullptr;
    };
    if (!rt.build()) {
        std::fprintf(stderr, "the database has no scenario test_dis\n");
        return false;
    }
    // PACE_SPIN=1: the loop waits out each tick's slack on the counter instead of
    // sleeping, to tell what the sleep itself costs the next tick.
    if (const char* spin = std::getenv("PACE_SPIN"); spin && std::atoi(spin) == 1)
        rt.rtc->opts.timeControl = 1;
    rt.rtc->run();
    return true;
}

// The value below which a share p (0-1) of v lies, 0 for an empty v.
inline double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    const size_t k = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

// Datagrams the running controller's DIS link has sent so far, -1 without one. The
// system's own UDP count would count a run of datagrams it was handed as one message
// once.
inline long datagramsSent()
{
    Ov_RTC* rtc = Ov_RTC::global();
    auto* net = rtc ? dynamic_cast<Ov_Network*>(rtc->network()) : nullptr;
    auto* dis = net ? dynamic_cast<DisMgr*>(net->disMgr.get()) : nullptr;
    return dis ? static_cast<long>(dis->datagramsSent()) : -1;
}

// Resident memory of the process in kB, -1 when unknown.
inline long residentKb()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return -1;
    long pages = 0, resident = -1;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
        resident = -1;
    std::fclose(f);
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace scale
