// The editor's database folder, read through loadDb: the options, plug-in, component
// selection and binder files, the main file and the side files of scenarios, logic,
// knowledge, behaviour trees, models, graphs, network lists and patterns. Each fixture
// database is written once into a folder of its own, whose files are then served from
// memory through the database files' open hook; an input stands in for one file of one
// folder, which is read whole. A folder that reads is written in the one-file form, read
// into a fresh database and written again: the two writes are the same bytes; with a
// terrain never measured or options without their lists, from the second write on
// (SecondWrite.h). A first write the process checked before is not read again. The two
// databases are made once and reset as fresh ones at the end of each input that used them
// (ResetAtEnd.h), so that what the input read is freed within it.
//
// Input: one byte choosing the file (its index in the list of every folder's files,
// modulo the list's length), then the file's bytes.

#include "FuzzSupport.h"
#include "Mutate.h"
#include "ResetAtEnd.h"
#include "ResetDatabase.h"
#include "SecondWrite.h"

#include "dbmodel/Database.h"
#include "foundation/FileHelpers.h"
#include "environment/EnvironmentSections.h"
#include "logicdefs/LogicSection.h"
#include "network/NetworkSection.h"
#include "common/DatabaseSections.h"
#include "RtDemoSprites.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace {

fuzz::CheckedWrites g_checked;
// The database a folder is read into and the one its first write reads into, made once.
fuzz::ResetAtEnd* g_first = nullptr;
fuzz::ResetAtEnd* g_again = nullptr;

namespace fs = std::filesystem;

struct FolderFile {
    std::string database;  // the folder's database name
    fs::path path;
    std::vector<std::uint8_t> bytes;
};

fs::path g_root;
std::vector<FolderFile> g_files;

std::string written(Database& db)
{
    fuzz::TextOutput out;
    FUZZ_CHECK(db.writeDb(out.get(), nullptr) == 1, "");
    return out.take();
}

// The folder files by the paths the readers open them with, the file the input stands
// in for, and whether each file was served; the root as loadDb takes it, made once.
std::string g_rootDir;
std::string g_rootText;
std::vector<std::string> g_paths;
std::unordered_map<std::string_view, std::size_t> g_byPath;
const FolderFile* g_replaced = nullptr;
std::vector<std::uint8_t> g_input;
std::vector<bool> g_served;

// The names of every entry of each folder (files or not), by folder name: what the disk
// holds under the root, which nothing writes to once the folders are laid out.
std::unordered_map<std::string, std::unordered_set<std::string>> g_entries;

// A path the disk would not find: a plain name in one of the folders that is none of its
// entries. Anything else (a path through "." or "..", a doubled or trailing slash, a name
// the system refuses for its length) is left to the disk, which answers as it does.
bool absentFromFolders(const char* path)
{
    const std::string_view rest(path + g_rootText.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos)
        return false;
    const auto folder = g_entries.find(std::string(rest.substr(0, slash)));
    const std::string_view name = rest.substr(slash + 1);
    if (folder == g_entries.end() || name.empty() || name == "." || name == ".." ||
        name.find('/') != std::string_view::npos || name.size() > NAME_MAX || std::strlen(path) >= PATH_MAX)
        return false;
    return !folder->second.contains(std::string(name));
}

// The served files' streams: more than the files a reader holds open at once (the main
// file and one side file), and a stream of fmemopen's past them.
fuzz::ServedStreams<8> g_streams;

FILE* openServed(const std::vector<std::uint8_t>& bytes)
{
    if (FILE* served = g_streams.open(bytes))
        return served;
    // fmemopen refuses a size of 0; the stream only reads, the bytes stay as they are.
    FILE* served = bytes.empty() ? std::fopen("/dev/null", "r")
                                 : fmemopen(const_cast<std::uint8_t*>(bytes.data()), bytes.size(), "r");
    if (served)
        fuzz::ownedByOneThread(served);
    return served;
}

// A folder file opened for reading is a stream over its bytes (the input's for the file
// it stands in for), and a file the folders do not hold is not found without asking the
// disk (a damaged list names hundreds an input); every other open goes to the disk.
FILE* servedOpen(const char* path, const char* mode)
{
    if (mode && mode[0] == 'r' && std::strncmp(path, g_rootText.c_str(), g_rootText.size()) == 0) {
        if (const auto hit = g_byPath.find(path); hit != g_byPath.end()) {
            g_served[hit->second] = true;
            const FolderFile& file = g_files[hit->second];
            return openServed(&file == g_replaced ? g_input : file.bytes);
        }
        if (absentFromFolders(path)) {
            errno = ENOENT;
            return nullptr;
        }
    }
    return std::fopen(path, mode);
}

