#pragma once
// A program of the build run as a child with its standard output and error on pipes,
// ended with SIGTERM.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace fgtest {

// A program with its standard output and error on pipes.
class Program {
public:
    Program(const char* path, std::vector<std::string> args)
    {
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            dup2(err[1], 2);
            close(out[0]);
            close(err[0]);
            std::vector<char*> argv{const_cast<char*>(path)};
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(path, argv.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~Program()
    {
        stop();
        if (out_ >= 0)
            close(out_);
        if (err_ >= 0)
            close(err_);
    }
    bool started() const { return pid_ > 0; }
    void stop()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // Reads both streams until `text` shows on the chosen one or the guard time runs out.
    bool waitFor(bool onStderr, const std::string& text, int guardMs = 30000)
    {
        for (int waited = 0; waited < guardMs; waited += 100) {
            if ((onStderr ? err : out).find(text) != std::string::npos)
                return true;
            pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
            if (poll(fds, 2, 100) > 0) {
                char buf[4096];
                if (fds[0].revents & (POLLIN | POLLHUP)) {
                    const ssize_t n = read(out_, buf, sizeof buf);
                    if (n > 0)
                        out.append(buf, static_cast<std::size_t>(n));
                }
                if (fds[1].revents & (POLLIN | POLLHUP)) {
                    const ssize_t n = read(err_, buf, sizeof buf);
                    if (n > 0)
                        err.append(buf, static_cast<std::size_t>(n));
                }
            }
        }
        return (onStderr ? err : out).find(text) != std::string::npos;
    }
    std::string out, err;

private:
    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
};

// The image generator started until it runs its loop. An X server that resets when its
// last client leaves refuses a client connecting meanwhile: that start is tried again.
inline std::unique_ptr<Program> startImageGenerator(const std::vector<std::string>& args)
{
    for (int attempt = 0;; ++attempt) {
        auto ig = std::make_unique<Program>(ORV_PROGRAM_PATH, args);
        if (ig->waitFor(false, "Running...\n") || attempt == 2)
            return ig;
        const bool refused = ig->out.find("Unable to open display") != std::string::npos ||
                             ig->err.find("Unable to open display") != std::string::npos;
        if (!refused)
            return ig;
    }
}

}  // namespace fgtest
