// The database root: loading the runtime file, the stream, its writer and the folder form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DbTestEntity.h"
#include "TestRecords.h"
#include "dbmodel/Database.h"
#include "foundation/IdCounter.h"

using namespace dbtest;

namespace {

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string optionsSection()
{
    DbOptions options;
    return writeToString([&](FILE* f) { options.write(f); });
}

// Record-base part of an entity record at 687.
std::string entityText(const char* entityName, int entityId, int entityKind)
{
    return std::string(entityName) + "\n" + std::to_string(entityId) + "\t" + std::to_string(entityKind) +
           "\t0\n0\t0\n0\n***\n0\t0\t0\n***\n";
}

const char* const kCode687 = "0\n***\n0\t0\t0\n***\n";

// One scenario section at 687 without entities, with its own empty catalogue or none.
std::string scenario687(const char* scnName, int scnId, int optionA, const char* catalogLine = "-1\n")
{
    std::string s = std::string(scnName) + "\n" + std::to_string(scnId) + "\t17\t0\n0\t0\n" + kCode687;
    s += "0\n";                                             // list header
    s += "7\t1\t2\t3\t4\t6\t7\t8\t9\t5\t10\n";             // line 1
    s += "100\t150\t" + std::to_string(optionA) + "\t0\t3\n";  // canvas
    s += "11\t12\t1.000000\n";                              // view
    s += "0\n";                                             // events
    s += kCode687;                                          // code1
    s += kCode687;                                          // code2
    s += kCode687;                                          // code pair
    s += kCode687;
    s += "0\n";          // entities
    s += catalogLine;    // catalogue
    s += "0\n";          // facts
    s += "1\n0\n";       // terrain
    s += entityText("ScnPlayer", scnId, 60);
    s += "0\n";          // orders
    s += "2000\t1\t1\t12\t0\n0.000000\t946728000\t2451545.000000\n0\t1\t0\t1\n";
    s += "0.000000\n0.000000\n0.000000\n1.000000\n";  // reference position and factor
    return s;
}

// The stream at 687 with three scenarios and a shared catalogue of two entities.
std::string stream687()
{
    std::string s = "687\n1\t123\nB\n";
    s += "2\n" + entityText("Jeep", 40, 63) + entityText("Apc", 41, 63);
    s += "-1\n";
    s += "label\n";
    s += "3\t50\n";
    s += scenario687("b", 10, 1) + scenario687("a", 11, 1) + scenario687("B", 12, 1);
    s += "0\n";                 // reserved number
    s += "0\n0\n";              // logics and their folders
    s += "0\n";                 // knowledge
    s += "0\n";                 // behaviour trees
    return s;
}

}  // namespace

class DatabaseFiles : public ::testing::Test {
protected:
    void SetUp() override { before_ = idSetCounter(nullptr); }
    void TearDown() override { idSetCounter(before_); }

    EntityMakerScope maker_;
    TempDir dir_;
    int* before_ = nullptr;
};

TEST_F(DatabaseFiles, SavedRuntimeFileLoadsBackEqualAndSavesByteIdentical)
{
    Database db;
    idSetCounter(&db.idCounter);
    auto* b = new ScnRep(&db);
    b->setName("b");
    b->optionA = 1;
    db.addScenario(b);
    auto* a = new ScnRep(&db);
    a->setName("a");
    a->date.year = 2040;
    a->date.month = 6;
    a->date.day = 2;
    a->date.hour = 8;
    a->date.useDate = 1;
    a->date.isUniversal = 1;
    a->date.time = 2222222222LL;
    db.addScenario(a);
    ASSERT_EQ(db.saveRt(dir_.str().c_str(), "demo"), 1);
    const std::string stream = writeToString([&](FILE* f) { db.writeDb(f, nullptr); });

    Database back;
    idSetCounter(&back.idCounter);
    ASSERT_EQ(back.loadRt(dir_.str().c_str(), "demo"), 1);
    ASSERT_EQ(back.scenarios.count, 2);
    EXPECT_STREQ(back.scenarios.items[0]->name, "a");
    EXPECT_EQ(back.scenarios.items[0]->date.year, 2040);
    EXPECT_EQ(back.scenarios.items[0]->date.time, 2222222222LL);
    EXPECT_STREQ(back.defaultName, "b");
    EXPECT_EQ(writeToString([&](FILE* f) { back.writeDb(f, nullptr); }), stream);

    // The options fill in their default lists on reading; from then on every save of a
    // loaded file is the file itself.
    ASSERT_EQ(back.saveRt(dir_.str().c_str(), "second"), 1);
    Database third;
    idSetCounter(&third.idCounter);
    ASSERT_EQ(third.loadRt(dir_.str().c_str(), "second"), 1);
    ASSERT_EQ(third.saveRt(dir_.str().c_str(), "third"), 1);
    EXPECT_EQ(readAll(std::filesystem::path(dir_.str()) / "third.rt"),
              readAll(std::filesystem::path(dir_.str()) / "second.rt"));
}
