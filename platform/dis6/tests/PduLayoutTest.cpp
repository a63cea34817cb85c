// Wire layout of the PDUs: sizes, every field at its offset, and byte-identical
// encode -> decode -> encode.

#include <gtest/gtest.h>

#include <string>

#include "SamplePdus.h"
#include "dis6/Convert.h"

using sample::be16;
using sample::be32;
using sample::bef32;
using sample::bef64;
using Bytes = std::vector<std::uint8_t>;

namespace {

struct EsCase {
    const char* name;
    int params;
    std::uint16_t entity;
    const char* marking;
    std::size_t size;
    // A std::string because it holds the NUL padding up to 11 characters; a char pointer would end
    // at the first NUL.
    std::string expectedMarking;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const EsCase& c, std::ostream* os) { *os << c.name; }

class EntityStateLayout : public testing::TestWithParam<EsCase> {};

TEST_P(EntityStateLayout, FieldsAtOffsetsAndRoundTrip)
{
    const EsCase& c = GetParam();
    const DIS::EntityStatePdu pdu = sample::entityState(c.params, c.entity, c.marking);
    const Bytes b = sample::encode(pdu);
    ASSERT_EQ(b.size(), c.size);
    // The header's length field is taken from getMarshalledSize, so it must agree with the bytes
    // really written.
    EXPECT_EQ(pdu.getMarshalledSize(), static_cast<int>(c.size));

    EXPECT_EQ(b[0], 6);  // default protocol version
    EXPECT_EQ(b[1], 7);
    EXPECT_EQ(b[2], 1);
    EXPECT_EQ(b[3], 1);
    EXPECT_EQ(be32(b, 4), 123456u);
    EXPECT_EQ(be16(b, 8), c.size);
    EXPECT_EQ(be16(b, 10), 0);
    // Entity ID: site, application and entity, a u16 each.
    EXPECT_EQ(be16(b, 12), 1);
    EXPECT_EQ(be16(b, 14), 2);
    EXPECT_EQ(be16(b, 16), c.entity);
    EXPECT_EQ(b[18], 4);
    EXPECT_EQ(b[19], c.params);
    // Entity types are kind, domain, country as u16, category, subcategory, specific and extra; 0,
    // 221 is country 221 with its high byte first.
    const Bytes type1{1, 2, 0, 221, 3, 4, 5, 6}, type7{7, 8, 0, 227, 9, 10, 11, 12};
    EXPECT_EQ(Bytes(b.begin() + 20, b.begin() + 28), type1);
    EXPECT_EQ(Bytes(b.begin() + 28, b.begin() + 36), type7);
    // Velocity as three 32-bit reals, location as three 64-bit reals, then orientation as three
    // 32-bit reals. Exact comparison holds because encoding keeps the bits, even for 0.1f.
    EXPECT_EQ(bef32(b, 36), 1.5f);
    EXPECT_EQ(bef32(b, 40), -2.5f);
    EXPECT_EQ(bef32(b, 44), 3.25f);
    EXPECT_EQ(bef64(b, 48), 4000000.125);
    EXPECT_EQ(bef64(b, 56), -20.5);
    EXPECT_EQ(bef64(b, 64), 30.75);
    EXPECT_EQ(bef32(b, 72), 0.1f);
    EXPECT_EQ(bef32(b, 76), -0.2f);
    EXPECT_EQ(bef32(b, 80), 30.0f);
    EXPECT_EQ(be32(b, 84), 0x01020304u);
    // The dead-reckoning block: algorithm at 88, 15 free bytes at 89 to 103, then six 32-bit reals
    // from 104 up to the marking at 128.
    EXPECT_EQ(b[88], 5);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(b[89 + i], i + 1) << "dead-reckoning byte " << i;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bef32(b, 104 + 4 * i), float(i + 1)) << "acceleration/angular " << i;
    EXPECT_EQ(b[128], 1);
    // The 11 characters after the character-set byte are compared with their padding, so stale
    // bytes behind a short text would show.
    EXPECT_EQ(std::string(b.begin() + 129, b.begin() + 140), c.expectedMarking);
    EXPECT_EQ(be32(b, 140), 0x0A0B0C0Du);
    for (int i = 0; i < c.params; ++i) {
        // Records of 16 bytes follow the fixed 144. The second starts at 160 and holds designator
        // 1, change 11, part 1, type 4428 and value 1.75.
        const std::size_t o = 144 + 16 * i;
        EXPECT_EQ(b[o], i % 2);
        EXPECT_EQ(b[o + 1], 10 + i);
        EXPECT_EQ(be16(b, o + 2), i);
        EXPECT_EQ(be32(b, o + 4), 4107u + 321u * i);
        EXPECT_EQ(bef64(b, o + 8), 0.5 + 1.25 * i);
    }

