#pragma once
// Runs the built program in a viewer home of the test's own (links to the build's
// home, so its sim-out.txt is the test's), and the image generator beside a peer.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/tests/TestDisplay.h"
#include "net/NetNamespace.h"
#include "os/tests/TestProgram.h"

namespace fgtest {

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class TestHome {
public:
    // With a window place (and size), the demo database is the test's own copy with the
    // window there; the rest of the home is linked.
    explicit TestHome(const char* windowPlace = nullptr, const char* windowSize = nullptr)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        path_ = std::filesystem::temp_directory_path() / ("freeglut_" + std::to_string(getpid()) + "_" + name);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        const std::filesystem::path home(LU_TEST_HOME);
        for (const char* entry : {"fonts", "default.db"})
            std::filesystem::create_symlink(home / entry, path_ / entry);
        if (!windowPlace) {
            std::filesystem::create_symlink(home / "Data", path_ / "Data");
            return;
        }
        std::filesystem::create_directories(path_ / "Data" / "Db");
        for (const auto& entry : std::filesystem::directory_iterator(home / "Data"))
            if (entry.path().filename() != "Db")
                std::filesystem::create_symlink(entry.path(), path_ / "Data" / entry.path().filename());
        std::string demo = readFile((home / "Data" / "Db" / "demo.lmb").string());
        const std::string window = "0\t0\t1280\t1024\n";
        const size_t at = demo.find(window);
        EXPECT_NE(at, std::string::npos) << "the demo window line";
        if (at != std::string::npos)
            demo.replace(at, windowSize ? window.size() - 1 : 4,
                         windowSize ? std::string(windowPlace) + windowSize : std::string(windowPlace));
        std::ofstream((path_ / "Data" / "Db" / "demo.lmb").string(), std::ios::binary) << demo;
    }
    ~TestHome() { std::filesystem::remove_all(path_); }
    std::string str() const { return path_.string(); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The built program in the home (LUMBRA_DIR and OSG_FILE_PATH at it), its error output
// in out(), DISPLAY taken out when asked. It opens its DIS and LAN sockets: the test
// process enters a private network namespace first, so they stay off the host's interfaces.
class ProgramRun : public proctest::TestProgram {
public:
    ProgramRun(const TestHome& home, const std::vector<std::string>& args, bool withDisplay = true)
        : TestProgram(ORV_PROGRAM_PATH, args, options(home, withDisplay))
    {}

private:
    static proctest::Options options(const TestHome& home, bool withDisplay)
    {
        const std::string nsError = NetNamespace::enterPrivate();
        if (!nsError.empty())
            ADD_FAILURE() << "no private network namespace: " << nsError;
        proctest::Options o;
        o.set = {{"LUMBRA_DIR", home.str()}, {"OSG_FILE_PATH", home.str()}};
        if (!withDisplay)
            o.unset.push_back("DISPLAY");
        o.mergeErr = true;
        return o;
    }
};

// The image generator started until it runs its loop, its two streams apart. An X server
// that resets when its last client leaves refuses a client connecting meanwhile: that
// start is tried again.
inline std::unique_ptr<proctest::TestProgram> startImageGenerator(const std::vector<std::string>& args)
{
    for (int attempt = 0;; ++attempt) {
        auto ig = std::make_unique<proctest::TestProgram>(ORV_PROGRAM_PATH, args);
        if (ig->waitForOut("Running...\n") || attempt == 2)
            return ig;
        const std::string refused = "Unable to open display";
        if (ig->out().find(refused) == std::string::npos && ig->err().find(refused) == std::string::npos)
            return ig;
    }
}

using xtest::DisplayHold;

}  // namespace fgtest
