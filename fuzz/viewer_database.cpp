// The image generator's database (".lmb") and the "default.db" that names it. A database
// that loads is written, loaded again and written again: the two writes are the same.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "shared/ViewerDatabase.h"

namespace {

std::string saved(luDatabase& db)
{
    fuzz::OutputFile out;
    db.save(out.get());
    return out.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::writeSeedsWhenAsked([] {
        return std::vector<fuzz::Seed>{{"default_db", fuzz::bytesOf("Data\\Db\\demo.lmb\n")},
                                       {"default_db_blank", fuzz::bytesOf("  My@Db\r\n")}};
    });
    fuzz::silenceStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    {
        luDatabase named;
        fuzz::InputFile in(data, size);
        named.readDefault(in.get());
    }
    luDatabase first;
    int ok;
    {
        fuzz::InputFile in(data, size);
        ok = first.load(in.get());
    }
    if (!ok)
        return 0;
    const std::string once = saved(first);
    luDatabase second;
    {
        fuzz::InputFile in(reinterpret_cast<const std::uint8_t*>(once.data()), once.size());
        FUZZ_CHECK(second.load(in.get()) == 1, once);
    }
    const std::string twice = saved(second);
    FUZZ_CHECK(once == twice, once + "\n-- written again --\n" + twice);
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
