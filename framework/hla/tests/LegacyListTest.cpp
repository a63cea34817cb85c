/*
 * Reads federation data in the layouts of older file versions and checks which values come from
 * the text and which stay at, or are replaced by, defaults. Writers such as settingsText,
 * entryText, listText, itemText and omtText build the text of a given version, nesting smaller
 * parts in larger ones, and the tests run a reader over it with the same version number. A closing
 * END token shows that a reader stopped where its part ends, since a missed or extra value would
 * shift what follows. Text saved again is in the current layout and must be read with
 * kDbFormatVersion.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/DbTextCodec.h"
#include "HlaTestText.h"
#include "hla/FedList.h"
#include "hla/OmtClass.h"
#include "os/tests/TestFiles.h"

namespace {

// The HLA settings as a file of that version writes them: port 9000, the kind, the third
// and fourth values 5 and 4 where the version has them, the lookahead line when it has
// one, a Windows ambassador path and the cycle-rate line with its flag word 0.
std::string settingsText(int version, int rtiKind, const char* lookaheadLine = "0.000000\t-1.000000\n")
{
    // In these texts *** stands for an empty token and @ for a blank inside one. The host
    // therefore holds a blank, local host, which the reader takes out, giving localhost.
    std::string t = "0\t0\t1\t0.100000\n***\n***\nlocal@host\n";
    if (version >= 230)
        t += "Fed2\n";
    // The line with the port has two values before 230, three at 230 and four from 231 on. The
    // fourth, 4, is what the settings keep as option.
    const std::string kind = std::to_string(rtiKind);
    if (version < 230)
        t += "9000\t" + kind + "\n";
    else if (version == 230)
        t += "9000\t" + kind + "\t5\n";
    else
        t += "9000\t" + kind + "\t5\t4\n";
    if (version >= 262)
        t += lookaheadLine;
    // The five tokens are empty, so a source file found after reading was put in by the reader, as
    // for version 52 with kind 1.
    for (int i = 0; i < 5; ++i)
        t += "***\n";
    // The path is written with single backslashes, which the reader turns into forward slashes.
    if (version >= 53)
        t += "C:\\amb\\lib\n***\n";
    // The flag word 0 tells two behaviours apart: up to version 427 the reader must set it to 1,
    // from 428 on it must keep the 0. The line has two values before 429 and four from then on.
    if (version >= 54)
        t += version >= 429 ? "0\t2.000000\t0\t30\n" : "0\t2.000000\n";
    return t;
}

// Carries the success code and the settings out of the reader together, since readFrom hands back
// a single value after closing the file.
struct Read {
    int ok = 0;
    HlaDef settings;
};

Read readSettings(const std::string& text, int version)
{
    return hlatest::readFrom(text, [&](FILE* f) {
        Read r;
        r.ok = r.settings.read(f, version);
        return r;
    });
}

TEST(LegacySettings, EachVersionGate)
{
    struct Case {
        const char* name;
        int version;
        int rtiKind;
        const char* federationName;
        int option;
        const char* firstSource;
        const char* ambassadorPath;
        float lookahead;
        float timeStep;
        int cycleFlag;
    };
    const char* logicalTime = "$(ORVIST_DIR)/src/Hla1516/LogicalTimeDouble.cpp";
    // Neighbouring versions show where a change happens. 261 and 262 expect the same lookahead and
    // step for different reasons: 261 has no such line, while 262 reads 0 and -1, which count as
    // unset and give 0.001 and 0.01.
    const std::vector<Case> cases = {
        {"52 kind 1 gets the logical time source", 52, 1, "Orvist", 0, logicalTime, "", 0.001f, 0.01f, 1},
        {"52 kind 5 gets no source", 52, 5, "Orvist", 0, "", "", 0.001f, 0.01f, 1},
        {"53 reads the paths", 53, 1, "Orvist", 0, "", "C:/amb/lib", 0.001f, 0.01f, 1},
        {"54 reads the cycle rate", 54, 1, "Orvist", 0, "", "C:/amb/lib", 0.001f, 0.01f, 1},
        {"229 two values", 229, 3, "Orvist", 0, "", "C:/amb/lib", 0.001f, 0.01f, 1},
        {"230 name and three values", 230, 3, "Fed2", 0, "", "C:/amb/lib", 0.001f, 0.01f, 1},
        {"231 four values", 231, 3, "Fed2", 4, "", "C:/amb/lib", 0.001f, 0.01f, 1},
        {"261 no lookahead line", 261, 3, "Fed2", 4, "", "C:/amb/lib", 0.001f, 0.01f, 1},
        {"262 zero and minus one mended", 262, 3, "Fed2", 4, "", "C:/amb/lib", 0.001f, 0.01f, 1},
        {"427 flag word set", 427, 3, "Fed2", 4, "", "C:/amb/lib", 0.001f, 0.01f, 1},
        {"428 flag word kept", 428, 3, "Fed2", 4, "", "C:/amb/lib", 0.001f, 0.01f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = readSettings(settingsText(c.version, c.rtiKind), c.version);
        ASSERT_EQ(r.ok, 1);
        EXPECT_EQ(r.settings.port, 9000);
        EXPECT_EQ(r.settings.rtiKind, c.rtiKind);
        EXPECT_STREQ(r.settings.host, "localhost");
        EXPECT_STREQ(r.settings.federationName, c.federationName);
        EXPECT_EQ(r.settings.option, c.option);
        EXPECT_STREQ(r.settings.sourceFiles[0], c.firstSource);
        EXPECT_STREQ(r.settings.ambassadorPath, c.ambassadorPath);
        EXPECT_FLOAT_EQ(r.settings.lookahead, c.lookahead);
        EXPECT_FLOAT_EQ(r.settings.timeStep, c.timeStep);
        EXPECT_EQ(r.settings.cycleRate.active, c.cycleFlag);
    }
    const Read kept = readSettings(settingsText(262, 2, "0.250000\t0.500000\n"), 262);
    EXPECT_FLOAT_EQ(kept.settings.lookahead, 0.25f);
    EXPECT_FLOAT_EQ(kept.settings.timeStep, 0.5f);
}

// A lookahead or time step that the settings' line writes as zero reads as unset, as zero
// does: the defaults, which the next save keeps, where it used to come back as the
// default only from that save. The least value written as more than zero is kept.
TEST(LegacySettings, ALookaheadOrStepWrittenAsZeroReadsAsUnset)
{
    struct Case {
        const char* line;
        float lookahead;
        float timeStep;
    };
    // The settings line has six decimals. 0.0000004999 would be saved as 0.000000 and counts as
    // unset, while 0.0000005001 would be saved as 0.000001 and is kept as read, not rounded, until
    // that save.
    const std::vector<Case> cases = {
        {"4e-07\t3e-07\n", 0.001f, 0.01f},
        {"0.0000004999\t-0.0000004\n", 0.001f, 0.01f},
        {"0.0000005001\t0.0000006\n", 0.0000005001f, 0.0000006f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Read first = readSettings(settingsText(kDbFormatVersion, 2, c.line), kDbFormatVersion);
        ASSERT_EQ(first.ok, 1);
        EXPECT_FLOAT_EQ(first.settings.lookahead, c.lookahead);
        EXPECT_FLOAT_EQ(first.settings.timeStep, c.timeStep);
        const std::string once = hlatest::writeToString([&](FILE* f) { first.settings.write(f); });
        Read again = readSettings(once, kDbFormatVersion);
        ASSERT_EQ(again.ok, 1);
        // Texts are compared, not the floats, because the save rounds: 0.0000006 returns as
        // 0.000001 and is then written the same again.
        EXPECT_EQ(hlatest::writeToString([&](FILE* f) { again.settings.write(f); }), once);
    }
}

// Hand-written side files of old versions: the kind and version line, then the list.
struct ListFile {
    int kind = 0;
    int version = 0;
    int ok = 0;
};

ListFile readListFile(FedList& list, const char* name)
{
    const std::string text = orvtest::readFile(std::string(ORV_FIXTURES_DIR) + "/legacy/" + name);
    return hlatest::readFrom(text, [&](FILE* f) {
        ListFile r;
        // ok stays 0 when the first line does not give both numbers, which stops the calling test.
        // The line end in the format matches a whole run of white space, so blanks at the start of
        // the next line are skipped too.
        if (std::fscanf(f, "%d\t%d\n", &r.kind, &r.version) == 2)
            r.ok = list.readBody(f, r.version);
        return r;
    });
}

TEST(LegacyList, OldSideFilesReadWithTheirGates)
{
    FedList v52;
    const ListFile a = readListFile(v52, "fedlist_52.db");
    ASSERT_EQ(a.ok, 1);
    EXPECT_EQ(a.version, 52);
    EXPECT_EQ(v52.entryCounter, 12);
    EXPECT_EQ(v52.fileFlag, 1);
    EXPECT_EQ(v52.settings.rtiKind, 1);
    EXPECT_STREQ(v52.settings.host, "localhost");  // blanks removed
    EXPECT_STREQ(v52.settings.sourceFiles[0], "$(ORVIST_DIR)/src/Hla1516/LogicalTimeDouble.cpp");
    EXPECT_EQ(v52.count(), 0);

    FedList v229;
    const ListFile b = readListFile(v229, "fedlist_229.db");
    ASSERT_EQ(b.ok, 1);
    EXPECT_EQ(b.kind, 53);
    EXPECT_EQ(v229.settings.port, 9000);
    EXPECT_EQ(v229.settings.rtiKind, 3);
    EXPECT_STREQ(v229.settings.federationName, "Orvist");
    EXPECT_STREQ(v229.settings.ambassadorPath, "C:/amb/lib");
    EXPECT_EQ(v229.settings.cycleRate.active, 1);
    EXPECT_EQ(v229.entryCounter, 7);
    EXPECT_EQ(v229.listFlags[2], 1);
    EXPECT_STREQ(v229.omt.modelName, "Demo");

    // Written in the current form, the old list reads back the same.
    const std::string first = hlatest::writeToString([&](FILE* f) { v229.writeBody(f); });
    FedList again;
    // The text was saved in the current layout; reading it as version 229 would apply the wrong
    // gates.
    EXPECT_EQ(hlatest::readFrom(first, [&](FILE* f) { return again.readBody(f, kDbFormatVersion); }), 1);
    EXPECT_EQ(again.settings.port, 9000);
    EXPECT_STREQ(again.omt.modelName, "Demo");
}

}  // namespace

namespace {

// A code block as a file of that version holds it.
void writeBlock(FILE* f, int version, const char* text)
{
    std::string copy = text;
    dbWriteText(f, copy.data());
    // The token that starts at 557 stands before the numbers that start at 546, so a reader has to
    // test the higher gate first.
    if (version >= 557)
        dbWriteToken(f, nullptr);
    if (version >= 546) {
        std::fprintf(f, "0\t0\t0\n");
        dbWriteToken(f, nullptr);
    }
}

// A class entry of that version as its writer laid it out: the blocks the version holds
// carry "b1" to "b6" (block 3 the given text), then the line of flags the version has.
std::string entryText(int version, int entryKind, const char* block3, bool closed = true)
{
    return hlatest::writeToString([&](FILE* f) {
        std::fprintf(f, "%d\t%d\t%d\t%d\n", 41, entryKind, 1, 0);
        dbWriteToken(f, "Speed");
        // The path comes between the entry's name and its class name. A reader that missed the
        // gate would take Base.Tank for the class name and be one token off from there.
        if (version >= 158)
            dbWriteToken(f, "Base.Tank");
        dbWriteToken(f, "Tank");
        dbWriteToken(f, "double");
        const auto block = [&](const char* text) { writeBlock(f, version, text); };
        // Blocks 1 and 3 are written for every version; the others depend on a gate. A version 92
        // entry thus holds b1 and b3, and the second block in the file belongs to code[2], not
        // code[1].
        block("b1");
        if (version >= 111)
            block("b2");
        block(block3);
        if (version >= 112)
            block("b4");
        if (version >= 93)
            block("b5");
        if (version >= 102)
            block("b6");
        // One number from 103, two from 157, three from 159, none before 103. The values 5, 1, 1
        // differ from the 1, 0, 0 expected where the line is missing.
        if (version >= 159)
            std::fprintf(f, "%d\t%d\t%d\n", 5, 1, 1);
        else if (version >= 157)
            std::fprintf(f, "%d\t%d\n", 5, 1);
        else if (version >= 103)
            std::fprintf(f, "%d\n", 5);
        // Left out when the entry is embedded in an item, where more item data follows.
        if (closed)
            dbWriteToken(f, "END");
    });
}

}  // namespace

TEST(LegacyEntries, EachVersionGate)
{
    struct Case {
        int version;
        int role;
        const char* blocks;  // which of the six blocks hold text, '1' or '0'
        int option, used, pinned;
        const char* classPath;
    };
    // used and pinned also have derived values. At 103 to 156 the line lacks both, yet used
    // becomes 1 and pinned follows the owner's role: 1 for role 1, 0 for role 0. At 157 and 158
    // pinned is 0, and at 159 the written 1 holds for role 1 but is dropped for role 0.
    const std::vector<Case> cases = {
        {92, 1, "101000", 1, 0, 0, ""},           {93, 1, "101010", 1, 0, 0, ""},
        {101, 1, "101010", 1, 0, 0, ""},          {102, 1, "101011", 1, 0, 0, ""},
        {103, 1, "101011", 5, 1, 1, ""},          {110, 1, "101011", 5, 1, 1, ""},
        {111, 1, "111011", 5, 1, 1, ""},          {112, 1, "111111", 5, 1, 1, ""},
        {156, 1, "111111", 5, 1, 1, ""},          {156, 0, "111111", 5, 1, 0, ""},
        {157, 1, "111111", 5, 1, 0, ""},          {158, 1, "111111", 5, 1, 0, "Base.Tank"},
        {159, 1, "111111", 5, 1, 1, "Base.Tank"}, {159, 0, "111111", 5, 1, 0, "Base.Tank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " role " + std::to_string(c.role));
        FedRep owner(0, 0, "Owner");
        // The role has to be set before the read, since the entry consults its owner to work out
        // pinned.
        owner.role = c.role;
        SomEntry entry(&owner, "");
        const std::string after = hlatest::readFrom(entryText(c.version, 0, "b3"), [&](FILE* f) {
            entry.read(f, c.version);
            return std::string(dbReadToken(f));
        });
        EXPECT_EQ(after, "END");
        EXPECT_STREQ(entry.name, "Speed");
        EXPECT_STREQ(entry.className, "Tank");
        EXPECT_STREQ(entry.memberType, "double");
        EXPECT_STREQ(entry.classPath, c.classPath);
        for (int b = 0; b < 6; ++b) {
            const std::string expected = c.blocks[b] == '1' ? "b" + std::to_string(b + 1) : "";
            // An empty block may have a null text, and a std::string cannot be built from null.
            EXPECT_EQ(std::string(entry.code[b].text ? entry.code[b].text : ""), expected) << "block " << b + 1;
        }
        EXPECT_EQ(entry.option, c.option);
        EXPECT_EQ(entry.used, c.used);
        EXPECT_EQ(entry.pinned, c.pinned);
        EXPECT_EQ(entry.loaded, 1);
        EXPECT_EQ(entry.ownerName, owner.name);
    }
}

TEST(LegacyEntries, OldStringCastsAndEntryKinds)
{
    struct Case {
        int version;
        int kindWritten;
        const char* block3;
        int kindRead;
        const char* block3Read;
    };
    // At version 120 a block with a (string) cast in its code is rewritten to (char*), the comment
    // in it included; one that has the word just in a comment stays as it is, and at 121 nothing
    // changes. Kind 13 is out of range and becomes 1, while 10 is kept.
    const std::vector<Case> cases = {
        {120, 0, "x <- (string); // (string)", 0, "x <- (char*); // (char*)"},
        {120, 0, "// only (string) here", 0, "// only (string) here"},
        {121, 0, "x <- (string);", 0, "x <- (string);"},
        {687, 13, "b3", 1, "b3"},
        {687, 10, "b3", 10, "b3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + c.block3);
        FedRep owner(0, 0, "Owner");
        SomEntry entry(&owner, "");
        hlatest::readFrom(entryText(c.version, c.kindWritten, c.block3), [&](FILE* f) {
            entry.read(f, c.version);
            return 0;
        });
        EXPECT_EQ(entry.entryKind, c.kindRead);
        EXPECT_STREQ(entry.code[2].text, c.block3Read);
    }
}

// An entry whose first line is cut short is kept with what it read: its kind is brought
// back as a whole line's is, so its four numbers written read again as the same kind.
TEST(LegacyEntries, AKindPastTheKnownOnesOnACutLineReadsAsOnAWholeOne)
{
    FedRep owner(0, 0, "Owner");
    SomEntry entry(&owner, "");
    hlatest::readFrom("41\t13\t1\n???\n", [&](FILE* f) {
        entry.read(f, kDbFormatVersion);
        return 0;
    });
    EXPECT_EQ(entry.entryKind, 1);
    const std::string once = hlatest::writeToString([&](FILE* f) { entry.write(f); });
    SomEntry back(&owner, "");
    hlatest::readFrom(once, [&](FILE* f) {
        back.read(f, kDbFormatVersion);
        return 0;
    });
    EXPECT_EQ(back.entryKind, 1);
    EXPECT_EQ(hlatest::writeToString([&](FILE* f) { back.write(f); }), once);
}

namespace {

// A federation list of that version without items: code blocks "c1" to "c7" (written in
// the order 1, 2, 6, 3, 4, 5, 7), numbers that differ from the defaults, the object model's
// identification, the folder lists and a closing token.
std::string listText(int version)
{
    return hlatest::writeToString([&](FILE* f) {
        const auto block = [&](const char* text) { writeBlock(f, version, text); };
        if (version >= 73)
            std::fprintf(f, "0\n");
        std::fputs(settingsText(version, 2).c_str(), f);
        // Before 84 the line ends after the entry counter 9 and the file flag 1; from 84 on it
        // also holds the option 6.
        std::fprintf(f, version < 84 ? "9\t1\n" : "9\t1\t6\n");
        block("c1");
        // The list does not keep d1 and d2, but they must be read over, or c2 and c6 would be
        // filled from them.
        if (version < 53) {
            block("d1");
            block("d2");
        }
        block("c2");
        block("c6");
        // Present for 85 to 229 alone. The reader has to consume it without storing it.
        if (version >= 85 && version <= 229)
            dbWriteToken(f, "dropped");
        if (version >= 91) {
            block("c3");
            block("c4");
            block("c5");
            // Five code flags of 2, then codeMode2 as 4 and the third code option as 1; for older
            // versions the test expects 3, 0 and 0 instead.
            std::fprintf(f, "2\t2\t2\t2\t2\n4\t0\t0\t1\n");
            dbWriteToken(f, "FT");
        }
        if (version >= 92) {
            block("c7");
            // The line grows to the right: codeMode 7, listOption 8, then the list flags. The
            // fifth number, 0, is the third flag, whose default is 1, so reading it makes a
            // visible difference from 223 on.
            if (version <= 93)
                std::fprintf(f, "7\n");
            else if (version == 94)
                std::fprintf(f, "7\t8\n");
            else if (version <= 222)
                std::fprintf(f, "7\t8\t1\t0\n");
            else
                std::fprintf(f, "7\t8\t1\t0\t0\n");
        }
        std::fprintf(f, "0\n");
        if (version >= 115) {
            dbWriteToken(f, "OM");
            if (version >= 211)
                std::fprintf(f, "3\n");
            std::fprintf(f, "0\n");
            if (version >= 118) {
                // Twelve identification tokens come as one group from 118 on; two more follow them
                // from 209 and 222.
                for (const char* t : {"Model", "SOM", "2.0", "today", "purpose", "domain", "sponsor", "poc", "org",
                                      "tel", "mail", "refs"})
                    dbWriteToken(f, t);
                if (version >= 209)
                    dbWriteToken(f, "X1");
                if (version >= 222)
                    dbWriteToken(f, "X2");
            }
        }
        if (version >= 528)
            std::fprintf(f, "0\n0\n");
        dbWriteToken(f, "END");
    });
}

}  // namespace

TEST(LegacyList, EachVersionGateOfTheListAndItsObjectModel)
{
    // The numbers stand on both sides of gates in listText, such as 72 and 73 or 527 and 528; a
    // new gate there needs its two versions added here.
    for (int version : {52,  72,  73,  83,  84,  85,  90,  91,  92,  93,  94,  95,  114, 115,
                        117, 118, 208, 209, 210, 211, 221, 222, 223, 229, 230, 527, 528, 687}) {
        SCOPED_TRACE(version);
        FedList list;
        std::string after;
        ASSERT_EQ(hlatest::readFrom(listText(version),
                                    [&](FILE* f) {
                                        const int ok = list.readBody(f, version);
                                        after = dbReadToken(f);
                                        return ok;
                                    }),
                  1);
        EXPECT_EQ(after, "END");
        EXPECT_EQ(list.entryCounter, 9);
        EXPECT_EQ(list.fileFlag, 1);
        EXPECT_EQ(list.option, version >= 84 ? 6 : 0);
        const auto code = [&](int n) {
            return std::string(list.userCode[n - 1].text ? list.userCode[n - 1].text : "");
        };
        EXPECT_EQ(code(1), "c1");
        EXPECT_EQ(code(2), "c2");
        EXPECT_EQ(code(6), "c6");
        EXPECT_EQ(code(3), version >= 91 ? "c3" : "");
        EXPECT_EQ(code(4), version >= 91 ? "c4" : "");
        EXPECT_EQ(code(5), version >= 91 ? "c5" : "");
        EXPECT_EQ(code(7), version >= 92 ? "c7" : "");
        EXPECT_EQ(list.codeFlags[4], version >= 91 ? 2 : 3);
        EXPECT_EQ(list.codeMode2, version >= 91 ? 4 : 0);
        EXPECT_EQ(list.settings.codeOptions[2], version >= 91 ? 1 : 0);
        EXPECT_STREQ(list.fedText, version >= 91 ? "FT" : "");
        EXPECT_EQ(list.codeMode, version >= 92 ? 7 : 3);
        EXPECT_EQ(list.listOption, version >= 94 ? 8 : 0);
        EXPECT_EQ(list.listFlags[0], version >= 95 ? 1 : 0);
        EXPECT_EQ(list.listFlags[2], version >= 223 ? 0 : 1);
        EXPECT_STREQ(list.omt.name, version >= 115 ? "OM" : "");
        EXPECT_EQ(list.omt.option, version >= 211 ? 3 : 0);
        EXPECT_STREQ(list.omt.modelName, version >= 118 ? "Model" : "");
        EXPECT_EQ(list.omt.references, version >= 118 ? "refs" : "");
        // Three outcomes: before 118 the default HLA stays, from 118 to 208 the reader empties it,
        // and from 209 it takes X1.
        EXPECT_STREQ(list.omt.moiExtra1, version >= 209 ? "X1" : version >= 118 ? "" : "HLA");
        EXPECT_STREQ(list.omt.moiExtra2, version >= 222 ? "X2" : "");
    }
}

namespace {

// The database record part of that version: no description, the name, id 5 and the kind,
// the record's code, its option and five empty snippets, and the colour from 410.
void writeRecordPart(FILE* f, int version, int kind, const char* name)
{
    std::fprintf(f, "NULL\n");
    if (version >= 500) {
        dbWriteToken(f, name);
        std::fprintf(f, "5\t%d\t0\n0\t0\n", kind);
    } else if (version >= 138) {
        dbWriteToken(f, name);
        std::fprintf(f, "5\t%d\n0\t0\n", kind);
    } else {
        // Before 138 the name is a bare word, and id, kind and two more numbers share one line.
        std::fprintf(f, "%s\n5\t%d\t0\t0\n", name, kind);
    }
    // The code and the five snippets go through writeBlock, so they also take on the extra lines
    // of versions 546 and 557.
    writeBlock(f, version, "");
    std::fprintf(f, "0\n");
    for (int i = 0; i < 5; ++i)
        writeBlock(f, version, "");
    if (version >= 410)
        std::fprintf(f, "0\n");
}

// A federation item of that version: the record part as that version's writer laid it
// out, a trigger event with a blank, the box line of the version, one entry, the
// interface, and two users of one id.
std::string itemText(int version)
{
    return hlatest::writeToString([&](FILE* f) {
        writeRecordPart(f, version, 53, "Owner");
        dbWriteToken(f, "Fire Ev");
        std::fprintf(f, "1\t0\n");
        // The first five numbers keep their places in the three layouts: the box 1 2 3 4 and
        // disabled as 1. A sixth follows from 102 and a seventh from 110.
        if (version < 102)
            std::fprintf(f, "1\t2\t3\t4\t1\n");
        else if (version < 110)
            std::fprintf(f, "1\t2\t3\t4\t1\t0\n");
        else
            std::fprintf(f, "1\t2\t3\t4\t1\t0\t0\n");
        if (version >= 160)
            std::fprintf(f, "4\n");
        std::fprintf(f, "1\t5.000000\n");
        // Version 107 holds both tokens, the dropped one first; 34 to 106 have just that one and
        // 108 on just the data model. Taking the first token at 107 for the data model would give
        // dropped instead of Dm.
        if (version >= 34 && version < 108)
            dbWriteToken(f, "dropped");
        if (version >= 107)
            dbWriteToken(f, "Dm");
        std::fprintf(f, "1\n");
        std::fputs(entryText(version, 0, "b3", false).c_str(), f);
        if (version >= 101)
            std::fprintf(f, "***\n0\n");
        // Two users with the same id 7 must be read as one, so the count in the file is not the
        // size of usedBy.
        if (version >= 108)
            std::fprintf(f, "2\n7\n7\n");
        dbWriteToken(f, "END");
    });
}

}  // namespace

TEST(LegacyItems, EachVersionGate)
{
    for (int version : {33, 34, 100, 101, 102, 106, 107, 108, 109, 110, 159, 160}) {
        SCOPED_TRACE(version);
        FedRep item(0, 0, "");
        const std::string after = hlatest::readFrom(itemText(version), [&](FILE* f) {
            item.read(f, version);
            return std::string(dbReadToken(f));
        });
        EXPECT_EQ(after, "END");
        EXPECT_STREQ(item.name, "Owner");
        EXPECT_STREQ(item.eventName, "FireEv");
        EXPECT_EQ(item.role, 1);
        EXPECT_EQ(item.box[3], 4);
        EXPECT_EQ(item.disabled, 1);
        EXPECT_EQ(item.option2, version >= 160 ? 4 : 0);
        EXPECT_FLOAT_EQ(item.rate, 5.0f);
        EXPECT_STREQ(item.dataModel, version >= 107 ? "Dm" : "");
        ASSERT_EQ(item.entries.size(), 1u);
        EXPECT_STREQ(item.entries[0]->name, "Speed");
        EXPECT_EQ(item.entries[0]->ownerName, item.name);
        EXPECT_EQ(item.usedBy.size(), version >= 108 ? 1u : 0u);
        // Holds for versions before 101 too, whose text has no interface, so the item must provide
        // one by itself.
        EXPECT_NE(item.getInterface(), nullptr);
    }
}

namespace {

// An object-model record of that version: the record part, the name line from 206, the
// standard and note tokens and the box, then what the kind writes.
template <class WriteKind>
std::string omtText(int version, WriteKind writeKind)
{
    return hlatest::writeToString([&](FILE* f) {
        writeRecordPart(f, version, kOmtItemKind, "Rec");
        // Differs from the record name Rec, so a test can tell a name read from this line from the
        // fallback to the record's own name.
        if (version > 205)
            std::fprintf(f, "Colour2\n");
        std::fprintf(f, "true\n***\n1\t2\t3\t4\n");
        writeKind(f);
        dbWriteToken(f, "END");
    });
}

template <class Record>
std::string readRecord(Record& record, int version, const std::string& text)
{
    return hlatest::readFrom(text, [&](FILE* f) {
        record.read(f, version);
        return std::string(dbReadToken(f));
    });
}

}  // namespace

TEST(LegacyRecords, EnumerationsByVersion)
{
    for (int version : {118, 119, 205, 206, 228, 229, 272, 273, 683, 684}) {
        SCOPED_TRACE(version);
        const std::string text = omtText(version, [&](FILE* f) {
            if (version >= 119)
                std::fprintf(f, "HLAinteger32BE\nmeaning\n");
            // Size, mode and count share one line whose front part is missing in older versions,
            // so the count is the last number in each of the three layouts.
            if (version >= 273)
                std::fprintf(f, "16\t2\t2\n");
            else if (version >= 229)
                std::fprintf(f, "2\t2\n");
            else
                std::fprintf(f, "2\n");
            std::fprintf(f, "Red\n1\nBlue\n2\n");
        });
        OmtEnum e;
        EXPECT_EQ(readRecord(e, version, text), "END");
        EXPECT_STREQ(e.hlaName, version > 205 ? "Colour2" : "Rec");
        EXPECT_STREQ(e.standard, "true");
        EXPECT_EQ(e.box.height, 4);
        EXPECT_STREQ(e.representation, version >= 119 ? "HLAinteger32BE" : "");
        EXPECT_EQ(e.semantics, version >= 119 ? "meaning" : "");
        EXPECT_EQ(e.enumMode, version >= 229 ? 2 : OmtEnum().enumMode);
        ASSERT_EQ(e.enumerators.size(), 2u);
        EXPECT_STREQ(e.enumerators[1].name, "Blue");
        EXPECT_EQ(e.enumerators[1].value, 2);
        // Before 273 the 32 is the default; at 273 and 683 the written 16 is replaced by it; at
        // 684 the 16 stands.
        EXPECT_EQ(e.size, version >= 684 ? 16 : 32);
    }
}

TEST(LegacyRecords, FixedRecordsByVersion)
{
    const OmtComplex fresh(0, 0, "");
    for (int version : {118, 119, 211, 212}) {
        SCOPED_TRACE(version);
        const std::string text = omtText(version, [&](FILE* f) {
            std::fprintf(f, "record@meaning\n");
            // The encoding line sits between the record's semantics and the field count; a reader
            // without the gate would take the count 1 of an older file for the encoding.
            if (version >= 212)
                std::fprintf(f, "MyEncoding\n");
            std::fprintf(f, "1\nX\nHLAfloat64BE\n***\nm\n0.1\n0.1\nalways\n***\n");
            if (version >= 119)
                std::fprintf(f, "field@meaning\n");
        });
        OmtComplex c(0, 0, "");
        EXPECT_EQ(readRecord(c, version, text), "END");
        EXPECT_EQ(c.semantics, "record meaning");
        EXPECT_STREQ(c.encoding, version >= 212 ? "MyEncoding" : fresh.encoding);
        ASSERT_EQ(c.fields.size(), 1u);
        EXPECT_STREQ(c.fields[0].datatype, "HLAfloat64BE");
        EXPECT_STREQ(c.fields[0].units, "m");
        EXPECT_EQ(c.fields[0].semantics, version >= 119 ? "field meaning" : "");
    }
}

TEST(LegacyRecords, ClassesAndInteractionsByVersion)
{
    const OmtAttribute attributeDefaults = OmtClass::newAttribute();
    const OmtInteraction interactionDefaults(0, 0, "");
    for (int version : {115, 116}) {
        SCOPED_TRACE(version);
        const std::string classText = omtText(version, [&](FILE* f) {
            std::fprintf(f, "7\t1\t0\t0\n***\n1\n");
            std::fprintf(f, "Speed\nHLAfloat64BE\n***\nm/s\n***\n***\n***\nConditional\n***\n***\n");
            std::fprintf(f, "0\t1\t1\t0\n***\nhow@fast\n");
            // For an attribute these three lines come after the semantics, for an interaction
            // before the parameter count, so the two readers need the gate at different places.
            if (version >= 116)
                std::fprintf(f, "HLAreliable\nReceive\nNA\n");
        });
        OmtClass cls(0, 0, "");
        EXPECT_EQ(readRecord(cls, version, classText), "END");
        EXPECT_EQ(cls.getNumber(), 7);
        ASSERT_EQ(cls.attributes.size(), 1u);
        EXPECT_STREQ(cls.attributes[0].updateType, "Conditional");
        EXPECT_EQ(cls.attributes[0].semantics, "how fast");
        EXPECT_STREQ(cls.attributes[0].transport, version >= 116 ? "HLAreliable" : attributeDefaults.transport);
        EXPECT_STREQ(cls.attributes[0].order, version >= 116 ? "Receive" : attributeDefaults.order);

        const std::string interactionText = omtText(version, [&](FILE* f) {
            std::fprintf(f, "8\t1\t1\t0\n***\n");
            if (version >= 116)
                std::fprintf(f, "HLAreliable\nTimeStamp\nNA\n");
            std::fprintf(f, "1\nTarget\nHLAinteger32BE\n***\nwho\n");
        });
        OmtInteraction in(0, 0, "");
        EXPECT_EQ(readRecord(in, version, interactionText), "END");
        EXPECT_EQ(in.getNumber(), 8);
        EXPECT_STREQ(in.transport, version >= 116 ? "HLAreliable" : interactionDefaults.transport);
        EXPECT_STREQ(in.order, version >= 116 ? "TimeStamp" : interactionDefaults.order);
        ASSERT_EQ(in.parameters.size(), 1u);
        EXPECT_STREQ(in.parameters[0].name, "Target");
        EXPECT_EQ(in.parameters[0].semantics, "who");
    }
}

// A version-5 list whose first item is named "*" with the kind word 1 (an old record part:
// the name as a word, then id, kind and the display words) reads back as its first save
// wrote it, name and kind included.
TEST(LegacyList, AVersion5ItemReadsBackAsTheFirstSaveWroteIt)
{
    const int version = 5;
    std::string item = itemText(version);
    // The item is the last thing in a version 5 list, as the object model starts at 115, so the
    // END token is cut off.
    item.resize(item.size() - std::string("END\n").size());
    const size_t at = item.find("Owner\n5\t53");
    ASSERT_NE(at, std::string::npos);
    // The 10 characters matched are the name, a line end, id 5, a tab and 53. The replacement
    // keeps id 5, and the two zeros after the kind stay in place.
    item.replace(at, 10, "*\n5\t1");
    const std::string text = hlatest::writeToString([&](FILE* f) {
        std::fputs(settingsText(version, 2).c_str(), f);
        std::fprintf(f, "9\t1\n");
        for (const char* block : {"c1", "d1", "d2", "c2", "c6"})
            writeBlock(f, version, block);
        std::fprintf(f, "1\n");
        std::fputs(item.c_str(), f);
    });
    FedList old;
    old.keepObjectModel = 1;
    ASSERT_EQ(hlatest::readFrom(text, [&](FILE* f) { return old.readBody(f, version); }), 1);
    ASSERT_EQ(old.records.count, 1);
    EXPECT_STREQ(old.records.items[0]->name, "*");
    EXPECT_EQ(old.records.items[0]->kind, 1);
    // This save is in the current layout, so the comparison at the end is between two current
    // saves, not with the version 5 text.
    const std::string first = hlatest::writeToString([&](FILE* f) { old.writeBody(f); });
    FedList again;
    again.keepObjectModel = 1;
    ASSERT_EQ(hlatest::readFrom(first, [&](FILE* f) { return again.readBody(f, kDbFormatVersion); }), 1);
    ASSERT_EQ(again.records.count, 1);
    EXPECT_STREQ(again.records.items[0]->name, "*");
    EXPECT_EQ(again.records.items[0]->kind, 1);
    EXPECT_EQ(hlatest::writeToString([&](FILE* f) { again.writeBody(f); }), first);
}
