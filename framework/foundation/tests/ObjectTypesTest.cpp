#include "foundation/ObjectTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(ObjectTypes, TheIrregularRowsAndAbsentCodes)
{
    struct Row {
        int code;
        const char* prefix;
        const char* tag;
        const char* name;
    };
    const std::vector<Row> rows = {
        {1, "Lgk", "TT_Logic", "Logic"},
        {8, "Lnk", "TT_Link", "Trans"},
        {27, "???", "TT_Database", "Database"},
        {61, "Folder", "TT_Folder", "Folder"},
        {67, "FPt", "???", "???"},
        {102, "Dtb", "TT_SqlDb", "Database"},
        {126, "Def", "TT_StnDef", "Definition"},
        {162, "Def", "TT_PacketDef", "PacketDef"},
        {163, "Def", "TT_PduDef", "PduDef"},
        {165, "Cli", "TT_Client", "Client"},
        {12, "???", "???", "???"},
        {0, "???", "???", "???"},
        {-1, "???", "???", "???"},
        {kKindAny, "???", "???", "???"},
        {kKindNone, "???", "???", "???"},
    };
    for (const Row& r : rows) {
        EXPECT_STREQ(objTypeCode(r.code), r.prefix) << r.code;
        EXPECT_STREQ(objTypeTag(r.code), r.tag) << r.code;
        EXPECT_STREQ(objTypeName(r.code), r.name) << r.code;
    }
    EXPECT_EQ(TT_Scenario, 17);
    EXPECT_EQ(TT_Client, 165);
}

TEST(ObjectTypes, EveryPrefixIsThreeLettersButTheFolders)
{
    int withPrefix = 0;
    for (int code = -10; code < 2000; ++code) {
        const char* prefix = objTypeCode(code);
        if (std::strcmp(prefix, "???") == 0)
            continue;
        ++withPrefix;
        EXPECT_EQ(std::strlen(prefix), code == 61 ? 6u : 3u) << code;
        // A code with a prefix has its other texts too, but for 67.
        if (code != 67) {
            EXPECT_STRNE(objTypeName(code), "???") << code;
        }
    }
    EXPECT_EQ(withPrefix, 62);
}

TEST(ObjectTypes, KindQueries)
{
    EXPECT_TRUE(kindMatches(TT_Entity, TT_Entity));
    EXPECT_TRUE(kindMatches(kKindAny, TT_Entity));
    EXPECT_FALSE(kindMatches(kKindNone, TT_Entity));
    EXPECT_FALSE(kindMatches(TT_Scenario, TT_Entity));
}

TEST(ObjectTypes, SpriteFeatureAndCategoryNames)
{
    struct Row {
        const char* name;
        std::string got;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"sprite0", spriteKindName(0), "SP_Void"},
        {"sprite16", spriteKindName(SP_GdiOsg), "SP_GdiOsg"},
        {"sprite17", spriteKindName(17), "???"},
        {"spriteNeg", spriteKindName(-1), "???"},
        {"feature27", featureKindName(27), "TT_Database"},
        {"feature16", featureKindName(FT_AreaGate), "FT_AreaGate"},
        {"feature6", featureKindName(6), "???"},
        {"feature13", featureKindName(13), "???"},
        {"catUnit", std::to_string(categoryFromName("Unit")), "13"},
        {"catMaster", std::to_string(categoryFromName("Master")), "13"},
        {"catWritten13", categoryName(13), "Master"},
        {"catLower", std::to_string(categoryFromName("logic")), "0"},
        {"catNull", std::to_string(categoryFromName(nullptr)), "0"},
        {"catTopic", std::to_string(categoryFromName("Topic")), "29"},
        {"cat17", categoryName(17), "???"},
        {"cat24", categoryName(24), "Packet"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.got, r.expected) << r.name;
}

}  // namespace
