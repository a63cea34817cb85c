#pragma once
// The installation folder of a test: a fresh folder with its "Sprite" folder, named by
// ORVIST_DIR while the test runs, and the sprite catalogue forgotten before and after.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "display/SpriteCatalogue.h"
#include "foundation/InstallFolders.h"
#include "os/tests/TestFiles.h"

class SpriteFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir.path() / "Sprite");
        ::setenv("ORVIST_DIR", dir.str().c_str(), 1);
        releaseFolderCaches();
        resetSpriteCatalogue();
    }
    void TearDown() override
    {
        resetSpriteCatalogue();
        ::unsetenv("ORVIST_DIR");
        releaseFolderCaches();
    }
    void put(const char* file, const std::string& text)
    {
        orvtest::writeFile(dir / ("Sprite/" + std::string(file)), text);
    }

    orvtest::TempDir dir;
};
