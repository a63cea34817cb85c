// Stand-in sections keep their empty form and refuse content with the section's name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dbmodel/tests/TestRecords.h"
#include "dbmodel/Database.h"
#include "dbmodel/DbSection.h"

using namespace dbtest;

// An empty section must write its known form and read it back with 1. The same stream claiming
// three records must make the read return 0 and print a message naming the section.
TEST(EmptySection, EmptyFormsRoundTripAndContentIsRefused)
{
    struct Case {
        DbSectionKind kind;
        const char* title;
        std::string empty687;  // the stream form written at 687
        // Picks the call pair: nonzero uses writeRt and readRt, zero uses write and read, where
        // read is also given version 687.
        int runtime;           // the section is a runtime-file one
    };
    const std::vector<Case> cases = {
        {DbSectionKind::HmiSprites, "HmiSprites", "0\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::unique_ptr<DbSection> section(dbSectionMake(c.kind));
        const std::string written = writeToString([&](FILE* f) {
            if (c.runtime)
                section->writeRt(f);
            else
                section->write(f, nullptr);
        });
        EXPECT_EQ(written, c.empty687);
        FILE* f = streamOf(written);
        EXPECT_EQ(c.runtime ? section->readRt(f) : section->read(f, 687, nullptr), 1);
        std::fclose(f);

        std::string full = written;
        // The stream ends in a digit and a newline, so size() - 2 is that digit: "0\n" becomes
        // "3\n" with nothing behind it.
        full[full.size() - 2] = '3';  // the last count says 3 records follow
        f = streamOf(full);
        ::testing::internal::CaptureStdout();
        const int ok = c.runtime ? section->readRt(f) : section->read(f, 687, nullptr);
        const std::string out = ::testing::internal::GetCapturedStdout();
        std::fclose(f);
        EXPECT_EQ(ok, 0);
        EXPECT_NE(out.find(std::string("Section <") + c.title + ">"), std::string::npos) << out;
    }
}

TEST(EmptySection, DefinitionSectionsHaveNoStandInAndTheRootSaysSo)
{
    struct Case {
        DbSectionKind kind;
        const char* where;  // the section the root's message names
    };
    // A whole stream: the root stops at the missing section.
    std::string stream;
    {
        Database full;
        // Written while every maker is still installed, because a database that lacks a section
        // writes nothing, as the loop below checks.
        stream = writeToString([&](FILE* out) { full.writeDb(out, nullptr); });
    }
    for (const Case& c : std::vector<Case>{{DbSectionKind::Logics, "logics"},
                                           {DbSectionKind::Knowledge, "knowledge bases"},
                                           {DbSectionKind::BhvTrees, "behaviour trees"},
                                           {DbSectionKind::Networks, "networks"},
                                           {DbSectionKind::Navigation, "navigation data"},
                                           {DbSectionKind::HmiSprites, "HMI definition"}}) {
        SCOPED_TRACE(c.where);
        // The call hands back the maker it replaces. It is put back at the end of each round,
        // otherwise the next rounds and later tests would miss this section too.
        DbSectionMaker installed = dbSectionSetMaker(c.kind, nullptr);
        EXPECT_EQ(dbSectionMake(c.kind), nullptr);
        {
            // Built while the maker is gone, so this database lacks the section, and destroyed
            // before the maker returns.
            Database db;
            FILE* f = streamOf(stream);
            ::testing::internal::CaptureStdout();
            EXPECT_EQ(db.readDb(f, nullptr), 0);
            const std::string out = ::testing::internal::GetCapturedStdout();
            std::fclose(f);
            EXPECT_NE(out.find(std::string("no reader of the ") + c.where), std::string::npos) << out;
            // The inner check covers the return value, the outer one that no partial stream was
            // written before the refusal.
            EXPECT_EQ(writeToString([&](FILE* out) { EXPECT_EQ(db.writeDb(out, nullptr), 0); }), "");
            EXPECT_EQ(db.saveRt(".", "never"), 0);
            // A name lookup has to cope with the missing section and report the name as free.
            EXPECT_EQ(db.nameTaken(54, "Sock", nullptr), 0);
        }
        dbSectionSetMaker(c.kind, installed);
    }
}
