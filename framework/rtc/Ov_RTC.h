#pragma once
// The single run-time controller of a runtime program: it builds the log, the
// shared blocks, the database, the entity pool and the channels, runs the
// state machine on the control block's state word, paces the ticks, and can
// be stepped from outside instead.

#include "rtc/Ov_SqlMgr.h"
#include "rtc/RtBatchDriver.h"
#include "rtc/RtEntityPool.h"
#include "rtc/RtEvents.h"
#include "rtc/RtFocus.h"
#include "rtc/RtGraphics.h"
#include "rtc/RtGuiInput.h"
#include "rtc/RtInterface.h"
#include "rtc/RtSnapshot.h"
#include "rtc/RunPreparation.h"
#include "simobjects/BodyDrawer.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Graph.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Pattern.h"
#include "simobjects/Ov_ScenarioList.h"
#include "simobjects/Ov_Timeline.h"
#include "simobjects/RunContext.h"
#include "simobjects/SpriteLink.h"
#include "simobjects/UsrMessage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class Ov_Base;
class Ov_Logic;
class Ov_Knowledge;
struct HlaDef;
class Ov_Model;
class Ov_PlanPoint;
class Viewer;
struct ClassEntry;
class Viewer;
class ViewerRep;
class Ov_Entity;
class Ov_Event;
class Ov_Logger;
class NetworkLink;

class Database;
class DbOptions;
class Ov_RTC;

// The hooks of the generated code of one database.
struct RtHooks {
    void (*startup)(Ov_RTC& rtc, int argc, char** argv) = nullptr;
    const char* (*getRuntimeDir)() = nullptr;
    int (*getEntityPoolSize)() = nullptr;
    int (*getChannelSizes)(const char* name) = nullptr;
    void (*setDefaultRate)(Ov_RTC& rtc) = nullptr;
    void (*userNotify)(int code) = nullptr;
    int (*userQuery)(int question) = nullptr;
    int (*autoStart)() = nullptr;
    const char* dbName = "";
    // The scenario class table and its factory; a class is bound to the scenario
    // definition of its name.
    const ScenarioClass* scenarioClasses = nullptr;
    Ov_ScenarioList::Factory newScenario = nullptr;
    // The model class table and its factory (null: no models).
    const ClassEntry* modelClasses = nullptr;
    Ov_Model* (*newModel)(int classCode) = nullptr;
    // The logic class table and its factory, which makes a logic of a class id with
    // that id (null: no logics).
    const ClassEntry* (*getLogicClasses)() = nullptr;
    Ov_Logic* (*newLogic)(int classId) = nullptr;
    // The knowledge class table and its factory (null: no knowledge bases).
    const ClassEntry* (*getKnowledgeClasses)() = nullptr;
    Ov_Knowledge* (*newKnowledge)(int classId) = nullptr;
    // The pattern classes and factories; without classes no pattern list is built.
    PatternHooks patterns;
    // The snapshot folder; null: ORVIST_SNAP_DIR, else the data folder's "Snapshots".
    const char* (*getSnapshotDir)() = nullptr;
    // The routine factory of the plans (null: no routines).
    Ov_PlanPoint* (*newRoutine)(int classCode, Ov_Entity* entity) = nullptr;
    // The graph class table and the factories of graphs, curve sets and charts; without
    // classes no graph list is built.
    const ClassEntry* graphClasses = nullptr;
    Ov_Graph* (*newGraph)(int classCode) = nullptr;
    Ov_Curves* (*newCurves)(Ov_Graph* graph, int classCode) = nullptr;
    Ov_Chart* (*newChart)(Ov_Graph* graph, Ov_Entity* entity, int classCode) = nullptr;
    // The folder of the chart data files; null: the runtime folder.
    const char* (*getDbFolder)() = nullptr;
    // The database's network object with its three managers (null: no network).
    NetworkLink* (*newNetwork)() = nullptr;
    // The sprite table, the sprite and set factories and the makers of the HMI and
    // sprite managers (without makers no manager is made).
    SpriteHooks sprites;
};

// What the controller asks of the machine; tests inject their own.
class RtSystem {
public:
    virtual ~RtSystem() = default;
    virtual void exitProcess(int code);
    virtual void sleepMs(std::uint32_t ms);
    virtual bool counterFrequency(std::int64_t* perSecond);
    virtual std::int64_t counterNow();
    virtual std::uint32_t tickCountMs();
    virtual std::int64_t unixTime();
    // The folder of the program, without a trailing '/'.
    virtual std::string programDir();
};

