#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hla/FedList.h"
#include "os/tests/TestFiles.h"

namespace {

// The HLA settings as a file of that version writes them: port 9000, the kind, the third
// and fourth values 5 and 4 where the version has them, the lookahead line when it has
// one, a Windows ambassador path and the cycle-rate line with its flag word 0.
std::string settingsText(int version, int rtiKind, const char* lookaheadLine = "0.000000\t-1.000000\n")
{
    std::string t = "0\t0\t1\t0.100000\n***\n***\nlocal@host\n";
    if (version >= 230)
        t += "Fed2\n";
    const std::string kind = std::to_string(rtiKind);
    if (version < 230)
        t += "9000\t" + kind + "\n";
    else if (version == 230)
        t += "9000\t" + kind + "\t5\n";
    else
        t += "9000\t" + kind + "\t5\t4\n";
    if (version >= 262)
        t += lookaheadLine;
    for (int i = 0; i < 5; ++i)
        t += "***\n";
    if (version >= 53)
        t += "C:\\amb\\lib\n***\n";
    if (version >= 54)
        t += version >= 429 ? "0\t2.000000\t0\t30\n" : "0\t2.000000\n";
    return t;
}

struct Read {
    int ok = 0;
    HlaDef settings;
};

Read readSettings(const std::string& text, int version)
{
    std::vector<char> bytes(text.begin(), text.end());
    FILE* f = fmemopen(bytes.data(), bytes.size(), "r");
    Read r;
    r.ok = r.settings.read(f, version);
    std::fclose(f);
    return r;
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

// Hand-written side files of old versions: the kind and version line, then the list.
struct ListFile {
    int kind = 0;
    int version = 0;
    int ok = 0;
};

ListFile readListFile(FedList& list, const char* name)
{
    const std::string text = orvtest::readFile(std::string(ORV_FIXTURES_DIR) + "/legacy/" + name);
    std::vector<char> bytes(text.begin(), text.end());
    FILE* f = fmemopen(bytes.data(), bytes.size(), "r");
    ListFile r;
    if (std::fscanf(f, "%d\t%d\n", &r.kind, &r.version) == 2)
        r.ok = list.readBody(f, r.version);
    std::fclose(f);
    return r;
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
    char* data = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&data, &size);
    v229.writeBody(out);
    std::fclose(out);
    std::string first(data, size);
    std::free(data);
    std::vector<char> bytes(first.begin(), first.end());
    FILE* in = fmemopen(bytes.data(), bytes.size(), "r");
    FedList again;
    EXPECT_EQ(again.readBody(in, kDbFormatVersion), 1);
    std::fclose(in);
    EXPECT_EQ(again.settings.port, 9000);
    EXPECT_STREQ(again.omt.modelName, "Demo");
}

}  // namespace
