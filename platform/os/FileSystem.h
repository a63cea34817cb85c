#pragma once
// The file-system services the framework's path and file helpers stand on. Paths are
// passed as the system takes them ('/' separators); an unreadable path is reported
// through the result, never by an exception.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Full path of the running program, or "" when it cannot be read.
std::string osExecutablePath();

bool osIsDirectory(const char* path);
bool osIsRegularFile(const char* path);
// Size in bytes, or -1 when the path does not name a file.
std::int64_t osFileSize(const char* path);
// Size in bytes of the plain file a stream reads, or -1 when the stream is not over one
// (a memory stream, a pipe) or holds output not yet handed to the file, whose size would
// not count it.
std::int64_t osStreamFileSize(std::FILE* stream);
// Bytes a reading stream has taken from its file into its buffer and not yet handed out:
// what is sure to follow without a look at the file. 0 while a character put back over a
// different one is held apart from the buffer, and for a stream that writes.
std::size_t osStreamReadAhead(std::FILE* stream);

// Creates the folder and its missing parents; failures are ignored.
void osMakeDirs(const char* path);
// Removes the folder and everything in it (or a single file); failures are ignored.
void osRemoveTree(const char* path);

struct OsDirEntry {
    std::string name;
    bool isDirectory;
};
// The entries of a folder other than "." and "..", sorted by name (byte order); empty
// when the folder cannot be read.
std::vector<OsDirEntry> osListDir(const char* path);

// Creates a new, empty folder below the system's temporary folder whose name begins
// with prefix; returns its path, or "" on failure.
std::string osMakeTempDir(const char* prefix);

// Opens path for writing, emptied (created 0644 when absent); refuses a
// symbolic link in the last component. Null on failure.
std::FILE* osOpenTruncated(const char* path);