// The controller is the run-time objects' ControllerLink and the host of its
// own run preparation.
class Ov_RTC final : public ControllerLink, public BodyDrawer, private RunPreparation::Host {
public:
    enum State {
        kUninit = 0,
        kConstructing = 1,
        kIdle = 2,
        kStart = 3,
        kRunning = 4,
        kPause = 5,
        kPaused = 6,
        kResume = 7,
        kStop = 8,
        kQuit = 9
    };

    Ov_RTC(const RtHooks& hooks, RtSystem& system);
    ~Ov_RTC();
    Ov_RTC(const Ov_RTC&) = delete;
    Ov_RTC& operator=(const Ov_RTC&) = delete;

    void close();
    int loadDatabase(const char* folder, const char* name);
    void selectScenario(const char* name);
    const char* getScenarioName();
    void printBanner(std::FILE* out) const;

    void run();
    // One pass of the state machine; false once the loop has ended.
    bool runPass();
    void pace();
    void printStats();
    void flushChannels();
    void reset(Ov_Event* event);
    void init(Ov_Event* event);
    void attachMonitor() override;
    void attachInterface() override;

    int step(double dt);
    int canTick(float dt);
    void setRate(double divisor);
    void start();
    void pause();
    void resume();
    void stop();
    void stopBatch();
    int quit();
    int setRecord(int restart);
    int setReplay(const char* recordName);
    // Stops the run and starts the named scenario from time 0; nothing when it is
    // the one running.
    void restartWith(const char* scenarioName);
    // The scenario and its objects are told a stop is coming.
    void preStop(Ov_Event* event, int value);
    // The batch manager's way to start the next run after a stop.
    void restartBatch();
    // The scenario's start date plus the whole simulated seconds (Unix time).
    std::int64_t getScenarioTime() const;
    // "%d %s %d - %02d:%02d:%02d" of getScenarioTime in local time; the next call
    // overwrites the text.
    const char* getDateText() const;
    void startStopwatch() { stopwatch_ = sys_.counterNow(); }
    float stopwatchSeconds() const
    {
        return static_cast<float>(static_cast<double>(sys_.counterNow() - stopwatch_) /
                                  static_cast<double>(counterFreq));
    }
    // The loaded database's HLA settings; null without a database or when the program
    // installed no network section.
    const HlaDef* getHlaSettings() const;
    Ov_SqlMgr* sqlManager() const { return sql_.get(); }
    // Null when the database's table built no run-time sprite.
    SpriteLink* spriteManager() const { return spriteMgr_.get(); }
    // A platform body as one draw command on the graphics channel.
    void drawBody(const char* name, const char* second, double x, double y, double z, float width, float length,
                  float heading, int32_t word, float value) override;
    HmiLink* hmiManager() const { return hmiMgr_.get(); }
    // Built at the first run preparation, deleted again when it stays empty.
    Ov_PatternList* patternList() const { return patterns_.get(); }
    Ov_GraphList* graphList() const { return graphs_.get(); }

    void postMessage(const char* title, const char* text) override;
    int postText(const char* name, const char* text, int value);
    int postMouseCursor(int value);
    // Nonzero when a trace of kind on entity goes to the monitor ring.
    int isTraced(const Ov_Base* entity, int kind) const;

    // Recorder and replay mode (the replay loop lives in ReplayLoop.cpp, the hand-offs
    // of the run-time objects to the recorder in RtcRecorderLink.cpp).
    Ov_Logger* logger() const { return logger_.get(); }
    void recordActivation(Root* definition, Ov_Event* event, int id) override;
    void recordRemoval(Ov_Entity* entity) override;
    void recordRename(int id, const char* oldName, const char* newName) override;
    void recordNewEntity(Ov_Entity* base, int id, const WCoord& at, const char* name) override;
    void recordNewEntity(const char* catalogueName, const char* className, int id, const WCoord& at,
                         const char* name) override;
    void updateEvent(Ov_Entity* entity, Ov_Event* event) override;
    // Recording switched on in a running scenario: a new recording from the entities as they are.
    void restartRecording();
    void recordScenarioEvent(Ov_Event* event) override;
    void replay();
    // One pass of the replay loop per call: the state reached (2, 3, 4, 6 or 9).
    int replayStep(double dt);

