#pragma once
// Runs the built program in a viewer home of the test's own (links to the build's
// home, so its sim-out.txt is the test's), its output in a file, with a deadline.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "net/NetNamespace.h"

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
    // With a window place, the demo database is the test's own copy with the window
    // there; the rest of the home is linked.
    explicit TestHome(const char* windowPlace = nullptr)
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
            demo.replace(at, 4, windowPlace);
        std::ofstream((path_ / "Data" / "Db" / "demo.lmb").string(), std::ios::binary) << demo;
    }
    ~TestHome() { std::filesystem::remove_all(path_); }
    std::string str() const { return path_.string(); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

class ProgramRun {
public:
    // Starts the program with the arguments, LUMBRA_DIR and OSG_FILE_PATH at the home,
    // DISPLAY removed when asked.
    ProgramRun(const TestHome& home, const std::vector<std::string>& args, bool withDisplay = true)
        : out_(home / "out.txt")
    {
        // The program opens its DIS and LAN sockets: keep them off the host's interfaces.
        const std::string nsError = NetNamespace::enterPrivate();
        if (!nsError.empty())
            ADD_FAILURE() << "no private network namespace: " << nsError;
        pid_ = fork();
        if (pid_ == 0) {
            setenv("LUMBRA_DIR", home.str().c_str(), 1);
            setenv("OSG_FILE_PATH", home.str().c_str(), 1);
            if (!withDisplay)
                unsetenv("DISPLAY");
            if (!freopen(out_.c_str(), "w", stdout) || dup2(fileno(stdout), 2) < 0)
                _exit(120);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(ORV_PROGRAM_PATH));
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(ORV_PROGRAM_PATH, argv.data());
            _exit(121);
        }
    }
    ~ProgramRun()
    {
        if (pid_ > 0 && status_ < -1) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    std::string output() const { return readFile(out_); }

    // True once the output holds the text (false at the deadline or when the program ended).
    bool waitFor(const std::string& text, int seconds = 60)
    {
        return waitUntil([&](const std::string& out) { return out.find(text) != std::string::npos; }, seconds);
    }
    // True once the output satisfies the test (false at the deadline or when the program ended).
    bool waitUntil(const std::function<bool(const std::string&)>& done, int seconds = 60)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done(output()))
                return true;
            if (exited())
                return done(output());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // The exit status (0..255) once it ended within the deadline; -1 when killed by a signal
    // or still running at the deadline (then it is killed).
    int finish(int seconds = 60)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!exited() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!exited()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            status_ = -1;
        }
        return status_;
    }
    // Ends a program that runs on (SIGTERM).
    void stop()
    {
        if (!exited())
            kill(pid_, SIGTERM);
        finish();
    }

private:
    bool exited()
    {
        if (status_ >= -1)
            return true;
        int raw = 0;
        if (waitpid(pid_, &raw, WNOHANG) != pid_)
            return false;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return true;
    }
    std::string out_;
    pid_t pid_ = -1;
    int status_ = -2;  // -2 running
};

// Runs a command of the X tools (outside the sanitizer preloads); its exit status.
inline int xtool(const std::string& command) { return std::system(("unset LD_PRELOAD; " + command).c_str()); }

// Holds one client on the shared display for the test's life. An X server without
// clients resets and refuses connections while it does; the tests start and end
// programs one after another, so without a client kept the next one may be refused.
class DisplayHold {
public:
    DisplayHold()
    {
        for (int tries = 0; tries < 50 && !ready_; ++tries) {
            pid_ = fork();
            if (pid_ == 0) {
                unsetenv("LD_PRELOAD");
                if (!freopen("/dev/null", "w", stdout))
                    _exit(120);
                execlp("xprop", "xprop", "-root", "-spy", "_NET_ACTIVE_WINDOW", static_cast<char*>(nullptr));
                _exit(127);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;  // refused while the server reset: try again
                continue;
            }
            ready_ = true;
        }
    }
    ~DisplayHold()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace fgtest
