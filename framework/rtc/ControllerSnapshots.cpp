// The controller's snapshot commands (its own timing and focus as the snapshot's
// first block, the run's objects after it, the snapshot folder) and its time line's
// way to the recorder.

#include "dbmodel/Root.h"
#include "foundation/InstallFolders.h"
#include "os/FileSystem.h"
#include "rtc/Ov_Logger.h"
#include "rtc/Ov_RTC.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Scenario.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

// A fresh data folder has no snapshot folder yet: a first snapshot makes it, as the
// recorder makes its log folder.
void makeSnapshotFolder(const std::string& folder)
{
    if (!folder.empty())
        osMakeDirs(folder.c_str());
}

}  // namespace

struct Ov_RTC::SnapshotHost final : RtSnapshot::Host {
    explicit SnapshotHost(Ov_RTC& c) : rtc(c) {}

    ControllerState saveState() override
    {
        const RunContext& ctx = runContext();
        ControllerState s;
        s.cyclesThisSecond = ctx.cyclesThisSecond;
        s.tickCount = ctx.tickCount;
        s.timeStep = rtc.timeStep;
        s.lastSlack = rtc.lastSlack;
        s.stats = rtc.runStats;
        s.snapshotInt = rtc.snapshotInt;
        s.rateChangeAllowed = rtc.rateChangeAllowed;
        s.baseFrequency = rtc.baseFrequency;
        s.simTime = ctx.simTime;
        s.rateDivisor = rtc.rateDivisor;
        s.needsReset = rtc.needsReset;
        s.focusEntityId = rtc.guiFocus.entity() ? rtc.guiFocus.entity()->id : 0;
        s.focusObjectId = rtc.guiFocus.object() ? rtc.guiFocus.object()->id : 0;
        s.focusKind = rtc.guiFocus.kind();
        s.lastElapsed = rtc.lastElapsed;
        s.threshold = rtc.threshold;
        s.sleepsThisSecond = rtc.sleepsThisSecond;
        return s;
    }

    void loadState(const ControllerState& s) override
    {
        RunContext& ctx = runContext();
        ctx.cyclesThisSecond = s.cyclesThisSecond;
        ctx.tickCount = s.tickCount;
        rtc.timeStep = s.timeStep;
        rtc.lastSlack = s.lastSlack;
        rtc.runStats = s.stats;
        rtc.snapshotInt = s.snapshotInt;
        rtc.rateChangeAllowed = s.rateChangeAllowed;
        rtc.baseFrequency = s.baseFrequency;
        ctx.simTime = s.simTime;
        rtc.rateDivisor = s.rateDivisor;
        ctx.rateDivisor = s.rateDivisor;
        rtc.needsReset = s.needsReset;
        rtc.lastElapsed = s.lastElapsed;
        rtc.threshold = s.threshold;
        rtc.sleepsThisSecond = s.sleepsThisSecond;
    }

    NetworkLink* networks() override { return runContext().network; }
    Ov_Scenario* scenario() override { return rtc.currentScenario; }
    Ov_GraphList* graphs() override { return rtc.graphs_.get(); }
    Ov_PatternList* patterns() override { return rtc.patterns_.get(); }
    Ov_Event* startEvent() override { return rtc.prep_.startEvent; }

    void setStartEvent(Ov_Event* event) override
    {
        Ov_Event*& held = rtc.prep_.startEvent;
        if (held) {
            // The run preparation holds two references to its start event.
            held->release();
            held->release();
        }
        held = event;
        if (event)
            event->retain();
    }

    Ov_Base* findObject(Ov_Entity* entity, int id) override { return entity->getObjectById(id); }

    // The kind comes with the entity: the controller block's focus kind is applied here.
    void setFocus(Ov_Entity* entity, Ov_Base* object, int kind) override
    {
        rtc.guiFocus.restoreLinks(entity, object, kind);
    }

    void postMessage(const char* text) override { rtc.simEvents.postMessage("RTC", "Ov_RTC", text, 0); }

    Ov_RTC& rtc;
};

std::string Ov_RTC::snapshotFolder() const
{
    if (hooks_.getSnapshotDir) {
        const char* dir = hooks_.getSnapshotDir();
        return dir ? dir : "";
    }
    if (const char* env = std::getenv("ORVIST_SNAP_DIR"); env && *env)
        return env;
    return std::string(getDataDir()) + "/Snapshots";
}

int Ov_RTC::snapshot(const unsigned char* request, std::size_t size)
{
    SnapshotHost host(*this);
    const SnapshotRequest asked = SnapshotRequest::parse(request, size);
    // Only a name that will be taken makes the folder.
    if (asked.ok)
        makeSnapshotFolder(snapshotFolder());
    snapshots.store.setFolder(snapshotFolder().c_str());
    return snapshots.take(host, asked);
}

int Ov_RTC::restore(const unsigned char* request, std::size_t size)
{
    SnapshotHost host(*this);
    snapshots.store.setFolder(snapshotFolder().c_str());
    return snapshots.restore(host, SnapshotRequest::parse(request, size));
}

int Ov_RTC::restoreBytes(std::span<const std::uint8_t> data, std::span<const std::uint8_t> table)
{
    SnapshotHost host(*this);
    if (!snapshots.store.openBytes(data, table))
        return 0;
    const int restored = snapshots.restoreOpened(host);
    snapshots.store.close();
    return restored;
}

std::vector<std::uint8_t> Ov_RTC::snapshotBytes()
{
    SnapshotHost host(*this);
    SnapshotStream s;
    snapshots.write(host, s);
    return std::move(s.bytes);
}

int Ov_RTC::snapshotNow()
{
    const int seconds = static_cast<int>(runContext().simTime);
    char name[Ov_Snapshot::kNameSize * 2];
    const Root* def = currentScenario ? currentScenario->getDef() : nullptr;
    std::snprintf(name, sizeof name, "%s_%d", def && def->getName() ? def->getName() : "", seconds);
    SnapshotHost host(*this);
    makeSnapshotFolder(snapshotFolder());
    snapshots.store.setFolder(snapshotFolder().c_str());
    return snapshots.take(host, SnapshotRequest::make(name, seconds));
}

int Ov_RTC::restoreById(int id)
{
    SnapshotHost host(*this);
    snapshots.store.setFolder(snapshotFolder().c_str());
    return snapshots.restoreById(host, id);
}

void Ov_RTC::relinkAll()
{
    SnapshotHost host(*this);
    snapshots.relinkAll(host);
}

void Ov_RTC::deleteSnapshots()
{
    snapshots.store.setFolder(snapshotFolder().c_str());
    snapshots.store.deleteAll();
}

void Ov_RTC::deleteSnapshotsAfter(int id)
{
    snapshots.store.setFolder(snapshotFolder().c_str());
    snapshots.store.deleteAfter(id);
}

int Ov_RTC::SnapshotRequestsLink::snapshot(const unsigned char* request)
{
    return rtc.snapshot(request, RtEvents::kPayloadSize);
}

void Ov_RTC::SnapshotRequestsLink::restore(const unsigned char* request)
{
    rtc.restore(request, RtEvents::kPayloadSize);
}

int Ov_RTC::TimelineLink::isRecording() { return rtc.logger_ && rtc.logger_->getMode() == Ov_Logger::kRecord ? 1 : 0; }

void Ov_RTC::TimelineLink::recordUser(int kind, int size, const void* data)
{
    if (rtc.logger_)
        rtc.logger_->recordUser(kind, size, data);
}
