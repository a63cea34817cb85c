#pragma once
// X servers and X tools for the tests that draw: an X server of the test's own whose
// display number no other server can take, a client held on a shared server, the X tools
// run outside the tests' sanitizer preload, windows waited for and keys sent to them.

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "os/tests/TestProgram.h"

namespace xtest {

struct ToolRun {
    int status = proctest::TestProgram::kAtBound;
    std::string out;  // standard output and error
};

// Runs an X tool to its end on `display` (empty: the DISPLAY the test has).
inline ToolRun xtool(const std::vector<std::string>& command, const std::string& display = "")
{
    proctest::Options options = proctest::tool();
    options.mergeErr = true;
    if (!display.empty())
        options.set.emplace_back("DISPLAY", display);
    proctest::TestProgram tool(command.at(0), {command.begin() + 1, command.end()}, options);
    ToolRun run;
    run.status = tool.finish();
    run.out = tool.out();
    return run;
}

// "" when the tool ran and ended with 0, else what it said.
inline std::string xtoolError(const std::vector<std::string>& command, const std::string& display = "")
{
    const ToolRun run = xtool(command, display);
    if (run.status == 0)
        return "";
    std::string line;
    for (const std::string& word : command)
        line += word + " ";
    return line + "-> " + std::to_string(run.status) + ": " + run.out;
}

// An Xvfb of the test's own. Its number is one that no lock file or socket names, and the
// lock file is taken before the server starts: a server started with -displayfd takes no
// lock, and one inside a private network namespace cannot see the abstract sockets of
// the others, so it would bind a number in use and replace that server's socket file.
// -displayfd still tells when the server takes clients.
class PrivateXServer {
public:
    explicit PrivateXServer(int width = 1280, int height = 1024, const std::vector<std::string>& extra = {})
    {
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // From a number of this process's own, clear of the 0.. and ..99 that other
        // servers take first.
        const int first = static_cast<int>(getpid() % 20000) * 2;
        for (int tries = 0; tries < 50 && display_.empty(); ++tries) {
            const int number = kLowest + (first + tries) % kCount;
            if (!lock(number))
                continue;
            // -displayfd 1: the number comes on its standard output once it takes clients.
            std::vector<std::string> args{":" + std::to_string(number), "-displayfd", "1", "-noreset"};
            args.insert(args.end(), {"-screen", "0", screen, "-nolisten", "tcp"});
            args.insert(args.end(), extra.begin(), extra.end());
            // Its messages go to a file: a pipe that nobody reads while the test runs would
            // fill and stop the server. At the test's end it gets SIGTERM, which removes its
            // socket file.
            proctest::Options options = proctest::tool();
            const std::string log = "/tmp/.orv-xvfb-" + std::to_string(number) + ".log";
            options.errFile = log;
            options.deathSignal = SIGTERM;
            server_ = std::make_unique<proctest::TestProgram>("Xvfb", args, options);
            const bool up = server_->waitUntil([&] { return server_->out().find('\n') != std::string::npos; },
                                               "for the display number");
            const bool ready = up && server_->out() == std::to_string(number) + "\n" && listening(number);
            if (!ready) {
                server_->stop();
                failure_ += server_->report() + readLog(log) + "\n";
                server_.reset();
                unlock();
            }
            // The server writes on into the file it holds; the name is needed no more.
            ::unlink(log.c_str());
            if (ready)
                display_ = ":" + std::to_string(number);
        }
        if (display_.empty())
            failure_ = "no X server (package xvfb) started:\n" + failure_;
    }
    ~PrivateXServer()
    {
        if (server_)
            server_->stop();
        unlock();
        if (used_) {
            if (previous_.empty())
                unsetenv("DISPLAY");
            else
                setenv("DISPLAY", previous_.c_str(), 1);
        }
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // Ends the server now; DISPLAY still names it.
    void stop()
    {
        if (server_)
            server_->stop();
        server_.reset();
        unlock();
    }

    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }
    // Why no server came up.
    const std::string& failure() const { return failure_; }
    // Makes this server the process's DISPLAY until the server ends.
    void use() const
    {
        if (!used_) {
            const char* was = getenv("DISPLAY");
            previous_ = was ? was : "";
            used_ = true;
        }
        setenv("DISPLAY", display_.c_str(), 1);
    }

private:
    static constexpr int kLowest = 1000, kCount = 40000;

    static std::string lockPath(int number) { return "/tmp/.X" + std::to_string(number) + "-lock"; }
    static std::string socketPath(int number) { return "/tmp/.X11-unix/X" + std::to_string(number); }

