#pragma once
// A program that a test starts: its output read through pipes, waits that end on what the
// program does (a line written, its end) with one generous bound that only stops a hang,
// and an input sent again until the program answers it.
//
// Everything the child needs is made before the fork, and the child only calls exec-safe
// system calls: tests with scene-library threads start programs too.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace proctest {

using Clock = std::chrono::steady_clock;

// Every wait of a program test ends on an event; this bound only stops a hang. A sanitized
// image generator on a machine whose every core is busy can take a minute to draw.
inline constexpr Clock::duration kHangBound = std::chrono::seconds(240);

// How often an input is sent again while the program has not answered it: a key sent
// before the window has focus, or while a frame takes seconds, may never reach it.
inline constexpr Clock::duration kResendEvery = std::chrono::seconds(3);

inline std::string seconds(Clock::duration d)
{
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(d).count()) + " s";
}

// Calls `done` until it holds, `every` apart; false at the bound. For what no event tells,
// such as a window that appears on an X server or a socket that starts to listen.
inline bool pollUntil(const std::function<bool()>& done, Clock::duration bound = kHangBound,
                      std::chrono::milliseconds every = std::chrono::milliseconds(50))
{
    const auto end = Clock::now() + bound;
    for (;;) {
        if (done())
            return true;
        if (Clock::now() >= end)
            return false;
        poll(nullptr, 0, static_cast<int>(every.count()));
    }
}

// The full path of a program named on PATH (or the name when it holds a '/').
inline std::string onPath(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return name;
    const char* path = getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t from = 0; from <= dirs.size();) {
        const std::size_t to = std::min(dirs.find(':', from), dirs.size());
        const std::string candidate = dirs.substr(from, to - from) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        from = to + 1;
    }
    return name;
}

struct Options {
    std::vector<std::pair<std::string, std::string>> set;  // added to the environment
    std::vector<std::string> unset;                        // taken out of it
    bool mergeErr = false;                                 // standard error into out()
    std::string outFile;                                   // standard output into this file instead of out()
    std::string errFile;                                   // standard error into this file instead (a server's chatter)
    int deathSignal = SIGKILL;                             // what the program gets when the test dies
};

// The X tools and servers are no programs of ours: the sanitizer runtime that the tests
// preload is not theirs.
inline Options tool(Options o = {})
{
    o.unset.push_back("LD_PRELOAD");
    return o;
}

