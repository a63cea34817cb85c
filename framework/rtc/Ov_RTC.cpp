/*
 * Drives a simulation run as a state machine whose state word lives in shared memory, where the
 * GUI, a console signal and the program's own calls can write it. The constructor maps the shared
 * blocks, loads the database and builds the channels and managers, then leaves the state idle.
 * After that either run() repeats runPass() until a quit, or the host calls canTick() and step();
 * both share handleStart(), stopRun(), pace() and timeJump(). Requests such as pause() write the
 * word, and the next pass acts on it. close() takes it all down once, from the destructor at the
 * latest.
 */
#include "rtc/Ov_RTC.h"

#include "simobjects/NetworkLink.h"

#include "dbmodel/Database.h"
#include "environment/EnvironmentSections.h"
#include "logicdefs/KnowledgeSection.h"
#include "logicdefs/LogicSection.h"
#include "dbmodel/DbOptions.h"
#include "dbmodel/NavigationLink.h"
#include "dbmodel/PatternSection.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/ViewerRep.h"
#include "foundation/IdCounter.h"
#include "foundation/ShmManager.h"
#include "os/Clock.h"
#include "foundation/TimeFormat.h"
#include "os/FileSystem.h"
#include "os/LocalTimeFields.h"
#include "os/ShmSegment.h"
#include "rtc/Ov_Logger.h"
#include "rtc/ShmKey.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/Ov_Target.h"
#include "simobjects/RunContext.h"

#include <atomic>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// What the process keeps of its controller outside the object: the controller the
// definitions reach, what the console handler may touch (the state word's block and the
// quit flag, atomic since it runs as a signal handler), and the words that outlive one
// run: a close under way, whether no start has run yet, the recorder mode last read.
struct ControllerProcess {
    Ov_RTC* controller = nullptr;
    // Set by attachRtcBlock() and cleared by close(). While it is null the console handler can
    // only raise the quit flag.
    std::atomic<unsigned char*> rtcBytes{nullptr};
    // Once raised it stays up until resetProcessState(): stopRun() reads it last and turns the
    // idle state after a stop into a quit.
    std::atomic<bool> quitAfterStop{false};
    // Nonzero while close() is tearing a controller down; a close() entered meanwhile skips the
    // teardown and only detaches itself.
    std::int16_t closing = 0;
    // Cleared by the first handleStart(), even one that found no scenario. Auto-start and
    // start-paused apply only while it is still true, so later starts wait for a request.
    bool firstStart = true;
    int cachedRecorderMode = 0;
};
// Constant-initialised, so it holds its defaults before any dynamic initialiser of the program
// runs.
constinit ControllerProcess gProcess;

// What plan points and other definitions reach as the running database.
Database* controllerDatabase() { return gProcess.controller ? gProcess.controller->database() : nullptr; }

void writeLog(std::FILE* log, const char* text)
{
    if (!log)
        return;
    std::fputs(text, log);
    // Flushed at each write, so the lines written so far are in the file even if the process dies
    // right after.
    std::fflush(log);
}

// Console and log alike.
void say(std::FILE* log, const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
    writeLog(log, text);
    if (log)
        std::fflush(log);
}

// A whole number for the rate line: the rate divisor comes from the GUI's rate word or a
// snapshot and may be any number, so the rate it gives is held to what an int holds.
int wholeForLine(double v)
{
    // The test is negated so that NaN, which fails every comparison, comes in here too. A base of
    // 30 Hz over a divisor of 1e-12 gives 3e13, which the line below holds to INT_MAX, as
    // converting it directly would be undefined.
    if (!(v > -2147483648.0))
        return v < 0 ? INT_MIN : 0;  // NaN prints as 0
    return v < 2147483647.0 ? static_cast<int>(v) : INT_MAX;
}

// A long divisor (a GUI's rate word or a snapshot may hold any finite one) asks for a
// sleep past what one call can take: it sleeps the longest one can, and the measured
// sleep carries the rest into the next tick.
std::uint32_t wholeMsOfSleep(double seconds)
{
    const double ms = seconds * 1000.0;
    // The fraction is cut off: 0.0233 s becomes 23 ms. The part not slept stays in the accumulated
    // slack, because pace() subtracts the time measured and not the time asked for.
    return ms < 4294967295.0 ? static_cast<std::uint32_t>(ms) : UINT32_MAX;
}

// The counter reading at which a busy wait of that many seconds ends, held to the counter's
// range for the same reason.
std::int64_t counterAfter(std::int64_t now, double seconds, std::int64_t perSecond)
{
    // At 10,000,000 counts per second, 0.02 s is 200,000 ticks, so a reading of 1,000 gives an end
    // of 201,000.
    const double ticks = seconds * static_cast<double>(perSecond);
    // The room left is compared before adding, since the sum itself could overflow a signed
    // integer, which is undefined.
    const double room = static_cast<double>(INT64_MAX - now);
    return ticks < room ? now + static_cast<std::int64_t>(ticks) : INT64_MAX;
}

}  // namespace

// std::exit runs the static destructors and flushes the C streams, but destroys no object on the
// stack, so a controller living there does not get its destructor run by it.
void RtSystem::exitProcess(int code) { std::exit(code); }
void RtSystem::sleepMs(std::uint32_t ms) { osSleepMs(ms); }
bool RtSystem::counterFrequency(std::int64_t* perSecond) { return osCounterFrequency(perSecond); }
std::int64_t RtSystem::counterNow() { return osCounterNow(); }
std::uint32_t RtSystem::tickCountMs() { return osTickCountMs(); }
std::int64_t RtSystem::unixTime() { return static_cast<std::int64_t>(std::time(nullptr)); }
std::string RtSystem::programDir()
{
    std::string exe = osExecutablePath();
    // A program directly under the root has its slash at 0 and gives an empty folder; callers
    // append "/" and a name, so that still makes a path at the root. A path with no slash gives
    // the current folder.
    const std::size_t slash = exe.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}

Ov_RTC* Ov_RTC::global() { return gProcess.controller; }

// Puts the process-wide words back as at program start. Refused while a controller is registered
// or the console handler can still reach a state block; close() clears both.
bool Ov_RTC::resetProcessState()
{
    if (gProcess.controller || gProcess.rtcBytes.load())
        return false;
    gProcess.quitAfterStop.store(false);
    gProcess.closing = 0;
    gProcess.firstStart = true;
    gProcess.cachedRecorderMode = 0;
    return true;
}

bool Ov_RTC::quitAfterStop() { return gProcess.quitAfterStop.load(); }

// Runs as a signal handler, so it touches just two atomics and the state word: no log, no lock, no
// allocation. The flag goes up first, because leaveState() and stopRun() consult it to tell a
// console quit from a plain stop.
void Ov_RTC::consoleHandler(int)
{
    gProcess.quitAfterStop.store(true);
    unsigned char* bytes = gProcess.rtcBytes.load();
    if (!bytes)
        return;
    const int s = shm::loadWord(bytes, RtcBlock::kState);
    // A stop already asked for keeps its last cycle: a second signal changes nothing.
    if (s == kStop)
        return;
    // A run that is going or paused is stopped first, so that it still closes its recording and
    // prints its statistics, and stopRun() then turns to quit. In any other state there is no
    // settled run to stop, so quit is written at once; leaveState() corrects that for a run just
    // starting, pausing or resuming.
    shm::storeWord(bytes, RtcBlock::kState, s == kRunning || s == kPaused ? kStop : kQuit);
}

// Reports, waits so that the message can be read on the console, and ends the process. Callers
// still return false after it, which makes the constructor give up should exitProcess() come back.
void Ov_RTC::fatal(const char* message, std::uint32_t ms)
{
    say(log_, message);
    if (log_) {
        // The shared log pointer is withdrawn before the file closes, so no other writer is left
        // with a closed stream.
        setSimOutLog(nullptr);
        std::fclose(log_);
        log_ = nullptr;
    }
    sys_.sleepMs(ms);
    sys_.exitProcess(-1);
}

// Tries up to three places and keeps the first file that opens: the folder chosen by query(0),
// then the user's state folder, then the temporary folder. Each of the three blocks adds at most
// one candidate, which is what the array size rests on. If none opens, log_ stays null and
// openRunLog() aborts.
void Ov_RTC::openLog()
{
    // Candidates in order; an unset variable skips its own.
    std::string candidates[3];
    int n = 0;
    if (query(0) == 0) {
        if (const char* root = std::getenv("ORVIST_DIR"); root && *root) {
            std::string r = root;
            // Trailing separators go, so "/a/b//" gives "/a/b/sim_out.txt"; a bare "/" becomes
            // empty and still gives "/sim_out.txt".
            while (!r.empty() && (r.back() == '/' || r.back() == '\\'))
                r.pop_back();
            candidates[n++] = r + "/sim_out.txt";
        }
    } else {
        candidates[n++] = sys_.programDir() + "/sim_out.txt";
    }
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    if (state && *state)
        candidates[n++] = std::string(state) + "/sim_out.txt";
    else if (home && *home)
        candidates[n++] = std::string(home) + "/.local/state/sim_out.txt";
    const char* tmp = std::getenv("TMPDIR");
    candidates[n++] = std::string(tmp && *tmp ? tmp : "/tmp") + "/sim_out.txt";
    for (int i = 0; i < n && !log_; ++i)
        log_ = osOpenTruncated(candidates[i].c_str());
}

