// The controller's replay mode: the run states of the run loop, but instead of the
// networks and the scenario's logic the recorder applies the recording up to the
// simulation time, and the GUI may seek backward or forward while paused or on resume.

#include "rtc/Ov_Logger.h"
#include "rtc/Ov_RTC.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

#include <cmath>
#include <cstdio>

namespace {

// Distance in seconds that a paused seek target must have from the clock before the recorder
// moves: at 100.0 a target of 100.4 is ignored and 100.6 seeks. The paused state leaves the seek
// command at 1, so without this band each pass would seek again.
constexpr float kSeekTolerance = 0.5f;

// Console and log alike, as every printed line of the controller.
void line(std::FILE* log, const char* text)
{
    std::puts(text);
    std::fflush(stdout);
    if (log) {
        std::fprintf(log, "%s\n", text);
        std::fflush(log);
    }
}

}  // namespace

bool Ov_RTC::replayFail(const char* text)
{
    postMessage("Logger", text);
    if (log_) {
        std::fprintf(log_, "%s\n", text);
        std::fflush(log_);
    }
    // Back to idle with the recording closed, so nothing is left half-open.
    if (logger_)
        logger_->close();
    // Makes the next kStart run reset() before it opens the recording again.
    needsReset = 1;
    rtc_.setState(kIdle);
    return false;
}

// One replayed tick: the recording up to the time, the user hooks, the clock.
void Ov_RTC::replayPlayTick(double dt, bool paced)
{
    RunContext& ctx = runContext();
    publishContext();
    Ov_Scenario* s = scenario();
    if (s)
        s->userCycle(0);
    // Comes before the notifications and the entity cycles, so they work on the state of this
    // tick's time. On failure replayFail() has set kIdle, and the tick ends without advancing the
    // clock.
    if (!logger_->play(static_cast<float>(ctx.simTime))) {
        replayFail("Error during replay! Cannot continue.");
        return;
    }
    if (s) {
        s->notify(kNotifyStateFromRecording, nullptr);
        if (Ov_Entity* p = s->getPlayer())
            p->notify(kNotifyStateFromRecording, nullptr);
    }
    cycleSprites();
    if (s) {
        s->entities.userCycle();
        if (Ov_Entity* p = s->getPlayer())
            p->userCycle();
        if (!s->disabled)
            s->userCycle(1);
    }
    ++ctx.cyclesThisSecond;
    // The cast keeps the difference modulo 2^32, so a wrapping millisecond count does no harm:
    // from 0xFFFFFF00 to 0x00000300 gives 0x400, 1024 ms, and the second is due.
    if (rtc_.freeRun() == 0 && static_cast<std::uint32_t>(sys_.tickCountMs() - windowStart) >= 1000) {
        if (!onceASecond() && paced) {
            rtc_.setState(kQuit);
            return;
        }
    }
    // Read before pace(), while tickStart is read after it, so the span between them holds the
    // tick's work and not the wait.
    tickEnd = sys_.counterNow();
    // A finished replay holds its last state.
    if (static_cast<float>(ctx.simTime) < logger_->endTime) {
        // The last step may pass endTime by less than dt: with an end of 10 and a dt of 0.3 the
        // clock goes from 9.9 to 10.2 and stays there, still in kRunning.
        ctx.simTime += dt;
        ++ctx.tickCount;
    }
    rtc_.setScenarioDate(static_cast<std::int32_t>(scenarioStartDate()));
    rtc_.setSimTime(static_cast<float>(ctx.simTime));
    applyRateRequest();
    if (opts.noPacing == 0)
        pace();
    tickStart = sys_.counterNow();
}

// Returns 0 to go on, 1 when the recorder has left replay mode while idle, and 2 on quit. Both
// nonzero exits set replayEntering_, so the next entry announces itself again.
int Ov_RTC::replayPass()
{
    RunContext& ctx = runContext();
    if (replayEntering_) {
        replayEntering_ = false;
        rtc_.setAlive(1);
        line(log_, "Simulation Engine is ready for Replay");
    }
    switch (rtc_.state()) {
    case kIdle:
        sys_.sleepMs(500);
        if (rtc_.recorderMode() != 126) {
            line(log_, "Replay mode aborted!\nRestarting...");
            replayEntering_ = true;
            return 1;
        }
        return 0;
    case kQuit:
        line(log_, "Replay ends!");
        rtc_.setAlive(0);
        replayEntering_ = true;
        return 2;
    default: break;
    }
    const int s = rtc_.state();
    if (s < kStart || s > kStop)
        return 0;
    if (s == kPaused)
        sys_.sleepMs(100);
    replayOnce(timeStep, true);
    (void)ctx;
    return 0;
}

void Ov_RTC::replay()
{
    while (rtc_.recorderMode() == Ov_Logger::kReplay || rtc_.state() != kIdle) {
        if (replayPass() != 0)
            return;
    }
}

