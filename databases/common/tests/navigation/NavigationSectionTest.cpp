// The navigation section inside the repository's runtime files, the test database with its
// lamps among them: each carries the section, and a save writes it back as it was read.
#include <gtest/gtest.h>

#include <string>

#include "dbmodel/Database.h"
#include "dbmodel/NavigationLink.h"
#include "foundation/IdCounter.h"
#include "navigation/Navigation.h"
#include "navigation/tests/RNavTestSupport.h"
#include "os/tests/TestFiles.h"

using namespace rnavtest;

namespace {

std::string sectionOf(Navigation& nav)
{
    return writeToString([&](FILE* f) { nav.save(f); });
}

}  // namespace

TEST(NavigationSection, TheRepositorysRuntimeFilesCarryTheSectionAndSaveAsRead)
{
    for (const char* fixture :
         {"/../../dbmodel/tests/fixtures/shared_catalog_687.rt", "/../../rtc/tests/fixtures/rtdemo.rt"}) {
        SCOPED_TRACE(fixture);
        const std::string text = slurp(std::string(ORV_TESTS_DIR) + fixture);
        ASSERT_FALSE(text.empty());
        orvtest::TempDir dir("navsection");
        orvtest::writeFile(dir / "fixture.rt", text);
        Database db;
        idSetCounter(&db.idCounter);
        ASSERT_EQ(db.loadRt(dir.str().c_str(), "fixture"), 1);
        ASSERT_NE(databaseNavigation(&db), nullptr);
        const std::string section = sectionOf(*databaseNavigation(&db));
        const std::size_t at = text.find(section);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(db.saveRt(dir.str().c_str(), "again"), 1);
        // From the section on (the HMI and the runtime sections after it) the file is
        // written as it was read.
        const std::string again = orvtest::readFile(dir / "again.rt");
        const std::size_t there = again.find(section);
        ASSERT_NE(there, std::string::npos);
        EXPECT_EQ(again.substr(there), text.substr(at));
        idSetCounter(nullptr);
    }
}