void Ov_RTC::printBanner(std::FILE* out) const
{
    if (!out)
        return;
    // The frame is 46 wide because each text line is "= ", a field of 42 and " =". The format
    // below both pads and cuts to 42, so a longer text cannot push the right edge out.
    const std::string rule(46, '=');
    char version[32];
    std::snprintf(version, sizeof version, "%d.%d.%d (%s)", 7, 1, 4, "x64");
    const std::string lines[] = {std::string("ORVIST Framework ") + version, "Scenario runtime engine",
                                 "Copyright the ORVIST developers"};
    std::fprintf(out, "\n%s\n", rule.c_str());
    for (const std::string& l : lines)
        std::fprintf(out, "= %-42.42s =\n", l.c_str());
    std::fprintf(out, "%s\n\n", rule.c_str());
}

// The build steps depend on one another: loading the database reads the scenario name from the
// state block, the channels lie in the update block and are bound to the database, and the logger
// needs the channels and the log catalogue. Move a step only after checking what it reads.
Ov_RTC::Ov_RTC(const RtHooks& hooks, RtSystem& system) : hooks_(hooks), sys_(system)
{
    gate.userQuery = hooks_.userQuery;
    RunContext& ctx = runContext();
    ctx.simTime = 0;
    ctx.cyclesThisSecond = 0;
    ctx.tickCount = 0;
    // A step that fails has reported it and asked the system to end the process.
    if (!openRunLog())
        return;
    publishToRunContext();
    if (!attachRtcBlock() || !attachUpdBlock() || !startClock())
        return;
    attachGraphics();
    createDatabase();
    loadRuntimeDatabase();
    createChannels();
    createNetwork();
    createLogger();
    createSprites();
    finishStart();
}

// The run's log file, the banner; false when the log cannot be made.
bool Ov_RTC::openRunLog()
{
    openLog();
    if (!log_) {
        std::fputs("Cannot create sim_out.txt file!\nAborting!\n", stdout);
        sys_.sleepMs(10000);
        sys_.exitProcess(-1);
        return false;
    }
    setSimOutLog(log_);
    releaseFocus();
    printBanner(stdout);
    warnedRun_ = warnedCanTick_ = false;
    return true;
}

// This controller, the hooks' classes and factories and the rings, where the run-time
// objects find them.
void Ov_RTC::publishToRunContext()
{
    gProcess.controller = this;
    runContext().controller = this;
    runContext().bodies = this;
    // A lambda without captures fits a plain function pointer, so it looks the controller up at
    // each call. It answers 0 when there is no controller or its state block is not attached yet.
    runContext().runState = []() -> std::int32_t {
        const Ov_RTC* c = Ov_RTC::global();
        return c && c->rtc_ ? c->rtc_.state() : 0;
    };
    runContext().modelClasses = hooks_.modelClasses;
    runContext().newModel = hooks_.newModel;
    runContext().newRoutine = hooks_.newRoutine;
    runContext().logicClasses = hooks_.getLogicClasses ? hooks_.getLogicClasses() : nullptr;
    runContext().newLogic = hooks_.newLogic;
    runContext().knowledgeClasses = hooks_.getKnowledgeClasses ? hooks_.getKnowledgeClasses() : nullptr;
    runContext().newKnowledge = hooks_.newKnowledge;
    monitorLink_.ring = &monitor;
    guiInterfaceLink_.ring = &guiInterface;
}

// The state block shared with the GUI, set for construction.
bool Ov_RTC::attachRtcBlock()
{
    const int rtcKey = shmKeyFromEnv("OVS_RTC_SHMKEY", RtcBlock::kDefaultKey);
    void* rtcBytes = ShmManager::open(rtcKey, RtcBlock::kSize);
    // A segment that already exists under this key may be smaller than the layout needs; accessing
    // fields past its end would leave the mapping, so it is refused like a failed open.
    if (!rtcBytes || ShmHeader::size(rtcBytes) < RtcBlock::kSize) {
        fatal("Cannot connect/create RtcSharedMem shared-memory!\nAborting!\n", 3000);
        return false;
    }
    ShmManager::addKeyName(static_cast<std::uint32_t>(rtcKey), "rtc", rtcBytes);
    rtc_ = RtcBlock(static_cast<unsigned char*>(rtcBytes));
    gate.rtc = rtc_;
    gProcess.rtcBytes.store(rtc_.bytes());
    rtc_.setAlive(1);
    rtc_.setScenarioDate(0);
    rtc_.setSimTime(0.0f);
    // Minus one is the mark for "no request": applyRateRequest() takes only values above it and
    // writes it back once a request is handled.
    rtc_.setRequestedRate(-1.0f);
    // The block outlives a process, so the words an earlier run left there are overwritten. The
    // state stays at constructing until finishStart() writes idle.
    rtc_.setState(kConstructing);
    rtc_.setTimeJump(0);
    return true;
}

// The update block shared with the GUI: the focus, the GUI's input.
bool Ov_RTC::attachUpdBlock()
{
    const int updKey = shmKeyFromEnv("OVS_UPD_SHMKEY", UpdBlock::kDefaultKey);
    void* updBytes = ShmManager::open(updKey, UpdBlock::kSize);
    if (!updBytes || ShmHeader::size(updBytes) < UpdBlock::kSize) {
        fatal("Cannot connect/create UpdSharedMem shared-memory!\nAborting!\n", 3000);
        return false;
    }
    ShmManager::addKeyName(static_cast<std::uint32_t>(updKey), "upd", updBytes);
    upd_ = UpdBlock(static_cast<unsigned char*>(updBytes));
    guiFocus.upd = upd_;
    // These links are members of the controller, so the input keeps plain pointers and nothing
    // here has to free them.
    guiInput.snapshots = &snapshotRequests_;
    guiInput.navigation = &navigationEdits_;
    upd_.setFocusRequest(0);
    return true;
}

// The default rates, and the counter the loop paces itself by.
bool Ov_RTC::startClock()
{
    // 30 ticks a second of 1/30 s each. The threshold of 1/60 s is half a tick: pace() gathers
    // slack up to that size before it sleeps at all.
    baseFrequency = 30;
    rateDivisor = 1.0;
    timeStep = 1.0 / 30.0;
    threshold = 1.0 / 60.0;
    rateChangeAllowed = 1;
    snapshotInt = 1;
    rtc_.setFreeRun(0);
    rtc_.setCyclesLastSecond(30);

    // Every elapsed time is a counter difference divided by this frequency, so zero or less cannot
    // be accepted.
    if (!sys_.counterFrequency(&counterFreq) || counterFreq <= 0) {
        fatal("Cannot find High Performance Frequency on this CPU!\nAborting!\n", 3000);
        return false;
    }
    return true;
}

void Ov_RTC::attachGraphics()
{
    monitor.detach();
    runContext().monitor = nullptr;
    graphics.attach(upd_);
    graphics.reset();
    // The channel reads the clock through this pointer, so it follows the run context without
    // being told of each tick.
    graphics.simTime = &runContext().simTime;
}

// An empty database that the definitions reach, with the generated code's classes and
// sprite sets.
void Ov_RTC::createDatabase()
{
    installLogicdefsSections();
    installEnvironmentSections();
    database_ = std::make_unique<Database>();
    // From here record numbers come from this database's own counter, which lives inside the
    // database; close() must take the pointer back before the database is destroyed.
    idSetCounter(&database_->idCounter);
    setDatabaseAccessor(controllerDatabase);
    prep_.database = database_.get();
    prep_.classes = hooks_.scenarioClasses;
    prep_.newScenario = hooks_.newScenario;
    // Recordings are named after the program; the load's link pass lists them.
    database_->logCatalog.setProgramName(hooks_.dbName);

    // The sprite sets of the runtime file are the generated code's.
    if (hooks_.sprites.useSpriteSets)
        hooks_.sprites.useSpriteSets(database_->hmiSprites.get(), hooks_.sprites.newSpriteSet);
}

