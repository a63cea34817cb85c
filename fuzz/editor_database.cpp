// The editor's database file read through readDb, as the main file of a folder whose side
// files are missing (the database files' open hook says so without a look at the disk). A
// file that reads whole is written in the one-file form, read into a fresh database and
// written again: the two writes are the same (a file of an older version is written in the
// current form). The two changes the format makes between the first write and the second are
// the measure of a terrain and the default lists of options that had none (SecondWrite.h):
// with either, the comparison starts from the second write. A first write that is the input
// itself, or that the process checked before, is not read again; one whose round trip the
// process found to start from the second write is only held against the database that
// wrote it, which must allow one of those changes. The two databases are made
// once and reset as fresh ones at the end of each input that used them (ResetAtEnd.h), so
// that what the input read is freed within it; each first write is also held once against
// what a database made for the input alone writes, which shows a leftover the reset leaves
// in both alike.

#include "FuzzSupport.h"
#include "Mutate.h"
#include "ResetAtEnd.h"
#include "ResetDatabase.h"
#include "SecondWrite.h"

#include "dbmodel/Database.h"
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

fuzz::CheckedWrites g_checked;
// The database an input reads into and the one its first write reads into, made once.
fuzz::ResetAtEnd* g_first = nullptr;
fuzz::ResetAtEnd* g_again = nullptr;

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
    const fuzz::ResetAtEnd::Use fresh(*g_again);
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
    g_first = new fuzz::ResetAtEnd;
    g_again = new fuzz::ResetAtEnd;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess process;
    // Read as the main file of a folder: a file of the one-file form reads no side files
    // whatever folder it is given.
    const fuzz::ResetAtEnd::Use fresh(*g_first);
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
