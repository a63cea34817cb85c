/*
 * Turns draw calls into fixed-size records for the GUI and puts them into the ring inside the
 * update block. A draw form calls build() for the common head, writes its own fields from byte 190
 * on, and ends in push(). The words word1 to word4, scale and counter are shared by the forms:
 * build() copies them into the record and push() resets some of them. attach() must come first for
 * records to reach the ring, but hook and recordTap see them even without it.
 */
#include "rtc/RtGraphics.h"

#include "dbmodel/SimOutLog.h"

#include <cstring>

RtGraphics::RtGraphics(const RtChannelGate* gate)
    : gate_(gate), ring_("Overfilled Stack used for RtGraphics (%d)\n", kRecordSize)
{
    ring_.onMoved = logMoved;
}

void RtGraphics::logMoved(SharedRing& ring, int left, int slot)
{
    if (FILE* log = simOutLog()) {
        std::fprintf(log, "RtGraphics Stack reduced (%d), pop to %d\n", left, slot);
        std::fprintf(log, "RtGraphics pile size (%d) [%d..%d[\n", ring.pending(), ring.readIndex(), ring.writeIndex());
    }
}

void RtGraphics::attach(UpdBlock upd)
{
    // Detaching first means that a null block leaves no ring behind, and an unmuted push() then
    // returns 0.
    ring_.detach();
    if (!upd)
        return;
    ring_.attach(upd.bytes() + UpdBlock::kGraphics, {kWriteAt, kReadAt, kPendingAt},
                 upd.bytes() + UpdBlock::kGraphicsRecords, UpdBlock::kFixedRingCapacity);
}

void RtGraphics::reset()
{
    ring_.zeroHeader();
    ring_.clearOverflow();
    counter = 0;
}

// Narrowed to float, a position takes 12 bytes: at 190 it fills 190 to 201, and the next field
// starts at 202. Call it after build(), which zeroes the record.
void RtGraphics::putPos(Record& rec, std::size_t at, double x, double y, double z)
{
    shm::store<float>(rec, at, static_cast<float>(x));
    shm::store<float>(rec, at + 4, static_cast<float>(y));
    shm::store<float>(rec, at + 8, static_cast<float>(z));
}

int RtGraphics::build(Record& rec, int command, const char* name1, const char* name2, int value, float f)
{
    // The callers' records are uninitialised, so the bytes a form does not set go out as zero only
    // because of this.
    shm::zeroBytes<kRecordSize>(rec);
    // Cut to 16 bits, so ids repeat after 65536 records, and the 32768th is -32768.
    const auto id = static_cast<std::int16_t>(++counter);
    shm::store<std::int16_t>(rec, kId, id);
    shm::store<std::int16_t>(rec, kCommand, static_cast<std::int16_t>(command));
    shm::store<std::int16_t>(rec, kKind, kDraw);
    shm::store<std::int16_t>(rec, kWord1, word1);
    shm::store<std::int16_t>(rec, kWord2, word2);
    shm::store<std::int16_t>(rec, kWord3, word3);
    shm::store<std::int16_t>(rec, kWord4, word4);
    // Sent as whole hundredths with the rest cut off: 1.5 goes out as 150, 0.128 as 12.
    shm::store<std::int32_t>(rec, kScale, static_cast<std::int32_t>(scale * 100.0f));
    shm::store<std::int32_t>(rec, kInt, value);
    shm::storeTextOnZero(rec, kName1, kNameSize, name1);
    shm::storeTextOnZero(rec, kName2, kNameSize, name2);
    shm::store<float>(rec, kFloat, f);
    return id;
}

// Hands back the id unless the record was dropped or no ring is attached; a parked or muted one
// counts as sent.
int RtGraphics::finish(Record& rec, int id) { return push(rec, false) ? id : -1; }

int RtGraphics::drawTextAt(const char* name, const char* text, double x, double y, double z, int a, int b, int value,
                           float f)
{
    Record rec;
    const int id = build(rec, 0, name, nullptr, value, f);
    shm::storeText(rec, 190, 64, text);
    putPos(rec, 254, x, y, z);
    shm::store<float>(rec, 266, static_cast<float>(a));
    shm::store<float>(rec, 270, static_cast<float>(b));
    // A second copy of value, behind a, b and four bytes that stay zero (274 to 277).
    shm::store<std::int32_t>(rec, 278, value);
    return finish(rec, id);
}