// The runtime file from the hooks' folder, else from the program's.
void Ov_RTC::loadRuntimeDatabase()
{
    // Each folder is tried only if "<folder>/<name>.rt" is a regular file. Failing in both is not
    // fatal: the controller goes on with an empty database, and a later start then ends at the
    // missing scenario.
    const char* dir = hooks_.getRuntimeDir ? hooks_.getRuntimeDir() : nullptr;
    const char* name = hooks_.dbName ? hooks_.dbName : "";
    bool loaded = false;
    if (dir && osIsRegularFile((std::string(dir) + "/" + name + ".rt").c_str())) {
        std::fprintf(log_, "Will try to open %s in %s...\n", name, dir);
        loaded = loadDatabase(dir, name) != 0;
        if (!loaded)
            writeLog(log_, "Failed! Cannot find or load the Database!\n");
    }
    const std::string progDir = sys_.programDir();
    if (!loaded && osIsRegularFile((progDir + "/" + name + ".rt").c_str())) {
        std::fprintf(log_, "Will retry to open %s in %s...\n", name, progDir.c_str());
        if (!loadDatabase(progDir.c_str(), name))
            writeLog(log_, "Failed again! Cannot find or load the Database!\n");
    }
}

// The entity pool and the two event rings in the update block.
void Ov_RTC::createChannels()
{
    say(log_, "Initialize Shared-Mem...\n");
    // Without the hook the pool holds 500 entities; the rings below fall back to 50 events from
    // the simulation and 10 from the GUI.
    pool.create(upd_, hooks_.getEntityPoolSize ? hooks_.getEntityPoolSize() : 500);
    simEvents.create(upd_, "sim", hooks_.getChannelSizes ? hooks_.getChannelSizes("sim") : 50);
    guiEvents.create(upd_, "gui", hooks_.getChannelSizes ? hooks_.getChannelSizes("gui") : 10);
    database_->bindFeatures(&simEvents);
    simSink_.events = &simEvents;
    runContext().gui = &simSink_;
}

// The generated code's network, kept only when it has components.
void Ov_RTC::createNetwork()
{
    say(log_, "Setting up Networks...\n");
    if (hooks_.newNetwork) {
        network_.reset(hooks_.newNetwork());
        // The components take the network at construction.
        runContext().network = network_.get();
        if (network_)
            network_->build(database_.get());
    }
    say(log_, "Initialize Networks...\n");
    if (network_) {
        // The component count is asked only after this notice, so components made in answer to it
        // still count. An empty network is dropped, and the rest of the code then just tests
        // network_ for null.
        network_->notify(kNotifyFirstRun, nullptr);
        if (network_->componentCount() == 0) {
            runContext().network = nullptr;
            network_.reset();
        }
    }
}

void Ov_RTC::createLogger()
{
    say(log_, "Initialize Logger...\n");
    logger_ = std::make_unique<Ov_Logger>(database_->logCatalog);
    logger_->attach(rtc_, &graphics, &simEvents);
    logger_->modeCopy = &recorderMode;
    // Lets the graphics channel hand its records to the logger through a plain function and a
    // context pointer. close() clears both before the logger is destroyed, so a later draw does
    // not call into a dead object.
    graphics.recordTapContext = logger_.get();
    graphics.recordTap = [](void* logger, const unsigned char* record) {
        static_cast<Ov_Logger*>(logger)->recordGraphics(record);
    };
}

// The HMI and sprite managers, kept only with sprites, and the time line.
void Ov_RTC::createSprites()
{
    say(log_, "Initialize HMI manager...\n");
    if (hooks_.sprites.newHmiMgr && hooks_.sprites.newSpriteMgr) {
        hmiMgr_.reset(hooks_.sprites.newHmiMgr(hooks_.sprites, database_->hmiSprites.get()));
        spriteMgr_.reset(hooks_.sprites.newSpriteMgr(hooks_.sprites, database_->hmiSprites.get(), hmiMgr_.get()));
        // The two managers live or go together: without sprites the HMI manager has nothing to
        // serve, and callers may test spriteMgr_ alone.
        if (!spriteMgr_ || spriteMgr_->count() == 0) {
            spriteMgr_.reset();
            hmiMgr_.reset();
        }
    }
    runContext().sprites = spriteMgr_.get();
    timeline_ = std::make_unique<Ov_Timeline>();
    timeline_->recorder = &timelineLink_;
    runContext().timeline = timeline_.get();
}

// SQL and the generated code told of the first run, idle, the shared blocks' keys logged.
void Ov_RTC::finishStart()
{
    say(log_, "Initialize SQL...\n");
    sql_ = std::make_unique<Ov_SqlMgr>();
    sql_->notify(kNotifyFirstRun);
    say(log_, "Initialize Global...\n");
    notify(kNotifyFirstRun);
    // Idle is written only after everything above exists, since from this moment a start request
    // is acted on.
    rtc_.setState(kIdle);
    for (int i = 0; i < ShmManager::keyNameCount(); ++i) {
        const ShmKeyName* k = ShmManager::keyName(i);
        std::fprintf(log_, "%s: %#010x (%ld)\n", k->name, k->key,
                     static_cast<long>(static_cast<std::int32_t>(k->address)));
    }
    std::fflush(log_);
    say(log_, "RTC initialized successfully\n");
    std::fflush(stdout);
    gProcess.closing = 0;
}

Ov_RTC::~Ov_RTC()
{
    if (!closed_)
        close();
}

const HlaDef* Ov_RTC::getHlaSettings() const
{
    if (!databaseLoaded_ || !database_ || !database_->networks)
        return nullptr;
    return database_->networks->hlaSettings();
}

// Loads the named database and wires its definitions into the run context; returns 1 on success
// and 0 otherwise. The loaded flag drops before the attempt, so after a failed reload
// getHlaSettings() does not serve stale definitions.
int Ov_RTC::loadDatabase(const char* folder, const char* name)
{
    if (!folder || !name || !database_)
        return 0;
    databaseLoaded_ = 0;
    if (!database_->loadRt(folder, name))
        return 0;
    databaseLoaded_ = 1;
    // Entity models bind to the database's model definitions.
    runContext().modelList = &database_->models;
    runContext().logicDefinitions = databaseLogics(database_.get());
    runContext().knowledgeDefinitions = databaseKnowledge(database_.get());
    const DbOptions& o = database_->options;
    // The options are held in two ways: options_ points at the database's own, while opts is a
    // copy the loop reads.
    options_ = &o;
    opts.monitorOn = o.monitorOn;
    opts.interfaceOn = o.interfaceOn;
    opts.timeControl = o.timeControl;
    opts.dropLateTime = o.dropLateTime;
    opts.startPaused = o.startPaused;
    opts.noPacing = o.noPacing;
    char line[160];
    std::snprintf(line, sizeof line, "Having loaded environnement for: %s\n", o.envName);
    say(log_, line);
    char current[RtcBlock::kNameSize];
    // The default scenario is used only when the block names none, so a name the GUI wrote before
    // the load wins.
    rtc_.scenarioName(current);
    if (!current[0])
        if (const ScnRep* d = database_->defaultScenario())
            selectScenario(d->getName());
    return 1;
}

// Writes just the name into the state block. It takes effect with the next preparation; a scenario
// already running is not exchanged.
void Ov_RTC::selectScenario(const char* name)
{
    if (name && *name && rtc_)
        rtc_.setScenarioName(name);
}

const char* Ov_RTC::getScenarioName()
{
    // One static buffer serves every call, so the text changes with the next call; copy it to keep
    // it.
    static char name[RtcBlock::kNameSize];
    if (!rtc_)
        return "???";
    rtc_.scenarioName(name);
    return name;
}

