// The sprite catalogue under a temporary installation folder.
#include <gtest/gtest.h>

#include <string>

#include "SpriteFolder.h"

// Writes sprites.lst and sprites_user.lst into a temporary Sprite folder and checks the rows that
// spriteCatalogue() reads from them. The base fixture resets the catalogue around each test, so
// the first request reads the files afresh. Rows of the user file follow those of the main file.
// Once both files have been found, later requests return the rows already held.
class SpriteCatalogueFiles : public SpriteFolder {};

TEST_F(SpriteCatalogueFiles, ReadsFiveFieldLinesAndSkipsTheRest)
{
    // Gauges shows that a run of tabs separates like a single one and that a carriage return is
    // dropped. Lamps has four fields and Dials six, so both are skipped, and with the user file's
    // row three remain.
    put("sprites.lst", "//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n"
                       "  \t// an indented comment\n"
                       "1\t\tGauges\t\tgauges\t\tgauges.lib\t\tgauges.h\r\n"
                       "0\tLamps\tlamps\tlamps.lib\n"
                       "0\tDials\tdials\tdials.lib\tdials.h\textra\n"
                       "0\tKnobs\tknobs\tknobs.lib\tknobs.h");
    put("sprites_user.lst", "1\tMine\tmine\tmine.lib\tmine.h\n");
    SpriteCatalogue& c = spriteCatalogue();
    ASSERT_EQ(c.rows.count, 3);
    const SpriteCatalogueRow* g = c.rows.items[0];
    EXPECT_EQ(g->enabled, 1);
    EXPECT_EQ(g->userFile, 0);
    EXPECT_STREQ(g->name, "Gauges");
    EXPECT_STREQ(g->dll, "gauges");
    EXPECT_STREQ(g->lib, "gauges.lib");
    EXPECT_STREQ(g->include, "gauges.h");
    EXPECT_STREQ(c.rows.items[1]->name, "Knobs") << "a last line without its line end";
    EXPECT_EQ(c.rows.items[2]->userFile, 1);
    EXPECT_EQ(c.loaded, 1);
    // The library name is matched without regard to case.
    EXPECT_EQ(findCatalogueRowByDll("MINE"), c.rows.items[2]);
    EXPECT_EQ(findCatalogueRowByDll("none"), nullptr);
}

TEST_F(SpriteCatalogueFiles, LongFieldsAndLongLinesAreCut)
{
    const std::string longWord(70, 'w');
    const std::string longLine = "1\tA\tb\tc\t" + std::string(300, 'x');
    put("sprites.lst", "1\t" + longWord + "\tdll\tlib\tinc\n" + longLine + "\n1\tNext\tn\tl\ti\n");
    put("sprites_user.lst", "");
    SpriteCatalogue& c = spriteCatalogue();
    ASSERT_EQ(c.rows.count, 3);
    // Of the 70 letters 49 are kept, the longest text that fits 50 bytes with its terminator.
    EXPECT_EQ(std::string(c.rows.items[0]->name), longWord.substr(0, 49));
    EXPECT_EQ(std::string(c.rows.items[1]->include).size(), 49u);
    EXPECT_STREQ(c.rows.items[2]->name, "Next") << "the rest of a long line is not a line";
}

TEST_F(SpriteCatalogueFiles, WrittenRowsComeBackEachInItsFile)
{
    DArray<SpriteCatalogueRow> rows;
    for (int i = 0; i < 3; ++i) {
        auto* r = new SpriteCatalogueRow;
        // Row 1 is the disabled one and row 2 the one for the user file, so both flags have to
        // survive the round trip.
        r->enabled = i != 1;
        r->userFile = i == 2;
        std::snprintf(r->name, sizeof r->name, "Set%d", i);
        std::snprintf(r->dll, sizeof r->dll, "lib%d", i);
        std::snprintf(r->lib, sizeof r->lib, "l%d", i);
        std::snprintf(r->include, sizeof r->include, "i%d.h", i);
        rows.add(r);
    }
    writeSpriteCatalogue(rows);
    EXPECT_EQ(orvtest::readFile(dir / "Sprite/sprites_user.lst"),
              "//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n1\t\tSet2\t\tlib2\t\tl2\t\ti2.h\n");
    SpriteCatalogue& c = spriteCatalogue();
    ASSERT_EQ(c.rows.count, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(c.rows.items[i]->name, rows.items[i]->name);
        EXPECT_EQ(c.rows.items[i]->enabled, rows.items[i]->enabled);
        EXPECT_EQ(c.rows.items[i]->userFile, rows.items[i]->userFile);
    }
}

TEST_F(SpriteCatalogueFiles, AMissingUserFileIsLookedForAgainAtTheNextRequest)
{
    put("sprites.lst", "1\tA\ta\tl\ti\n");
    EXPECT_EQ(spriteCatalogue().rows.count, 1);
    // Stays 0 while the user file is missing, which makes the next request read both files again.
    EXPECT_EQ(spriteCatalogue().loaded, 0);
    put("sprites_user.lst", "1\tB\tb\tl\ti\n");
    SpriteCatalogue& c = spriteCatalogue();
    ASSERT_EQ(c.rows.count, 2) << "read again, not appended to";
    EXPECT_STREQ(c.rows.items[1]->name, "B");
    EXPECT_EQ(c.loaded, 1);
    // Emptying the file makes a second reading visible: it would drop the count to 1.
    put("sprites_user.lst", "");
    EXPECT_EQ(spriteCatalogue().rows.count, 2) << "loaded: not read again";
}
