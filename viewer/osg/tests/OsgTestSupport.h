#pragma once
// What the front-end tests share: an X server of their own (24-bit, with GLX) so that
// windows of parallel tests never overlap, a viewer database with a chosen window, and
// a temporary folder.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace osgtest {

class OwnXServer {
public:
    OwnXServer(int width, int height)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that aborts takes its server along
            unsetenv("LD_PRELOAD");            // the tests' sanitizer runtime is not the server's
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            // A display number of this process's own, so parallel tests never race for one;
            // the server writes it to the pipe once it accepts clients.
            const std::string display = ":" + std::to_string(200 + getppid() % 30000);
            execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", "-noreset", "+extension", "GLX", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[32] = {};
        ssize_t n = 0, got = 0;
        while (got < static_cast<ssize_t>(sizeof buf) - 1 && (n = read(fds[0], buf + got, sizeof buf - 1 - got)) > 0) {
            got += n;
            if (buf[got - 1] == '\n')
                break;
        }
        close(fds[0]);
        if (got <= 0)
            return;
        const std::string number(buf, buf + got - 1);
        // Under load the number can come before the server answers: wait until its socket
        // takes a connection.
        const std::string socketPath = "/tmp/.X11-unix/X" + number;
        for (int tries = 0; tries < 500; ++tries) {
            const int s = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
            const bool up = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(s);
            if (up) {
                display_ = ":" + number;
                return;
            }
            usleep(10000);
        }
    }
    ~OwnXServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }
    // Makes this server the one the process draws on.
    void use() const { setenv("DISPLAY", display_.c_str(), 1); }

private:
    pid_t pid_ = -1;
    std::string display_;
};

class TempDir {
public:
    TempDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("osg_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string str() const { return path_.string(); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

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

// The demo viewer database with its window at (0, 0) of the given size, written to path.
inline void writeDatabase(const std::string& path, int width, int height)
{
    std::string text = readFile(LU_DEMO_DB);
    const std::string window = "0\t0\t1280\t1024\n";
    const size_t at = text.find(window);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, window.size(), "0\t0\t" + std::to_string(width) + "\t" + std::to_string(height) + "\n");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace osgtest
