#pragma once
// Named events and text messages between the runtime and the GUI: "sim"
// (runtime to GUI) and "gui" (GUI to runtime), each a ring in its own segment
// with its header in the update block.

#include "dbmodel/EventRing.h"
#include "rtc/SharedRing.h"
#include "rtc/UpdBlock.h"

class RtEvents : public EventRing {
public:
    static constexpr std::size_t kName = 0, kTarget = 32, kKind = 112, kValue = 116, kPayload = 120, kUnused = 384,
                                 kRecordSize = 392;
    static constexpr std::size_t kNameSize = 32, kTargetSize = 80, kPayloadSize = 264;
    // Header words in the update block.
    static constexpr std::size_t kCapacityAt = 0, kWriteAt = 4, kReadAt = 8, kPendingAt = 12;
    static constexpr int kDefaultKey = 0x10130000, kGuiKeyOffset = 50;

    explicit RtEvents(const RtChannelGate* gate)
        : gate_(gate), ring_("Overfilled Stack used for RtEvents (%d)\n", kRecordSize)
    {
        ring_.onMoved = logMoved;
    }

    // Opens or creates the channel's segment in the update block upd; 0 when
    // the segment can be neither opened nor created.
    int create(UpdBlock upd, const char* name, int capacity);
    // 0 when detached or the record was dropped; 1 otherwise (also when muted).
    int push(const char* name, const char* target, const void* payload, std::size_t payloadSize, int kind,
             int value) override;
    const unsigned char* pop() { return ring_.pop(); }
    int flush() { return ring_.drain(); }
    void reset();

    // The controller's message forms.
    int postMessage(const char* sender, const char* title, const char* text, int senderType);
    int postText(const char* name, const char* text, int value);

    SharedRing& ring() { return ring_; }
    int key() const { return key_; }

private:
    static void logMoved(SharedRing& ring, int left, int slot);

    const RtChannelGate* gate_;
    SharedRing ring_;
    int key_ = 0;
};

static_assert(RtEvents::kTarget == RtEvents::kName + RtEvents::kNameSize);
static_assert(RtEvents::kKind == RtEvents::kTarget + RtEvents::kTargetSize);
static_assert(RtEvents::kPayload + RtEvents::kPayloadSize == RtEvents::kUnused &&
              RtEvents::kUnused + 8 == RtEvents::kRecordSize);
