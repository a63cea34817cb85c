#pragma once
// Helpers for tests that check results against a peer tool (ImageMagick, units,
// date, python3-ephem, gpsbabel, od). A missing tool fails the calling test.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "os/tests/TestFiles.h"

namespace peer {

// Standard output of a shell command; the test fails when it does not exit 0.
inline std::string run(const std::string& command)
{
    std::string out;
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) {
        ADD_FAILURE() << "cannot run: " << command;
        return out;
    }
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    const int status = ::pclose(p);
    EXPECT_EQ(status, 0) << "peer command failed: " << command;
    return out;
}

using orvtest::TempDir;

inline std::string fixture(const std::string& name) { return std::string(ORV_FIXTURES_DIR) + "/" + name; }

}  // namespace peer