int RtGraphics::drawPoint(const char* name, double x, double y, double z, int w1, int value, float f)
{
    // Has to be set before build(), which copies it into the record.
    word1 = static_cast<std::int16_t>(w1);
    Record rec;
    const int id = build(rec, 1, name, nullptr, value, f);
    putPos(rec, 190, x, y, z);
    return finish(rec, id);
}

int RtGraphics::drawPointValue(const char* name, double x, double y, double z, float v, int value, float f)
{
    Record rec;
    const int id = build(rec, 2, name, nullptr, value, f);
    putPos(rec, 190, x, y, z);
    shm::store<float>(rec, 202, v);
    return finish(rec, id);
}

int RtGraphics::drawPointValues2(const char* name, double x, double y, double z, float v1, float v2, int value, float f)
{
    Record rec;
    const int id = build(rec, 3, name, nullptr, value, f);
    putPos(rec, 190, x, y, z);
    shm::store<float>(rec, 202, v1);
    shm::store<float>(rec, 206, v2);
    return finish(rec, id);
}

int RtGraphics::drawBody(const char* name, double x, double y, double z, float v1, float v2, float v3, int value,
                         float f)
{
    Record rec;
    const int id = build(rec, 4, name, nullptr, value, f);
    putPos(rec, 190, x, y, z);
    shm::store<float>(rec, 202, v1);
    shm::store<float>(rec, 206, v2);
    shm::store<float>(rec, 210, v3);
    return finish(rec, id);
}

int RtGraphics::drawSegment(const char* name1, const char* name2, double x1, double y1, double z1, double x2, double y2,
                            double z2, int value, float f)
{
    Record rec;
    const int id = build(rec, 5, name1, name2, value, f);
    putPos(rec, 190, x1, y1, z1);
    putPos(rec, 202, x2, y2, z2);
    return finish(rec, id);
}

int RtGraphics::drawPointValues4(const char* name, double x, double y, double z, int i, float v1, float v2, float v3,
                                 int value, float f)
{
    Record rec;
    const int id = build(rec, 6, name, nullptr, value, f);
    putPos(rec, 190, x, y, z);
    shm::store<std::int32_t>(rec, 202, i);
    shm::store<float>(rec, 206, v1);
    shm::store<float>(rec, 210, v2);
    shm::store<float>(rec, 214, v3);
    return finish(rec, id);
}

int RtGraphics::drawPointValues5(const char* name, double x, double y, double z, float v1, float v2, float v3, float v4,
                                 float v5, int value, float f)
{
    Record rec;
    const int id = build(rec, 7, name, nullptr, value, f);
    putPos(rec, 190, x, y, z);
    const float v[5] = {v1, v2, v3, v4, v5};
    for (int k = 0; k < 5; ++k)
        shm::store<float>(rec, 202 + 4 * k, v[k]);
    return finish(rec, id);
}

int RtGraphics::drawToOrigin(const char* name, double x, double y, double z, int i, float v1, float v2, float v3,
                             float v4, int value, float f)
{
    Record rec;
    const int id = build(rec, 8, name, nullptr, value, f);
    putPos(rec, 190, x, y, z);
    putPos(rec, 202, 0, 0, 0);
    shm::store<std::int32_t>(rec, 214, i);
    const float v[4] = {v1, v2, v3, v4};
    for (int k = 0; k < 4; ++k)
        shm::store<float>(rec, 218 + 4 * k, v[k]);
    return finish(rec, id);
}

int RtGraphics::drawSegmentTyped(const char* name1, const char* name2, double x1, double y1, double z1, double x2,
                                 double y2, double z2, float v1, float v2, int value, float f)
{
    Record rec;
    const int id = build(rec, 8, name1, name2, value, f);
    putPos(rec, 190, x1, y1, z1);
    putPos(rec, 202, x2, y2, z2);
    shm::store<std::int32_t>(rec, 214, 3);
    // Bytes 218 to 225 stay zero: v1 and v2 take the places that drawToOrigin(), also command 8,
    // uses for its v3 and v4.
    shm::store<float>(rec, 226, v1);
    shm::store<float>(rec, 230, v2);
    return finish(rec, id);
}

int RtGraphics::drawSegmentValue(const char* name1, const char* name2, double x1, double y1, double z1, double x2,
                                 double y2, double z2, int i, float v, int value, float f)
{
    Record rec;
    const int id = build(rec, 11, name1, name2, value, f);
    putPos(rec, 190, x1, y1, z1);
    putPos(rec, 202, x2, y2, z2);
    shm::store<std::int32_t>(rec, 214, i);
    shm::store<float>(rec, 218, v);
    return finish(rec, id);
}

