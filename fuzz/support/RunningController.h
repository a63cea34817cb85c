#pragma once
// A controller of the test database running its first scenario in this process, for the
// harnesses of what reaches a running runtime: its own segments, a temporary folder for
// its log and snapshots, and a clock that only moves with its sleeps.

#include "rtc/Ov_RTC.h"

#include <memory>
#include <string>
#include <vector>

namespace fuzz {

class RunningController {
public:
    // The controller after its first run preparation, stepped a few ticks into the run.
    static RunningController& instance();

    Ov_RTC& rtc() { return *rtc_; }
    // Moves the controller's clock on, as the time a tick waits for would.
    void advanceClock(std::uint32_t ms);
    // The run's snapshot files as the controller writes them.
    struct Files {
        std::vector<std::uint8_t> data, table;
    };
    Files snapshot(const char* name);
    // The snapshot taken once the run had started: what every input starts from.
    const Files& baseline() const { return baseline_; }
    // Puts the run back to the baseline; false when it did not restore whole.
    bool restoreBaseline();
    // Stops the run and starts it again (every entity made anew from its definition),
    // then restores the baseline: what an input changed in the scenario is gone.
    void reset();
    // The state every input starts from: what reset leaves.
    const std::vector<std::uint8_t>& baselineState() const { return baselineState_; }
    // The run's state as a snapshot's data file holds it.
    std::vector<std::uint8_t> state();

private:
    RunningController();
    void restart();
    std::vector<const void*> currentEntities() const;
    bool sameEntities() const;
    class System;
    std::unique_ptr<System> system_;
    RtHooks hooks_;  // the controller keeps a reference
    std::unique_ptr<Ov_RTC> rtc_;
    std::string dir_;
    Files baseline_;
    std::vector<std::uint8_t> baselineState_;
    std::vector<const void*> entities_;  // the run's entities and player after the last restart
};

}  // namespace fuzz
