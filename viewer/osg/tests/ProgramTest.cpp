// The built program on an X server of the test's own: start-up and rate lines, the
// viewer's own Escape key ending it with status 0, and a log without the closing line.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "OsgTestSupport.h"
#include "net/NetNamespace.h"

namespace {

// True when a rate line "[n] RTC/IG: m hz" ending in tail comes after the "Running..." line.
bool rateLineAfterRunning(const std::string& out, const std::string& tail)
{
    const size_t running = out.find("Running...\n");
    for (size_t at = running; at != std::string::npos; at = out.find("] RTC/IG: ", at + 1)) {
        const size_t open = out.rfind('[', at);
        const size_t rate = at + 10;
        size_t end = rate;
        while (end < out.size() && std::isdigit(static_cast<unsigned char>(out[end])))
            ++end;
        const bool counted = open != std::string::npos && open > running && open + 1 < at &&
                             out.find_first_not_of("0123456789", open + 1) == at;
        if (counted && end > rate && out.compare(end, 3 + tail.size(), " hz" + tail) == 0)
            return true;
    }
    return false;
}

using osgtest::OwnXServer;
using osgtest::TempDir;

class Child {
public:
    Child(const std::string& display, const std::string& home, const std::string& database)
    {
        // The program opens its DIS and LAN sockets: keep them off the host's interfaces.
        const std::string nsError = NetNamespace::enterPrivate();
        if (!nsError.empty())
            ADD_FAILURE() << "no private network namespace: " << nsError;
        int out[2];
        if (pipe(out) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            dup2(out[1], 2);
            close(out[0]);
            close(out[1]);
            setenv("DISPLAY", display.c_str(), 1);
            setenv("LUMBRA_DIR", home.c_str(), 1);
            execl(ORV_PROGRAM_PATH, ORV_PROGRAM_PATH, "-f", database.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        fd_ = out[0];
    }
    ~Child()
    {
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0)
            close(fd_);
    }
    // Reads the output until it matches (or the program ends, or 60 s pass).
    bool waitFor(const std::function<bool(const std::string&)>& pattern)
    {
        for (int waited = 0; waited < 600; ++waited) {
            if (pattern(output_))
                return true;
            if (!readSome(100))
                return pattern(output_);
        }
        return false;
    }
    int finish()
    {
        for (int waited = 0; waited < 600 && readSome(100); ++waited) {
        }
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_)
            return -1000;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
        return status_;
    }
    const std::string& output() const { return output_; }

private:
    // false at the end of the output.
    bool readSome(int ms)
    {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0)
            return true;
        char buf[4096];
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0)
            return false;
        output_.append(buf, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    int status_ = -1;
    std::string output_;
};

TEST(Program, RunsUntilEscapeAndWritesNoClosingLine)
{
    OwnXServer x(1024, 768);
    ASSERT_TRUE(x.ok());
    TempDir home;
    const std::string database = home / "Data/Db/test.lmb";
    osgtest::writeDatabase(database, 640, 480);
    Child run(x.display(), home.str(), database);
    ASSERT_TRUE(run.waitFor([](const std::string& out) { return rateLineAfterRunning(out, "  | 640 x 480\n"); }))
        << run.output();
    const std::string key = "DISPLAY=" + x.display() + " xdotool search --name '' windowfocus --sync key Escape";
    ASSERT_EQ(std::system((key + " > /dev/null 2>&1").c_str()), 0) << "xdotool (package xdotool) is needed";
    EXPECT_EQ(run.finish(), 0) << run.output();
    EXPECT_NE(run.output().find("Loading database: " + database + "\n"), std::string::npos) << run.output();
    ASSERT_TRUE(std::filesystem::exists(home / "sim-out.txt"));
    EXPECT_EQ(osgtest::readFile(home / "sim-out.txt").find("Closing down..."), std::string::npos);
}

}  // namespace
