// The runtime database file (".rt"). A file that loads is saved, the saved file loaded
// into a fresh database and saved again: the second save is byte for byte the first (one
// save later for the one upgrade the format defines, below).

#include "FuzzSupport.h"

#include "dbmodel/Database.h"

namespace {

std::string saved(Database& db)
{
    fuzz::OutputFile out;
    FUZZ_CHECK(db.saveRt(out.get()) == 1, "");
    return out.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::writeSeedsWhenAsked([] { return std::vector<fuzz::Seed>{}; });
    fuzz::silenceStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    Database first;
    int ok;
    {
        fuzz::InputFile in(data, size);
        ok = first.loadRt(in.get());
    }
    if (!ok)
        return 0;
    const std::string once = saved(first);
    // Option sections before version 109 have no model and component lists, which every
    // later one has with their defaults: the first save upgrades such a file, and from
    // the second save on nothing may change.
    const bool upgraded = first.options.version < 109;
    std::string previous = once;
    for (int round = 0; round < (upgraded ? 2 : 1); ++round) {
        fuzz::resetProcessState();
        Database again;
        {
            fuzz::InputFile in(reinterpret_cast<const std::uint8_t*>(previous.data()), previous.size());
            FUZZ_CHECK(again.loadRt(in.get()) == 1, previous);
        }
        const std::string next = saved(again);
        if (round == 0 && upgraded) {
            previous = next;
            continue;
        }
        FUZZ_CHECK(next == previous, previous + "\n-- saved again --\n" + next);
    }
    return 0;
}
