#pragma once
// The controller's snapshot and restore commands: its own block of timing and focus
// state first, then the networks, the scenario with its entities, the graphs, the
// patterns and the run's start event, written into the snapshot store and read back
// in the same order, then relinked. The controller is the host; tests bring their own.

#include "rtc/Ov_Snapshot.h"

#include <array>
#include <cstddef>
#include <cstdint>

class Ov_Base;
class Ov_Entity;
class Ov_Event;
class Ov_GraphList;
class NetworkLink;
class Ov_PatternList;
class Ov_Scenario;

// The controller's part of a snapshot, in the order it is stored.
struct ControllerState {
    static constexpr std::size_t kStatsSize = 44;
    std::int32_t cyclesThisSecond = 0;
    std::int32_t tickCount = 0;
    double timeStep = 1.0 / 30.0;
    double lastSlack = 0;
    std::array<std::uint8_t, kStatsSize> stats{};  // the run-statistics block, raw
    std::int32_t snapshotInt = 1;
    std::int32_t rateChangeAllowed = 1;
    std::int32_t baseFrequency = 30;
    double simTime = 0;
    double rateDivisor = 1.0;
    std::int32_t needsReset = 0;
    std::int32_t focusEntityId = 0;
    std::int32_t focusObjectId = 0;
    std::int32_t focusKind = -1;
    double lastElapsed = 0;
    double threshold = 1.0 / 60.0;
    std::int32_t sleepsThisSecond = 0;
};

// The stored form of ControllerState, 132 bytes little-endian, one accessor per field.
struct ControllerBlock {
    static constexpr std::size_t kCycles = 0;
    static constexpr std::size_t kTicks = 4;
    static constexpr std::size_t kTimeStep = 8;
    static constexpr std::size_t kLastSlack = 16;
    static constexpr std::size_t kStats = 24;
    static constexpr std::size_t kStatsSize = ControllerState::kStatsSize;
    static constexpr std::size_t kSnapshotInt = 68;
    static constexpr std::size_t kRateChange = 72;
    static constexpr std::size_t kBaseFrequency = 76;
    static constexpr std::size_t kSimTime = 80;
    static constexpr std::size_t kRateDivisor = 88;
    static constexpr std::size_t kNeedsReset = 96;
    static constexpr std::size_t kFocusEntity = 100;
    static constexpr std::size_t kFocusObject = 104;
    static constexpr std::size_t kFocusKind = 108;
    static constexpr std::size_t kLastElapsed = 112;
    static constexpr std::size_t kThreshold = 120;
    static constexpr std::size_t kSleeps = 128;
    static constexpr std::size_t kSize = 132;
    static_assert(kStatsSize == 44 && kStats + kStatsSize == kSnapshotInt && kTicks + 4 == kTimeStep &&
                  kTimeStep + 8 == kLastSlack && kLastSlack + 8 == kStats && kSnapshotInt + 4 == kRateChange &&
                  kRateChange + 4 == kBaseFrequency && kBaseFrequency + 4 == kSimTime && kSimTime + 8 == kRateDivisor &&
                  kRateDivisor + 8 == kNeedsReset && kNeedsReset + 4 == kFocusEntity &&
                  kFocusEntity + 4 == kFocusObject && kFocusObject + 4 == kFocusKind &&
                  kFocusKind + 4 == kLastElapsed && kLastElapsed + 8 == kThreshold && kThreshold + 8 == kSleeps &&
                  kSleeps + 4 == kSize);

    static void encode(unsigned char out[kSize], const ControllerState& s);
    static ControllerState decode(const unsigned char in[kSize]);
    // A block a run can go on from: its times finite numbers, the simulation time a whole
    // number of seconds from 0 that an int holds (the run counts its seconds in ints).
    static bool sound(const ControllerState& s);
};

// A "__Snapshot" or "__Restore" payload: i32 id at 0, the name from byte 4.
struct SnapshotRequest {
    static constexpr std::size_t kId = 0;
    static constexpr std::size_t kName = 4;
    std::int32_t id = 0;
    // The name as sent, cut to 79 characters (for the messages); ok when it was a
    // terminated plain name.
    char name[Ov_Snapshot::kNameSize] = {};
    bool ok = false;

    static SnapshotRequest parse(const unsigned char* payload, std::size_t size);
    static SnapshotRequest make(const char* name, std::int32_t id);
};

class RtSnapshot {
public:
    class Host {
    public:
        virtual ControllerState saveState() = 0;
        virtual void loadState(const ControllerState& state) = 0;
        virtual NetworkLink* networks() = 0;
        virtual Ov_Scenario* scenario() = 0;
        virtual Ov_GraphList* graphs() = 0;
        virtual Ov_PatternList* patterns() = 0;
        virtual Ov_Event* startEvent() = 0;
        // The controller takes the event (its own references); null: none.
        virtual void setStartEvent(Ov_Event* event) = 0;
        // The entity's object of that id (its logic, knowledge base, model or node), or null.
        virtual Ov_Base* findObject(Ov_Entity* entity, int id) = 0;
        virtual void setFocus(Ov_Entity* entity, Ov_Base* object, int kind) = 0;
        // A kind-1000 text to the GUI from "RTC" titled "Ov_RTC".
        virtual void postMessage(const char* text) = 0;

    protected:
        ~Host() = default;
    };

    // 1 when the snapshot was written whole; else "Cannot Snapshot on: %s!\n" and 0.
    int take(Host& host, const SnapshotRequest& request);
    // 1 when it was read back whole; else "Cannot Restore from: %s!\n" and 0, and the
    // run is left as it was: a store that cannot be opened changes nothing, and a data
    // file that stops early is undone whole.
    int restore(Host& host, const SnapshotRequest& request);
    // The restore of a store already open for reading (the files, or bytes given to
    // Ov_Snapshot::openBytes); 1 when read back whole, else 0 and the run as it was.
    int restoreOpened(Host& host);
    // The indexed snapshot of that id, or the nearest; 0 when none was taken.
    int restoreById(Host& host, int id);
    // The relinks of a restore, with the focus ids it read last.
    void relinkAll(Host& host);
    // The snapshot's content in the order it is stored, from the controller's block on.
    void write(Host& host, SnapshotStream& s);

    Ov_Snapshot store;

private:
    void cannot(Host& host, const char* format, const char* name);
    // The same read back after the controller's block, which is given decoded.
    void readAll(Host& host, SnapshotStream& s, const ControllerState& state);
    std::int32_t heldEntityId_ = 0;
    std::int32_t heldObjectId_ = 0;
    std::int32_t heldKind_ = -1;
};