// Safe to call repeatedly: the first call does the work and later ones return. The outside world
// is told first, by the alive and state words, and only then are the objects destroyed, users
// before the things they use.
void Ov_RTC::close()
{
    if (closed_)
        return;
    closed_ = true;
    say(log_, "Closing RTC...\n");
    if (rtc_) {
        rtc_.setAlive(0);
        rtc_.setState(kQuit);
    }
    if (gProcess.closing) {
        say(log_, "skipped\n");
    } else {
        gProcess.closing = 1;
        // Gives whoever shares the block a second to notice the quit before the objects behind it
        // go.
        sys_.sleepMs(1000);
        say(log_, "Freeing RTC...\n");
        // The generated code hears of the end while the logger, scenario, network and database all
        // still exist.
        notify(kNotifyEnd);
        if (logger_) {
            logger_->close();
            graphics.recordTap = nullptr;
            graphics.recordTapContext = nullptr;
            logger_.reset();
        }
        if (currentScenario)
            currentScenario->end();
        deleteGraphs();
        runContext().patterns = nullptr;
        runContext().findFormation = nullptr;
        patterns_.reset();
        currentScenario = nullptr;
        prep_.current = nullptr;
        // The entities go before the definitions they were made from.
        delete prep_.scenarios;
        prep_.scenarios = nullptr;
        // The network goes after the scenarios and the recorder, before its definitions.
        if (runContext().network == network_.get())
            runContext().network = nullptr;
        network_.reset();
        hmiMgr_.reset();
        if (runContext().sprites == spriteMgr_.get())
            runContext().sprites = nullptr;
        spriteMgr_.reset();
        if (database_) {
            database_->clear();
            // New records after the controller numbered from the process's own counter,
            // not from the database's, which goes now.
            int* counter = idSetCounter(nullptr);
            if (counter != &database_->idCounter)
                idSetCounter(counter);
        }
        database_.reset();
        // Guarded by ownership, as are the similar tests below: if a newer controller has
        // registered itself, its pointers must survive the closing of this one.
        if (gProcess.controller == this)
            setDatabaseAccessor(nullptr);
        databaseLoaded_ = 0;
        if (runContext().timeline == timeline_.get())
            runContext().timeline = nullptr;
        timeline_.reset();
        options_ = nullptr;
        if (log_) {
            std::fflush(log_);
            setSimOutLog(nullptr);
            std::fclose(log_);
            log_ = nullptr;
        }
        if (sql_)
            sql_->notify(kNotifyEnd);
        sql_.reset();
        if (gProcess.controller == this)
            gProcess.controller = nullptr;
        if (prep_.startEvent) {
            prep_.startEvent->release();
            prep_.startEvent->release();
            prep_.startEvent = nullptr;
        }
        gProcess.closing = 0;
        // The log file is closed and log_ is null by now, so this line reaches the console only.
        say(log_, "RTC done\n");
    }
    // From here on the steps run even when the teardown above was skipped.
    simEvents.ring().clearOverflow();
    guiEvents.ring().clearOverflow();
    graphics.ring().clearOverflow();
    monitor.ring().clearOverflow();
    simInterface.ring().clearOverflow();
    guiInterface.ring().clearOverflow();
    // After this the console handler no longer writes to the shared block.
    gProcess.rtcBytes.store(nullptr);
    // Nothing outside may keep reaching channels that go with the controller.
    if (runContext().gui == &simSink_)
        runContext().gui = nullptr;
    if (runContext().controller == this) {
        RunContext& ctx = runContext();
        ctx.controller = nullptr;
        if (ctx.bodies == this)
            ctx.bodies = nullptr;
        ctx.monitor = nullptr;
        ctx.guiInterface = nullptr;
        ctx.focusedEntity = nullptr;
        ctx.modelClasses = nullptr;
        ctx.newModel = nullptr;
        ctx.modelList = nullptr;
        ctx.newRoutine = nullptr;
        ctx.runState = nullptr;
        ctx.logicClasses = nullptr;
        ctx.newLogic = nullptr;
        ctx.logicDefinitions = nullptr;
        ctx.knowledgeClasses = nullptr;
        ctx.newKnowledge = nullptr;
        ctx.knowledgeDefinitions = nullptr;
    }
    if (userDataSink() == &simInterface.sink())
        setUserDataSink(nullptr);
    std::fflush(stdout);
}

void Ov_RTC::postMessage(const char* title, const char* text)
{
    simEvents.postMessage("RTC", title ? title : "", text ? text : "", 0);
}

void Ov_RTC::postSim(const char* name, const void* payload, int size)
{
    // A null name becomes an empty one and a negative size becomes 0, so a negative int never
    // turns into a huge size_t.
    simEvents.push(name ? name : "", "", payload, size > 0 ? static_cast<std::size_t>(size) : 0, 0, 0);
}

void Ov_RTC::postSimTo(const char* name, const char* target, int kind, int value, const void* payload, int size)
{
    simEvents.push(name ? name : "", target ? target : "", payload, size > 0 ? static_cast<std::size_t>(size) : 0, kind,
                   value);
}

void Ov_RTC::postSimTo(const char* name, const char* target, const void* payload, int size)
{
    simEvents.push(name ? name : "", target ? target : "", payload, size > 0 ? static_cast<std::size_t>(size) : 0, 0,
                   0);
}

// Targets 0, 8 and 20 of the scenario's routing: the GUI input's relay.
void Ov_RTC::NavigationEditsLink::onFlightPlanCommand(const unsigned char* record)
{
    // The link is looked up at each command and not kept, so it follows the database through a
    // load or a close.
    Database* db = rtc.database();
    if (NavigationLink* link = db ? navigationLinkOf(db->navigation.get()) : nullptr)
        link->onFlightPlanCommand(record);
}

void Ov_RTC::NavigationEditsLink::onRadioNavCommand(const unsigned char* record)
{
    Database* db = rtc.database();
    if (NavigationLink* link = db ? navigationLinkOf(db->navigation.get()) : nullptr)
        link->onRadioNavCommand(record);
}

void Ov_RTC::dispatchEvent(Ov_Event* event, int target) { guiInput.dispatchEvent(currentScenario, event, target); }

void Ov_RTC::dropFocus(Ov_Entity* entity) { guiFocus.release(currentScenario, entity); }

std::int64_t Ov_RTC::scenarioStartDate() const
{
    const Ov_Scenario* s = scenario();
    // Seconds of the definition's date, or 0 when there is no scenario or it uses no date.
    // getScenarioTime() adds the run's seconds to this, so without a date the result counts from
    // 0.
    return s && s->definition && s->definition->date.useDate ? s->definition->dateTime() : 0;
}

void Ov_RTC::logLine(const char* text, int alsoConsole)
{
    if (alsoConsole)
        say(log_, text);
    else
        ::writeLog(log_, text);
}

void Ov_RTC::resetChannels()
{
    simEvents.reset();
    guiEvents.reset();
    graphics.reset();
    // Every batch run after the first tells the GUI it restarted.
    if (rtc_.batchMode() && batches && batches->runCounter() > 0)
        simEvents.push("_Restart", "", nullptr, 0, 0, 0);
}

namespace {
Ov_Formation* findFormationOfController(const char* pattern, const char* name)
{
    // Goes through the registered controller on each call, since the run context can hold only a
    // plain function. Any missing link in the chain gives null.
    const Ov_RTC* c = Ov_RTC::global();
    const Ov_PatternList* list = c ? c->patternList() : nullptr;
    const Ov_Pattern* p = list && pattern ? list->findPattern(pattern) : nullptr;
    return p && name ? p->findFormation(name) : nullptr;
}
}  // namespace

void Ov_RTC::createLists()
{
    createGraphs();
    auto* section = database_ ? dynamic_cast<PatternSection*>(database_->patterns.get()) : nullptr;
    if (section && hooks_.patterns.classes) {
        patterns_ = std::make_unique<Ov_PatternList>();
        patterns_->build(section->list, hooks_.patterns);
        // A list without patterns is dropped, so the list and the lookup function below are either
        // both set or both null.
        if (patterns_->patterns.count == 0)
            patterns_.reset();
    }
    runContext().patterns = patterns_.get();
    runContext().findFormation = patterns_ ? findFormationOfController : nullptr;
}

// Clears the clock, the pacing remainders and the per-second counts. The sum and number of seconds
// behind the mean frequency are not touched here; handleStart() clears those.
void Ov_RTC::zeroTiming()
{
    RunContext& ctx = runContext();
    lastSlack = 0;
    ctx.simTime = 0;
    ctx.cyclesThisSecond = 0;
    ctx.tickCount = 0;
    lastElapsed = 0;
    accumulatedSlack = 0;
    sleepsThisSecond = 0;
    runStats.fill(0);
}

void Ov_RTC::SimEventSink::post(int kind, const char* name, const char* target, const char* text, int type, int value)
{
    // The payload starts zeroed, then takes the text within its first 128 bytes and the type at
    // byte 256. Readers on the other side rely on these offsets, so they must not move.
    unsigned char payload[RtEvents::kPayloadSize] = {};
    shm::storeText(payload, 0, 128, text);
    shm::store<std::int32_t>(payload, 256, type);
    events->push(name, target, payload, sizeof payload, kind, value);
}

void Ov_RTC::MonitorLink::push(const MonitorTrace& t)
{
    ring->push(static_cast<float>(t.time), t.objectType, t.kind, t.scenario, t.entity, t.owner, t.detail, t.object,
               t.value, t.extra);
}

// next() copies a whole record out of the ring into a UsrRecord, so the two sizes have to agree.
static_assert(RtInterface::kRecordSize == kUsrRecordSize);

int Ov_RTC::GuiInterfaceLink::next(UsrRecord& out)
{
    const unsigned char* rec = ring->pop();
    if (!rec)
        return 0;
    std::memcpy(out.bytes.data(), rec, kUsrRecordSize);
    return 1;
}

// Copies the words that definitions read during a tick into the run context. It runs before the
// work of each tick, so they all see the same values throughout it, even if the GUI changes the
// block meanwhile.
void Ov_RTC::publishContext()
{
    RunContext& ctx = runContext();
    ctx.guiMuted = rtc_.freeRun() || query(1) ? 1 : 0;
    ctx.baseFrequency = baseFrequency;
    ctx.rateDivisor = rateDivisor;
    ctx.freeRun = rtc_.freeRun();
    ctx.cyclesLastSecond = rtc_.cyclesLastSecond();
}

