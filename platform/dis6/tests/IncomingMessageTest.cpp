// Dispatch of received datagrams: bundles, registration rules, byte order, and
// hostile input that must neither crash nor read past the bytes received.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "SamplePdus.h"
#include "dis6/IncomingMessage.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Records what it was handed; copies, since the PDU lives only during the call.
struct Recorder : DIS::IPacketProcessor {
    std::string tag;
    // May be shared by several recorders, so that the order of calls across processors shows; null
    // keeps no log.
    std::vector<std::string>* log = nullptr;
    // Filled for Entity States, while calls counts PDUs of whatever type arrives.
    std::vector<std::uint16_t> entities;
    std::vector<std::size_t> paramCounts;
    int calls = 0;
    void Process(const DIS::Pdu& pdu) override
    {
        ++calls;
        if (log)
            log->push_back(tag);
        // The type byte decides the downcast, so the dispatcher must hand over a real
        // EntityStatePdu for this type.
        if (pdu.getPduType() == DIS::EntityStatePdu::kPduType) {
            const auto& es = static_cast<const DIS::EntityStatePdu&>(pdu);
            entities.push_back(es.getEntityID().getEntity());
            paramCounts.push_back(es.getArticulationParameters().size());
        }
    }
};

// Encodes count Entity States without parameters back to back. Entity numbers run up from 100, so
// a test can check order and loss: bundle(3) is 3 * 144 = 432 bytes holding 100, 101 and 102.
Bytes bundle(int count, DIS::Endian e = DIS::BIG)
{
    DIS::DataStream s(e);
    for (int i = 0; i < count; ++i)
        sample::entityState(0, static_cast<std::uint16_t>(100 + i)).marshal(s);
    return sample::bytesOf(s);
}

void process(DIS::IncomingMessage& in, const Bytes& b, DIS::Endian e = DIS::BIG)
{
    in.Process(reinterpret_cast<const char*>(b.data()), static_cast<std::ptrdiff_t>(b.size()), e);
}

TEST(IncomingMessage, BundlesReachTheProcessorInOrder)
{
    for (int k : {1, 10, 11}) {
        SCOPED_TRACE(k);
        const Bytes b = bundle(k);
        ASSERT_EQ(b.size(), 144u * k);
        DIS::IncomingMessage in;
        Recorder r;
        ASSERT_TRUE(in.AddProcessor(1, &r));
        process(in, b);
        ASSERT_EQ(r.entities.size(), static_cast<std::size_t>(k));
        for (int i = 0; i < k; ++i)
            EXPECT_EQ(r.entities[i], 100 + i);
    }
}

TEST(IncomingMessage, UnknownTypesAreSkippedByLength)
{
    DIS::DataStream s;
    // Type 11 has no processor in this test; the Entity State behind it is found only if the
    // dispatcher steps over these 28 bytes.
    sample::simulationManagement<DIS::CreateEntityPdu>().marshal(s);
    sample::entityState(2, 1).marshal(s);
    sample::detonation(1).marshal(s);
    DIS::Pdu odd(200, 9);  // a type no codec knows: header only, 12 bytes
    odd.marshal(s);
    sample::entityState(0, 2).marshal(s);
    DIS::IncomingMessage in;
    Recorder es, det, oddRec;
    ASSERT_TRUE(in.AddProcessor(1, &es));
    ASSERT_TRUE(in.AddProcessor(3, &det));
    ASSERT_TRUE(in.AddProcessor(200, &oddRec));
    in.Process(s.data(), static_cast<std::ptrdiff_t>(s.size()), DIS::BIG);
    EXPECT_EQ(es.entities, (std::vector<std::uint16_t>{1, 2}));
    // The two Entity States carry 2 and 0 parameters, so the counts show that each was decoded
    // from its own start and length.
    EXPECT_EQ(es.paramCounts, (std::vector<std::size_t>{2, 0}));
    EXPECT_EQ(det.calls, 1);
    // A type without a codec still reaches a processor registered for it.
    EXPECT_EQ(oddRec.calls, 1);
}

