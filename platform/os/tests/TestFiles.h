#pragma once
// Files of a test: a folder of the running test, made empty when the test starts and removed
// when it ends, and whole-file reads and writes. The folder's name holds the test's name, the process id and a draw, so tests run in parallel, and
// a test run again after a crash, never share one.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace orvtest {

class TempDir {
public:
    // `tag` names the folder where no test is running (an environment's set-up).
    explicit TempDir(const std::string& tag = "test")
    {
        std::string name = tag;
        if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
            name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() /
                ("orv_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(entropy()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string str() const { return path_.string(); }
    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace orvtest
