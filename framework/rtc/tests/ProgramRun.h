#pragma once
// Running the test runtime with the client beside it from a shell, the way the
// program tests drive both.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace program_run {

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts the runtime with the words `envs`, runs the client's commands; `afterClient`
// is the shell text between the client and the wait (it ends with ';'). The runtime's
// exit status, passed through <dir>/status.txt.
inline int runProgram(const std::string& envs, const std::string& dir, const std::string& runtimeOut,
                      const std::string& clientOut, const std::string& clientArgs, const std::string& afterClient)
{
    const std::string script = "export " + envs + "; " + RTDEMO_PATH + " > " + runtimeOut + " 2>&1 & pid=$!; " +
                               RTCLIENT_PATH + " " + clientArgs + " > " + clientOut + " 2>&1" + afterClient +
                               " wait $pid; echo $? > " + dir + "/status.txt";
    std::system(("sh -c '" + script + "'").c_str());
    return std::atoi(readFile(dir + "/status.txt").c_str());
}

}  // namespace program_run