int Ov_RTC::postMouseCursor(int value)
{
    unsigned char payload[RtEvents::kPayloadSize] = {};
    shm::store<std::int32_t>(payload, 12, value);
    return simEvents.push("_MouseCursor", "", payload, sizeof payload, 0, 0);
}

int Ov_RTC::isTraced(const Ov_Base* entity, int kind) const
{
    // Tracing needs an attached monitor, a paced run and the focused entity with the same kind.
    // The divisor limit switches it off for very fast runs: at a base of 30 Hz, 0.063 means about
    // 476 ticks a second, so a run at 16 times speed (0.0625) is not traced.
    return entity && monitor.ring().attached() && rtc_.freeRun() == 0 && rateDivisor > 0.063 &&
           entity == guiFocus.entity() && kind == guiFocus.kind();
}

int Ov_RTC::postText(const char* name, const char* text, int value) { return simEvents.postText(name, text, value); }

void Ov_RTC::releaseFocus() { guiFocus.release(currentScenario, nullptr); }

void Ov_RTC::defaultRate()
{
    // The hook replaces the defaults entirely; whatever it leaves unset keeps its former value.
    if (hooks_.setDefaultRate) {
        hooks_.setDefaultRate(*this);
        return;
    }
    baseFrequency = 30;
    timeStep = 1.0 / 30.0;
    threshold = 1.0 / 60.0;
    rtc_.setCyclesLastSecond(30);
}

void Ov_RTC::attachMonitor()
{
    if (opts.monitorOn)
        monitor.attach(upd_);
    else
        monitor.detach();
    if (opts.monitorOn)
        monitor.ring().zeroHeader();
    monitor.ring().clearOverflow();
    // A null here is what tells producers that nobody is monitoring.
    runContext().monitor = opts.monitorOn ? &monitorLink_ : nullptr;
}

void Ov_RTC::attachInterface()
{
    // With the option off an empty block is passed, which leaves the ring unattached; the sink and
    // link below are then null to match.
    simInterface.attach(opts.interfaceOn ? upd_ : UpdBlock(), "sim");
    guiInterface.attach(opts.interfaceOn ? upd_ : UpdBlock(), "gui");
    simInterface.ring().clearOverflow();
    guiInterface.ring().clearOverflow();
    setUserDataSink(opts.interfaceOn ? &simInterface.sink() : nullptr);
    runContext().guiInterface = opts.interfaceOn ? &guiInterfaceLink_ : nullptr;
}

// Run preparation: fresh clock and counters, channels by the options, the
// scenario the control block names made current and activated.
ViewerRep* Ov_RTC::getActiveViewer() const { return database_ ? database_->viewers.firstActive() : nullptr; }

Viewer* Ov_RTC::getViewer(int id) const
{
    if (!database_)
        return nullptr;
    for (int i = 0; i < database_->viewers.count(); ++i)
        if (ViewerRep* v = database_->viewers.at(i); v && v->id == id)
            return v->viewer;
    return nullptr;
}

Viewer* Ov_RTC::activeViewerLink()
{
    ViewerRep* v = getActiveViewer();
    return v ? v->viewer : nullptr;
}

void Ov_RTC::reset(Ov_Event* event)
{
    // A run's statistics begin with the preparation that makes its entities, which in
    // step mode comes before the start: a later preparation of the same run (the
    // scenario still active) keeps counting.
    if (!scenario() || scenario()->disabled)
        createdEntities = deletedEntities = 0;
    if (logger_)
        logger_->reset();
    if (timeline_)
        timeline_->clear();
    prep_.reset(*this, event);
}

void Ov_RTC::init(Ov_Event* event)
{
    if (logger_)
        logger_->reset();
    prep_.init(*this, event);
}

// Blocks until a pass reports the end. The controller can be run again afterwards, as runPass()
// re-arms its entry steps on leaving.
void Ov_RTC::run()
{
    while (runPass()) {
    }
}

// Passes of the outer loop and the state machine; the state word is re-read each time.
bool Ov_RTC::runPass()
{
    restoreCutSegments();
    if (enteringLoop_) {
        enteringLoop_ = false;
        rtc_.setAlive(1);
        say(log_, "Simulation Engine is ready\n");
        std::fflush(stdout);
        // A replay starts only on the GUI's word; a quit asked for before the loop stays.
        if (autoStart() && rtc_.recorderMode() != 126 && rtc_.state() != kQuit)
            rtc_.setState(kStart);
    }
    gProcess.cachedRecorderMode = rtc_.recorderMode();
    recorderMode = gProcess.cachedRecorderMode;
    batchMode = rtc_.batchMode();
    // The replay takes over only between runs: a replay mode written while a run goes
    // on waits for its stop, so the run still ends as a run.
    if (gProcess.cachedRecorderMode == Ov_Logger::kReplay && !replaying_ && rtc_.state() <= kStart)
        replaying_ = true;
    if (replaying_) {
        // 0 means the replay goes on, 1 that it ended and the normal states take over again, and
        // any other value that the whole loop ends.
        const int r = replayPass();
        if (r == 0)
            return true;
        replaying_ = false;
        if (r == 1)
            return true;
        endRun();
        enteringLoop_ = true;
        return false;
    }
    switch (rtc_.state()) {
    case kUninit: rtc_.setState(kIdle); break;
    case kIdle:
        notify(2);
        // An idle loop looks at the state word about twice a second, so a start request can wait
        // up to half a second.
        sys_.sleepMs(500);
        if (gProcess.firstStart && (autoStart() || opts.startPaused == 1)) {
            // The preparation comes before the start request, because start() only writes the word
            // and the next pass does the starting.
            reset(nullptr);
            start();
        }
        if (network_)
            network_->prepare();
        if (spriteMgr_)
            spriteMgr_->updateDue(std::floor(runContext().simTime));
        break;
    case kStart:
        // In this mode the host paces the ticks through canTick(), which a blocking loop cannot
        // honour. The warning goes out once per controller, but the loop quits each time.
        if (opts.timeControl == 2) {
            if (!warnedRun_) {
                warnedRun_ = true;
                simEvents.postMessage("RTC", "Ov_RTC",
                                      "Warning: Time Control Mode cannot be\nset as canTic() using run()!", 0);
            }
            rtc_.setState(kQuit);
            break;
        }
        handleStart(false);
        break;
    case kRunning: tick(); break;
    case kPause:
        notify(5);
        if (scenario())
            scenario()->pause();
        leaveState(kPause, kPaused);
        say(log_, "Simulation paused!\n");
        break;
    case kPaused:
        sys_.sleepMs(100);
        if (Ov_Scenario* s = scenario()) {
            s->userCycle(0);
            s->userCycleAll();
            if (!s->disabled)
                s->userCycle(1);
        }
        flushChannels();
        notify(6);
        // Moved along during the pause, so that the paused time is not taken for part of a
        // measured second.
        windowStart = sys_.tickCountMs();
        break;
    case kResume:
        notify(7);
        if (scenario())
            scenario()->resume();
        leaveState(kResume, kRunning);
        // Taken afresh, or pace() would see the whole pause as one very late tick and run without
        // sleeping to catch up.
        tickStart = sys_.counterNow();
        say(log_, "Simulation resumed!\n");
        break;
    case kStop: stopRun(false); break;
    case kQuit:
        endRun();
        enteringLoop_ = true;
        return false;
    default: break;
    }
    std::fflush(stdout);
    return true;
}

// Closes the graphs and network with code 9, where stopRun() uses 8 for the end of a single run.
void Ov_RTC::endRun()
{
    if (graphs_)
        graphs_->close(9);
    if (network_)
        network_->close(9);
    say(log_, "Simulation ends!\n");
    std::fflush(stdout);
    rtc_.setAlive(0);
    if (batches)
        batches->resetEnabled();
}

// The definition may ask to start at its date: wait for the wall clock, telling
// the GUI why. A stop or quit from the GUI ends the wait.
void Ov_RTC::waitForDelayedStart()
{
    const ScnRep* d = scenario() ? scenario()->definition : nullptr;
    if (!d || !d->date.delayedStart)
        return;
    char text[160];
    std::snprintf(text, sizeof text, "Waiting for time:%s", d->dateText());
    simEvents.postMessage("RTC", "Delayed start", text, 0);
    // Without a date the target is 0, which is long past, so the wait ends at once.
    const std::int64_t at = d->date.useDate ? d->dateTime() : 0;
    while (sys_.unixTime() < at && rtc_.state() != kQuit && rtc_.state() != kStop)
        sys_.sleepMs(500);
    simEvents.postMessage("RTC", "", "", 0);
}