    DIS::DataStream in(reinterpret_cast<const char*>(b.data()), b.size(), DIS::BIG);
    DIS::EntityStatePdu back;
    back.unmarshal(in);
    ASSERT_FALSE(in.failed());
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(back.getEntityID().getEntity(), c.entity);
    EXPECT_EQ(back.getLength(), c.size);
    // c_str() ends the padded text at its first NUL, which is where text() must end too.
    EXPECT_EQ(back.getMarking().text(), std::string(c.expectedMarking.c_str()));
    EXPECT_EQ(back.getArticulationParameters(), pdu.getArticulationParameters());
    // Encoding the decoded PDU again also covers bytes that have no check of their own, provided
    // decoding keeps them.
    EXPECT_EQ(sample::encode(back), b);
}

// The padded markings give their length of 11 explicitly, since a plain literal would lose
// everything from the first NUL on. Entity numbers 0 and 65535 are the ends of the u16 range, and
// the sizes follow 144 + 16 per parameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntityStateLayout,
    testing::Values(EsCase{"NoParameters", 0, 3, "helo1", 144, std::string("helo1\0\0\0\0\0\0", 11)},
                    EsCase{"OneParameterEntity0", 1, 0, "abcdefghij", 160, std::string("abcdefghij\0", 11)},
                    EsCase{"TwoParametersEntity65535", 2, 65535, "abcdefghijk", 176, "abcdefghijk"},
                    EsCase{"MarkingCutAt11", 0, 7, "abcdefghijklmno", 144, "abcdefghijk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Marking, TextEndsAtNulOrAfterEleven)
{
    DIS::Marking m;
    m.setByStringCharacters("tank");
    EXPECT_EQ(m.text(), "tank");
    m.setByStringCharacters("abcdefghijklmnop");
    // Sixteen letters go in and eleven stay; with the field full there is no NUL, so text() must
    // stop by count.
    EXPECT_EQ(m.text(), "abcdefghijk");
    // Empty and null input both have to clear the text set before.
    m.setByStringCharacters("");
    EXPECT_EQ(m.text(), "");
    m.setByStringCharacters(nullptr);
    EXPECT_EQ(m.text(), "");
}

struct DetCase {
    const char* name;
    int params;
};

void PrintTo(const DetCase& c, std::ostream* os) { *os << c.name; }

class DetonationLayout : public testing::TestWithParam<DetCase> {};

TEST_P(DetonationLayout, FieldsAtOffsetsAndRoundTrip)
{
    const int n = GetParam().params;
    const DIS::DetonationPdu pdu = sample::detonation(n);
    const Bytes b = sample::encode(pdu);
    // 104 fixed bytes plus 16 for each parameter: two parameters give 136.
    ASSERT_EQ(b.size(), 104u + 16u * n);
    // Version 1 here instead of the default 6, so the test shows that a version set by the caller
    // is written.
    const Bytes head{1, 1, 3, 2};
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), head);
    EXPECT_EQ(be32(b, 4), 99u);
    EXPECT_EQ(be16(b, 8), b.size());
    // Firing, target, munition and event IDs have three u16 fields each and hold 1 to 12 in order,
    // so swapped fields show up.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(be16(b, 12 + 2 * i), i + 1) << "id field " << i;
    EXPECT_EQ(bef32(b, 36), 1.5f);
    EXPECT_EQ(bef32(b, 40), 2.5f);
    EXPECT_EQ(bef32(b, 44), -3.5f);
    EXPECT_EQ(bef64(b, 48), 50.25);
    EXPECT_EQ(bef64(b, 56), -60.5);
    EXPECT_EQ(bef64(b, 64), 70.75);
    // The burst descriptor fills 72 to 87: the munition's type, then warhead, fuse, quantity and
    // rate.
    const Bytes munition{2, 3, 0, 222, 4, 5, 6, 7};
    EXPECT_EQ(Bytes(b.begin() + 72, b.begin() + 80), munition);
    EXPECT_EQ(be16(b, 80), 1000);
    EXPECT_EQ(be16(b, 82), 200);
    EXPECT_EQ(be16(b, 84), 3);
    EXPECT_EQ(be16(b, 86), 4);
    EXPECT_EQ(bef32(b, 88), 0.5f);
    EXPECT_EQ(bef32(b, 92), 0.25f);
    EXPECT_EQ(bef32(b, 96), 0.125f);
    EXPECT_EQ(b[100], 5);
    EXPECT_EQ(b[101], n);
    EXPECT_EQ(be16(b, 102), 0);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(be32(b, 104 + 16 * i + 4), 4107u + 321u * i);

    DIS::DataStream in(reinterpret_cast<const char*>(b.data()), b.size(), DIS::BIG);
    DIS::DetonationPdu back;
    back.unmarshal(in);
    ASSERT_FALSE(in.failed());
    EXPECT_EQ(sample::encode(back), b);
}

