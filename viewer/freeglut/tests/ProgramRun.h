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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace fgtest {

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class TestHome {
 public:
  TestHome() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / ("freeglut_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    for (const char* entry : {"Data", "fonts", "default.db"})
      std::filesystem::create_symlink(std::filesystem::path(LU_TEST_HOME) / entry, path_ / entry);
  }
  ~TestHome() { std::filesystem::remove_all(path_); }
  std::string str() const { return path_.string(); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// An X server of the test's own, so the
// program's window is the only one there and keys typed into it reach it.
class PrivateX {
 public:
  PrivateX() {
    // A display number of this process, far from xvfb-run's (99 and below) and from :0,
    // which a program without DISPLAY would reach.
    const int number = 200 + getpid() % 5000;
    const std::string name = ":" + std::to_string(number);
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    pid_ = fork();
    if (pid_ == 0) {
      unsetenv("LD_PRELOAD");  // the server and its keymap compiler are not ours
      unsetenv("DISPLAY");
      unsetenv("XAUTHORITY");
      execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 200; ++i) {
      if (std::filesystem::exists(socket)) {
        display_ = name;
        break;
      }
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~PrivateX() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  // ":N", empty when the server did not start.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class ProgramRun {
 public:
  // Starts the program with the arguments, LUMBRA_DIR and OSG_FILE_PATH at the home,
  // DISPLAY removed when asked.
  // DISPLAY set to the display given, when one is.
  ProgramRun(const TestHome& home, const std::vector<std::string>& args, bool withDisplay = true,
             const std::string& display = "")
      : out_(home / "out.txt") {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("LUMBRA_DIR", home.str().c_str(), 1);
      setenv("OSG_FILE_PATH", home.str().c_str(), 1);
      if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
      if (!withDisplay) unsetenv("DISPLAY");
      if (!freopen(out_.c_str(), "w", stdout) || dup2(fileno(stdout), 2) < 0) _exit(120);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(ORV_PROGRAM_PATH));
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(ORV_PROGRAM_PATH, argv.data());
      _exit(121);
    }
  }
  ~ProgramRun() {
    if (pid_ > 0 && status_ < -1) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  pid_t pid() const { return pid_; }
  std::string output() const { return readFile(out_); }

  // True once the output holds the text (false at the deadline or when the program ended).
  bool waitFor(const std::string& text, int seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (output().find(text) != std::string::npos) return true;
      if (exited()) return output().find(text) != std::string::npos;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // The exit status (0..255) once it ended within the deadline; -1 when killed by a signal
  // or still running at the deadline (then it is killed).
  int finish(int seconds = 60) {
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
  void stop() {
    if (!exited()) kill(pid_, SIGTERM);
    finish();
  }

 private:
  bool exited() {
    if (status_ >= -1) return true;
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) != pid_) return false;
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return true;
  }
  std::string out_;
  pid_t pid_ = -1;
  int status_ = -2;  // -2 running
};

// Runs a command of the X tools (outside the sanitizer preloads); its exit status.
inline int xtool(const std::string& command) {
  return std::system(("env -u LD_PRELOAD " + command).c_str());
}

}  // namespace fgtest
