// DIS datagrams from anyone on the group, decoded in both byte orders. Every PDU the
// receiver hands on is marshalled again and decoded from its own bytes: that second
// decode must succeed and give the same bytes once more.

#include "FuzzSupport.h"
#include "Mutate.h"
#include "SamplePdus.h"

#include "dis6/IncomingMessage.h"

#include <memory>

namespace {

// Gives the second decode an object of the class the type byte names, with no state from the first
// decode. A type outside the four listed gets the base Pdu, so its round trip goes through that
// class's marshal and unmarshal.
std::unique_ptr<DIS::Pdu> freshPdu(std::uint8_t type)
{
    switch (type) {
    case DIS::EntityStatePdu::kPduType: return std::make_unique<DIS::EntityStatePdu>();
    case DIS::DetonationPdu::kPduType: return std::make_unique<DIS::DetonationPdu>();
    case DIS::CreateEntityPdu::kPduType: return std::make_unique<DIS::CreateEntityPdu>();
    case DIS::RemoveEntityPdu::kPduType: return std::make_unique<DIS::RemoveEntityPdu>();
    default: return std::make_unique<DIS::Pdu>();
    }
}

// Two lower-case digits a byte with nothing between them: the bytes 0x0a 0xff give "0aff". It is
// the text of the failed checks.
std::string hex(std::span<const std::uint8_t> b)
{
    std::string out;
    char two[4];
    for (std::uint8_t c : b) {
        std::snprintf(two, sizeof two, "%02x", c);
        out += two;
    }
    return out;
}

// The callback is not told which byte order the receiver decoded with, so endian must be set
// before each call of the receiver. Both marshals and the decode between them use it.
class Remarshal final : public DIS::IPacketProcessor {
public:
    DIS::Endian endian = DIS::BIG;

    void Process(const DIS::Pdu& pdu) override
    {
        DIS::DataStream first(endian);
        pdu.marshal(first);
        // The size a PDU reports must be the count of bytes its marshal writes.
        FUZZ_CHECK(first.size() == static_cast<std::size_t>(pdu.getMarshalledSize()), hex(first.bytes()));
        std::unique_ptr<DIS::Pdu> again = freshPdu(pdu.getPduType());
        DIS::DataStream in(first.data(), first.size(), endian);
        again->unmarshal(in);
        FUZZ_CHECK(!in.failed(), hex(first.bytes()));
        // A decode that stops short does not read past the end, so bytes left over are checked for
        // separately.
        FUZZ_CHECK(in.remaining() == 0, hex(first.bytes()));
        DIS::DataStream second(endian);
        again->marshal(second);
        // With both ends given, std::equal also compares the lengths: a second write that is only
        // a prefix of the first fails.
        FUZZ_CHECK(std::equal(first.bytes().begin(), first.bytes().end(), second.bytes().begin(), second.bytes().end()),
                   hex(first.bytes()) + " / " + hex(second.bytes()));
    }
};

std::vector<std::uint8_t> joined(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Five seeds in each byte order, ten in all, with the order as the suffix of the name. The last of
// each five holds two PDUs back to back in one datagram.
std::vector<fuzz::Seed> seeds()
{
    std::vector<fuzz::Seed> out;
    for (DIS::Endian e : {DIS::BIG, DIS::LITTLE}) {
        const std::string tag = e == DIS::BIG ? "be" : "le";
        out.push_back({"entity_state_" + tag, sample::encode(sample::entityState(2), e)});
        out.push_back({"detonation_" + tag, sample::encode(sample::detonation(1), e)});
        out.push_back({"create_" + tag, sample::encode(sample::simulationManagement<DIS::CreateEntityPdu>(), e)});
        out.push_back({"remove_" + tag, sample::encode(sample::simulationManagement<DIS::RemoveEntityPdu>(), e)});
        out.push_back({"two_states_" + tag, joined({sample::encode(sample::entityState(0, 3, "a"), e),
                                                    sample::encode(sample::entityState(1, 4, "b"), e)})});
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::writeSeedsWhenAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made on the first input and kept for the later ones. The receiver holds the address of
    // check, so check is declared first and outlives it.
    static Remarshal check;
    static DIS::IncomingMessage receiver = [] {
        DIS::IncomingMessage m;
        // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
        // not end.
        for (int type = 0; type < 256; ++type)
            m.AddProcessor(static_cast<std::uint8_t>(type), &check);
        return m;
    }();
    for (DIS::Endian e : {DIS::BIG, DIS::LITTLE}) {
        check.endian = e;
        receiver.Process(reinterpret_cast<const char*>(data), static_cast<std::ptrdiff_t>(size), e);
    }
    return 0;
}

// PDUs dropped, duplicated and swapped, their fields set to the edges of their widths.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    // Three seeds in four mutate fields as big-endian: seed 9 does, seed 8 leaves remainder 0 and
    // takes little-endian.
    return fuzz::mutateBinary(data, size, maxSize, seed, fuzz::disPdus,
                              seed % 4 ? fuzz::Order::Big : fuzz::Order::Little);
}