int Ov_RTC::replayStep(double dt) { return replayOnce(dt, false); }

// The states 2 to 9 of one pass; the paced loop handles 2 and 9 itself.
int Ov_RTC::replayOnce(double dt, bool paced)
{
    RunContext& ctx = runContext();
    if (!logger_)
        return kIdle;
    switch (rtc_.state()) {
    case kIdle:
        if (rtc_.recorderMode() != 126)
            line(log_, "Replay mode aborted!\nRestarting...");
        return kIdle;
    case kStart:
        if (needsReset)
            reset(prep_.startEvent);
        ctx.simTime = 0;
        rtc_.setSimTime(0.0f);
        logger_->setScenario(scenario());
        if (!logger_->open()) {
            replayFail("Problem! Cannot start replay mode!");
            return kIdle;
        }
        // Set before start(), so a state change made in there is not overwritten.
        rtc_.setState(kRunning);
        if (scenario())
            scenario()->start();
        // Taken last, so the time spent on opening and starting counts in neither the first second
        // nor the first tick.
        windowStart = sys_.tickCountMs();
        tickStart = sys_.counterNow();
        line(log_, "Replay started!");
        return kStart;
    case kRunning:
        replayPlayTick(dt, paced);
        return rtc_.state() == kRunning ? kRunning : rtc_.state() == kQuit ? kQuit : kIdle;
    case kPause:
        if (scenario())
            scenario()->pause();
        rtc_.setState(kPaused);
        line(log_, "Replay paused!");
        return kPaused;
    case kPaused: {
        const float now = static_cast<float>(ctx.simTime);
        const float target = static_cast<float>(rtc_.seekTarget());
        if (rtc_.seekCommand() == 1 && std::fabs(target - now) > kSeekTolerance) {
            float reached = now;
            // The clock follows reached, not the target. Going from 120 to 90 steps back; should
            // the recorder report 89.8, the clock shows 89.8, and the remaining 0.2 starts no
            // further seek.
            const int ok = target < now ? logger_->stepBack(target, &reached) : logger_->stepForward(target, &reached);
            if (!ok) {
                replayFail("Error during rewind! Cannot continue.");
                return kIdle;
            }
            ctx.simTime = reached;
        }
        rtc_.setSimTime(static_cast<float>(ctx.simTime));
        if (graphics.ring().parked())
            graphics.flush();
        if (simEvents.ring().parked())
            simEvents.flush();
        if (Ov_Scenario* s = scenario()) {
            s->notify(kNotifyStateFromRecording, nullptr);
            if (Ov_Entity* p = s->getPlayer())
                p->notify(kNotifyStateFromRecording, nullptr);
            s->userCycle(0);
            s->entities.userCycle();
            if (!s->disabled)
                s->userCycle(1);
        }
        // Renewed on each paused pass; otherwise a pause of 30 s would make the once-a-second work
        // due in the first tick after it.
        windowStart = sys_.tickCountMs();
        return kPaused;
    }
    case kResume:
        if (scenario())
            scenario()->resume();
        // A seek on resume happens once, hence the cleared command. Only going back needs a step
        // by the recorder: from 50 to 80 the clock just jumps, and the next tick's play(80)
        // applies what lies between.
        if (rtc_.seekCommand() == 2) {
            rtc_.setSeekCommand(0);
            const float target = static_cast<float>(rtc_.seekTarget());
            if (static_cast<float>(ctx.simTime) > target) {
                float reached = target;
                if (!logger_->stepBack(target, &reached)) {
                    replayFail("Error during rewind! Cannot continue.");
                    return kIdle;
                }
            }
            ctx.simTime = target;
            rtc_.setSimTime(target);
        }
        rtc_.setState(kRunning);
        tickStart = sys_.counterNow();
        line(log_, "Replay resumed!");
        return kRunning;
    case kStop:
        logger_->close();
        if (spriteMgr_)
            spriteMgr_->stopAll(2);
        // As a run's stop: the entities go with their slots, so that the next replay's
        // preparation makes them anew and they take slots again.
        releaseFocus();
        if (scenario()) {
            scenario()->stop();
            scenario()->deactivate(2);
        }
        needsReset = 1;
        pool.freeAll();
        publishIdleAfterStop();
        line(log_, "Replay stopped!");
        if (quitAfterStop()) {
            rtc_.setState(kQuit);
            // The paced loop ends in replayPass(), whose kQuit branch clears the alive flag; a
            // stepped replay does not go through that branch, so it is done here.
            if (paced)
                return kQuit;
            line(log_, "Simulation ends!");
            rtc_.setAlive(0);
            return kQuit;
        }
        return kIdle;
    default:
        line(log_, "Simulation ends!");
        rtc_.setAlive(0);
        return kQuit;
    }
}
