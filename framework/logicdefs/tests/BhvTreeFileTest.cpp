// Behaviour-tree records in old database streams: the versions whose root reads the tree
// section, and the tree record that old entity records embed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../dbmodel/tests/EntityTestSupport.h"
#include "LogicTestSupport.h"
#include "dbmodel/Database.h"
#include "logicdefs/BhvTreeSection.h"

namespace {

// A tree's record (its BaseObj part) in the layout of version v.
std::string treeRecord(int v, const char* name, int id, int colour)
{
    std::string s = "NULL\n" + dbtest::legacyBase(v, name, id, 137) + "0\n";
    for (int i = 0; i < 5; ++i)
        s += dbtest::legacyCode(v);
    return s + std::to_string(colour) + "\n";
}

}  // namespace

TEST(BhvTreeFiles, RootReadsTreesFrom465To484AndFrom500)
{
    struct Case {
        int v;
        int trees;
    };
    for (const Case& c : std::vector<Case>{{464, 0}, {465, 1}, {484, 1}, {485, 0}, {499, 0}, {500, 1}}) {
        SCOPED_TRACE(c.v);
        // Head, no catalogue, no terrain (from 500), label, no scenario, empty logics and
        // knowledge, then a tree section; the models find no count after it.
        const std::string text = std::to_string(c.v) + "\n1\n0\n-1\n" + (c.v >= 500 ? "-1\n" : "") + "L\n0\t7\n" +
                                 "0\n" + "0\n" + "1\n" + treeRecord(c.v, "Gt", 12, 0x336699) + "end\n";
        lgtest::MemoryFile in(text);
        Database db;
        ::testing::internal::CaptureStdout();
        db.readDb(in.get(), nullptr);
        ::testing::internal::GetCapturedStdout();
        BhvTreeList* trees = databaseBhvTrees(&db);
        ASSERT_EQ(trees->count(), c.trees);
        if (c.trees) {
            EXPECT_STREQ(trees->at(0)->name, "Gt");
            EXPECT_EQ(trees->at(0)->id, 12);
            EXPECT_EQ(trees->at(0)->colour, 0x336699);
            EXPECT_EQ(trees->at(0)->root->kind, 138);
        }
    }
}

TEST(BhvTreeFiles, EntityReaderSkipsTheBytesATreeRecordReads)
{
    for (int v : {458, 461, 464}) {
        SCOPED_TRACE(v);
        // The entity record of that version embeds a tree record after its selections.
        const std::string entity = dbtest::legacyEntity(v, dbtest::LegacyEntity{});
        const std::string tree = treeRecord(v, "Tree", 5, 0xffffff);
        ASSERT_NE(entity.find(tree), std::string::npos);
        std::string rest;
        std::unique_ptr<EntRep> read = dbtest::readEntity(entity, v, &rest);
        EXPECT_EQ(rest, "END\n");
        EXPECT_STREQ(read->name, "Tank");

        lgtest::MemoryFile in(tree + "END\n");
        BhvTreeRep record;
        record.read(in.get(), v);
        EXPECT_STREQ(record.name, "Tree");
        EXPECT_EQ(record.id, 5);
        EXPECT_EQ(record.colour, 0xffffff);
        EXPECT_EQ(ftell(in.get()), static_cast<long>(tree.size()));
    }
}
