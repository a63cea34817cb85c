#pragma once
// What the GUI posts to a running scenario, taken once per running tick: the named
// events of the "gui" event ring (keyboard, mouse, snapshot and restore, flight-plan
// and radio-navigation edits, events for one entity or for the whole scenario) and one
// user-data message of the "gui" interface ring. Also the relays through which the
// keyboard, the mouse and the generated code raise events to the scenario, the networks
// and the sprites in one call.

#include "rtc/RtEvents.h"
#include "rtc/RtInterface.h"
#include "simobjects/UsrMessage.h"

#include <cstdint>

class Ov_Event;
class Ov_Scenario;

// Flight-plan ("__FlightPlan") and radio-navigation ("__RNav") edits: the navigation
// data installs its handlers; none ignores the records.
class RtNavigationEdits {
public:
    virtual void onFlightPlanCommand(const unsigned char* record) = 0;
    virtual void onRadioNavCommand(const unsigned char* record) = 0;

protected:
    ~RtNavigationEdits() = default;
};

// "__Snapshot" and "__Restore" with their payload, passed on unchanged.
class RtSnapshotRequests {
public:
    virtual int snapshot(const unsigned char* request) = 0;
    virtual void restore(const unsigned char* request) = 0;

protected:
    ~RtSnapshotRequests() = default;
};

class RtGuiInput {
public:
    // Event targets of the relays.
    static constexpr int kAll = 0, kEntity = 6, kScenario = 7, kNetworks = 8, kSprites = 20;
    static constexpr int kKeyboardKind = 1005, kMouseKind = 1007;
    // "__Keyboard" payload.
    static constexpr std::size_t kKeyName = 0, kKeyNameSize = 12, kShift = 12, kControl = 13;

    RtGuiInput(RtEvents& guiEvents, RtInterface& guiInterface, RtEvents& simEvents)
        : events_(guiEvents), interface_(guiInterface), sim_(simEvents)
    {}

    // At most `pending` records (the count at the start of the tick): later ones wait
    // for the next tick. Returns how many were handled.
    int handleGuiEvents(Ov_Scenario* scn, int pending);
    // One user-data message when the ring holds one: code 53 to the networks, any other to
    // the scenario; a failed message is discarded through its end record. The message
    // count goes down by one.
    void handleInterface(Ov_Scenario* scn);

    void onKeyboard(Ov_Scenario* scn, const unsigned char* payload);
    void onMouse(Ov_Scenario* scn, const unsigned char* payload);

    // An existing event: 7 or 0 to the scenario, 0 or 8 to the networks, 20 or 0 to the sprites.
    void dispatchEvent(Ov_Scenario* scn, Ov_Event* event, int target);
    // A named event: 7 or 0 to the scenario, 0, 8, 9, 10, 26-28 or 30 to the networks,
    // 20 or 0 to the sprites' GUI-event hook.
    void raiseEvent(Ov_Scenario* scn, const char* name, int kind, const void* value, int target);
    // Kind 0 without value; the networks only for 0 and 8.
    void raiseEvent(Ov_Scenario* scn, const char* name, int target);

    RtNavigationEdits* navigation = nullptr;
    RtSnapshotRequests* snapshots = nullptr;
    // The scenario's user-data input: the message's first record, the rest readable from
    // the source (and through the run context); 1 when handled.
    using UserDataHandler = int (*)(Ov_Scenario* scn, const UsrRecord& first, UsrRecordSource& rest);
    // A message about one entity (code 14, the entity's name in its value text): the
    // player or the entity of that name applies the rest.
    static int applyScenarioUserData(Ov_Scenario* scn, const UsrRecord& first, UsrRecordSource& rest);
    UserDataHandler scenarioUserData = applyScenarioUserData;

private:
    // The rest of a message, straight from the "gui" interface ring.
    struct RingSource final : UsrRecordSource {
        RtInterface* ring;
        bool sawEnd = false;  // the last record read closed a message
        explicit RingSource(RtInterface* r) : ring(r) {}
        int next(UsrRecord& out) override;
    };
    // Keyboard and mouse events own their payload copy, like the records they come from.
    void relayWithPayload(Ov_Scenario* scn, const char* name, int kind, const unsigned char* payload);
    void snapshot(const unsigned char* payload);
    void restore(const unsigned char* payload);

    RtEvents& events_;
    RtInterface& interface_;
    RtEvents& sim_;
    RingSource source_{&interface_};
};
