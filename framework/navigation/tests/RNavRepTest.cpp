/*
 * Feeds hand-assembled database blocks to RNavRep::readDb and checks the record they leave, then
 * checks writing, copying, reloading and clearing against fixture files. Blocks are glued together
 * from text: partsOf cuts a fixture into its display and its sections, token encodes the name and
 * path lines, and readBlock reads the result and checks where the stream stands afterwards. The
 * test of damaged blocks calls readDb directly, since a read that stops early leaves no defined
 * place in the stream.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RNavTestSupport.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"
#include "navigation/RNavRep.h"

using namespace rnavtest;

namespace {

// The display block and the sections of a fixture, apart.
struct FileParts {
    std::string display;
    std::string sections;
};

FileParts partsOf(const std::string& fixture)
{
    const std::string text = slurp(fixturePath(fixture));
    FILE* in = memoryStream(text);
    char line[32];
    // The fixture's first line belongs to neither part. It must fit in 31 characters, or start
    // would fall inside it.
    EXPECT_NE(std::fgets(line, sizeof line, in), nullptr);
    const long start = std::ftell(in);
    // The library's own display reader finds where the display ends, so the cut needs no marker in
    // the fixture.
    RNavDb scratch;
    EXPECT_NE(scratch.readDisplay(in), 0);
    const long end = std::ftell(in);
    std::fclose(in);
    // The stream runs over the bytes of text itself, so the ftell offsets serve directly as string
    // positions.
    return {text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)),
            text.substr(static_cast<std::size_t>(end))};
}

// Encodes one text line of a block: "Kept name" becomes "Kept@name", which stays a single token,
// and an empty text becomes "***".
std::string token(std::string text)
{
    for (char& c : text)
        if (c == ' ')
            c = '@';
    return (text.empty() ? std::string("***") : text) + "\n";
}

// Reads a block followed by a line of the next section, which must be left unread.
int readBlock(RNavRep& rep, const std::string& block, int dbVersion)
{
    const std::string text = block + "NEXT\n";
    FILE* in = memoryStream(text);
    const int result = rep.readDb(in, dbVersion);
    EXPECT_STREQ(dbReadToken(in), "NEXT") << "the block ends where its last line ends";
    std::fclose(in);
    return result;
}

}  // namespace

TEST(RNavRep, BlockLinesFollowTheDatabaseVersion)
{
    const FileParts v130 = partsOf("legacy_130.rnav");
    const FileParts v123 = partsOf("legacy_123.rnav");
    struct Row {
        int dbVersion;
        // A reference, as is the pointer below it, so v130 and v123 have to outlive the rows.
        const FileParts& display;
        const FileParts* sections;  // null: the block has none
        bool flag5Read, scalesRead;
    };
    // Versions stand on both sides of each change: the size line comes with 246, the sections with
    // 248, flag5 with 301, the section version line with 328 and the scales with 561. The 328 row
    // joins the display of one fixture to the sections of the other, so the section version has to
    // come from its own line.
    const std::vector<Row> rows = {
        {245, v130, nullptr, false, false}, {246, v130, nullptr, false, false}, {247, v130, nullptr, false, false},
        {248, v130, &v130, false, false},   {300, v130, &v130, false, false},   {301, v130, &v130, true, false},
        {327, v123, &v123, true, false},    {328, v130, &v123, true, false},    {560, v130, &v130, true, false},
        {561, v130, &v130, true, true},     {687, v130, &v130, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dbVersion);
        const int v = row.dbVersion;
        // The path leads nowhere, so the records checked below can come only from the block. The
        // closing 5 is flag4.
        std::string block = token("Kept name") + token("/no/such/file.rnav") + row.display.display + "5\n";
        // The values are symbolSize, autoSize and flag2, with flag5 as a fourth from 301 on.
        // Version 245 has no such line, and the record keeps 20 and 1.
        if (v >= 301)
            block += "12\t0\t6\t42\n";
        else if (v >= 246)
            block += "12\t0\t6\n";
        if (v >= 561)
            block += "2.500000\t40.000000\t30\t3\n";
        // This number has to name the fixture whose sections are appended next.
        if (v >= 328)
            block += std::string(row.sections == &v123 ? "123" : "130") + "\n";
        if (row.sections)
            block += row.sections->sections;
        RNavRep rep;
        // A marker: below 301 the block carries no flag5, and the 77 must survive the read.
        rep.flag5 = 77;
        ASSERT_EQ(readBlock(rep, block, v), 1);
        EXPECT_EQ(rep.flag4, 5);
        EXPECT_EQ(rep.symbolSize, v >= 246 ? 12 : 20);
        EXPECT_EQ(rep.autoSize, v >= 246 ? 0 : 1);
        EXPECT_EQ(rep.flag5, row.flag5Read ? 42 : 77);
        EXPECT_FLOAT_EQ(rep.scaleA, row.scalesRead ? 2.5f : 1.0f);
        EXPECT_EQ(rep.sizeB, row.scalesRead ? 3 : 1);
        EXPECT_FLOAT_EQ(rep.styles[kStyleNavaid].minScale, 10.0f);  // the block's display
        // With the file not found, both path and name end up empty, although the block carries a
        // name.
        EXPECT_STREQ(rep.path, "");
        EXPECT_STREQ(rep.name, "");
        EXPECT_EQ(rep.loadState, 0);
        // Without sections geoRef stays null, and the checks below would dereference it.
        if (!row.sections) {
            EXPECT_FALSE(rep.geoRef);
            continue;
        }
        ASSERT_TRUE(rep.geoRef);
        ASSERT_EQ(rep.geoRef->navaids.count, 1);
        EXPECT_EQ(rep.geoRef->navaids.items[0]->source, 1);
        EXPECT_EQ(rep.strings.count, 2);
        EXPECT_EQ(rep.flag2, row.sections == &v123 ? 6 : 8);  // a section flags line of one value keeps line 5's
    }
}

TEST(RNavRep, DatabaseRecordsComeBackFromTheBlockAndFileRecordsFromTheFile)
{
    const std::string file = fixturePath("every_kind_130.rnav");
    RNavRep rep;
    rep.setFile(file.c_str());
    EXPECT_STREQ(rep.path, file.c_str());
    EXPECT_STREQ(rep.name, "every_kind_130");
    ASSERT_EQ(rep.readFile(rep.path), 1);
    // The database adds its own navaid and shows the navaids otherwise.
    GeoRefNavaid* own = addNavaid(rep, "OWN", "LF", 44, 4);
    // Source 1 marks a record of the database, 0 one of the file. The block is expected to carry
    // the former and leave the latter to the .rnav file.
    own->source = 1;
    rep.styles[kStyleNavaid].minScale = 33;
    rep.flag4 = 4;
    rep.flag5 = 5;
    const std::string block = writeToString([&](FILE* f) { EXPECT_EQ(rep.writeDb(f), 1); });

    RNavRep back;
    ASSERT_EQ(readBlock(back, block, 687), 1);
    EXPECT_STREQ(back.path, file.c_str());
    EXPECT_STREQ(back.name, "every_kind_130");
    EXPECT_EQ(back.loadState, 1);
    // Two navaids from the file come first, then the one from the block.
    ASSERT_EQ(back.geoRef->navaids.count, 3);
    EXPECT_EQ(back.geoRef->navaids.items[0]->source, 0);
    EXPECT_EQ(back.geoRef->navaids.items[1]->source, 0);
    EXPECT_STREQ(back.geoRef->navaids.items[2]->ident, "OWN");
    EXPECT_EQ(back.geoRef->navaids.items[2]->source, 1);
    EXPECT_EQ(back.gndRef->runways.count, 2) << "file records are not repeated";
    EXPECT_FLOAT_EQ(back.styles[kStyleNavaid].minScale, 33);
    EXPECT_EQ(back.flag4, 4);
    EXPECT_EQ(back.flag5, 5);
    EXPECT_EQ(back.strings.count, 2) << "the block's copy of the file's strings is not kept twice";

    // Saved again, the block is the same, and only the database's records are in it.
    EXPECT_EQ(writeToString([&](FILE* f) { back.writeDb(f); }), block);
    EXPECT_EQ(rnavText(back), rnavText(rep)) << "the .rnav of both holds the file's records";
}

TEST(RNavRep, MissingFileStillGivesTheDatabaseRecordsAndDisplay)
{
    const FileParts v130 = partsOf("legacy_130.rnav");
    // The full layout of version 687: flag4, the four-value line, the scales, the section version,
    // then the sections.
    const std::string block = token("Lost") + token("C:\\gone\\away.rnav") + v130.display + "0\n12\t1\t1\t0\n" +
                              "1.000000\t20.000000\t20\t1\n130\n" + v130.sections;
    RNavRep rep;
    // A missing file is not a failure of the block: the answer is still 1, and loadState 0 tells
    // that no file was read.
    ASSERT_EQ(readBlock(rep, block, 687), 1);
    EXPECT_STREQ(rep.path, "");
    EXPECT_EQ(rep.loadState, 0);
    ASSERT_TRUE(rep.airspace);
    EXPECT_EQ(rep.airspace->regions.count, 1);
    EXPECT_EQ(rep.airspace->regions.items[0]->source, 0) << "a region carries the source it was written with";
    EXPECT_EQ(rep.geoRef->waypoints.items[0]->source, 1);
    EXPECT_FLOAT_EQ(rep.styles[kStyleRestrict].minScale, 21.0f);
}

TEST(RNavRep, DamagedBlockAnswersZero)
{
    const FileParts v130 = partsOf("legacy_130.rnav");
    // A complete block, used only as the source of the two cuts below.
    const std::string good = token("N") + token("") + v130.display + "0\n12\t1\t1\t0\n" +
                             "1.000000\t20.000000\t20\t1\n130\n" + v130.sections;
    const std::vector<std::pair<const char*, std::string>> rows = {
        {"cut in the display", good.substr(0, good.size() / 3)},
        {"cut in the sections", good.substr(0, good.size() - 40)},
        {"text for flag4", token("N") + token("") + v130.display + "four\n"},
        {"newer section version", token("N") + token("") + v130.display + "0\n12\t1\t1\t0\n1\t1\t1\t1\n131\n0\n"},
    };
    for (const auto& [name, text] : rows) {
        SCOPED_TRACE(name);
        RNavRep rep;
        FILE* in = memoryStream(text);
        // The reader reports the bad line on standard output. The checks up to GetCapturedStdout
        // are EXPECTs, because an ASSERT would leave the test with the capture still open.
        testing::internal::CaptureStdout();
        EXPECT_EQ(rep.readDb(in, 687), 0);
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_NE(said.find("the navigation block: line"), std::string::npos) << said;
        std::fclose(in);
    }
}

TEST(RNavRep, CopiesOwnTheirTextsAndAreBoundToTheSameFile)
{
    const std::string file = fixturePath("every_kind_130.rnav");
    RNavRep rep;
    rep.setFile(file.c_str());
    ASSERT_EQ(rep.readFile(rep.path), 1);
    rep.flag4 = 9;

    RNavDb settings;
    settings.strings.add(strDup("old"));  // what the target held goes
    addNavaid(settings, "OLD", "LF", 1, 1);
    EXPECT_EQ(rep.copySettingsTo(settings), 0);
    EXPECT_EQ(settings.flag4, 9);
    EXPECT_FALSE(settings.geoRef);
    ASSERT_EQ(settings.strings.count, 2);
    EXPECT_STREQ(settings.strings.items[0], "first");
    // Equal text at another address: each record holds its own copy.
    EXPECT_NE(settings.strings.items[0], rep.strings.items[0]);
    EXPECT_STREQ(settings.styles[kStyleNavaid].image.path, "icons/ndb.tga");
    EXPECT_NE(settings.styles[kStyleNavaid].image.path, rep.styles[kStyleNavaid].image.path);
    EXPECT_EQ(settings.loadState, rep.loadState);

    RNavRep copy;
    rep.copyTo(copy);
    EXPECT_STREQ(copy.path, file.c_str());
    EXPECT_STREQ(copy.name, "every_kind_130");
    EXPECT_FALSE(copy.geoRef) << "records are not copied";
    EXPECT_EQ(copy.flag4, 9);
    EXPECT_EQ(copy.switches[33], 7);
    // The copy has only the path to go by, and reload fetches the records through it.
    copy.reload();
    ASSERT_TRUE(copy.geoRef);
    EXPECT_EQ(copy.geoRef->navaids.count, 2);
    EXPECT_STREQ(copy.name, "every_kind_130");
}

TEST(RNavRep, ReloadOfAVanishedFileIsNamedError)
{
    TempDir dir;
    const std::string path = dir.file("My nav.rnav");
    // A private copy of the fixture, so that it can be deleted below.
    spit(path, slurp(fixturePath("every_kind_130.rnav")));
    RNavRep rep;
    rep.setFile(path.c_str());
    // setFile takes the name from the path, dropping the folder and extension and turning the
    // blank into an underscore.
    EXPECT_STREQ(rep.name, "My_nav");
    std::filesystem::remove(path);
    rep.reload();
    EXPECT_STREQ(rep.name, "ErrorRNav");
    EXPECT_STREQ(rep.path, path.c_str());
    rep.clear();
    EXPECT_STREQ(rep.name, "");
    EXPECT_STREQ(rep.path, path.c_str()) << "the path stays for a reload";
}
