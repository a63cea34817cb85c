#pragma once
// Runs a peer of the orbit tests on input text and answers its whole output: a program,
// or a script of Debian's python3 (whose numpy and sgp4 packages are the peers).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "os/tests/TestFiles.h"

namespace orbittest {

inline std::string runPeer(const std::string& command, const std::string& input)
{
    orvtest::TempDir dir("orbitpeer");
    orvtest::writeFile(dir / "input.txt", input);
    FILE* pipe = popen((command + " < " + dir / "input.txt").c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    std::string out;
    char line[512];
    while (pipe && std::fgets(line, sizeof line, pipe))
        out += line;
    EXPECT_EQ(pipe ? pclose(pipe) : -1, 0) << command;
    return out;
}

inline std::string runPython(const std::string& script, const std::string& input)
{
    orvtest::TempDir dir("orbitscript");
    orvtest::writeFile(dir / "script.py", script);
    return runPeer("/usr/bin/python3 " + dir / "script.py", input);
}

}  // namespace orbittest