    // The console's signals: request the end through the state word only.
    static void consoleHandler(int signal);
    static Ov_RTC* global();
    // The words the process keeps beside its controller (no start run yet, no quit asked,
    // no recorder mode read) put back as a program has them when it begins: for a process
    // that makes one controller after another, between two of them. Refused (false) while
    // a controller lives.
    static bool resetProcessState();

    RtcBlock rtc() const { return rtc_; }
    UpdBlock upd() const { return upd_; }
    Database* database() const { return database_.get(); }
    // The scenario being run is ControllerLink::currentScenario.
    Ov_ScenarioList* scenarios() const { return prep_.scenarios; }
    Ov_Event* startEvent() const { return prep_.startEvent; }
    // The database's first active viewer, or null.
    ViewerRep* getActiveViewer() const;
    const DbOptions* options() const { return options_; }

    // Channels and pool.
    RtChannelGate gate;
    RtEvents simEvents{&gate}, guiEvents{&gate};
    RtInterface simInterface{&gate}, guiInterface{&gate};
    RtMonitor monitor{&gate};
    RtGraphics graphics{&gate};
    RtEntityPool pool;

    // GUI input, focus and event relays (RtGuiInput, RtFocus) on the current scenario.
    RtGuiInput guiInput{guiEvents, guiInterface, simEvents};
    RtFocus guiFocus;
    void handleGuiEvents(int pending) { guiInput.handleGuiEvents(currentScenario, pending); }
    void handleInterface() { guiInput.handleInterface(currentScenario); }
    void onKeyboard(const unsigned char* payload) { guiInput.onKeyboard(currentScenario, payload); }
    void onMouse(const unsigned char* payload) { guiInput.onMouse(currentScenario, payload); }
    void raiseEvent(const char* name, int kind, const void* value, int target) override
    {
        guiInput.raiseEvent(currentScenario, name, kind, value, target);
    }
    void raiseEvent(const char* name, int target) { guiInput.raiseEvent(currentScenario, name, target); }
    void focus(Ov_Entity* e, int kind, const char* objectName) { guiFocus.focus(currentScenario, e, kind, objectName); }
    void focusEntity(Ov_Entity* e, int kind, const char* objectName) override { focus(e, kind, objectName); }
    void releaseFocus(Ov_Entity* e) { guiFocus.release(currentScenario, e); }
    void focusById(int id, int kind, const char* objectName)
    {
        guiFocus.focusById(currentScenario, id, kind, objectName);
    }
    void focusPrevious() { guiFocus.focusPrevious(currentScenario); }
    void focusNext() { guiFocus.focusNext(currentScenario); }
    // The viewer object of the database's viewer description with that id, or null.
    Viewer* getViewer(int id) const;

    // Timing.
    int rateChangeAllowed = 1;
    int baseFrequency = 30;
    double rateDivisor = 1.0;
    double timeStep = 1.0 / 30.0;
    double threshold = 1.0 / 60.0;
    double lastElapsed = 0, accumulatedSlack = 0, lastSlack = 0;
    int sleepsThisSecond = 0;
    std::int64_t tickStart = 0, tickEnd = 0, counterFreq = 1;
    std::uint32_t windowStart = 0;
    float frequencySum = 0;
    int secondsCounted = 0;
    int needsReset = 1;
    // Zeroed at every run preparation; snapshots keep it as it stands.
    std::array<std::uint8_t, 44> runStats{};
    int snapshotInt = 1;
    std::int16_t componentKeep = 0;
    // The batch manager as the loop sees it; null: no batches (not owned).
    RtBatchDriver* batches = nullptr;

    // The program's optional event callback ("_SelectScn", "_NewEnt", ...).
    void (*eventHook)(const char* name, void* object) = nullptr;

    // ControllerLink.
    void postSim(const char* name, const void* payload, int size) override;
    void postSimTo(const char* name, const char* target, const void* payload, int size) override;
    void postSimTo(const char* name, const char* target, int kind, int value, const void* payload, int size) override;
    // The network object, null when the database builds no network component.
    NetworkLink* network() const { return network_.get(); }
    int hasEventCallback() override { return eventHook != nullptr; }
    void eventCallback(const char* name, void* object) override
    {
        if (eventHook)
            eventHook(name, object);
    }
    void dispatchEvent(Ov_Event* event, int target) override;
    void dropFocus(Ov_Entity* entity) override;
    int poolOn() override { return upd_ ? upd_.poolInUse() : 0; }
    int poolSize() override { return pool.size(); }
    std::uint8_t* poolSlot(int index) override { return pool.slot(index); }
    int allocSlot() override { return pool.allocSlot(); }
    void resetPoolNext() override
    {
        if (upd_)
            upd_.setPoolNext(0);
    }
    Viewer* activeViewerLink() override;