TEST(IncomingMessage, RegistrationRules)
{
    DIS::IncomingMessage in;
    std::vector<std::string> log;
    Recorder a, b;
    a.tag = "a";
    b.tag = "b";
    a.log = b.log = &log;
    EXPECT_TRUE(in.AddProcessor(1, &b));
    EXPECT_TRUE(in.AddProcessor(1, &a));
    EXPECT_FALSE(in.AddProcessor(1, &a)) << "a second registration of one pair is refused";
    EXPECT_TRUE(in.AddProcessor(12, &a)) << "the same processor for another type is a new pair";
    EXPECT_FALSE(in.AddProcessor(1, nullptr));
    process(in, bundle(1));
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"})) << "registration order, each once";

    // A pair can be removed once: the second try finds nothing, and a was registered for types 1
    // and 12 but not for 11.
    EXPECT_TRUE(in.RemoveProcessor(1, &b));
    EXPECT_FALSE(in.RemoveProcessor(1, &b));
    EXPECT_FALSE(in.RemoveProcessor(11, &a));
    log.clear();
    process(in, bundle(2));
    // One entry for each of the two PDUs, and none from b, which was removed.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
    EXPECT_TRUE(in.RemoveProcessor(1, &a));
    log.clear();
    process(in, bundle(1));
    EXPECT_TRUE(log.empty());
}

TEST(IncomingMessage, LittleEndianDecodes)
{
    const Bytes b = bundle(3, DIS::LITTLE);
    DIS::IncomingMessage in;
    Recorder r;
    in.AddProcessor(1, &r);
    process(in, b, DIS::LITTLE);
    EXPECT_EQ(r.entities, (std::vector<std::uint16_t>{100, 101, 102}));
    Recorder wrong;
    DIS::IncomingMessage big;
    big.AddProcessor(1, &wrong);
    // The length 144 is stored as 90 00 in little-endian; read the other way round it is 36864,
    // far beyond the 432 bytes given.
    process(big, b, DIS::BIG);
    EXPECT_EQ(wrong.calls, 0) << "read as big-endian, the length 0x9000 runs past the datagram";
}

// Malformed datagrams: each row says how many PDUs may still be dispatched.
// Wants only the Entity States of odd entity numbers, read from the bytes.
struct OddEntities : Recorder {
    // Mutable because Wants is const; keeps the byte order passed in each call.
    mutable std::vector<DIS::Endian> asked;
    bool Wants(std::span<const std::uint8_t> pdu, DIS::Endian e) const override
    {
        asked.push_back(e);
        // The entity number is the third u16 of the ID, after site and application, hence 4 bytes
        // in.
        const std::size_t at = DIS::EntityStatePdu::kEntityIdOffset + 4;
        // The low byte decides odd or even, and its place depends on the order: 101 is 00 65 in
        // big-endian and 65 00 in little-endian.
        const int low = e == DIS::BIG ? pdu[at + 1] : pdu[at];
        // The size check makes the test depend on getting a span of exactly one PDU, not the rest
        // of the bundle.
        return pdu.size() == 144 && low % 2 == 1;
    }
};

