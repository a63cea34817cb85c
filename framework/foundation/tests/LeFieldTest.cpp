/*
 * Checks that values of fixed width are stored at a byte offset in little-endian and big-endian
 * order and can be read back. Each row wraps the typed put and get calls in functions without a
 * type parameter, so that rows of different widths fit in one table, and expectPlaced runs them on
 * a fresh buffer. The expected bytes are written out by hand; the last test reads hand-written
 * bytes, so a put and a get that are wrong in the same way cannot hide each other.
 */
#include "foundation/LeField.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One field put at an odd offset of a buffer of 0xAA: the bytes it leaves, least
// significant first, and what get reads back.
struct FieldRow {
    std::string name;
    std::function<void(std::span<std::uint8_t>)> put;
    std::function<bool(std::span<const std::uint8_t>)> readsBack;
    std::vector<std::uint8_t> bytes;
};

// The lambdas hold their own copy of value, so the row stays usable after this call. The offset 3
// is repeated in expectPlaced, and the two must change together.
template <class T>
FieldRow row(std::string name, T value, std::vector<std::uint8_t> bytes)
{
    return {std::move(name), [value](std::span<std::uint8_t> b) { le::put<T>(b, 3, value); },
            [value](std::span<const std::uint8_t> b) { return le::get<T>(b, 3) == value; }, std::move(bytes)};
}

template <class T>
FieldRow beRow(std::string name, T value, std::vector<std::uint8_t> bytes)
{
    return {std::move(name), [value](std::span<std::uint8_t> b) { be::put<T>(b, 3, value); },
            [value](std::span<const std::uint8_t> b) { return be::get<T>(b, 3) == value; }, std::move(bytes)};
}

// The rows' bytes land at offset 3 and nowhere else, and read back.
void expectPlaced(const std::vector<FieldRow>& rows)
{
    for (const FieldRow& r : rows) {
        // Sixteen bytes leave filler on both sides of the widest field, which takes offsets 3 to
        // 10. No row expects the byte 0xAA, so an unwritten byte cannot pass for a written one.
        std::array<std::uint8_t, 16> buffer;
        buffer.fill(0xAA);
        r.put(buffer);
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            const bool inside = i >= 3 && i < 3 + r.bytes.size();
            EXPECT_EQ(buffer[i], inside ? r.bytes[i - 3] : 0xAA) << r.name << " byte " << i;
        }
        EXPECT_TRUE(r.readsBack(buffer)) << r.name;
    }
}

TEST(LeField, PutsLeastSignificantByteFirstAndReadsItBack)
{
    // Negative numbers are in two's complement: -999 is 0xFFFFFC19, stored from 0x19 upward. The
    // floats show their IEEE 754 bits, 1.5f being 0x3FC00000.
    const std::vector<FieldRow> rows = {
        row<std::uint8_t>("u8", 0x9C, {0x9C}),
        row<std::int16_t>("negative i16", -2, {0xFE, 0xFF}),
        row<std::uint16_t>("u16", 0x1234, {0x34, 0x12}),
        row<std::int32_t>("negative i32", -999, {0x19, 0xFC, 0xFF, 0xFF}),
        row<std::uint32_t>("u32 with the top bit", 0x80000001u, {0x01, 0x00, 0x00, 0x80}),
        row<std::int64_t>("i64", -0x0102030405060708, {0xF8, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE}),
        row<float>("f32", 1.5f, {0x00, 0x00, 0xC0, 0x3F}),
        row<double>("f64", -2.0, {0, 0, 0, 0, 0, 0, 0x00, 0xC0}),
    };
    expectPlaced(rows);
}

TEST(LeField, BigEndianTwinPutsMostSignificantByteFirstAndReadsItBack)
{
    expectPlaced({
        beRow<std::uint8_t>("u8", 0x9C, {0x9C}),
        beRow<std::int16_t>("negative i16", -2, {0xFF, 0xFE}),
        beRow<std::uint16_t>("u16", 0x1234, {0x12, 0x34}),
        beRow<std::int32_t>("negative i32", -999, {0xFF, 0xFF, 0xFC, 0x19}),
        beRow<std::uint32_t>("u32 with the top bit", 0x80000001u, {0x80, 0x00, 0x00, 0x01}),
        beRow<std::int64_t>("i64", -0x0102030405060708, {0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8, 0xF8}),
        beRow<float>("f32", 1.5f, {0x3F, 0xC0, 0x00, 0x00}),
        beRow<double>("f64", -2.0, {0xC0, 0x00, 0, 0, 0, 0, 0, 0}),
    });
}

TEST(LeField, ReadsFieldsOfABufferItDidNotWrite)
{
    const std::uint8_t record[] = {0xFF, 0x00, 0x10, 0x20, 0x30, 0x40, 0xE7, 0x03};
    EXPECT_EQ(le::get<std::uint32_t>(record, 2), 0x40302010u);
    // The bytes E7 03 make 0x03E7 = 999 in this order. Read the other way below they make 0xE703,
    // whose top bit is set, so the signed result is 59139 - 65536 = -6397.
    EXPECT_EQ(le::get<std::int16_t>(record, 6), 999);
    EXPECT_EQ(le::get<std::int16_t>(record, 0), 255);
    EXPECT_EQ(be::get<std::uint32_t>(record, 2), 0x10203040u);
    EXPECT_EQ(be::get<std::int16_t>(record, 6), -6397);
}

}  // namespace