    // ---- Snapshots and the time line (ControllerSnapshots.cpp) ----
    // The GUI's "__Snapshot" and "__Restore" payloads: i32 id at byte 0, the name from
    // byte 4. 1 done; 0 with "Cannot Snapshot on: %s!\n" / "Cannot Restore from: %s!\n".
    int snapshot(const unsigned char* request, std::size_t size);
    int restore(const unsigned char* request, std::size_t size);
    // The restore of a snapshot held in memory (the two files' bytes); 1 done, 0 with the
    // run left as it was.
    int restoreBytes(std::span<const std::uint8_t> data, std::span<const std::uint8_t> table);
    // The run as a snapshot's data file would hold it, without files or an index entry.
    std::vector<std::uint8_t> snapshotBytes();
    // "<scenario>_<whole seconds>" with the whole seconds as its id.
    int snapshotNow();
    // The snapshot of that id or the nearest taken; 0 when none was taken.
    int restoreById(int id);
    void relinkAll();
    void deleteSnapshots();
    void deleteSnapshotsAfter(int id);
    std::string snapshotFolder() const;
    RtSnapshot snapshots;
    Ov_Timeline* timeline() const { return timeline_.get(); }

    // Options the loop reads; the database's when loaded.
    struct RunOptions {
        int monitorOn = 1, interfaceOn = 1, timeControl = 0, dropLateTime = 1, startPaused = 0, noPacing = 0;
    } opts;

private:
    void fatal(const char* message, std::uint32_t sleepMs);
    void openLog();
    // The constructor's steps, in order; one answering false has asked for the process's end.
    bool openRunLog();
    void publishToRunContext();
    bool attachRtcBlock();
    bool attachUpdBlock();
    bool startClock();
    void attachGraphics();
    void createDatabase();
    void loadRuntimeDatabase();
    void createChannels();
    void createNetwork();
    void createLogger();
    void createSprites();
    void finishStart();
    // Starts the selected scenario's run: 1 running, 2 begun paused, 0 with no scenario
    // (back to idle).
    int handleStart(bool stepMode);
    void leaveState(int from, int to);
    void tick();
    bool onceASecond();  // false: leave through the quit handler
    void timeJump(bool pacedLoop);
    void stopRun(bool notifyFirst);
    // Idle, once a stop has emptied the pool; a start the GUI wrote meanwhile stays.
    void publishIdleAfterStop();
    void endRun();
    void batchStep();
    void waitForDelayedStart();
    void deliverGuiInput(int pending);
    void releaseFocus() override;
    void notify(int code)
    {
        if (hooks_.userNotify)
            hooks_.userNotify(code);
    }
    int query(int q) const { return hooks_.userQuery ? hooks_.userQuery(q) : 0; }
    int autoStart() const { return hooks_.autoStart ? hooks_.autoStart() : 1; }
    void defaultRate();
    // The scenario being run, for the loop's own use.
    Ov_Scenario* scenario() const { return currentScenario; }
    std::int64_t scenarioStartDate() const;

    // RunPreparation::Host.
    void zeroTiming() override;
    void setFocusRequest(int request) override { upd_.setFocusRequest(request); }
    void writeCyclesLastSecond() override { rtc_.setCyclesLastSecond(baseFrequency); }
    int inBatchMode() override { return rtc_.batchMode(); }
    void userNotify(int code) override { notify(code); }
    void setDefaultRate() override { defaultRate(); }
    void scenarioName(char out[80]) override { rtc_.scenarioName(out); }
    void setScenarioName(const char* name) override { rtc_.setScenarioName(name); }
    void logLine(const char* text, int alsoConsole) override;
    int noPacingAutoStart() override { return opts.noPacing && autoStart(); }
    void requestStart() override { rtc_.setState(kStart); }
    void resetChannels() override;
    void clearNeedsReset() override { needsReset = 0; }
    void selectedScenario(Ov_Scenario* scenario) override { currentScenario = scenario; }
    void createLists() override;
    void createGraphs();
    // At every start: the charts of the graphs.
    void buildGraphs();
    void deleteGraphs();
    void scenarioPrepared() override
    {
        if (sql_)
            sql_->notify(kNotifyEnter);
    }
    void applyRateRequest();
    // Segments another process cut short are whole again; the log says which.
    void restoreCutSegments();
    void printRateLine();