// The loop's own moves out of a passing state (start, pause, resume): the preparation they
// do can take long, and a request written meanwhile must not be lost. A quit that the
// console asked for there ends the run as it would have from the running state: stopped,
// with its statistics, then quit.
void Ov_RTC::leaveState(int from, int to)
{
    // Moves only if the word still holds the state being left. Suppose the console writes quit
    // while scenario()->pause() works: the move from kPause to kPaused fails, the flag is up, quit
    // becomes stop, and the next pass ends the run properly. A quit from the GUI leaves the flag
    // down and stays a quit.
    if (rtc_.moveState(from, to))
        return;
    if (gProcess.quitAfterStop.load())
        rtc_.moveState(kQuit, kStop);
}

// Takes the controller from the start request to a running scenario. Returns 0 when there is no
// scenario, 1 when running and 2 when the first start is to begin paused; step() turns these into
// its own results.
int Ov_RTC::handleStart(bool stepMode)
{
    frequencySum = 0;
    secondsCounted = 0;
    // Set by stopRun() and by a start that failed. The leftovers are then reset with the start
    // event, before the preparation below makes the new run.
    if (needsReset)
        reset(prep_.startEvent);
    // A run starts at time 0 (the reset below zeroes it): the GUI never sees the new run's
    // state beside the last run's time.
    rtc_.setSimTime(0.0f);
    leaveState(kStart, kRunning);
    if (batches)
        batches->start();
    if (hmiMgr_ && spriteMgr_)
        spriteMgr_->refresh();
    buildGraphs();
    if (network_)
        network_->reset();
    reset(nullptr);
    if (!scenario()) {
        // Nothing to run: never tick without a scenario. A caller stepping the loop keeps
        // the console to itself: the line goes to the log only.
        (stepMode ? writeLog : say)(log_, "No scenario selected! Use: Ov_RTC::selectScenario(char*);\n");
        needsReset = 1;
        // A stop asked for meanwhile has nothing to stop; a quit stays.
        if (!rtc_.moveState(kRunning, kIdle) && rtc_.state() == kStop)
            rtc_.setState(gProcess.quitAfterStop.load() ? kQuit : kIdle);
        gProcess.firstStart = false;
        return 0;
    }
    waitForDelayedStart();
    scenario()->start();
    if (logger_ && logger_->getMode() != 0) {
        logger_->setScenario(scenario());
        logger_->open();
        logger_->rewindCursors();
    }
    attachMonitor();
    // Both clocks are read only now, after the preparation, the delayed start and the opening of
    // the log. Otherwise that time would count as a late first tick and as part of the first
    // second.
    windowStart = sys_.tickCountMs();
    tickStart = sys_.counterNow();
    notify(3);
    const int paused = gProcess.firstStart && opts.startPaused == 1;
    if (paused) {
        // One tick at time 0 gives the scenario its first state, so something is there to look at
        // while paused.
        scenario()->tick(0.0f);
        leaveState(kRunning, kPause);
    } else {
        say(log_, "Simulation started!\n");
    }
    gProcess.firstStart = false;
    return paused ? 2 : 1;
}

void Ov_RTC::deliverGuiInput(int pending)
{
    handleGuiEvents(pending);
    // One user-data message per tick.
    handleInterface();
}

// One tick of the blocking loop: work at the present time, then GUI input, then the clock moves
// and the loop sleeps. The first tick therefore works at time 0, whereas step() moves the clock
// first and starts at dt.
void Ov_RTC::tick()
{
    RunContext& ctx = runContext();
    // Counted before the scenario works and passed on after it, so that the tick deals with the
    // input that was waiting when it began.
    const int pendingGui = guiEvents.ring().pending();
    publishContext();
    Ov_Scenario* s = scenario();
    if (s)
        s->userCycle(0);
    if (network_)
        network_->cycle(ctx.simTime);
    if (logger_ && logger_->getMode() != 0)
        logger_->recordFrame(static_cast<float>(ctx.simTime));
    cycleSprites();
    // A result of 2 is the scenario's way to end the run. The tick still finishes, and the stop is
    // carried out by the next pass.
    if (s && s->tick(static_cast<float>(ctx.simTime)) == 2)
        rtc_.setState(kStop);
    if (s) {
        s->userCycleAll();
        if (!s->disabled)
            s->userCycle(1);
    }
    deliverGuiInput(pendingGui);
    ++ctx.cyclesThisSecond;
    const std::uint32_t now = sys_.tickCountMs();
    // The unsigned difference stays right when the millisecond count wraps: from 4294967000 to 704
    // it gives 1000. In free run this block is skipped, so no rate line appears and the alive word
    // is not checked.
    if (rtc_.freeRun() == 0 && static_cast<std::uint32_t>(now - windowStart) >= 1000) {
        if (!onceASecond()) {
            // The GUI has cleared the alive word, so the loop quits without advancing the clock.
            rtc_.setState(kQuit);
            return;
        }
    }
    tickEnd = sys_.counterNow();
    ctx.simTime += timeStep;
    ++ctx.tickCount;
    if (graphics.ring().parked())
        graphics.flush();
    rtc_.setScenarioDate(static_cast<std::int32_t>(scenarioStartDate()));
    rtc_.setSimTime(static_cast<float>(ctx.simTime));
    applyRateRequest();
    if (opts.noPacing == 0) {
        pace();
        if (rtc_.timeJump() != 0)
            timeJump(true);
    }
    // Read after the sleep, so the next elapsed time holds work only.
    tickStart = sys_.counterNow();
    batchStep();
}

void Ov_RTC::batchStep()
{
    // The batch list answers 1 when the present run has lasted long enough; whether another
    // follows is decided in stopRun().
    if (rtc_.batchMode() && batches && batches->step(static_cast<int>(runContext().simTime)) == 1)
        stop();
}

void Ov_RTC::restoreCutSegments()
{
    shmRestoreCut(
        [](int key, void* self) {
            // Stays empty when the key was never registered; the line then shows the key alone.
            const char* name = "";
            for (int i = 0; i < ShmManager::keyNameCount(); ++i)
                if (ShmManager::keyName(i)->key == static_cast<std::uint32_t>(key))
                    name = ShmManager::keyName(i)->name;
            char text[160];
            std::snprintf(text, sizeof text,
                          "Shared-memory segment %s (%#010x) was cut short by another process: size restored\n", name,
                          key);
            say(static_cast<Ov_RTC*>(self)->log_, text);
        },
        this);
}

void Ov_RTC::applyRateRequest()
{
    const float requested = rtc_.requestedRate();
    if (requested > -1.0f && rateChangeAllowed) {
        // A divisor stretches the tick: below 0 it has no meaning (the pacing would never
        // sleep and the exports never come due), and an endless one would hold the loop in
        // one sleep, deaf to the GUI and the console, for ever. Such a request is taken and
        // dropped. (A NaN is not above -1, so it is never taken.)
        if (requested < 0.0f || std::isinf(requested)) {
            rtc_.setRequestedRate(-1.0f);
            return;
        }
        rateDivisor = requested;
        runContext().rateDivisor = rateDivisor;
        // Written back to mark the request as taken. While rate changes are not allowed this is
        // not reached, so a request stays in the block until they are.
        rtc_.setRequestedRate(-1.0f);
    }
}

void Ov_RTC::printRateLine()
{
    RunContext& ctx = runContext();
    // The divisor stretches the tick: a base of 30 Hz gives 60 Hz at 0.5 and 15 Hz at 2. A divisor
    // of 0 means no pacing and prints 0, which also avoids the division.
    const int requested = rateDivisor > 0 ? wholeForLine(baseFrequency / rateDivisor) : 0;
    char line[160];
    // The time is a sum of steps, a hair under a whole second where the steps make one:
    // the line tells the seconds run, so that hair is not taken for a second short.
    constexpr double kStepSumSlack = 1e-6;
    std::snprintf(line, sizeof line, "%d [Base: %d Hz - Requested: %d Hz - Effective: %d Hz (Sleep=%d)]",
                  wholeForLine(ctx.simTime + kStepSumSlack), baseFrequency, requested, ctx.cyclesThisSecond,
                  sleepsThisSecond);
    // Flushed as every other console line: whoever reads the console through a pipe or a
    // file sees each second's line when it is printed.
    std::puts(line);
    std::fflush(stdout);
    if (log_) {
        std::fprintf(log_, "%s\n", line);
        std::fflush(log_);
    }
}

bool Ov_RTC::onceASecond()
{
    RunContext& ctx = runContext();
    // Published before the count is cleared below; the rate line and the mean frequency also need
    // the old value.
    rtc_.setCyclesLastSecond(ctx.cyclesThisSecond);
    printRateLine();
    frequencySum += static_cast<float>(ctx.cyclesThisSecond);
    ++secondsCounted;
    guiFocus.applyRequest(currentScenario, monitor.ring().attached());
    if (patterns_)
        patterns_->update();
    if (rtc_.batchMode() && batches)
        batches->trace();
    flushChannels();
    // Read again instead of adding 1000 ms, so a second that ran long does not shorten the next
    // one.
    windowStart = sys_.tickCountMs();
    ctx.cyclesThisSecond = 0;
    sleepsThisSecond = 0;
    return rtc_.alive() != 0;
}

