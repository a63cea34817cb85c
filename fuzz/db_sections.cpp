// The sections of a database file that libraries above the database model keep, read
// one at a time as the database's reader reads them (the stream form, at the version of
// the file): logics, knowledge bases, behaviour trees, graphs, networks and patterns, each
// read into a new section of its kind as a new database holds it (made, then cleared). A
// section that reads is written, the written section read into another new one and
// written again: the two writes are the same bytes. A first write that is the section
// itself, or that the process checked before, is not read again.
//
// Input: one byte choosing the kind (its value modulo the number of kinds) and whether the
// section is read as the runtime file holds it (the next multiple of the count), then the
// version as a text line, then the section. The mutator leaves the kind byte and changes
// the text's numbers as numbers (the version line among them) and its lines and records.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "common/FrameworkSections.h"
#include "dbmodel/Database.h"
#include "dbmodel/DbSection.h"
#include "dbmodel/ChartRep.h"
#include "dbmodel/CurvesRep.h"
#include "dbmodel/PatternSection.h"
#include "dbmodel/Root.h"
#include "logicdefs/GraphSection.h"
#include "RtDemoSprites.h"

#include <array>
#include <memory>
#include <string_view>

namespace {

struct Kind {
    const char* name;
    DbSectionKind kind;
    std::unique_ptr<DbSection> Database::*member;
};

const std::array<Kind, 6> kKinds = {{
    {"logics", DbSectionKind::Logics, &Database::logics},
    {"knowledge", DbSectionKind::Knowledge, &Database::knowledge},
    {"bhvtrees", DbSectionKind::BhvTrees, &Database::behaviourTrees},
    {"graphs", DbSectionKind::Graphs, &Database::graphs},
    {"networks", DbSectionKind::Networks, &Database::networks},
    {"patterns", DbSectionKind::Patterns, &Database::patterns},
}};

// The texts checked, by kind and by form.
fuzz::CheckedTexts g_checked[kKinds.size()][2];

// The directory the network definitions ask whether a name is taken, as a database is.
Database* g_directory = nullptr;

std::unique_ptr<DbSection> newSection(std::size_t k)
{
    std::unique_ptr<DbSection> section(dbSectionMake(kKinds[k].kind));
    section->setDirectory(g_directory);
    section->clear();
    return section;
}

std::string written(DbSection& section)
{
    fuzz::OutputFile out;
    section.write(out.get(), nullptr);
    return out.bytes();
}

int readInto(DbSection& section, const char* text, std::size_t size, int version)
{
    fuzz::InputFile in(reinterpret_cast<const std::uint8_t*>(text), size);
    return section.read(in.get(), version, nullptr);
}

// The sections of the committed databases, each behind its kind byte and version line.
std::vector<fuzz::Seed> seeds()
{
    std::vector<fuzz::Seed> out;
    for (const char* rt :
         {"framework/rtc/tests/fixtures/rtdemo.rt", "framework/network/tests/fixtures/dis_lan_687.rt",
          "framework/logicdefs/tests/fixtures/patrol_687.rt", "framework/logicdefs/tests/fixtures/sentry_687.rt",
          "framework/logicdefs/tests/fixtures/selections_687.rt",
          "framework/dbmodel/tests/fixtures/shared_catalog_687.rt"}) {
        fuzz::resetProcessState();
        const std::vector<std::uint8_t> bytes = fuzz::fileBytes(std::string(ORV_SOURCE_DIR) + "/" + rt);
        Database db;
        fuzz::InputFile in(bytes);
        FUZZ_CHECK(db.loadRt(in.get()) == 1, rt);
        for (std::size_t k = 0; k < kKinds.size(); ++k) {
            DbSection* section = (db.*kKinds[k].member).get();
            const std::string text = written(*section);
            if (text.size() < 8)
                continue;  // an empty section: the fixtures' own are enough
            std::vector<std::uint8_t> seed{static_cast<std::uint8_t>(k)};
            const std::string head = std::to_string(kDbFormatVersion) + "\n";
            seed.insert(seed.end(), head.begin(), head.end());
            seed.insert(seed.end(), text.begin(), text.end());
            std::string name = rt;
            name = name.substr(name.rfind('/') + 1);
            out.push_back({kKinds[k].name + std::string("_") + name, seed});
        }
    }
    // Sections the committed databases leave empty: graphs with curve sets and charts, and
    // patterns.
    fuzz::resetProcessState();
    const std::string head = std::to_string(kDbFormatVersion) + "\n";
    auto made = [&](std::size_t k, const char* name, DbSection& section) {
        const std::string text = written(section);
        std::vector<std::uint8_t> seed{static_cast<std::uint8_t>(k)};
        seed.insert(seed.end(), head.begin(), head.end());
        seed.insert(seed.end(), text.begin(), text.end());
        out.push_back({name, seed});
    };
    GraphSection graphs;
    GraphRep* speed = graphs.list.newGraph("Speed");
    auto* curves = static_cast<CurvesRep*>(speed->newItem(CurvesRep::kKind, 10, 20, "Alt"));
    for (float value : {100.0f, 200.0f})
        curves->addCurve(value);
    speed->newItem(ChartRep::kKind, 30, 40, "Climb");
    graphs.list.newGraph("Fuel")->newItem(ChartRep::kKind, 50, 60, "Alt");
    made(3, "graphs_made", graphs);
    PatternSection patterns;
    patterns.list.addNew("Square");
    patterns.list.addNew("Ladder");
    made(5, "patterns_made", patterns);
    fuzz::resetProcessState();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The sections a program reads, as its start-up installs them.
    installFrameworkSections();
    installDemoSpriteSection();
    g_directory = new Database;
    for (std::size_t k = 0; k < kKinds.size(); ++k)
        FUZZ_CHECK(std::unique_ptr<DbSection>(dbSectionMake(kKinds[k].kind)) != nullptr, kKinds[k].name);
    fuzz::resetProcessState();
    return fuzz::startHarness(seeds);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const fuzz::FreshProcess fresh;
    const std::size_t k = data[0] % kKinds.size();
    const int runtime = data[0] / kKinds.size() % 2;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    // The version line as the database's reader scans it.
    int version = 0;
    int used = 0;
    if (std::sscanf(input.c_str(), "%d\n%n", &version, &used) != 1 || used == 0 || version < 0 ||
        version > kDbFormatVersion)
        return 0;
    std::unique_ptr<DbSection> first = newSection(k);
    first->setRuntimeRead(runtime);
    if (readInto(*first, input.data() + used, input.size() - static_cast<std::size_t>(used), version) != 1)
        return 0;
    const std::string once = written(*first);
    first.reset();
    // A section as the writer writes it at the current version was read so already, as
    // was a text whose second write this process has found the same before.
    const std::string_view section(input.data() + used, input.size() - static_cast<std::size_t>(used));
    if ((version == kDbFormatVersion && once == section) || g_checked[k][runtime].holds(once))
        return 0;
    fuzz::resetProcessState();
    std::unique_ptr<DbSection> second = newSection(k);
    second->setRuntimeRead(runtime);
    FUZZ_CHECK(readInto(*second, once.data(), once.size(), kDbFormatVersion) == 1, once);
    const std::string twice = written(*second);
    FUZZ_CHECK(twice == once, once + "\n-- written again --\n" + twice);
    g_checked[k][runtime].add(once);
    return 0;
}

FUZZ_TEXT_MUTATOR(1)
