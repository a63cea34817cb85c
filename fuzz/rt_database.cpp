// The runtime database file (".rt"). A file that loads is saved, the saved file loaded
// into a fresh database and saved again: the second save is byte for byte the first (a
// file of an older version is saved in the current form). The two changes the format makes
// between the first save and the second are the measure of a terrain and the default lists
// of options that had none (SecondWrite.h): with either, the comparison starts from the
// second save. A first save that is the
// input itself, or that the process checked before, is not loaded again (SecondWrite.h).
// A file that does not load leaves the database cleared. The two databases are made once
// and reset as fresh ones at the end of each input that used them (ResetAtEnd.h), so that
// what the input loaded is freed within it; each first save is also held once against
// what a database made for the input alone saves, which shows a leftover the reset leaves
// in both alike.

#include "FuzzSupport.h"
#include "Mutate.h"
#include "ResetAtEnd.h"
#include "ResetDatabase.h"
#include "SecondWrite.h"

#include "dbmodel/Database.h"
#include "dbmodel/Root.h"
#include "common/FrameworkSections.h"
#include "RtDemoSprites.h"

namespace {

fuzz::CheckedWrites g_checked;
// The database an input loads into and the one its first save loads into, made once.
fuzz::ResetAtEnd* g_first = nullptr;
fuzz::ResetAtEnd* g_again = nullptr;

std::string saved(Database& db)
{
    fuzz::OutputFile out;
    FUZZ_CHECK(db.saveRt(out.get()) == 1, "");
    return out.bytes();
}

// The first saves a database made for its input alone was found to save alike.
fuzz::CheckedTexts g_freshAlike;

// A saved file loaded into a fresh database and saved again.
std::string loadedAndSaved(const std::string& text)
{
    const fuzz::ResetAtEnd::Use fresh(*g_again);
    Database& db = g_again->db();
    fuzz::InputFile in(text);
    FUZZ_CHECK(db.loadRt(in.get()) == 1, text);
    return saved(db);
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
    g_first = new fuzz::ResetAtEnd;
    g_again = new fuzz::ResetAtEnd;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess process;
    const fuzz::ResetAtEnd::Use fresh(*g_first);
    Database& first = g_first->db();
    int ok;
    {
        fuzz::InputFile in(data, size);
        ok = first.loadRt(in.get());
    }
    if (!ok) {
        // A file that does not load leaves the database cleared.
        FUZZ_CHECK(first.scenarios.count == 0 && first.catalog.count == 0 && !first.terrain, "");
        return 0;
    }
    const std::string once = saved(first);
    fuzz::checkAgainstFresh(
        g_freshAlike, once,
        [&](Database& db) {
            fuzz::InputFile in(data, size);
            return db.loadRt(in.get());
        },
        saved);
    // A file of an older version is saved in the current form (fields that version did
    // not have take their defaults), which then loads as it was saved.
    fuzz::checkDatabaseWrites(first, once, loadedAndSaved, "\n-- saved again --\n", g_checked,
                              {reinterpret_cast<const char*>(data), size});
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
