// Database files of versions 245 to 288 keep the radio-navigation block inside the
// terrain section: the terrain reads it through this library into the database's record.
#include <gtest/gtest.h>

#include <string>

#include "RNavTestSupport.h"
#include "dbmodel/Database.h"
#include "dbmodel/DbSection.h"
#include "navigation/RNavRep.h"
#include "navigation/RNavTerrainBlock.h"
#include "terrain/RNavBlockHook.h"
#include "terrain/TerrainRep.h"

using namespace rnavtest;

namespace {

// A navigation section that keeps its radio-navigation record, as the database's does.
class KeepingSection : public DbSection, public RNavRep {
public:
    KeepingSection() : DbSection("Navigation") {}
    int read(FILE*, int, const char*) override { return 1; }
    void write(FILE*, const char*) override {}
    DbSection* clone() const override { return new KeepingSection; }
};

// A terrain section of version 258 (written by hand from the format tables) around a
// block of that version: no section version line before 328, records from 248.
std::string sectionWithBlock()
{
    std::string section = slurp(std::string(ORV_TESTS_DIR) + "/../../terrain/tests/fixtures/section_258.txt");
    const std::string rnav = slurp(fixturePath("legacy_130.rnav"));
    FILE* in = memoryStream(rnav);
    char line[32];
    EXPECT_NE(std::fgets(line, sizeof line, in), nullptr);
    const long start = std::ftell(in);
    RNavDb scratch;
    EXPECT_NE(scratch.readDisplay(in), 0);
    const long end = std::ftell(in);
    std::fclose(in);
    const std::string block = "Kept\n/no/such/file.rnav\n" +
                              rnav.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)) +
                              "5\n12\t0\t6\n" + rnav.substr(static_cast<std::size_t>(end));
    const std::size_t at = section.find("NAVBLOCK\n");
    EXPECT_NE(at, std::string::npos);
    section.replace(at, 9, block);
    return section;
}

}  // namespace

TEST(RNavTerrainBlock, TheTerrainReadsTheBlockIntoTheDatabasesRecord)
{
    const RNavBlockReader before = terrainSetRNavBlockReader(nullptr);
    installRNavTerrainBlock();
    Database db;
    db.navigation.reset(new KeepingSection);
    TerrainRep terrain;
    terrain.database = &db;
    const std::string text = sectionWithBlock();
    FILE* in = memoryStream(text);
    ASSERT_EQ(terrain.load(in, 258), 1);
    EXPECT_EQ(std::fgetc(in), EOF) << "the section ends where its last line ends";
    std::fclose(in);
    RNavRep* rnav = databaseRNav(&db);
    ASSERT_NE(rnav, nullptr);
    EXPECT_EQ(rnav->flag4, 5);
    EXPECT_EQ(rnav->symbolSize, 12);
    ASSERT_TRUE(rnav->geoRef);
    EXPECT_EQ(rnav->geoRef->navaids.count, 1);
    EXPECT_EQ(terrain.navChart.level, 12) << "the lines before the block";
    EXPECT_STREQ(terrain.reference.name, nullptr);

    // A database that keeps no radio-navigation record refuses the block, named.
    Database bare;
    bare.navigation.reset();
    TerrainRep other;
    other.database = &bare;
    FILE* again = memoryStream(text);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(other.load(again, 258), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    std::fclose(again);
    EXPECT_NE(out.find("radio-navigation"), std::string::npos) << out;
    terrainSetRNavBlockReader(before);
}
