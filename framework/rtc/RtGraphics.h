#pragma once
// Draw commands for the GUI's map: 478-byte records on the graphics ring of
// the update block, each with a sequential id the caller can refer to.

#include "rtc/SharedRing.h"
#include "rtc/UpdBlock.h"

class RtGraphics {
public:
    static constexpr std::size_t kId = 0, kCommand = 2, kKind = 4, kWord1 = 6, kWord2 = 8, kWord3 = 10, kWord4 = 12,
                                 kScale = 14, kInt = 18, kName1 = 22, kName2 = 102, kFloat = 182, kTime = 186,
                                 kParams = 190, kRecordSize = 478, kNameSize = 80;
    static constexpr std::size_t kWriteAt = 0, kReadAt = 4, kPendingAt = 8;
    static constexpr int kPolyPoints = 10;
    enum Kind { kDraw = 1, kTextPair = 2, kRaw = 3 };

    using Record = unsigned char[kRecordSize];

    explicit RtGraphics(const RtChannelGate* gate);

    void attach(UpdBlock upd);
    void detach() { ring_.detach(); }
    // Zeroes the ring words, the command counter and the overflow state.
    void reset();

    int drawTextAt(const char* name, const char* text, double x, double y, double z, int a, int b, int value, float f);
    int drawPoint(const char* name, double x, double y, double z, int word1, int value, float f);
    int drawPointValue(const char* name, double x, double y, double z, float v, int value, float f);
    int drawPointValues2(const char* name, double x, double y, double z, float v1, float v2, int value, float f);
    int drawBody(const char* name, double x, double y, double z, float v1, float v2, float v3, int value, float f);
    int drawSegment(const char* name1, const char* name2, double x1, double y1, double z1, double x2, double y2,
                    double z2, int value, float f);
    int drawPointValues4(const char* name, double x, double y, double z, int i, float v1, float v2, float v3, int value,
                         float f);
    int drawPointValues5(const char* name, double x, double y, double z, float v1, float v2, float v3, float v4,
                         float v5, int value, float f);
    int drawToOrigin(const char* name, double x, double y, double z, int i, float v1, float v2, float v3, float v4,
                     int value, float f);
    int drawSegmentTyped(const char* name1, const char* name2, double x1, double y1, double z1, double x2, double y2,
                         double z2, float v1, float v2, int value, float f);
    int drawSegmentValue(const char* name1, const char* name2, double x1, double y1, double z1, double x2, double y2,
                         double z2, int i, float v, int value, float f);
    int drawText(const char* text, int size, float v, double x, double y, double z, float f);
    // Points are x, y, z triples; more than 10 go on in continuation records.
    int drawPolyline(int command, const float* points, int count, int value, float f);

    void initRecord(Record& rec, int id);
    int sendTextPair(int id, const char* name1, const char* name2);
    // A prepared record as a raw record; dropped, not parked, when the ring is full.
    int sendRaw(Record& rec);
    // (record, no-park flag); 0 when no ring is attached or the record was dropped.
    int push(Record& rec, bool noPark);
    int flush() { return ring_.drain(); }
    const unsigned char* pop() { return ring_.pop(); }
    void printState(std::FILE* file) const;

    // The time written into each pushed record.
    const double* simTime = nullptr;
    // Handed every record first (the generated graphics hook), when set.
    void (*hook)(const unsigned char* record) = nullptr;
    // The recorder's tap: every pushed record, while a run is recorded.
    void (*recordTap)(void* context, const unsigned char* record) = nullptr;
    void* recordTapContext = nullptr;

    // Channel state a caller sets right before a command.
    std::int16_t word1 = 1, word2 = 7, word3 = 0, word4 = 0;
    float scale = 0.0f;
    std::int32_t counter = 0;

    SharedRing& ring() { return ring_; }

private:
    int build(Record& rec, int command, const char* name1, const char* name2, int value, float f);
    int finish(Record& rec, int id);
    static void putPos(Record& rec, std::size_t at, double x, double y, double z);
    static void logMoved(SharedRing& ring, int left, int slot);

    const RtChannelGate* gate_;
    SharedRing ring_;
};