    // The lock file in the X servers' own form (the pid in 10 columns), made only if
    // absent, for a number no socket file names either. A lock of a process that is gone
    // is taken over, as the X servers do.
    bool lock(int number)
    {
        struct stat st;
        if (::stat(socketPath(number).c_str(), &st) == 0)
            return false;
        const std::string path = lockPath(number);
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
        if (fd < 0 && errno == EEXIST && stale(path)) {
            ::unlink(path.c_str());
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
        }
        if (fd < 0)
            return false;
        char text[16];
        const int n = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(getpid()));
        const bool written = ::write(fd, text, static_cast<std::size_t>(n)) == n;
        ::close(fd);
        locked_ = number;
        heldLocks().push_back(path);
        if (!written || ::stat(socketPath(number).c_str(), &st) == 0) {
            unlock();
            return false;
        }
        return true;
    }
    static bool stale(const std::string& path)
    {
        std::FILE* f = std::fopen(path.c_str(), "r");
        if (!f)
            return false;
        long pid = 0;
        const bool read = std::fscanf(f, "%ld", &pid) == 1;
        std::fclose(f);
        return read && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    }
    static std::string readLog(const std::string& path)
    {
        std::string text;
        if (std::FILE* f = std::fopen(path.c_str(), "r")) {
            char buf[4096];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
                text.append(buf, n);
            std::fclose(f);
        }
        return text;
    }
    void unlock()
    {
        if (locked_ >= 0) {
            const std::string path = lockPath(locked_);
            ::unlink(path.c_str());
            auto& held = heldLocks();
            held.erase(std::remove(held.begin(), held.end(), path), held.end());
        }
        locked_ = -1;
    }
    // The locks of servers that live as long as the process are removed as it exits (the
    // servers end with it).
    static std::vector<std::string>& heldLocks()
    {
        static std::vector<std::string>* held = [] {
            std::atexit([] {
                for (const std::string& path : heldLocks())
                    ::unlink(path.c_str());
            });
            return new std::vector<std::string>;
        }();
        return *held;
    }
    // The socket file takes a connection: the way in for clients in any network namespace.
    static bool listening(int number)
    {
        return proctest::pollUntil([&] {
            const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath(number).c_str());
            const bool up = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            ::close(s);
            return up;
        });
    }

    std::unique_ptr<proctest::TestProgram> server_;
    std::string display_, failure_;
    mutable std::string previous_;
    mutable bool used_ = false;
    int locked_ = -1;
};

// Holds one client on the display for the test's life. A server that resets when its last
// client leaves refuses the clients that connect meanwhile; tests that start and end
// programs one after another keep a client so that it never resets under them.
class DisplayHold {
public:
    DisplayHold()
    {
        ready_ = proctest::pollUntil([&] {
            holder_ = std::make_unique<proctest::TestProgram>(
                "xprop", std::vector<std::string>{"-root", "-spy", "_NET_ACTIVE_WINDOW"}, proctest::tool());
            // It prints the property once connected; refused, it ends.
            return holder_->waitUntil([&] { return holder_->out().find('\n') != std::string::npos; },
                                      "for xprop to connect");
        });
    }
    ~DisplayHold()
    {
        if (holder_)
            holder_->stop();
    }
    bool ready() const { return ready_; }
    std::string report() const { return holder_ ? holder_->report() : "xprop did not start"; }

private:
    std::unique_ptr<proctest::TestProgram> holder_;
    bool ready_ = false;
};

// The windows named `title` (empty: every named window) and their places, as
// "<id> <x>,<y>" lines.
inline std::string windowPlaces(const std::string& title, const std::string& display = "")
{
    std::string places;
    std::istringstream ids(xtool({"xdotool", "search", "--name", title}, display).out);
    for (std::string id; ids >> id;) {
        const std::string geometry = xtool({"xdotool", "getwindowgeometry", id}, display).out;
        const std::size_t at = geometry.find("Position: ");
        if (at != std::string::npos)
            places += id + " " + geometry.substr(at + 10, geometry.find(' ', at + 10) - at - 10) + "\n";
    }
    return places;
}

// Waits for a window named `title` at (x, y) to exist; its id, or "" at the bound (then
// `seen` holds the windows there were).
inline std::string waitForWindowAt(const std::string& title, int x, int y, std::string* seen = nullptr,
                                   const std::string& display = "")
{
    const std::string place = " " + std::to_string(x) + "," + std::to_string(y) + "\n";
    std::string id, places;
    proctest::pollUntil(
        [&] {
            places = windowPlaces(title, display);
            for (std::size_t from = 0; from < places.size();) {
                const std::size_t end = places.find('\n', from);
                const std::string line = places.substr(from, end + 1 - from);
                const std::size_t space = line.find(' ');
                if (line.substr(space) == place)
                    id = line.substr(0, space);
                from = end + 1;
            }
            return !id.empty();
        },
        proctest::kHangBound, std::chrono::milliseconds(200));
    if (seen)
        *seen = places;
    return id;
}

// Focuses the window and types the key: an input for TestProgram::finishAfter.
inline std::string focusAndType(const std::string& window, const std::string& key, const std::string& display = "")
{
    return xtoolError({"xdotool", "windowfocus", window, "key", key}, display);
}

// Types the key into the first visible named window of the display (a test's own server
// has the program's windows only).
inline std::string typeIntoVisible(const std::string& key, const std::string& display = "")
{
    return xtoolError({"xdotool", "search", "--onlyvisible", "--name", "", "windowfocus", "key", key}, display);
}

}  // namespace xtest
