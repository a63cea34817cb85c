// The runtime database file (".rt"). A file that loads is saved, the saved file loaded
// into a fresh database and saved again: the second save is byte for byte the first (one
// save later for a file of an older version, which its first save upgrades).

#include "FuzzSupport.h"

#include "dbmodel/Database.h"
#include "dbmodel/Root.h"
#include "common/FrameworkSections.h"
#include "RtDemoSprites.h"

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
    // The sections a program reads, as its start-up installs them.
    installFrameworkSections();
    // The test database's lamps read with its generated set factory.
    installDemoSpriteSection();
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
    // A file of an older version is upgraded by its first save (fields that version did
    // not have take their defaults, values it allowed are mended): from the second save
    // on nothing may change. A file of the current version saves the same at once.
    const bool older = first.options.version < kDbFormatVersion || first.version < kDbFormatVersion;
    std::string previous = once;
    for (int round = 0; round < 2; ++round) {
        fuzz::resetProcessState();
        Database again;
        {
            fuzz::InputFile in(reinterpret_cast<const std::uint8_t*>(previous.data()), previous.size());
            FUZZ_CHECK(again.loadRt(in.get()) == 1, previous);
        }
        const std::string next = saved(again);
        if (next == previous)
            break;
        FUZZ_CHECK(round == 0 && older, previous + "\n-- saved again --\n" + next);
        previous = next;
    }
    return 0;
}
