/*
 * Finds programs, starts them with posix_spawn, and collects or stops them. A start makes the
 * child the leader of its own group and stores its pid, which the stop negates to signal the whole
 * group. Reaping and stopping both collect through one waitpid helper that sets the pid back to 0,
 * so a later call on the same child finds nothing to do.
 */
#include "os/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

// Follows the shell's convention: a child ended by SIGKILL, signal 9, gives 137.
int exitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// Collects the child if it ended; false while it runs.
bool collect(OsChild& child, int& exitCode, int flags)
{
    int status = 0;
    pid_t got;
    // A signal handled by this process can interrupt the wait, which says nothing about the child.
    do {
        got = ::waitpid(child.pid, &status, flags);
    } while (got < 0 && errno == EINTR);
    if (got == 0)
        return false;
    // Collected by someone else (or never ours): gone all the same.
    exitCode = got == child.pid ? exitCodeOf(status) : -1;
    // Once collected, the number may be given to another process, so it must not be signalled
    // again.
    child.pid = 0;
    return true;
}

}  // namespace

std::string osStartChild(const std::vector<std::string>& argv, const std::string& folder, OsChild& child)
{
    // Cleared first, so every failure return below leaves it 0.
    child.pid = 0;
    if (argv.empty() || argv[0].empty())
        return "no program to start";
    // The pointers refer to the caller's strings, which must stay unchanged until the spawn
    // returns; the list has to end in a null.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Only the standard streams: none of the parent's files, sockets or its display
    // connection stays open in a program that outlives it.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // Its own group, default signal handling and nothing blocked, whatever the parent set.
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    // Group 0 means a new group numbered like the child's pid, which osStopChild relies on.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = 0;
    // The error number is the return value; errno is not used.
    const int error = posix_spawn(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (error != 0)
        return std::strerror(error);
    child.pid = pid;
    return {};
}

bool osIsExecutableFile(const std::string& path)
{
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string osFindProgram(const std::string& name)
{
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return name;
    const char* path = ::getenv("PATH");
    const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t from = 0;
    // In "/a::/b" the entry between the colons has no length and is skipped; after the last one,
    // from is 7, past the size of 6, and the loop ends.
    while (from <= folders.size()) {
        size_t to = folders.find(':', from);
        if (to == std::string::npos)
            to = folders.size();
        if (to > from) {
            const std::string file = folders.substr(from, to - from) + "/" + name;
            if (osIsExecutableFile(file))
                return file;
        }
        from = to + 1;
    }
    return {};
}

bool osReapChild(OsChild& child, int& exitCode)
{
    if (child.pid <= 0)
        return false;
    return collect(child, exitCode, WNOHANG);
}

int osStopChild(OsChild& child, int graceMs)
{
    int exitCode = -1;
    // A pid of 0 must not reach kill, where it would address this process's own group.
    if (child.pid <= 0)
        return exitCode;
    // Not yet collected, so the group id cannot have been reused.
    ::kill(-child.pid, SIGTERM);
    constexpr long kStepNs = 10 * 1000 * 1000;
    // Polls every 10 ms: a grace of 25 gives three tries, and 0 goes straight on to SIGKILL.
    for (int waited = 0; waited < graceMs; waited += 10) {
        if (collect(child, exitCode, WNOHANG))
            return exitCode;
        timespec step{0, kStepNs};
        ::nanosleep(&step, nullptr);
    }
    ::kill(-child.pid, SIGKILL);
    // Without WNOHANG this waits for the end, so no zombie is left.
    collect(child, exitCode, 0);
    return exitCode;
}
