#pragma once
// Runs a peer program over lines of input and returns its output lines. A peer that
// is not installed fails the calling test: the packages list installs them.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace geopeer {

inline bool installed(const std::string& program)
{
    const std::string probe = "command -v " + program + " >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

// Feeds input to `command` (a shell command line) and returns its stdout lines.
inline std::vector<std::string> run(const std::string& command, const std::string& input)
{
    static int serial = 0;
    const auto path = std::filesystem::temp_directory_path() /
                      ("orv_peer_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    {
        std::ofstream out(path);
        out << input;
    }
    std::vector<std::string> lines;
    const std::string full = command + " < " + path.string();
    if (FILE* pipe = popen(full.c_str(), "r")) {
        char buf[4096];
        while (std::fgets(buf, sizeof buf, pipe)) {
            std::string line(buf);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            lines.push_back(line);
        }
        pclose(pipe);
    }
    std::filesystem::remove(path);
    return lines;
}

// Splits a line on blanks and tabs into numbers.
inline std::vector<double> numbers(const std::string& line)
{
    std::vector<double> values;
    const char* p = line.c_str();
    char* end = nullptr;
    for (;;) {
        const double v = std::strtod(p, &end);
        if (end == p)
            break;
        values.push_back(v);
        p = end;
    }
    return values;
}

// The command line of one of the Python peer scripts beside the tests, run by the
// system's Python (the one the Debian numpy and shapely packages serve).
inline std::string pythonScript(const std::string& name)
{
    return std::string("/usr/bin/python3 ") + ORV_TESTS_DIR + "/peers/" + name;
}

inline bool pythonHas(const std::string& module)
{
    const std::string probe = "/usr/bin/python3 -c 'import " + module + "' >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

}  // namespace geopeer

// Fails the test (never skips) when the Python module is missing.
#define REQUIRE_PYTHON_MODULE(module)                                                                                  \
    ASSERT_TRUE(geopeer::pythonHas(module)) << "python3 module " << module << " is missing: run scripts/install-deps.sh"

// Fails the test (never skips) when the peer program is missing.
#define REQUIRE_PEER(program)                                                                                          \
    ASSERT_TRUE(geopeer::installed(program)) << program << " is missing: run scripts/install-deps.sh"
