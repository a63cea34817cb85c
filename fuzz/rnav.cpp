// The radio-navigation file (".rnav"). A file that reads is written, the written file read
// into a fresh database and written again: the two writes are the same bytes (a file of
// an older version is written as the current one by its first write). The first database
// is then linked and written once more, as the editor saves a map it has shown; that file
// read into a fresh database, linked and written is the second linked write, and from it
// on reading, linking and writing gives the same bytes. The first linked write is not
// compared: a link gives a runway the heading from its threshold to the opposite one,
// and the file holds latitudes and longitudes to six decimals, so the heading linked from
// a file of more decimals is not the one its written file links to. A damaged file
// leaves the database without records.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "navigation/RNavDb.h"

namespace {

std::string written(RNavDb& db)
{
    fuzz::OutputFile out;
    FUZZ_CHECK(db.writeStream(out.get(), 0) == 1, "");
    return out.bytes();
}

std::string sections(RNavDb& db)
{
    fuzz::OutputFile out;
    db.writeSections(out.get(), 0);
    return out.bytes();
}

// A written file read into a fresh database, linked and written.
std::string relinked(const std::string& file)
{
    RNavDb db;
    {
        fuzz::InputFile in(fuzz::bytesOf(file));
        FUZZ_CHECK(db.readStream(in.get(), "linked.rnav") == 1, file);
    }
    db.link();
    return written(db);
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
    if (!ok) {
        // A damaged file leaves the database without records (its display block is what
        // was read of it).
        static const std::string empty = [] {
            RNavDb none;
            return sections(none);
        }();
        const std::string left = sections(first);
        FUZZ_CHECK(left == empty, empty + "\n-- left by a damaged file --\n" + left);
        return 0;
    }
    const std::string once = written(first);

    RNavDb second;
    {
        fuzz::InputFile in(fuzz::bytesOf(once));
        FUZZ_CHECK(second.readStream(in.get(), "written.rnav") == 1, once);
    }
    const std::string twice = written(second);
    FUZZ_CHECK(twice == once, once + "\n-- written again --\n" + twice);

    first.link();
    const std::string linked = relinked(written(first));
    const std::string again = relinked(linked);
    FUZZ_CHECK(again == linked, linked + "\n-- linked and written again --\n" + again);
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
