// The radio-navigation file (".rnav"). A file that reads is written, the written file read
// into a fresh database and written again: the two writes are the same bytes (a file of
// an older version is written as the current one by its first write). The first database
// is then linked and written once more, as the editor saves a map it has shown: a
// longitude beyond one turn and a half is brought back by a single turn at each such
// save, so that write is not compared.

#include "FuzzSupport.h"

#include "navigation/RNavDb.h"

namespace {

std::string written(RNavDb& db)
{
    fuzz::OutputFile out;
    FUZZ_CHECK(db.writeStream(out.get(), 0) == 1, "");
    return out.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::writeSeedsWhenAsked([] {
        RNavDb fresh;
        return std::vector<fuzz::Seed>{{"new_database", fuzz::bytesOf(written(fresh))}};
    });
    fuzz::silenceStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    RNavDb first;
    int ok;
    {
        fuzz::InputFile in(data, size);
        ok = first.readStream(in.get(), "input.rnav");
    }
    if (!ok)
        return 0;
    const std::string once = written(first);

    RNavDb second;
    {
        fuzz::InputFile in(fuzz::bytesOf(once));
        FUZZ_CHECK(second.readStream(in.get(), "written.rnav") == 1, once);
    }
    const std::string twice = written(second);
    FUZZ_CHECK(twice == once, once + "\n-- written again --\n" + twice);

    first.link();
    written(first);
    return 0;
}