    // The run-time objects' way to the "sim" event ring.
    struct SimEventSink final : GuiEventSink {
        RtEvents* events = nullptr;
        void post(int kind, const char* name, const char* target, const char* text, int type, int value) override;
    } simSink_;
    // What the run-time objects read of the loop's clock and words.
    void publishContext();
    // The monitor ring behind the objects' trace sink.
    struct MonitorLink final : MonitorSink {
        RtMonitor* ring = nullptr;
        void push(const MonitorTrace& t) override;
    } monitorLink_;
    // The "gui" interface ring as the objects' source of GUI user data.
    struct GuiInterfaceLink final : UsrRecordSource {
        RtInterface* ring = nullptr;
        int next(UsrRecord& out) override;
    } guiInterfaceLink_;

    const RtHooks& hooks_;
    RtSystem& sys_;
    RtcBlock rtc_;
    UpdBlock upd_;
    std::unique_ptr<Database> database_;
    int databaseLoaded_ = 0;
    const DbOptions* options_ = nullptr;
    RunPreparation prep_;
    std::unique_ptr<Ov_SqlMgr> sql_;
    std::unique_ptr<Ov_PatternList> patterns_;
    // The run-time graphs: curve sets from the scenario's selection, charts from each start.
    std::unique_ptr<Ov_GraphList> graphs_;
    struct ChartLink;
    struct ChartLinkDelete {
        void operator()(ChartLink* link) const;
    };
    std::unique_ptr<ChartLink, ChartLinkDelete> chartLink_;
    GraphHooks graphHooks_;
    std::unique_ptr<NetworkLink> network_;
    std::unique_ptr<HmiLink> hmiMgr_;
    std::unique_ptr<SpriteLink> spriteMgr_;
    // Every sprite told the code with the run's start event.
    void notifySprites(int code);
    // The sprites' cycle at the whole seconds of the simulation time.
    void cycleSprites();
    std::int64_t stopwatch_ = 0;
    std::FILE* log_ = nullptr;
    bool warnedRun_ = false, warnedCanTick_ = false;
    bool closed_ = false;
    bool enteringLoop_ = true;

    // Recorder and replay loop.
    // One pass of the paced replay loop: 0 go on, 1 back to the run loop, 2 the loop ends.
    int replayPass();
    static bool quitAfterStop();
    int replayOnce(double dt, bool paced);
    void replayPlayTick(double dt, bool paced);
    bool replayFail(const char* text);
    std::unique_ptr<Ov_Logger> logger_;
    bool replayEntering_ = true;
    // The run loop has handed over to the replay loop.
    bool replaying_ = false;

    // Snapshots and the time line.
    struct SnapshotHost;
    // The GUI's "__Snapshot" and "__Restore" requests reach snapshot and restore here.
    struct SnapshotRequestsLink final : RtSnapshotRequests {
        explicit SnapshotRequestsLink(Ov_RTC& c) : rtc(c) {}
        int snapshot(const unsigned char* request) override;
        void restore(const unsigned char* request) override;
        Ov_RTC& rtc;
    } snapshotRequests_{*this};
    // The GUI's "__FlightPlan" and "__RNav" edits reach the database's navigation section.
    struct NavigationEditsLink final : RtNavigationEdits {
        explicit NavigationEditsLink(Ov_RTC& c) : rtc(c) {}
        void onFlightPlanCommand(const unsigned char* record) override;
        void onRadioNavCommand(const unsigned char* record) override;
        Ov_RTC& rtc;
    } navigationEdits_{*this};
    std::unique_ptr<Ov_Timeline> timeline_;
    // The time line's lines go to the recorder while it records.
    struct TimelineLink final : TimelineRecorder {
        explicit TimelineLink(Ov_RTC& c) : rtc(c) {}
        int isRecording() override;
        void recordUser(int kind, int size, const void* data) override;
        Ov_RTC& rtc;
    } timelineLink_{*this};
};
