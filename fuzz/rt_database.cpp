// The runtime database file (".rt"). A file that loads is saved, the saved file loaded
// into a fresh database and saved again: the second save is byte for byte the first.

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
    fuzz::resetProcessState();
    Database second;
    {
        fuzz::InputFile in(reinterpret_cast<const std::uint8_t*>(once.data()), once.size());
        FUZZ_CHECK(second.loadRt(in.get()) == 1, once);
    }
    const std::string twice = saved(second);
    FUZZ_CHECK(once == twice, once + "\n-- saved again --\n" + twice);
    return 0;
}
