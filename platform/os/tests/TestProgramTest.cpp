// The runner the program tests share: a wait for a line that never comes ends with the
// program and says what was seen, ends come in one form, an input is sent again until the
// program answers it, and parallel tests' key blocks stay apart.

#include "os/tests/KeyBlock.h"
#include "os/tests/TestProgram.h"
#include "os/tests/UdpBacklog.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using proctest::TestProgram;

TEST(TestProgram, AWaitEndsWithTheProgramAndReportsWhatItSaw)
{
    TestProgram p("sh", {"-c", "echo partial; echo oops >&2; exit 3"});
    ASSERT_TRUE(p.started());
    EXPECT_FALSE(p.waitForOut("never written"));
    EXPECT_EQ(p.finish(), 3);
    const std::string report = p.report();
    for (const char* seen : {"exit status 3", "\"never written\" in the output (the program ended first)",
                             "--- output ---\npartial\n", "--- error output ---\noops\n"})
        EXPECT_NE(report.find(seen), std::string::npos) << seen << "\n" << report;
}

TEST(TestProgram, EndsComeInOneForm)
{
    struct Row {
        const char* name;
        const char* script;
        bool stop;  // ended with SIGTERM by the test
        int status;
    };
    for (const Row& r : {Row{"exit 0", "exit 0", false, 0}, Row{"exit 255", "exit 255", false, 255},
                         Row{"its own signal", "kill -KILL $$", false, TestProgram::kBySignal + SIGKILL},
                         Row{"stopped", "exec sleep 600", true, TestProgram::kBySignal + SIGTERM}}) {
        TestProgram p("sh", {"-c", r.script});
        EXPECT_EQ(r.stop ? p.stop() : p.finish(), r.status) << r.name;
    }
}

TEST(TestProgram, AnInputIsSentAgainUntilTheProgramAnswers)
{
    // The program answers (ends with 7) once it has seen three lines: the first two sends
    // stand for keys that never reached it.
    const std::string lines =
        (std::filesystem::temp_directory_path() / ("test_program_" + std::to_string(getpid()) + ".txt")).string();
    std::ofstream(lines).close();
    TestProgram p("sh", {"-c", "until [ $(wc -l < '" + lines + "') -ge 3 ]; do sleep 0.01; done; exit 7"});
    int sent = 0;
    const int status = p.finishAfter(
        [&] {
            std::ofstream(lines, std::ios::app) << "key\n";
            ++sent;
            return std::string();
        },
        std::chrono::milliseconds(20));
    std::filesystem::remove(lines);
    EXPECT_EQ(status, 7) << p.report();
    EXPECT_GE(sent, 3);
}

// A held program meets the signal first when it goes on: its handler, not its loop, ends it.
TEST(TestProgram, AHeldProgramStopsOnTheSignalItIsSent)
{
    TestProgram p("sh", {"-c", "trap 'exit 5' INT; echo ready; while :; do sleep 0.01; done"});
    ASSERT_TRUE(p.waitForOut("ready\n")) << p.report();
    ASSERT_TRUE(p.hold()) << p.report();
    EXPECT_EQ(p.stopHeld(SIGINT), 5) << p.report();
    // An ended program keeps its status.
    EXPECT_EQ(p.stopHeld(SIGINT), 5);
}

// What waits unread on a UDP port: nothing for a port no socket of the program has, the
// datagrams' room while they wait, none once they are read. Loop-back on a port the
// system picks: nothing leaves the machine and no other test's port is met.
TEST(UdpBacklog, CountsWhatWaitsUnreadOnThePort)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
    socklen_t size = sizeof at;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size), 0);
    const int port = ntohs(at.sin_port);
    EXPECT_EQ(proctest::udpBacklog(getpid(), port == 65535 ? 65534 : port + 1), -1) << "no socket on that port";
    EXPECT_EQ(proctest::udpBacklog(getpid(), port), 0);
    const char datagram[100] = {};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(::sendto(fd, datagram, sizeof datagram, 0, reinterpret_cast<const sockaddr*>(&at), sizeof at),
                  ssize_t(sizeof datagram));
    EXPECT_GE(proctest::udpBacklog(getpid(), port), long(3 * sizeof datagram));
    char in[200];
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(::recv(fd, in, sizeof in, 0), ssize_t(sizeof datagram));
    EXPECT_EQ(proctest::udpBacklog(getpid(), port), 0);
    ::close(fd);
}

TEST(KeyBlock, LiveHoldersKeepTheirBlocksAndAGoneHoldersBlockIsTakenOver)
{
    const int first = 0x5e000000, size = 0x100;
    {
        const proctest::KeyBlock a(first, size, 2), b(first, size, 2), c(first, size, 2);
        EXPECT_GE(a.base(), first);
        EXPECT_GE(b.base(), first);
        EXPECT_NE(a.base(), b.base());
        EXPECT_EQ(c.base(), -1) << "both blocks are held";
    }
    // A holder that dies without letting go leaves its marker behind.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        new proctest::KeyBlock(first, size, 1);
        _exit(0);
    }
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const proctest::KeyBlock again(first, size, 1);
    EXPECT_EQ(again.base(), first);
}

}  // namespace
