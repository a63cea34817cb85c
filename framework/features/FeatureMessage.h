#pragma once
// The feature message: the 264-byte payload of the "sim" and "gui" feature events
// ("_UpdateFea", "_RemoveFea", "_DeleteFea"). Numbers little-endian at fixed offsets,
// texts in fixed fields; a decoded text stays inside its field, NUL or not.
#include <cstddef>
#include <cstdint>

struct FeatureMessage {
    static constexpr std::size_t kId = 0, kFeatureKind = 4, kSubKind = 8, kManagerKind = 12, kCode = 16, kName = 20,
                                 kText = 100, kX = 228, kY = 232, kZ = 236, kReserved = 240, kSize = 264;
    static constexpr std::size_t kNameSize = 80, kTextSize = 128;
    // The event kind of feature messages on the "sim" ring.
    static constexpr int kEventKind = 1003;

    // What happened, in `code`.
    enum Code {
        PointSet = 2,
        Deleted = 3,
        Changed = 6,
        Created = 8,
        MemberRemoved = 9,
        PolygonPointRemoved = 11,
        Display = 12
    };

    int32_t id = 0;
    int32_t featureKind = 0;
    int32_t subKind = 0;
    int32_t managerKind = 0;
    int32_t code = 0;
    char name[kNameSize] = {};  // at most 79 characters
    char text[kTextSize] = {};  // at most 127 characters
    float x = 0;
    float y = 0;
    float z = 0;

    void setName(const char* value);
    void setText(const char* value);
    // The payload bytes; the reserved tail is zero.
    void encode(std::uint8_t (&out)[kSize]) const;
    // Reads a payload (null reads as zeros).
    static FeatureMessage decode(const void* payload);
};

static_assert(FeatureMessage::kText == FeatureMessage::kName + FeatureMessage::kNameSize);
static_assert(FeatureMessage::kX == FeatureMessage::kText + FeatureMessage::kTextSize);
static_assert(FeatureMessage::kReserved + 24 == FeatureMessage::kSize);
