#pragma once
// User-data records between the runtime and the GUI, in the update block: a
// "sim" ring to the GUI and a "gui" ring from it. A message is a run of
// records closed by a code-0 record.

#include "foundation/UserData.h"
#include "rtc/SharedRing.h"
#include "rtc/UpdBlock.h"

class RtInterface {
public:
    static constexpr std::size_t kCode = 0, kValue = 4, kExtra = 84, kName = 164, kRecordSize = 244, kTextSize = 80;
    static constexpr std::size_t kWriteAt = 0, kReadAt = 4, kMessagesAt = 8, kPendingAt = 12;

    explicit RtInterface(const RtChannelGate* gate)
        : gate_(gate), ring_("Overfilled Stack used for RtInterface (%d)\n", kRecordSize)
    {}

    // "sim" or "gui" attaches that ring and zeroes its header; anything else
    // (or no block) detaches.
    void attach(UpdBlock upd, const char* name);
    int push(int code, const char* name, const char* value, const char* extra);
    const unsigned char* pop() { return ring_.pop(); }
    int flush() { return ring_.drain(); }
    int messageCount() const;

    SharedRing& ring() { return ring_; }
    // The user-data sink of the simulation objects: (code, text, key, extra).
    UserDataSink& sink() { return sink_; }

private:
    struct Sink final : UserDataSink {
        RtInterface* owner;
        explicit Sink(RtInterface* o) : owner(o) {}
        void push(int code, const char* text, const char* key, const char* extra) override
        {
            owner->push(code, key, text, extra);
        }
    };

    const RtChannelGate* gate_;
    SharedRing ring_;
    Sink sink_{this};
};

static_assert(RtInterface::kValue + RtInterface::kTextSize == RtInterface::kExtra);
static_assert(RtInterface::kExtra + RtInterface::kTextSize == RtInterface::kName);
static_assert(RtInterface::kName + RtInterface::kTextSize == RtInterface::kRecordSize);

// Trace records of the focused entity, to the GUI.
class RtMonitor {
public:
    static constexpr std::size_t kScenario = 0, kEntity = 80, kOwner = 160, kDetail = 240, kObject = 496, kExtra = 576,
                                 kValue = 704, kKind = 708, kObjectType = 712, kTime = 716, kRecordSize = 720;
    static constexpr std::size_t kWriteAt = 0, kReadAt = 4, kPendingAt = 8;
    static constexpr int kFreeRunKind = 15;

    explicit RtMonitor(const RtChannelGate* gate)
        : gate_(gate), ring_("Overfilled Stack used for RtMonitor (%d)\n", kRecordSize)
    {}

    void attach(UpdBlock upd);
    void detach() { ring_.detach(); }
    int push(float time, int objectType, int kind, const char* scenario, const char* entity, const char* owner,
             const char* detail, const char* object, int value, const char* extra);
    const unsigned char* pop() { return ring_.pop(); }
    int flush() { return ring_.drain(); }
    SharedRing& ring() { return ring_; }
    const SharedRing& ring() const { return ring_; }

private:
    const RtChannelGate* gate_;
    SharedRing ring_;
};

static_assert(RtMonitor::kEntity == RtMonitor::kScenario + 80 && RtMonitor::kOwner == RtMonitor::kEntity + 80);
static_assert(RtMonitor::kDetail == RtMonitor::kOwner + 80 && RtMonitor::kObject == RtMonitor::kDetail + 256);
static_assert(RtMonitor::kExtra == RtMonitor::kObject + 80 && RtMonitor::kValue == RtMonitor::kExtra + 128);
static_assert(RtMonitor::kTime + 4 == RtMonitor::kRecordSize && RtMonitor::kRecordSize == UpdBlock::kMonitorRecordSize);
