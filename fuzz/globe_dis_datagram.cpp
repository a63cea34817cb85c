// Datagrams from anyone on the group as the globe runtime's DIS manager decodes them:
// every Entity State PDU reaches its receiver, which makes entities for unknown ids and
// moves the known ones. Nothing may crash, and the receiver's list stays sorted.

#include "FuzzSupport.h"
#include "Mutate.h"
#include "SamplePdus.h"

#include <memory>
#include <vector>

#include "DisEntityFixture.h"
#include "DisMgr.h"
#include "Net.h"
#include "DisPdu_rEntityState.h"

namespace {

std::vector<std::unique_ptr<DisEntity>>& made()
{
    static std::vector<std::unique_ptr<DisEntity>> list;
    return list;
}

Ov_Entity* makeLand(const char* name)
{
    made().push_back(std::make_unique<DisEntity>(static_cast<int>(made().size()) + 1, name));
    return made().back().get();
}

std::vector<fuzz::Seed> seeds()
{
    std::vector<fuzz::Seed> out;
    out.push_back({"entity_state", sample::encode(sample::entityState(2), DIS::BIG)});
    std::vector<std::uint8_t> three;
    for (int i = 0; i < 3; ++i) {
        const auto one = sample::encode(sample::entityState(i, i + 3, "helo"), DIS::BIG);
        three.insert(three.end(), one.begin(), one.end());
    }
    out.push_back({"three_states", three});
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::writeSeedsWhenAsked(seeds);
    DisPdu_rEntityState::entityMaker = makeLand;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The names of the entities an input makes come from the scratch pool: given back
    // within the input, so that its allocations match its frees.
    const fuzz::FreshProcess process;
    static DisMgr dis{disPduTable()};
    static DisPdu_rEntityState receiver(&dis);
    static const bool attached = [] {
        dis.attachProcessor();
        return true;
    }();
    (void)attached;
    receiver.notify(kNotifyEnter, nullptr);
    dis.processDatagram(reinterpret_cast<const char*>(data), size);
    const EntityState* list = receiver.ownState.get();
    for (int i = 1; i < list->knownCount(); ++i)
        FUZZ_CHECK(list->knownAt(i - 1)->getStatus()->lid <= list->knownAt(i)->getStatus()->lid, "unsorted");
    receiver.notify(113, nullptr);
    made().clear();
    return 0;
}

// PDUs dropped, duplicated and swapped, their fields set to the edges of their widths.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    return fuzz::mutateBinary(data, size, maxSize, seed, fuzz::disPdus,
                              seed % 4 ? fuzz::Order::Big : fuzz::Order::Little);
}