int RtGraphics::drawText(const char* text, int size, float v, double x, double y, double z, float f)
{
    word1 = 1;
    Record rec;
    const int id = build(rec, 12, nullptr, nullptr, 0, f);
    shm::storeText(rec, 190, 256, text);
    shm::store<std::int32_t>(rec, 446, 0);
    // The text field covers 190 to 445, and behind the zero at 446 the bytes 450 to 457 stay zero
    // as well.
    shm::store<float>(rec, 458, static_cast<float>(size));
    shm::store<float>(rec, 462, v);
    putPos(rec, 466, x, y, z);
    return finish(rec, id);
}

int RtGraphics::drawPolyline(int command, const float* points, int count, int value, float f)
{
    // A null list or a negative count still sends one record, with a count of 0.
    if (count < 0 || !points)
        count = 0;
    Record rec;
    const int id = build(rec, command, nullptr, nullptr, value, f);
    int first = count < kPolyPoints ? count : kPolyPoints;
    shm::store<std::int32_t>(rec, 190, first);
    shm::store<std::int32_t>(rec, 194, 0);
    if (first)
        std::memcpy(rec + 198, points, static_cast<std::size_t>(first) * 12);
    if (!push(rec, false))
        return -1;
    // Longer lines go on in further records under the same id: 2 * kPolyPoints + 5 points make
    // three, the last holding 5. The word at 194 is 0 in the first record and -1 in the rest.
    for (int done = first; done < count; done += kPolyPoints) {
        const int n = count - done < kPolyPoints ? count - done : kPolyPoints;
        Record more;
        initRecord(more, id);
        shm::store<std::int32_t>(more, 190, n);
        shm::store<std::int32_t>(more, 194, -1);
        std::memcpy(more + 198, points + 3 * done, static_cast<std::size_t>(n) * 12);
        push(more, false);
    }
    return id;
}

void RtGraphics::initRecord(Record& rec, int id)
{
    std::memset(rec, 0, kRecordSize);
    // The value -999 asks for a fresh id; any other joins the record to an id the caller already
    // has, as drawPolyline() does.
    if (id == -999)
        id = ++counter;
    shm::store<std::int16_t>(rec, kId, static_cast<std::int16_t>(id));
    shm::store<std::int16_t>(rec, kKind, kRaw);
    shm::store<std::int16_t>(rec, kWord2, 7);
}

int RtGraphics::sendTextPair(int id, const char* name1, const char* name2)
{
    Record rec;
    initRecord(rec, id);
    // Replaces the kRaw that initRecord() has set. The result is 1 or 0, not an id as with the
    // draw forms.
    shm::store<std::int16_t>(rec, kKind, kTextPair);
    shm::storeText(rec, kName1, kNameSize, name1);
    shm::storeText(rec, kName2, kNameSize, name2);
    return push(rec, false);
}

int RtGraphics::sendRaw(Record& rec)
{
    shm::store<std::int16_t>(rec, kKind, kRaw);
    // With noPark the ring may not hold the record back when it is full, whereas the draw forms
    // let it wait.
    return push(rec, true);
}

int RtGraphics::push(Record& rec, bool noPark)
{
    // Hook and tap come before the mute test, so they also get records that are kept from the
    // ring. The time is stamped further down, so kTime does not yet hold the simulation time for
    // them.
    if (hook)
        hook(rec);
    if (recordTap)
        recordTap(recordTapContext, rec);
    if (gate_ && (gate_->userMuted() || gate_->freeRun()))
        return 1;
    if (!ring_.attached())
        return 0;
    shm::store<float>(rec, kTime, simTime ? static_cast<float>(*simTime) : 0.0f);
    const SharedRing::Put put = ring_.put(rec, !noPark);
    if (put == SharedRing::Put::Written) {
        // Both stay until a record is really written, so a parked one hands them on to the next;
        // word1 returns to 1 after each put.
        word3 = 0;
        scale = 0.0f;
    }
    word1 = 1;
    return put == SharedRing::Put::Dropped ? 0 : 1;
}

void RtGraphics::printState(std::FILE* file) const
{
    if (file)
        std::fprintf(file, "SimGraphics: [%d..%d[ rest: %d\n", ring_.readIndex(), ring_.writeIndex(), ring_.pending());
}
