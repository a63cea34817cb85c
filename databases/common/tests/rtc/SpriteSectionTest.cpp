// The test database's sprite section through the root's runtime-file reader and writer
// (the tests' installer gives the section the database's set factory).
#include <gtest/gtest.h>

#include <string>

#include "RtDemoSprites.h"
#include "dbmodel/Database.h"
#include "display/HmiSprites.h"
#include "foundation/IdCounter.h"
#include "os/tests/TestFiles.h"

namespace {

class SpriteSection : public ::testing::Test {
protected:
    void SetUp() override { original = orvtest::readFile(std::string(ORV_FIXTURES_DIR) + "/rtdemo.rt"); }
    // Loads the text as the test database's runtime file: 1 loaded.
    int load(Database& db, const std::string& text)
    {
        // The id counter in use is pointed at this database's own before the load, so it has to be
        // set again for each Database a test opens.
        idSetCounter(&db.idCounter);
        orvtest::writeFile(dir / "rtdemo.rt", text);
        return db.loadRt(dir.str().c_str(), "rtdemo");
    }
    // Dereferences the cast unchecked: the database must hold an HmiSprites section, which the
    // tests' installer has to provide.
    static HmiSprites& sprites(Database& db) { return *dynamic_cast<HmiSprites*>(db.hmiSprites.get()); }

    orvtest::TempDir dir;
    std::string original;
};

}  // namespace

TEST_F(SpriteSection, TheTestDatabaseRoundTripsByteForByte)
{
    Database db;
    ASSERT_EQ(load(db, original), 1);
    ASSERT_EQ(sprites(db).sets->count, 1);
    SpriteMgr* lamps = sprites(db).findSet("DemoLamps");
    ASSERT_NE(lamps, nullptr);
    ASSERT_EQ(lamps->sprites.count, 2);
    EXPECT_FLOAT_EQ(lamps->sprites.items[1]->rate, 3.0f);
    // The lookup goes by type and name. Lamp3 is the second sprite of the set, so the number in
    // the name is not its index.
    EXPECT_EQ(db.findSprite(SP_Lamp, "Lamp3"), lamps->sprites.items[1]);
    EXPECT_EQ(lamps->sprites.items[0]->owner, lamps) << "bound by the link";
    // A folder of its own keeps the saved file apart from the one load() wrote, so the comparison
    // reads what saveRt produced.
    const std::string out = (dir / "out");
    std::filesystem::create_directories(out);
    ASSERT_EQ(db.saveRt(out.c_str(), "rtdemo"), 1);
    EXPECT_EQ(orvtest::readFile(out + "/rtdemo.rt"), original);
}

TEST_F(SpriteSection, ASectionOfNoSetsAndASetNoFactoryMakes)
{
    // The last match is the head of the sprite section: a line with the number of sets, then the
    // first set's name. Cutting there and adding a 0 leaves a complete section without sets.
    const std::size_t at = original.rfind("\n1\nDemoLamps\n");
    ASSERT_NE(at, std::string::npos);
    {
        Database db;
        ASSERT_EQ(load(db, original.substr(0, at) + "\n0\n"), 1);
        EXPECT_EQ(sprites(db).sets->count, 0);
        EXPECT_EQ(db.findSprite(SP_Lamp, "Lamp1"), nullptr);
    }
    std::string unknown = original;
    // 13 is the length of the text searched for: three characters for the count and its line
    // breaks, nine for the name, one for the closing line break.
    unknown.replace(at, 13, "\n1\nGauges\n");
    Database db;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(load(db, unknown), 0);
    const std::string said = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("Gauges"), std::string::npos) << said;
    EXPECT_NE(said.find("stopped in the HMI sprite section"), std::string::npos) << said;
    // The failed load leaves no scenarios behind, although they may stand before the sprite
    // section in the file.
    EXPECT_EQ(db.scenarios.count, 0);
}
