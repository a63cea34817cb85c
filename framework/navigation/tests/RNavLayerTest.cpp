// The scenario's navigation runtime loading the radio-navigation layer of the database's
// navigation section.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "navigation/Navigation.h"
#include "os/tests/TestFiles.h"
#include "simobjects/ScnRNav.h"

TEST(RNavLayer, APathFoundOnlyByItsFileNameInTheWorkingFolderIsTaken)
{
    orvtest::TempDir dir;
    orvtest::writeFile(dir / "coast.rnav", "");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());

    Navigation nav;
    ScnRNav runtime;
    runtime.bind(&nav);
    runtime.loadLayer("/no/such/folder/coast.rnav");
    EXPECT_STREQ(nav.path, "./coast.rnav");
    EXPECT_STREQ(nav.name, "coast");

    // Not found either way: the data stays empty.
    runtime.loadLayer("/no/such/folder/inland.rnav");
    EXPECT_STREQ(nav.path, "");
    EXPECT_STREQ(nav.name, "");

    runtime.loadLayer("coast.rnav");
    runtime.cleanLayer();
    EXPECT_STREQ(nav.name, "");
    std::filesystem::current_path(before);
}
