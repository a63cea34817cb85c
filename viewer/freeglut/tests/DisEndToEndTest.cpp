// The image generator and the DIS test sender as real programs in a private network
// namespace, under the test's X server: the sender's entities show on the image
// generator's console. Both programs are ended with SIGTERM.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net/NetNamespace.h"

namespace {

// A program with its standard output and error on pipes.
class Program {
 public:
  Program(const char* path, std::vector<std::string> args) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      dup2(err[1], 2);
      close(out[0]);
      close(err[0]);
      std::vector<char*> argv{const_cast<char*>(path)};
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(path, argv.data());
      _exit(127);
    }
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~Program() {
    stop();
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
  }
  bool started() const { return pid_ > 0; }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Reads both streams until `text` shows on the chosen one or the guard time runs out.
  bool waitFor(bool onStderr, const std::string& text, int guardMs = 30000) {
    for (int waited = 0; waited < guardMs; waited += 100) {
      if ((onStderr ? err : out).find(text) != std::string::npos) return true;
      pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
      if (poll(fds, 2, 100) > 0) {
        char buf[4096];
        if (fds[0].revents & (POLLIN | POLLHUP)) {
          const ssize_t n = read(out_, buf, sizeof buf);
          if (n > 0) out.append(buf, static_cast<std::size_t>(n));
        }
        if (fds[1].revents & (POLLIN | POLLHUP)) {
          const ssize_t n = read(err_, buf, sizeof buf);
          if (n > 0) err.append(buf, static_cast<std::size_t>(n));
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

std::string entityLines(const char* type, const char* marking, int number, const char* kinds) {
  return std::string("Create New entity: ") + type + " : " + marking + "\nEntity 0-1-" + std::to_string(number) +
         " (" + marking + ")\n" + kinds;
}

const char* kHeloKinds = "Kind: 1\nDomain: 2\nCountry: 225\nCategory: 20\nSubCategory: 2\nSpecific: 10\nExtra: 0\n";
const char* kTankKinds = "Kind: 1\nDomain: 1\nCountry: 222\nCategory: 1\nSubCategory: 2\nSpecific: 2\nExtra: 0\n";

struct Case {
  const char* name;
  std::string database;               // "-f" value
  std::vector<std::string> testerArgs;  // port and group, or none for the defaults
  const char* socketLine;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DisEndToEnd : public testing::TestWithParam<Case> {};

TEST_P(DisEndToEnd, TheSendersEntitiesShowOnTheConsole) {
  const Case& c = GetParam();
  const std::string nsError = NetNamespace::enterPrivate();
  ASSERT_TRUE(nsError.empty()) << "no private network namespace: " << nsError;
  ASSERT_NE(getenv("DISPLAY"), nullptr) << "the test runs under an X server (xvfb-run)";

  Program ig(ORV_PROGRAM_PATH, {"-f", c.database});
  ASSERT_TRUE(ig.started());
  ASSERT_TRUE(ig.waitFor(true, c.socketLine)) << ig.err << ig.out;
  ASSERT_TRUE(ig.waitFor(false, "Running...\n")) << ig.out;

  Program tester(DIS_TESTER_PATH, c.testerArgs);
  ASSERT_TRUE(tester.started());
  EXPECT_TRUE(ig.waitFor(false, entityLines("1-1-222-1-2-2-0", "tank", 1, kTankKinds))) << ig.out;
  tester.stop();
  ig.stop();
  EXPECT_NE(ig.out.find(entityLines("1-2-225-20-2-10-0", "helo1", 2, kHeloKinds)), std::string::npos) << ig.out;
  EXPECT_NE(ig.out.find(entityLines("1-2-225-20-2-10-0", "helo2", 3, kHeloKinds)), std::string::npos) << ig.out;
  EXPECT_EQ(ig.out.find("Cannot Map Entity"), std::string::npos) << ig.out;
  EXPECT_LT(ig.out.find(": helo1\n"), ig.out.find(": tank\n")) << "the datagram's order";
}

INSTANTIATE_TEST_SUITE_P(
    Programs, DisEndToEnd,
    testing::Values(Case{"TestDatabase", ORV_FIXTURES_DIR "/dis_end_to_end.lmb", {"47501", "239.7.7.9"},
                         "DIS Socket OK to 239.7.7.9:47501\n"},
                    Case{"DemoDatabaseAndSenderDefaults", "demo", {}, "DIS Socket OK to 239.1.2.3:62040\n"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