// A PDU that no processor of its type wants is passed over undecoded; one that any of
// them wants reaches each of them, as before.
TEST(IncomingMessage, APduNoProcessorWantsIsNotDecoded)
{
    struct Row {
        const char* name;
        bool withPlain;  // a processor that wants every PDU beside the choosy one
        DIS::Endian order;
        std::vector<std::uint16_t> choosy, plain;
        std::size_t dispatched;
    };
    const std::vector<Row> rows = {
        {"the choosy one alone", false, DIS::BIG, {101, 103}, {}, 2},
        {"the same in little-endian", false, DIS::LITTLE, {101, 103}, {}, 2},
        {"beside one that wants all", true, DIS::BIG, {100, 101, 102, 103}, {100, 101, 102, 103}, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DIS::IncomingMessage in;
        OddEntities choosy;
        Recorder plain;
        ASSERT_TRUE(in.AddProcessor(1, &choosy));
        if (r.withPlain) {
            ASSERT_TRUE(in.AddProcessor(1, &plain));
        }
        process(in, bundle(4, r.order), r.order);
        EXPECT_EQ(choosy.entities, r.choosy);
        EXPECT_EQ(plain.entities, r.plain);
        // A PDU nobody wants counts neither as dispatched nor as dropped: of four sent, the choosy
        // processor alone gives 2 dispatched and 0 dropped.
        EXPECT_EQ(in.dispatchedCount(), r.dispatched);
        EXPECT_EQ(in.droppedCount(), 0u);
        EXPECT_FALSE(choosy.asked.empty());
        for (DIS::Endian e : choosy.asked)
            EXPECT_EQ(e, r.order);
    }
}

TEST(IncomingMessage, HostileDatagrams)
{
    const Bytes good = bundle(2);
    // Returns a copy of the bundle with the big-endian length field of one PDU replaced.
    // withLength(144, 145) writes 00 91 at bytes 152 and 153, one byte more than the 144 that are
    // left.
    auto withLength = [&](std::size_t pduStart, std::uint16_t len) {
        Bytes b = good;
        b[pduStart + 8] = static_cast<std::uint8_t>(len >> 8);
        b[pduStart + 9] = static_cast<std::uint8_t>(len);
        return b;
    };
    Bytes countOverrun = good;
    // Byte 19 is the parameter count of the first PDU. Its length still says 144, so that PDU is
    // refused while the second is reached and dispatched.
    countOverrun[19] = 3;  // three parameters claimed, none present
    Bytes countOverrunInLength = sample::bytesOf([] {
        DIS::DataStream s;
        sample::entityState(0, 1).marshal(s);
        return s;
    }());
    countOverrunInLength[19] = 1;
    // 160 = 144 + 16 agrees with the count of one, so the PDU is consistent in itself and only the
    // datagram's end shows the lie. The high length byte is already 0.
    countOverrunInLength[9] = 160;  // length claims room for one parameter the datagram does not have
    // 288 good bytes and then zeros: the length read at offset 288 is 0, and the walk must end
    // there with two PDUs dispatched.
    Bytes big(1500, 0);
    std::copy(good.begin(), good.end(), big.begin());
    struct Row {
        const char* name;
        Bytes bytes;
        std::size_t size;  // bytes handed over (may be less than held)
        int dispatched;
    };
    // Lengths 0 and 11 expect no dispatch although a good PDU follows at 144: a length below the
    // 12-byte header gives no place to go on from. A fault in the second PDU leaves the first one
    // dispatched.
    const std::vector<Row> rows = {
        {"Empty", {}, 0, 0},
        {"ShorterThanHeader", good, 11, 0},
        {"CutSecondHeader", good, 144 + 6, 1},
        {"CutSecondBody", good, 144 + 100, 1},
        {"LengthZero", withLength(0, 0), 288, 0},
        {"LengthBelowHeader", withLength(0, 11), 288, 0},
        {"LengthPastBytes", withLength(144, 145), 288, 1},
        {"LengthTooShortForBody", withLength(0, 100), 288, 0},
        {"CountBeyondLength", countOverrun, 288, 1},
        {"CountBeyondDatagram", countOverrunInLength, 144, 0},
        {"FullDatagramZeroTail", big, 1500, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Exactly the bytes handed over live on the heap, so ASan sees any read past them.
        auto exact = std::make_unique<char[]>(r.size ? r.size : 1);
        std::copy(r.bytes.begin(), r.bytes.begin() + static_cast<std::ptrdiff_t>(r.size), exact.get());
        DIS::IncomingMessage in;
        Recorder rec;
        in.AddProcessor(1, &rec);
        in.Process(exact.get(), static_cast<std::ptrdiff_t>(r.size), DIS::BIG);
        EXPECT_EQ(rec.calls, r.dispatched);
    }
    DIS::IncomingMessage in;
    Recorder rec;
    in.AddProcessor(1, &rec);
    in.Process(reinterpret_cast<const char*>(good.data()), -1, DIS::BIG);
    EXPECT_EQ(rec.calls, 0) << "a read error's -1 handed on decodes nothing";
}

TEST(IncomingMessage, MutationLoopNeverReadsPastTheDatagram)
{
    DIS::DataStream s;
    sample::entityState(2, 1).marshal(s);
    sample::detonation(1).marshal(s);
    sample::simulationManagement<DIS::RemoveEntityPdu>().marshal(s);
    const Bytes seed = sample::bytesOf(s);
    // The fixed seed gives the same mutants on each run, so a failure can be repeated.
    std::mt19937 rng(1278);
    // One dispatcher serves all rounds, so droppedCount is a total over the loop.
    DIS::IncomingMessage in;
    Recorder es, det, rem, cre;
    in.AddProcessor(1, &es);
    in.AddProcessor(3, &det);
    in.AddProcessor(12, &rem);
    in.AddProcessor(11, &cre);
    for (int round = 0; round < 3000; ++round) {
        Bytes b = seed;
        // 1 to 8 bytes are overwritten; fewer may really change, since a position can come up
        // twice or get its old value.
        const int flips = 1 + static_cast<int>(rng() % 8);
        for (int f = 0; f < flips; ++f)
            b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        // The range includes both 0 and the full size, so empty and uncut datagrams occur too.
        const std::size_t n = rng() % (b.size() + 1);
        auto exact = std::make_unique<char[]>(n ? n : 1);
        std::copy(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n), exact.get());
        // The seed is big-endian, so odd rounds also read it in the wrong order.
        in.Process(exact.get(), static_cast<std::ptrdiff_t>(n), (round & 1) ? DIS::LITTLE : DIS::BIG);
    }
    // The loop itself checks for crashes and stray reads; these two counts make sure that it
    // reached both the decoding and the refusing paths.
    EXPECT_GT(es.calls + det.calls + rem.calls + cre.calls, 0) << "some mutants still decode";
    EXPECT_GT(in.droppedCount(), 0u);
}

}  // namespace