class TestProgram {
public:
    TestProgram(const std::string& program, const std::vector<std::string>& args, const Options& options = {})
    {
        const std::string path = onPath(program);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            const bool replaced =
                std::any_of(options.set.begin(), options.set.end(), [&](const auto& kv) { return kv.first == name; });
            if (!replaced && std::find(options.unset.begin(), options.unset.end(), name) == options.unset.end())
                env.push_back(entry);
        }
        for (const auto& [name, value] : options.set)
            env.push_back(name + "=" + value);
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        int out[2], err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
            failure_ = "no pipes";
            return;
        }
        const pid_t parent = getpid();
        const char* outFile = options.outFile.empty() ? nullptr : options.outFile.c_str();
        const char* errFile = options.errFile.empty() ? nullptr : options.errFile.c_str();
        const bool merge = options.mergeErr;
        const int deathSignal = options.deathSignal;
        pid_ = fork();
        if (pid_ == 0) {
            // A test that dies takes its programs along.
            prctl(PR_SET_PDEATHSIG, deathSignal);
            if (getppid() != parent)
                _exit(126);
            const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
            const int outFd = outFile ? open(outFile, flags, 0644) : out[1];
            const int errFd = errFile ? open(errFile, flags, 0644) : merge ? outFd : err[1];
            if (outFd < 0 || errFd < 0)
                _exit(124);
            dup2(outFd, 1);
            dup2(errFd, 2);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        if (pid_ < 0) {
            close(out[0]);
            close(err[0]);
            failure_ = "fork failed";
            return;
        }
        fds_[0] = out[0];
        fds_[1] = err[0];
        for (int fd : fds_)
            fcntl(fd, F_SETFL, O_NONBLOCK);
        // Readable once the program has ended: its end is an event to poll for.
        pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    }
    ~TestProgram()
    {
        if (pid_ > 0 && status_ == kRunning) {
            kill(SIGKILL);
            reap(0);
        }
        for (int fd : {fds_[0], fds_[1], pidfd_})
            if (fd >= 0)
                close(fd);
    }
    TestProgram(const TestProgram&) = delete;
    TestProgram& operator=(const TestProgram&) = delete;

    bool started() const { return pid_ > 0 && pidfd_ >= 0; }
    pid_t pid() const { return pid_; }
    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

    // What was seen, for a failure message: how the program stands and both streams.
    std::string report() const
    {
        std::string how = !failure_.empty()      ? failure_
                          : status_ == kRunning  ? "still running"
                          : status_ == kAtBound  ? "no end within " + seconds(kHangBound) + ", killed"
                          : status_ >= kBySignal ? "ended by signal " + std::to_string(status_ - kBySignal)
                                                 : "exit status " + std::to_string(status_);
        if (!waitedFor_.empty())
            how += "; waited " + waitedFor_;
        if (!sendError_.empty())
            how += "; last send: " + sendError_;
        return "[" + how + "]\n--- output ---\n" + out_ + "--- error output ---\n" + err_;
    }

    // Reads the output until `done` holds over it (true), the program has ended and
    // written all it will without it holding, or the bound passes (false).
    bool waitUntil(const std::function<bool()>& done, const std::string& what = "", Clock::duration bound = kHangBound)
    {
        const auto end = Clock::now() + bound;
        for (;;) {
            if (done())
                return true;
            if (ended()) {
                waitedFor_ = what + " (the program ended first)";
                return false;
            }
            const auto left = end - Clock::now();
            if (left <= Clock::duration::zero()) {
                waitedFor_ = what + " for " + seconds(bound) + " in vain";
                return false;
            }
            pump(left);
        }
    }
    bool waitForOut(const std::string& text)
    {
        return waitUntil([&] { return out_.find(text) != std::string::npos; }, "for \"" + text + "\" in the output");
    }
    bool waitForErr(const std::string& text)
    {
        return waitUntil([&] { return err_.find(text) != std::string::npos; },
                         "for \"" + text + "\" in the error output");
    }

    bool running()
    {
        pump(Clock::duration::zero());
        return started() && status_ == kRunning;
    }

    // The end of the program: its exit status 0..255, kBySignal + the signal that ended
    // it, or kAtBound when it still ran at the bound (it is killed then).
    int finish(Clock::duration bound = kHangBound)
    {
        if (!started())
            return kAtBound;
        const auto end = Clock::now() + bound;
        while (!ended()) {
            const auto left = end - Clock::now();
            if (left <= Clock::duration::zero()) {
                kill(SIGKILL);
                reap(0);
                status_ = kAtBound;
                break;
            }
            pump(left);
        }
        drain();
        return status_;
    }
    // Sends the signal and waits for the end.
    int stop(int signal = SIGTERM)
    {
        if (started() && status_ == kRunning)
            kill(signal);
        return finish();
    }
    // Stops the program (SIGSTOP) until resume(): what is sent to it meanwhile waits in its
    // queues, and it reads all of it in one pass. False when it had ended instead.
    bool hold()
    {
        if (!started() || status_ != kRunning)
            return false;
        ::kill(pid_, SIGSTOP);
        int raw = 0;
        if (waitpid(pid_, &raw, WUNTRACED) != pid_)
            return false;
        if (WIFSTOPPED(raw))
            return true;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : kBySignal + WTERMSIG(raw);
        return false;
    }
    void resume()
    {
        if (started() && status_ == kRunning)
            ::kill(pid_, SIGCONT);
    }
    // Sends the signal to a program that hold() stopped and lets it go on, the signal the
    // first thing it meets; then waits for its end as finish() does.
    int stopHeld(int signal)
    {
        if (started() && status_ == kRunning) {
            kill(signal);
            ::kill(pid_, SIGCONT);
        }
        return finish();
    }
    // Calls `send` until the program ends, again each `every` while it runs on; its exit
    // status as finish() gives it. `send` answers "" or what went wrong.
    int finishAfter(const std::function<std::string()>& send, Clock::duration every = kResendEvery,
                    Clock::duration bound = kHangBound)
    {
        const auto end = Clock::now() + bound;
        while (started() && !ended()) {
            if (Clock::now() >= end)
                return finish(Clock::duration::zero());
            sendError_ = send();
            const auto until = std::min(end, Clock::now() + every);
            while (!ended() && Clock::now() < until)
                pump(until - Clock::now());
        }
        return finish();
    }

    static constexpr int kRunning = -2, kAtBound = -1, kBySignal = 1000;

private:
    void kill(int signal) { ::kill(pid_, signal); }

    // The program has been reaped and its pipes drained.
    bool ended()
    {
        if (status_ == kRunning)
            reap(WNOHANG);
        if (status_ == kRunning)
            return false;
        drain();
        return true;
    }
    void reap(int flags)
    {
        int raw = 0;
        if (status_ != kRunning || waitpid(pid_, &raw, flags) != pid_)
            return;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : kBySignal + WTERMSIG(raw);
    }
    // Waits up to `left` for output or the program's end, reading what came.
    void pump(Clock::duration left)
    {
        pollfd p[3];
        nfds_t n = 0;
        for (int fd : fds_)
            if (fd >= 0)
                p[n++] = {fd, POLLIN, 0};
        if (pidfd_ >= 0 && status_ == kRunning)
            p[n++] = {pidfd_, POLLIN, 0};
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        if (n == 0 || poll(p, n, static_cast<int>(std::clamp<long long>(ms, 0, 1000))) <= 0)
            return;
        drain();
    }
    // Reads whatever the pipes hold now; a pipe at its end is closed.
    void drain()
    {
        char buf[4096];
        for (int i = 0; i < 2; ++i) {
            while (fds_[i] >= 0) {
                const ssize_t got = read(fds_[i], buf, sizeof buf);
                if (got > 0) {
                    (i == 0 ? out_ : err_).append(buf, static_cast<std::size_t>(got));
                    continue;
                }
                if (got < 0 && (errno == EAGAIN || errno == EINTR))
                    break;
                close(fds_[i]);
                fds_[i] = -1;
            }
        }
    }

    pid_t pid_ = -1;
    int fds_[2] = {-1, -1};
    int pidfd_ = -1;
    int status_ = kRunning;
    std::string out_, err_;
    std::string failure_, waitedFor_, sendError_;
};

}  // namespace proctest