INSTANTIATE_TEST_SUITE_P(Cases, DetonationLayout,
                         testing::Values(DetCase{"NoParameters", 0}, DetCase{"TwoParameters", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the 28-byte layout shared by both PDUs; just the type byte differs. A failed ASSERT
// returns from this helper alone, which is enough because its callers do nothing after it.
template <typename P>
void checkSimulationManagement(std::uint8_t type)
{
    const P pdu = sample::simulationManagement<P>();
    const Bytes b = sample::encode(pdu);
    ASSERT_EQ(b.size(), 28u);
    const Bytes head{6, 3, type, 5};
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), head);
    EXPECT_EQ(be32(b, 4), 4242u);
    EXPECT_EQ(be16(b, 8), 28);
    // Originating site, application and entity at 12 to 17, then the receiving ones at 18 to 23.
    const std::uint16_t ids[] = {11, 12, 13, 21, 22, 23};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(be16(b, 12 + 2 * i), ids[i]);
    EXPECT_EQ(be32(b, 24), 0x01020304u);
    DIS::DataStream in(reinterpret_cast<const char*>(b.data()), b.size(), DIS::BIG);
    P back;
    back.unmarshal(in);
    ASSERT_FALSE(in.failed());
    EXPECT_EQ(sample::encode(back), b);
}

TEST(SimulationManagementLayout, CreateEntityIs28Bytes) { checkSimulationManagement<DIS::CreateEntityPdu>(11); }
TEST(SimulationManagementLayout, RemoveEntityIs28Bytes) { checkSimulationManagement<DIS::RemoveEntityPdu>(12); }

TEST(PduDefaults, HeaderOfEachClass)
{
    struct Row {
        const char* name;
        Bytes encoded;
        std::uint8_t type, family;
        std::size_t size;
    };
    const std::vector<Row> rows = {
        {"EntityState", sample::encode(DIS::EntityStatePdu{}), 1, 1, 144},
        {"Detonation", sample::encode(DIS::DetonationPdu{}), 3, 2, 104},
        {"CreateEntity", sample::encode(DIS::CreateEntityPdu{}), 11, 5, 28},
        {"RemoveEntity", sample::encode(DIS::RemoveEntityPdu{}), 12, 5, 28},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(r.encoded.size(), r.size);
        EXPECT_EQ(r.encoded[0], 6);
        EXPECT_EQ(r.encoded[2], r.type);
        EXPECT_EQ(r.encoded[3], r.family);
        EXPECT_EQ(be16(r.encoded, 8), r.size) << "marshal writes the true size even when the length was never set";
        // Bytes 0, 2, 3 and 9 are version, type, family and the low length byte. Byte 8 needs no
        // exception, because these sizes are below 256 and leave it zero.
        std::size_t nonzero = 0;
        for (std::size_t i = 0; i < r.size; ++i)
            if (i != 0 && i != 2 && i != 3 && i != 9 && r.encoded[i] != 0)
                ++nonzero;
        EXPECT_EQ(nonzero, 0u) << "every other field defaults to zero";
    }
}

TEST(DataStream, LittleEndianAndShortReads)
{
    DIS::DataStream out(DIS::LITTLE);
    out << std::uint16_t{0x0102} << std::uint32_t{0x03040506} << 1.0;
    const Bytes b = sample::bytesOf(out);
    // The double 1.0 is 0x3FF0000000000000, so its last two bytes in little-endian are F0 3F.
    const Bytes expected{0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    EXPECT_EQ(b, expected);

    // Five of the 14 bytes: the u16 takes two, which leaves three for a four-byte read.
    DIS::DataStream in(reinterpret_cast<const char*>(b.data()), 5, DIS::LITTLE);
    std::uint16_t a = 0;
    // Starts at 7 so that the zero below must come from the failed read.
    std::uint32_t c = 7;
    in >> a >> c;
    EXPECT_EQ(a, 0x0102);
    EXPECT_EQ(c, 0u) << "a read past the end yields zero";
    EXPECT_TRUE(in.failed());
    // The failed read also uses up the three bytes that were left.
    EXPECT_EQ(in.remaining(), 0u);

    out.clear();
    EXPECT_EQ(out.size(), 0u);
}

TEST(DataStream, CopiesAreIndependentAndMovesLeaveAnEmptyStream)
{
    DIS::DataStream a;
    a << std::uint32_t{0xA1B2C3D4};
    DIS::DataStream copy(a);
    a << std::uint8_t{1};
    EXPECT_EQ(copy.size(), 4u);
    EXPECT_EQ(a.size(), 5u);
    DIS::DataStream moved(std::move(a));
    EXPECT_EQ(moved.size(), 5u);
    EXPECT_EQ(a.size(), 0u);  // NOLINT: a moved-from stream is empty and usable
    a << std::uint16_t{7};
    EXPECT_EQ(sample::bytesOf(a), (Bytes{0, 7}));
    // Assignment must replace the four bytes copy already holds, not append to them.
    copy = moved;
    EXPECT_EQ(sample::bytesOf(copy), (Bytes{0xA1, 0xB2, 0xC3, 0xD4, 1}));
}

TEST(Convert, ArticulationParameterTypeIsClassPlusMetric)
{
    struct Row {
        std::uint32_t typeClass, metric, expected;
    };
    // The expected type is the plain sum: 4096 + 11 = 4107.
    for (const Row& r : {Row{4096, 11, 4107}, Row{4096, 12, 4108}, Row{4416, 13, 4429}, Row{6016, 13, 6029}})
        EXPECT_EQ(DIS::Convert::MakeArticulationParameterType(r.typeClass, r.metric), r.expected);
}

}  // namespace

namespace {

TEST(EntityStateLayout, CountByteNeverWrapsPast255Parameters)
{
    DIS::EntityStatePdu pdu = sample::entityState(0);
    // 300 does not fit the one-byte count; cut to eight bits it would read 44, and the records
    // would no longer match it.
    pdu.getArticulationParameters().assign(300, sample::param(1));
    const Bytes b = sample::encode(pdu);
    ASSERT_EQ(b.size(), 144u + 16u * 255u) << "the parameters past 255 are left out";
    EXPECT_EQ(b[19], 255);
    // 144 + 4080 = 4224, so the length field counts the 255 records written, not the 300 held.
    EXPECT_EQ(be16(b, 8), b.size());
    DIS::DataStream in(reinterpret_cast<const char*>(b.data()), b.size(), DIS::BIG);
    DIS::EntityStatePdu back;
    back.unmarshal(in);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(back.getArticulationParameters().size(), 255u);
}

}  // namespace
