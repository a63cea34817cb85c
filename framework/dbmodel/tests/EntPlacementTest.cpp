/*
 * Pins the byte layout of the placement record. Each row of a table names a field's offset, width,
 * setter and expected bytes; the first test applies one setter to a zeroed record and compares the
 * whole record, so a write that lands elsewhere shows up as well. The second test checks the bytes
 * of a newly built record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "dbmodel/EntPlacement.h"

namespace {

// One field of the record and a call that writes it.
struct FieldRow {
    const char* name;
    int offset;
    int width;
    std::function<void(EntPlacement&)> set;  // sets the field to a value with these bytes
    // Must hold exactly width bytes, because the test indexes it by the distance from the offset.
    std::vector<uint8_t> bytes;
};

// Gives the value's bytes in the machine's own order, the same form in which the record holds
// them. The type must be one that can be copied byte by byte.
template <class T>
std::vector<uint8_t> bytesOf(T v)
{
    std::vector<uint8_t> out(sizeof v);
    std::memcpy(out.data(), &v, sizeof v);
    return out;
}

std::vector<FieldRow> fields()
{
    // Values are picked to expose mistakes: 0x01020304 has four different bytes, 65000 fits an
    // unsigned but not a signed 16-bit field, and a 9 in a flag shows that it is stored as given,
    // not reduced to 1. runWord covers bytes 8 to 11, the same ones that runSlot and runCounter
    // split into halves, so those rows overlap on purpose.
    return {
        {"id", 0, 4, [](EntPlacement& p) { p.setId(0x01020304); }, bytesOf<int32_t>(0x01020304)},
        {"colour", 4, 4, [](EntPlacement& p) { p.setColour(0x00a0b0c0); }, bytesOf<int32_t>(0x00a0b0c0)},
        {"runWord", 8, 4, [](EntPlacement& p) { p.setRunWord(-1); }, bytesOf<int32_t>(-1)},
        {"runSlot", 8, 2, [](EntPlacement& p) { p.setRunSlot(-7); }, bytesOf<int16_t>(-7)},
        {"runCounter", 10, 2, [](EntPlacement& p) { p.setRunCounter(65000); }, bytesOf<uint16_t>(65000)},
        {"displayByte", 12, 1, [](EntPlacement& p) { p.setDisplayByte(7); }, {7}},
        {"active", 17, 1, [](EntPlacement& p) { p.setActive(9); }, {9}},
        {"shown", 18, 1, [](EntPlacement& p) { p.setShown(9); }, {9}},
        {"spareByte", 19, 1, [](EntPlacement& p) { p.setSpareByte(9); }, {9}},
        {"runtimeCopy", 21, 1, [](EntPlacement& p) { p.setRuntimeCopy(1); }, {1}},
        {"spareByte2", 22, 1, [](EntPlacement& p) { p.setSpareByte2(9); }, {9}},
        {"isUnit", 23, 1, [](EntPlacement& p) { p.setIsUnit(1); }, {1}},
        {"onGround", 24, 1, [](EntPlacement& p) { p.setOnGround(1); }, {1}},
        {"hasAttitude", 25, 1, [](EntPlacement& p) { p.setHasAttitude(1); }, {1}},
        {"unitKind", 26, 1, [](EntPlacement& p) { p.setUnitKind(5); }, {5}},
        {"unitId", 28, 2, [](EntPlacement& p) { p.setUnitId(-300); }, bytesOf<int16_t>(-300)},
        {"sourceId", 30, 2, [](EntPlacement& p) { p.setSourceId(4242); }, bytesOf<int16_t>(4242)},
        {"speed", 32, 4, [](EntPlacement& p) { p.setSpeed(12.5f); }, bytesOf(12.5f)},
        {"heading", 40, 4, [](EntPlacement& p) { p.setHeading(1.25f); }, bytesOf(1.25f)},
        {"pitch", 44, 4, [](EntPlacement& p) { p.setPitch(-0.5f); }, bytesOf(-0.5f)},
        {"roll", 48, 4, [](EntPlacement& p) { p.setRoll(0.75f); }, bytesOf(0.75f)},
        {"x", 60, 8, [](EntPlacement& p) { p.setX(1234567.125); }, bytesOf(1234567.125)},
        {"y", 68, 8, [](EntPlacement& p) { p.setY(-98765.5); }, bytesOf(-98765.5)},
        {"z", 76, 4, [](EntPlacement& p) { p.setZ(321.5f); }, bytesOf(321.5f)},
        {"attitude0", 80, 4, [](EntPlacement& p) { p.setAttitude(0, 0.1f); }, bytesOf(0.1f)},
        {"attitude1", 84, 4, [](EntPlacement& p) { p.setAttitude(1, 0.2f); }, bytesOf(0.2f)},
        {"attitude2", 88, 4, [](EntPlacement& p) { p.setAttitude(2, 0.3f); }, bytesOf(0.3f)},
    };
}

TEST(EntPlacement, EveryFieldLandsAtItsOffsetAndNowhereElse)
{
    // The last field starts at 88 and is 4 wide, which makes 92 with no padding at the end.
    static_assert(sizeof(EntPlacement) == 92);
    for (const FieldRow& row : fields()) {
        SCOPED_TRACE(row.name);
        EntPlacement p;
        // A new record is not blank: bytes 12, 17 and 18 are set, and they would fail the
        // comparison for the other fields.
        p.zero();
        row.set(p);
        for (int i = 0; i < EntPlacement::kSize; ++i) {
            // For unitId, at offset 28 with width 2, this holds for bytes 28 and 29.
            const bool inside = i >= row.offset && i < row.offset + row.width;
            // The row's bytes are indexed just inside the field; outside it the subtraction would
            // give a position beyond the list.
            const uint8_t expected = inside ? row.bytes[i - row.offset] : 0;
            EXPECT_EQ(p.data()[i], expected) << "byte " << i;
        }
    }
}

TEST(EntPlacement, NewRecordIsActiveShownWithDisplayByte100)
{
    EntPlacement p;
    for (int i = 0; i < EntPlacement::kSize; ++i) {
        // Byte 12 is the display byte, 17 the active flag and 18 the shown flag; the remaining
        // bytes start at zero.
        const int expected = i == 12 ? 100 : (i == 17 || i == 18) ? 1 : 0;
        EXPECT_EQ(p.data()[i], expected) << "byte " << i;
    }
}

}  // namespace
