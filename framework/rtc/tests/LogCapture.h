#pragma once
// Reads back what a test's simulation-output log file has received so far.

#include <cstdio>
#include <string>

// Leaves the file positioned at its end, so later writes still append.
inline std::string capturedLog(std::FILE* logFile)
{
    std::fflush(logFile);
    std::rewind(logFile);
    std::string s;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, logFile)) > 0;)
        s.append(buf, n);
    std::fseek(logFile, 0, SEEK_END);
    return s;
}
