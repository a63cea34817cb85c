/*
 * Supplies the functions that commonRtHooks gathers into the controller's hook table, once it has
 * installed the feature hooks for the process. The order inside startup matters: the batch mode is
 * set from the number of batches in the database, then read back to decide whether a batch manager
 * is attached, and the scenario named on the command line is selected last, when the angle format
 * is already applied.
 */
#include "common/RuntimeHooks.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "dbmodel/Database.h"
#include "dbmodel/DbOptions.h"
#include "features/FeatureHooks.h"
#include "features/FeatureSet.h"
#include "features/MapFeatureMgrs.h"
#include "features/SearchPtnMgr.h"
#include "features/TrajMgr.h"
#include "features/ZoneMgr.h"
#include "foundation/AngleText.h"
#include "os/ConsoleSignals.h"
#include "rtc/BatchManagerDriver.h"
#include "simobjects/Ov_Batch.h"

namespace {

const ClassEntry kNoClasses[] = {{0, 0, ""}};

bool sameNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

void attachBatches(Ov_RTC& rtc)
{
    // The program's single controller owns the batch manager through the generated code.
    static std::unique_ptr<BatchManagerDriver> driver;
    // A repeated call destroys the earlier driver; rtc.batches is a plain pointer to it, so it has
    // to be set anew each time.
    driver = std::make_unique<BatchManagerDriver>();
    driver->manager.build(rtc.database(), kNoClasses, [](int) -> Ov_Batch* { return nullptr; });
    rtc.batches = driver.get();
}

}  // namespace

const char* FolderSetting::get()
{
    std::call_once(once, [this] {
        if (const char* v = std::getenv(variable)) {
            // The text is copied because a later change of the environment may overwrite what
            // getenv returned.
            stored = v;
            value = stored.c_str();
        } else {
            value = fallback;
        }
    });
    return value;
}

const char* scenarioArgument(int argc, char** argv)
{
    if (argc < 2 || !argv[1] || !argv[1][0])
        return nullptr;
    // Both "/s demo" and "-S demo" select "demo"; the switch with nothing after it selects
    // nothing.
    if (sameNoCase(argv[1], "/s") || sameNoCase(argv[1], "-s"))
        return argc > 2 ? argv[2] : nullptr;
    // A bare name has to begin with a letter, so another switch such as "-x" is not taken for a
    // scenario.
    if (std::isalpha(static_cast<unsigned char>(argv[1][0])))
        return argv[1];
    return nullptr;
}

void startup(Ov_RTC& rtc, int argc, char** argv)
{
    osInstallConsoleSignals(Ov_RTC::consoleHandler);
    const Database* db = rtc.database();
    rtc.rtc().setBatchMode(db && db->batches.count() > 0 ? 1 : 0);
    if (rtc.rtc().batchMode())
        attachBatches(rtc);
    if (const DbOptions* o = rtc.options())
        setDecimalDegrees(o->decimalDegrees);
    if (const char* name = scenarioArgument(argc, argv))
        rtc.selectScenario(name);
}

int getChannelSizes(const char* name)
{
    if (!name)
        return 0;
    if (std::strcmp(name, "sim") == 0)
        return 50;
    if (std::strcmp(name, "gui") == 0)
        return 10;
    return 0;
}

void setDefaultRate(Ov_RTC& rtc)
{
    rtc.rateChangeAllowed = 1;
    rtc.baseFrequency = 30;
    rtc.rtc().setCyclesLastSecond(30);
    rtc.timeStep = 1.0 / 30.0;
    // Half a step: 1/30 s is about 33.3 ms, so the threshold is about 16.7 ms.
    rtc.threshold = rtc.timeStep / 2.0;
}

FeatureMgr* newFeatureMgr(const char* name)
{
    if (!name)
        return nullptr;
    // The factories are asked in turn, and a null answer passes the name on to the next; the last
    // one's answer stands.
    if (FeatureMgr* made = newMapFeatureMgr(name))  // "Points", "Paths"
        return made;
    if (FeatureMgr* made = newTrajectoryMgr(name))
        return made;
    if (FeatureMgr* made = makeZoneMgr(name))
        return made;
    return makeSearchPatternMgr(name);
}

void createFeatureMgrs(FeatureSet* holder)
{
    if (!holder)
        return;
    // Managers the holder already has are kept, so a second call adds only the missing ones.
    for (const char* name : {"Points", "Paths", "Trajectories", "Search_Patterns", "Special_Zones"})
        if (!holder->findManagerByName(name))
            holder->addManager(newFeatureMgr(name));
}

void installFeatureHooks(Ov_DataModel* (*newDataModel)(int classId))
{
    FeatureHooks features;
    features.newFeatureMgr = newFeatureMgr;
    features.newDataModel = newDataModel;
    features.createFeatureMgrs = createFeatureMgrs;
    setFeatureHooks(features);
}

RtHooks commonRtHooks(Ov_DataModel* (*newDataModel)(int classId))
{
    installFeatureHooks(newDataModel);
    RtHooks h;
    h.startup = startup;
    h.getChannelSizes = getChannelSizes;
    h.setDefaultRate = setDefaultRate;
    h.userNotify = [](int) {};
    // The controller's own question and the rings' waits before a write: no wait.
    h.userQuery = [](int) { return 0; };
    h.autoStart = [] { return 1; };
    return h;
}
