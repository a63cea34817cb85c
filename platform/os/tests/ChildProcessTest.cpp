#include "os/ChildProcess.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "os/FileSystem.h"
#include "os/tests/TestProgram.h"

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits for the child's end, bounded only against a hang.
bool awaitEnd(OsChild& child, int& code)
{
    return proctest::pollUntil([&] { return osReapChild(child, code); });
}

bool awaitFile(const std::string& path)
{
    return proctest::pollUntil([&] { return osIsRegularFile(path.c_str()); });
}

// Collects an orphan handed to this process (a subreaper); false while it lives.
bool awaitOrphanEnd(int pid)
{
    return proctest::pollUntil([&] { return waitpid(pid, nullptr, WNOHANG) == pid; });
}

TEST(ChildProcess, RunsInItsFolderWithArgumentsVerbatimAndReportsItsCode)
{
    const std::string dir = osMakeTempDir("orv_child_");
    const std::string hostile = "a b'; $(touch marker) \"q\"";
    OsChild child;
    ASSERT_EQ(osStartChild({"/bin/sh", "-c", "pwd > where; printf %s \"$1\" > arg; exit 7", "sh", hostile}, dir, child),
              "");
    EXPECT_GT(child.pid, 0);
    int code = 0;
    ASSERT_TRUE(awaitEnd(child, code));
    EXPECT_EQ(code, 7);
    EXPECT_EQ(child.pid, 0);
    EXPECT_EQ(readFile(dir + "/where"), dir + "\n");
    EXPECT_EQ(readFile(dir + "/arg"), hostile);
    EXPECT_FALSE(osIsRegularFile((dir + "/marker").c_str()));
    osRemoveTree(dir.c_str());
}

TEST(ChildProcess, KeepsOnlyTheStandardStreams)
{
    const std::string dir = osMakeTempDir("orv_child_");
    FILE* held = std::fopen((dir + "/held").c_str(), "w");  // not closed on exec
    ASSERT_NE(held, nullptr);
    const std::string fd = std::to_string(fileno(held));
    OsChild child;
    ASSERT_EQ(osStartChild({"/bin/sh", "-c",
                            "for f in 1 2 " + fd + "; do [ -e /proc/$$/fd/$f ] && echo open || echo shut; done > fds"},
                           dir, child),
              "");
    int code = 0;
    ASSERT_TRUE(awaitEnd(child, code));
    EXPECT_EQ(readFile(dir + "/fds"), "open\nopen\nshut\n");
    std::fclose(held);
    osRemoveTree(dir.c_str());
}

TEST(ChildProcess, FailedStartsLeaveNoChild)
{
    struct Case {
        const char* name;
        std::vector<std::string> argv;
        std::string folder;
    };
    const Case cases[] = {
        {"no program", {}, ""},
        {"missing program", {"/nonexistent/program"}, ""},
        {"missing folder", {"/bin/true"}, "/nonexistent/folder"},
    };
    for (const Case& c : cases) {
        OsChild child;
        EXPECT_NE(osStartChild(c.argv, c.folder, child), "") << c.name;
        EXPECT_EQ(child.pid, 0) << c.name;
        int code = 0;
        EXPECT_FALSE(osReapChild(child, code)) << c.name;
    }
}

TEST(ChildProcess, FindProgramSearchesPathForBareNamesOnly)
{
    const std::string dir = osMakeTempDir("orv_path_");
    const std::string later = osMakeTempDir("orv_path_");
    osMakeDirs((dir + "/folder").c_str());
    std::ofstream(dir + "/plain") << "not executable\n";
    std::ofstream(later + "/tool") << "#!/bin/sh\n";
    chmod((later + "/tool").c_str(), 0755);
    std::ofstream(later + "/plain") << "#!/bin/sh\n";
    chmod((later + "/plain").c_str(), 0755);
    std::ofstream(later + "/folder") << "#!/bin/sh\n";
    chmod((later + "/folder").c_str(), 0755);

    const char* old = getenv("PATH");
    const std::string saved = old ? old : "";
    // An empty entry would mean the current folder: it is passed by.
    setenv("PATH", ("::" + dir + ":" + later).c_str(), 1);
    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"tool", later + "/tool"},
        {"plain", later + "/plain"},    // the first one is not executable
        {"folder", later + "/folder"},  // the first one is a folder
        {"missing", ""},
        {"", ""},
        {"./tool", "./tool"},
        {"/nonexistent/tool", "/nonexistent/tool"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(osFindProgram(c.name), c.expected) << c.name;
    setenv("PATH", saved.c_str(), 1);
    osRemoveTree(dir.c_str());
    osRemoveTree(later.c_str());
}

TEST(ChildProcess, ExecutableFilesAreRegularFilesAfterLinks)
{
    const std::string dir = osMakeTempDir("orv_exec_");
    std::ofstream(dir + "/tool") << "#!/bin/sh\n";
    chmod((dir + "/tool").c_str(), 0755);
    std::ofstream(dir + "/plain") << "not executable\n";
    osMakeDirs((dir + "/folder").c_str());
    ASSERT_EQ(symlink((dir + "/tool").c_str(), (dir + "/link").c_str()), 0);
    ASSERT_EQ(symlink((dir + "/gone").c_str(), (dir + "/dangling").c_str()), 0);
    struct Case {
        const char* name;
        bool executable;
    };
    const Case cases[] = {
        {"tool", true}, {"link", true}, {"plain", false}, {"folder", false}, {"dangling", false}, {"missing", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(osIsExecutableFile(dir + "/" + c.name), c.executable) << c.name;
    EXPECT_FALSE(osIsExecutableFile(""));
    osRemoveTree(dir.c_str());
}

TEST(ChildProcess, StopEndsTheWholeGroupAndNothingElse)
{
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const std::string dir = osMakeTempDir("orv_child_");
    OsChild group, other;
    ASSERT_EQ(osStartChild({"/bin/sh", "-c", "sleep 1000 & echo $! > grandchild; wait"}, dir, group), "");
    ASSERT_EQ(osStartChild({"/bin/sleep", "1000"}, "", other), "");
    // The shell makes the file before it writes the number: wait for the whole line.
    ASSERT_TRUE(proctest::pollUntil([&] {
        const std::string line = readFile(dir + "/grandchild");
        return !line.empty() && line.back() == '\n';
    }));
    const int grandchild = std::stoi(readFile(dir + "/grandchild"));

    EXPECT_EQ(osStopChild(group, 5000), 128 + SIGTERM);
    EXPECT_EQ(group.pid, 0);
    EXPECT_TRUE(awaitOrphanEnd(grandchild)) << "the stop reaches what the child started";
    int code = 0;
    EXPECT_FALSE(osReapChild(other, code)) << "a program outside the group runs on";
    EXPECT_EQ(osStopChild(other, 5000), 128 + SIGTERM);
    osRemoveTree(dir.c_str());
}

TEST(ChildProcess, StopKillsAChildThatIgnoresTermination)
{
    const std::string dir = osMakeTempDir("orv_child_");
    OsChild child;
    ASSERT_EQ(osStartChild({"/bin/sh", "-c", "trap '' TERM; echo > ready; while :; do :; done"}, dir, child), "");
    ASSERT_TRUE(awaitFile(dir + "/ready"));
    EXPECT_EQ(osStopChild(child, 100), 128 + SIGKILL);
    EXPECT_EQ(child.pid, 0);

    // Nothing runs: a stop and a reap do nothing.
    EXPECT_EQ(osStopChild(child, 100), -1);
    int code = 0;
    EXPECT_FALSE(osReapChild(child, code));
    osRemoveTree(dir.c_str());
}

}  // namespace
