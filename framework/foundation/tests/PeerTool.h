#pragma once
// Helpers for tests that check results against a peer tool (ImageMagick, units,
// date, python3-ephem, gpsbabel, od). A missing tool fails the calling test.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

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

// A directory of this test process, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& tag)
        : path_(std::filesystem::temp_directory_path() / ("orv_" + tag + "_" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string fixture(const std::string& name) { return std::string(ORV_FIXTURES_DIR) + "/" + name; }

}  // namespace peer
