// The editor's database file read through readDb, as the main file of a folder whose side
// files are missing (the database files' open hook says so without a look at the disk). A
// file that reads whole is written in the one-file form, read into a fresh database and
// written again: the two writes are the same (a file of an older version is written in the
// current form). The two changes the format makes between the first write and the second are
// the measure of a terrain and the default lists of options that had none (SecondWrite.h):
// with either, the comparison starts from the second write. A first write that is the input
// itself, or that the process checked before, is not read again. The two databases are made
// once and reset as fresh ones for each input (Database::reset); each first write is also
// held once against what a database made for the input alone writes, which shows a leftover
// the reset leaves in both alike. Each database is reset at the end of the input that used
// it (ResetAtEnd), so that what the input read and what a clear keeps of it are freed
// within the input.

#include "FuzzSupport.h"
#include "Mutate.h"
#include "ResetDatabase.h"
#include "SecondWrite.h"

#include "dbmodel/Database.h"
#include "foundation/IdCounter.h"
#include "foundation/Random.h"
#include "dbmodel/Root.h"
#include "foundation/FileHelpers.h"
#include "environment/EnvironmentSections.h"
#include "logicdefs/LogicSection.h"
#include "network/NetworkSection.h"
#include "common/DatabaseSections.h"
#include "RtDemoSprites.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// The draws of the random generator while it is counted.
int g_draws = 0;
int countedDraw()
{
    randSetSource(nullptr);
    const int draw = randNext();
    randSetSource(countedDraw);
    ++g_draws;
    return draw;
}

// A database made once and fresh for each input that uses it. It is reset (the process's
// counters put back first) at the end of that input rather than at the start of the next,
// where FreshDatabase resets it, so that what the input read, and what the sections and
// lists keep of it after a clear, is freed within the input: the fuzzer then sees as many
// frees as allocations, and runs an input a second time to look for a leak only where it
// does not. The next input finds the database fresh and the process's counters as that
// reset left them (the random draws and the id counter it took), as if the database had
// been reset at its start.
class ResetAtEnd {
public:
    ResetAtEnd() { reset(); }
    ResetAtEnd(const ResetAtEnd&) = delete;
    ResetAtEnd& operator=(const ResetAtEnd&) = delete;
    Database& db() { return db_; }

    // For one input: the database as a fresh one reset where this stands, and reset again
    // when the input is done with it.
    class Use {
    public:
        explicit Use(ResetAtEnd& owner) : owner_(owner)
        {
            fuzz::resetDatabaseProcessState();
            for (int i = 0; i < owner_.draws_; ++i)
                (void)randNext();
            idSet(owner_.ids_);
        }
        ~Use() { owner_.reset(); }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        ResetAtEnd& owner_;
    };

private:
    // Database::reset clears the database first, under the counters put back: a clear makes
    // the same default records whatever it frees (the check against a fresh database of
    // each new first write would show otherwise).
    void reset()
    {
        fuzz::resetDatabaseProcessState();
        g_draws = 0;
        randSetSource(countedDraw);
        db_.reset();
        randSetSource(nullptr);
        draws_ = g_draws;
        ids_ = idCurrent();
    }

    Database db_;
    int draws_ = 0;
    int ids_ = 0;
};

fuzz::CheckedTexts g_checked;
// The database an input reads into and the one its first write reads into, made once.
ResetAtEnd* g_first = nullptr;
ResetAtEnd* g_again = nullptr;

std::string written(Database& db)
{
    fuzz::OutputFile out;
    FUZZ_CHECK(db.writeDb(out.get(), nullptr) == 1, "");
    return out.bytes();
}

std::string g_folder;

// The folder's side files are missing, whatever lies on the disk: a read of one fails at
// once, with no look at the disk.
FILE* missingSideFiles(const char* path, const char* mode)
{
    if (mode && mode[0] == 'r' && std::strncmp(path, g_folder.c_str(), g_folder.size()) == 0 &&
        (path[g_folder.size()] == '/' || path[g_folder.size()] == '\\')) {
        errno = ENOENT;
        return nullptr;
    }
    return std::fopen(path, mode);
}

// A written file read into a fresh database and written again.
std::string readAndWritten(const std::string& text)
{
    const ResetAtEnd::Use fresh(*g_again);
    Database& db = g_again->db();
    fuzz::InputFile in(text);
    FUZZ_CHECK(db.readDb(in.get(), nullptr) == 1, text);
    return written(db);
}

// The first writes a database made for its input alone was found to write alike.
fuzz::CheckedTexts g_freshAlike;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The sections a program reads, as its start-up installs them.
    installLogicdefsSections();
    installNetworkSections();
    installDatabaseSections();
    installEnvironmentSections();
    // The test database's lamps read with its generated set factory.
    installDemoSpriteSection();
    // The committed runtime files hold the editor's stream after their options: the seeds
    // are those streams as the writer writes them.
    fuzz::writeSeedsWhenAsked([] {
        std::vector<fuzz::Seed> out;
        for (const char* rt :
             {"framework/rtc/tests/fixtures/rtdemo.rt", "framework/dbmodel/tests/fixtures/oldest_14.rt",
              "framework/dbmodel/tests/fixtures/shared_catalog_687.rt",
              "framework/network/tests/fixtures/dis_lan_687.rt", "framework/logicdefs/tests/fixtures/patrol_687.rt",
              "framework/logicdefs/tests/fixtures/sentry_687.rt"}) {
            const std::vector<std::uint8_t> bytes = fuzz::fileBytes(std::string(ORV_SOURCE_DIR) + "/" + rt);
            Database db;
            fuzz::InputFile in(bytes);
            FUZZ_CHECK(db.loadRt(in.get()) == 1, rt);
            out.push_back({std::filesystem::path(rt).stem().string() + ".db", fuzz::bytesOf(written(db))});
        }
        return out;
    });
    g_folder = (std::filesystem::temp_directory_path() / "orv-fuzz-editor-db").string();
    std::filesystem::create_directories(g_folder);
    fileSetOpenHook(missingSideFiles);
    fuzz::silenceStdout();
    g_first = new ResetAtEnd;
    g_again = new ResetAtEnd;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess process;
    // Read as the main file of a folder: a file of the one-file form reads no side files
    // whatever folder it is given.
    const ResetAtEnd::Use fresh(*g_first);
    Database& first = g_first->db();
    int ok;
    {
        fuzz::InputFile in(data, size);
        ok = first.readDb(in.get(), g_folder.c_str());
    }
    if (!ok)
        return 0;
    const std::string once = written(first);
    fuzz::checkAgainstFresh(
        g_freshAlike, once,
        [&](Database& db) {
            fuzz::InputFile in(data, size);
            return db.readDb(in.get(), g_folder.c_str());
        },
        written);
    // A file of an older version is written in the current form, which then reads as
    // it was written.
    fuzz::checkDatabaseWrites(first, once, readAndWritten, "\n-- written again --\n", g_checked,
                              {reinterpret_cast<const char*>(data), size});
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