// Gives records parked in a channel another chance to reach the ring. The paused state calls it
// too, so the GUI can catch up while nothing new is produced.
void Ov_RTC::flushChannels()
{
    if (monitor.ring().parked())
        monitor.flush();
    if (simInterface.ring().parked())
        simInterface.flush();
    if (graphics.ring().parked())
        graphics.flush();
    if (simEvents.ring().parked())
        simEvents.flush();
}

void Ov_RTC::pace()
{
    if (opts.timeControl == 2)
        return;
    if (rtc_.freeRun()) {
        lastSlack = 0;
        return;
    }
    const double elapsed = static_cast<double>(tickEnd - tickStart) / static_cast<double>(counterFreq);
    lastElapsed = elapsed;
    // The slack is what the tick had left. At 1/30 s and divisor 1, work of 10 ms leaves 23.3 ms,
    // which is over the threshold of 16.7 ms, so the loop sleeps 23 ms. At divisor 0.5 only 6.7 ms
    // is left, and the sleep comes on the third tick, when 20 ms have gathered.
    double slack = timeStep * rateDivisor - elapsed;
    lastSlack = slack;
    // A late tick has negative slack, which is normally carried so that later ticks sleep less and
    // catch up. With this option, or with a fixed rate, the lost time is forgotten instead.
    if (slack < 0 && (!rateChangeAllowed || opts.dropLateTime == 1))
        slack = 0;
    accumulatedSlack += slack;
    if (!(accumulatedSlack > threshold))
        return;
    if (opts.timeControl == 0) {
        const std::int64_t before = sys_.counterNow();
        sys_.sleepMs(wholeMsOfSleep(accumulatedSlack));
        const std::int64_t after = sys_.counterNow();
        lastElapsed = static_cast<double>(after - before) / static_cast<double>(counterFreq);
        // Subtracts the sleep as measured, so one that ran too long leaves a negative rest and the
        // next one is shorter; errors do not add up.
        accumulatedSlack -= lastElapsed;
    } else {
        // Spins on the counter for a more exact end than a sleep gives, at the cost of a busy
        // processor. The slack is cleared, so an overrun here is not carried over.
        const std::int64_t until = counterAfter(sys_.counterNow(), accumulatedSlack, counterFreq);
        while (sys_.counterNow() < until) {
        }
        accumulatedSlack = 0;
    }
    ++sleepsThisSecond;
}

void Ov_RTC::timeJump(bool)
{
    RunContext& ctx = runContext();
    say(log_, "Simulation time jump!\n");
    const std::int32_t target = rtc_.timeJump();
    if (Ov_Scenario* s = scenario()) {
        // The event's value points straight at the word in the shared block, which it does not
        // own, so the pointer is taken out again before the release.
        auto* e = new Ov_Event("TimeJump", 1002, rtc_.bytes() + RtcBlock::kTimeJump, nullptr);
        s->notify(132, &e->value);
        e->value.clearPointer();
        e->release();
    }
    // Runs ticks back to back without pacing, GUI input or a rate line. The clock is cut to whole
    // seconds: a target of 60 runs until it reaches 60.0, and a target already passed runs nothing
    // and is just cleared.
    while (static_cast<std::int64_t>(ctx.simTime) < target && rtc_.state() != kStop) {
        if (network_)
            network_->cycle(ctx.simTime);
        if (logger_ && logger_->getMode() != 0)
            logger_->recordFrame(static_cast<float>(ctx.simTime));
        cycleSprites();
        if (scenario() && scenario()->tick(static_cast<float>(ctx.simTime)) == 2) {
            rtc_.setState(kStop);
            break;
        }
        ctx.simTime += timeStep;
        ++ctx.tickCount;
    }
    rtc_.setTimeJump(0);
}

// Ends a run: recording closed, generated code told, scenario, graphs, network and sprites
// stopped, statistics printed, entities freed, then idle published. The loop and step() both come
// here and differ only in when the generated code is told.
void Ov_RTC::stopRun(bool notifyFirst)
{
    if (logger_)
        logger_->close();
    const bool batch = rtc_.batchMode() != 0;
    // The batch list is asked before the run is taken apart, and its answer is used at the end; 2
    // means that no further run follows.
    const int next = batch && batches ? batches->next() : 2;
    releaseFocus();
    // Step mode tells the generated code before the scenario stops, the loop after.
    if (notifyFirst)
        notify(8);
    if (scenario())
        scenario()->stop();
    if (!notifyFirst)
        notify(8);
    if (graphs_)
        graphs_->close(8);
    if (patterns_)
        patterns_->reset();
    if (scenario())
        scenario()->deactivate(2);
    if (network_) {
        network_->close(8);
        network_->deactivate(2);
    }
    if (spriteMgr_)
        spriteMgr_->stopAll(2);
    needsReset = 1;
    say(log_, "Simulation stopped!\n");
    printStats();
    pool.freeAll();
    publishIdleAfterStop();
    if (batch) {
        // Needs the idle state published just above, as restartBatch() writes a start only from
        // idle or paused.
        if (next != 2 && !rtc_.batchStop())
            restartBatch();
    } else if (query(0)) {
        sys_.sleepMs(1000);
    }
    // Comes last so that a quit overrides a start written by the batch or the GUI.
    if (gProcess.quitAfterStop.load())
        rtc_.setState(kQuit);
}

void Ov_RTC::publishIdleAfterStop()
{
    // The GUI reads idle as a run at rest: only now are the entities gone with their
    // slots. A start it wrote meanwhile is kept for the next pass.
    if (rtc_.state() != kStart)
        rtc_.setState(kIdle);
}

void Ov_RTC::preStop(Ov_Event* event, int)
{
    notify(kNotifyPreStop);
    if (scenario())
        scenario()->preStop(event);
    if (spriteMgr_)
        spriteMgr_->notifyAll(kNotifyPreStop, event);
}

std::int64_t Ov_RTC::getScenarioTime() const
{
    return scenarioStartDate() + static_cast<std::int64_t>(runContext().simTime);
}

const char* Ov_RTC::getDateText() const
{
    // Shared by all calls, so the text holds only until the next one. If the time cannot be
    // converted, zeroed fields are printed.
    static char text[64];
    LocalTimeFields f;
    if (!osLocalTimeFields(getScenarioTime(), &f))
        f = LocalTimeFields{};
    std::snprintf(text, sizeof text, "%d %s %d - %02d:%02d:%02d", f.day, monthShortName(f.month), f.year, f.hour,
                  f.minute, f.second);
    return text;
}

// Stops the present run, steps until idle and starts the named scenario. Naming the current one,
// whatever its letter case, does nothing; a null or empty name restarts with the name already in
// the block.
void Ov_RTC::restartWith(const char* name)
{
    const auto same = [](const char* a, const char* b) {
        for (; *a && *b; ++a, ++b)
            if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
                return false;
        // Equal only if both end together, so "Alpha" matches "ALPHA" but not "Alpha2".
        return *a == *b;
    };
    if (currentScenario && name && same(currentScenario->name(), name))
        return;
    while (rtc_.state() != kIdle) {
        // Asked again on each round, because stop() acts only on a running or paused state and a
        // start under way needs a step to get there.
        stop();
        if (step(timeStep) == kQuit)
            return;
    }
    sys_.sleepMs(1000);
    if (name && *name)
        rtc_.setScenarioName(name);
    restartBatch();
}

void Ov_RTC::printStats()
{
    // Seconds of 30, 29 and 31 cycles give 90 / 3 = 30.0 Hz. A run that ended within its first
    // second, or went wholly in free run, has no seconds counted and prints 0.0.
    const double mean = secondsCounted ? frequencySum / secondsCounted : frequencySum;
    char text[256];
    std::snprintf(
        text, sizeof text,
        "---- STATS ----\n %d entities created\n %d entities deleted\n---------------\nMean frequency %.1f Hz\n",
        createdEntities, deletedEntities, mean);
    say(log_, text);
}

void Ov_RTC::restartBatch()
{
    if (rtc_.batchMode()) {
        char line[64];
        std::snprintf(line, sizeof line, "Batch Run Counter: %d\n", batches ? batches->runCounter() : 0);
        say(log_, line);
    } else {
        sys_.sleepMs(50);
    }
    notifySprites(122);
    const int s = rtc_.state();
    if (s == kIdle || s == kPaused) {
        rtc_.setState(kStart);
        // A stop of the whole batch asked for earlier must not end the new one after its first
        // run.
        rtc_.setBatchStop(0);
    }
    simEvents.push("_Restart", "", nullptr, 0, 0, 0);
}

void Ov_RTC::setRate(double divisor)
{
    if (rateChangeAllowed) {
        rateDivisor = divisor;
        runContext().rateDivisor = divisor;
    }
    // A divisor of 0 means free run. This word is written even when rate changes are not allowed.
    rtc_.setFreeRun(divisor == 0 ? 1 : 0);
}