// The fixture's database written as the editor keeps it: its folder under the root.
void writeFolder(const char* rt, const std::string& name)
{
    const std::vector<std::uint8_t> bytes = fuzz::fileBytes(std::string(ORV_SOURCE_DIR) + "/" + rt);
    Database db;
    {
        fuzz::InputFile in(bytes);
        FUZZ_CHECK(db.loadRt(in.get()) == 1, rt);
    }
    const fs::path folder = g_root / name;
    fs::create_directories(folder);
    const std::string base = (folder / name).string();
    FILE* main = std::fopen((base + ".db").c_str(), "w");
    FUZZ_CHECK(main != nullptr, base);
    FUZZ_CHECK(db.writeDb(main, folder.string().c_str()) == 1, rt);
    std::fclose(main);
    FUZZ_CHECK(db.options.save((base + ".opt").c_str()) == 1, base);
    FUZZ_CHECK(db.plugins.save((base + ".plg").c_str()) == 1, base);
    FUZZ_CHECK(db.selection.save((base + ".vld").c_str()) == 1, base);
    FUZZ_CHECK(db.binder.save((base + ".bdr").c_str()) == 1, base);

    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(folder)) {
        g_entries[name].insert(entry.path().filename().string());
        if (entry.is_regular_file())
            paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths)
        g_files.push_back({name, p, fuzz::fileBytes(p.string())});
}

// The one-file form read into a fresh database, linked as the folder's load links it (the
// arrows and group members it sets are written), and written again.
std::string readAndWritten(const std::string& text)
{
    const fuzz::ResetAtEnd::Use fresh(*g_again);
    Database& again = g_again->db();
    {
        const fuzz::TextInput in(text);
        FUZZ_CHECK(again.readDb(in.get(), nullptr) == 1, text);
    }
    again.link();
    again.postLink();
    return written(again);
}

std::vector<fuzz::Seed> seeds()
{
    std::vector<fuzz::Seed> out;
    for (std::size_t i = 0; i < g_files.size(); ++i) {
        std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(i)};
        bytes.insert(bytes.end(), g_files[i].bytes.begin(), g_files[i].bytes.end());
        out.push_back({g_files[i].database + "__" + g_files[i].path.filename().string(), bytes});
    }
    return out;
}

// A run that ends on a finding, a time-out or a signal leaves without its exit handler:
// the folders of runs whose process is gone are removed, or /dev/shm fills over a campaign.
void removeFoldersOfEndedRuns()
{
    constexpr std::string_view kPrefix = "orv-fuzz-folder-";
    std::error_code ec;
    for (fs::directory_iterator it("/dev/shm", ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path path = it->path();
        const std::string name = path.filename().string();
        if (name.rfind(kPrefix, 0) != 0)
            continue;
        char* rest = nullptr;
        const long pid = std::strtol(name.c_str() + kPrefix.size(), &rest, 10);
        std::error_code ignored;
        if (pid > 0 && *rest == '\0' && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove_all(path, ignored);
    }
}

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
    // The folders are written once (to /dev/shm) and their files then served from memory.
    g_root = fs::path("/dev/shm") / ("orv-fuzz-folder-" + std::to_string(::getpid()));
    removeFoldersOfEndedRuns();
    fs::remove_all(g_root);
    std::atexit([] { fs::remove_all(g_root); });
    const std::vector<std::string> databases = {"rtdemo", "dis_lan", "patrol", "sentry"};
    writeFolder("framework/rtc/tests/fixtures/rtdemo.rt", "rtdemo");
    writeFolder("framework/network/tests/fixtures/dis_lan_687.rt", "dis_lan");
    writeFolder("framework/logicdefs/tests/fixtures/patrol_687.rt", "patrol");
    writeFolder("framework/logicdefs/tests/fixtures/sentry_687.rt", "sentry");
    g_rootDir = g_root.string();
    g_rootText = g_rootDir + "/";
    for (const FolderFile& file : g_files)
        g_paths.push_back(file.path.string());
    for (std::size_t i = 0; i < g_paths.size(); ++i)
        g_byPath.emplace(g_paths[i], i);
    g_served.assign(g_files.size(), false);
    fileSetOpenHook(servedOpen);
    // Every file of a folder is opened, by the path it is served under, when the folder
    // loads: an input standing in for one is read in its place.
    for (const std::string& database : databases) {
        Database db;
        FUZZ_CHECK(db.loadDb(g_root.string().c_str(), database.c_str()) == 1, database);
    }
    for (std::size_t i = 0; i < g_files.size(); ++i)
        FUZZ_CHECK(g_served[i], g_paths[i] + " is not opened where it is served");
    fuzz::resetProcessState();
    FUZZ_CHECK(g_files.size() <= 256, "more folder files than one byte chooses");
    fuzz::writeSeedsWhenAsked(seeds);
    fuzz::silenceStdout();
    g_first = new fuzz::ResetAtEnd;
    g_again = new fuzz::ResetAtEnd;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const fuzz::FreshProcess process;
    const FolderFile& file = g_files[data[0] % g_files.size()];
    g_input.assign(data + 1, data + size);
    g_replaced = &file;
    const fuzz::ResetAtEnd::Use fresh(*g_first);
    Database& first = g_first->db();
    const int ok = first.loadDb(g_rootDir.c_str(), file.database.c_str());
    g_replaced = nullptr;
    if (!ok)
        return 0;
    const std::string once = written(first);
    fuzz::checkDatabaseWrites(first, once, readAndWritten, "\n-- written again --\n", g_checked);
    return 0;
}

FUZZ_TEXT_MUTATOR(1)
