#pragma once
// Programs started as children: each in a process group of its own, so that a stop
// reaches it and whatever it started, and nothing else of the same name.

#include <string>
#include <vector>

// A started child: its pid (also its process group), 0 when nothing runs.
struct OsChild {
    int pid = 0;
};

// Starts argv[0] (a path, not searched) with the arguments, in `folder` when it is not
// empty, with the environment and the standard streams inherited, and no other open file. On failure the child's pid stays 0 and the
// result is the reason (the system's text); on success the result is empty.
std::string osStartChild(const std::vector<std::string>& argv, const std::string& folder, OsChild& child);

// True when the path names a regular file (after links) that this process may execute.
bool osIsExecutableFile(const std::string& path);

// The file that a program name starts: a name holding a '/' as it stands, else the first
// executable file of that name in the folders of PATH (empty entries, the current folder,
// are passed by). "" when there is none.
std::string osFindProgram(const std::string& name);

// Collects the child when it has ended, without waiting. True when it ended (its pid
// becomes 0 and `exitCode` holds its code, or 128 plus the signal that ended it).
bool osReapChild(OsChild& child, int& exitCode);

// Ends the child's process group: SIGTERM, up to `graceMs` for the child to end, then
// SIGKILL; the child is collected. Nothing happens when no child runs. Gives the exit
// code as osReapChild does.
int osStopChild(OsChild& child, int graceMs);