void Ov_RTC::notifySprites(int code)
{
    if (spriteMgr_)
        spriteMgr_->notifyAll(code, prep_.startEvent);
}

void Ov_RTC::cycleSprites()
{
    if (spriteMgr_)
        spriteMgr_->cycle(std::floor(runContext().simTime));
}

void Ov_RTC::start()
{
    notifySprites(122);
    const int s = rtc_.state();
    // From paused this begins a new run at time 0; going on with the paused one is resume()'s
    // work.
    if (s == kIdle || s == kPaused) {
        rtc_.setState(kStart);
        rtc_.setBatchStop(0);
    }
}

void Ov_RTC::pause()
{
    notifySprites(123);
    if (rtc_.state() == kRunning)
        rtc_.setState(kPause);
}

void Ov_RTC::resume()
{
    if (rtc_.state() == kPaused)
        rtc_.setState(kResume);
}

void Ov_RTC::stop()
{
    notifySprites(124);
    const int s = rtc_.state();
    // Just a request: the run is still whole on return and ends in the next pass or step.
    if (s == kRunning || s == kPaused)
        rtc_.setState(kStop);
}

void Ov_RTC::stopBatch()
{
    stop();
    // Set only if the stop was accepted, and read by stopRun() to keep the next batch run from
    // starting.
    if (rtc_.state() == kStop)
        rtc_.setBatchStop(1);
}

// Drives the state machine to its end by itself. From a running or paused state the first step
// stops the run with its statistics and ends the loop; from idle it is an idle step, and the quit
// written after it ends things in the second.
int Ov_RTC::quit()
{
    stopBatch();
    gProcess.quitAfterStop.store(true);
    step(timeStep);
    rtc_.setState(kQuit);
    return step(timeStep);
}

// Tells a host that paces itself whether a step is due: 1 for yes, 0 for not yet. In free run, and
// in any state but running, it answers 1, so that step() gets called to serve starts, pauses and
// stops.
int Ov_RTC::canTick(float dt)
{
    if (rtc_.freeRun())
        return 1;
    if (opts.timeControl != 2) {
        if (!warnedCanTick_) {
            warnedCanTick_ = true;
            simEvents.postMessage("RTC", "Ov_RTC", "Warning: Time Control Mode must be set to canTic()!", 0);
        }
        rtc_.setState(kQuit);
        return 0;
    }
    if (rtc_.state() != kRunning)
        return 1;
    // With a dt the time adds up over the refused calls; with 0 it is measured from the end of the
    // last step's pacing.
    const double elapsed = dt != 0
                               ? dt + lastElapsed
                               : static_cast<double>(sys_.counterNow() - tickStart) / static_cast<double>(counterFreq);
    lastElapsed = elapsed;
    const double period = timeStep * rateDivisor;
    // At a period of 33.3 ms and calls of 10 ms, 10, 20 and 30 are refused and 40 is due, 6.7 ms
    // late. That lateness is carried as negative slack, so the next step is already due at 30 ms,
    // and the average rate holds.
    if (elapsed - accumulatedSlack > period) {
        double slack = period - elapsed;
        lastSlack = slack;
        if (slack < 0 && (!rateChangeAllowed || opts.dropLateTime == 1))
            slack = 0;
        accumulatedSlack += slack;
        lastElapsed = 0;
        return 1;
    }
    ++sleepsThisSecond;
    return 0;
}

// Serves one state and returns the one the host should see, without sleeping in idle or paused as
// run() does. It loops only where one state leads straight into another, such as a stop into a
// quit.
int Ov_RTC::step(double dt)
{
    restoreCutSegments();
    if (rtc_.recorderMode() == Ov_Logger::kReplay)
        return replayStep(dt);
    rtc_.setAlive(1);
    RunContext& ctx = runContext();
    for (;;) {
        switch (rtc_.state()) {
        case kIdle:
            notify(2);
            if (gProcess.firstStart && (autoStart() || opts.startPaused == 1)) {
                reset(nullptr);
                start();
            }
            if (network_)
                network_->prepare();
            if (spriteMgr_)
                spriteMgr_->updateDue(std::floor(ctx.simTime));
            return kIdle;
        case kStart:
            switch (handleStart(true)) {
            case 0: return kIdle;
            case 2: continue;  // a first start that begins paused goes on into the pause at once
            default: return kStart;
            }
        case kRunning: {
            const int pendingGui = guiEvents.ring().pending();
            publishContext();
            // Measured from the end of the last step's pacing, so the elapsed time includes that
            // step's work and whatever the host did between the calls.
            tickEnd = sys_.counterNow();
            ctx.simTime += dt;
            ++ctx.tickCount;
            if (!opts.noPacing)
                pace();
            tickStart = sys_.counterNow();
            if (network_)
                network_->cycle(ctx.simTime);
            if (logger_ && logger_->getMode() != 0)
                logger_->recordFrame(static_cast<float>(ctx.simTime));
            cycleSprites();
            if (scenario() && scenario()->tick(static_cast<float>(ctx.simTime)) == 2)
                rtc_.setState(kStop);
            deliverGuiInput(pendingGui);
            ++ctx.cyclesThisSecond;
            if (rtc_.freeRun() == 0 && static_cast<std::uint32_t>(sys_.tickCountMs() - windowStart) >= 1000) {
                onceASecond();
            }
            rtc_.setScenarioDate(static_cast<std::int32_t>(scenarioStartDate()));
            rtc_.setSimTime(static_cast<float>(ctx.simTime));
            applyRateRequest();
            if (rtc_.timeJump() != 0) {
                const double saved = timeStep;
                // timeJump() advances by timeStep, so the host's own step size is lent to it for
                // the jump and the usual one put back.
                timeStep = dt;
                timeJump(false);
                timeStep = saved;
            }
            batchStep();
            return kRunning;
        }
        case kPause:
            notify(5);
            if (scenario())
                scenario()->pause();
            leaveState(kPause, kPaused);
            say(log_, "Simulation paused!\n");
            return kPaused;
        case kPaused:
            windowStart = sys_.tickCountMs();
            flushChannels();
            notify(6);
            return kPaused;
        case kResume:
            notify(7);
            if (scenario())
                scenario()->resume();
            leaveState(kResume, kRunning);
            tickStart = sys_.counterNow();
            say(log_, "Simulation resumed!\n");
            return kRunning;
        case kStop:
            gProcess.cachedRecorderMode = 0;
            stopRun(true);
            if (gProcess.quitAfterStop.load()) {
                rtc_.setState(kQuit);
                rtc_.setAlive(1);
                continue;
            }
            // A start can be pending already, written by the next batch run or by the GUI during
            // the stop.
            return rtc_.state() == kStart ? kStart : kIdle;
        // Takes every state without a case of its own, kQuit among them, as the end.
        default: endRun(); return kQuit;
        }
    }
}

int Ov_RTC::setRecord(int restart)
{
    // Recording and replay exclude each other: each setter refuses while the other's mode is set.
    if (rtc_.recorderMode() == Ov_Logger::kReplay)
        return 0;
    rtc_.setRecorderMode(125);
    if (restart && logger_)
        restartRecording();
    return 1;
}

int Ov_RTC::setReplay(const char* recordName)
{
    if (rtc_.recorderMode() == Ov_Logger::kRecord)
        return 0;
    rtc_.setRecorderMode(126);
    long id = 0;
    if (recordName && *recordName) {
        // "<program>_<unixtime>.log": program names hold '_', so the number follows the last one.
        std::string n = recordName;
        if (n.size() > 4 && n.compare(n.size() - 4, 4, ".log") == 0)
            n.resize(n.size() - 4);
        const std::size_t us = n.find_last_of('_');
        // "demo_run_12345.log" loses its ending and gives 12345; a name without an underscore is
        // read whole as the number. Anything left after the digits, as in "12x", makes the id 0,
        // which means no record.
        const std::string digits = us == std::string::npos ? n : n.substr(us + 1);
        char* end = nullptr;
        id = std::strtol(digits.c_str(), &end, 10);
        if (digits.empty() || *end)
            id = 0;
    }
    rtc_.setReplayRecord(static_cast<std::int32_t>(id));
    if (id == 0) {
        writeLog(log_, "Cannot switch Logger to Replay mode! No record file selected!\n");
        return 0;
    }
    runContext().simTime = 0;
    return 1;
}

void Ov_RTC::drawBody(const char* name, const char*, double x, double y, double z, float width, float length,
                      float heading, int32_t word, float value)
{
    // These are set anew for each body, so values that another drawing left in the channel do not
    // carry over.
    graphics.word1 = 0;
    graphics.word3 = 0;
    graphics.scale = 0.5f;
    graphics.drawBody(name, x, y, z, width, length, heading, word, value);
}
