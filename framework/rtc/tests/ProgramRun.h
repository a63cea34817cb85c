#pragma once
// Running the test runtime with the client beside it, the way the program tests drive
// both: each output in a file, the client's commands through the shell (so that a word
// may be quoted), and each wait on the programs' ends with one bound that only stops a hang.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ShmManager.h"
#include "os/ShmSegment.h"
#include "os/tests/TestProgram.h"
#include "rtc/RtcBlock.h"
#include "rtc/UpdBlock.h"

namespace program_run {

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The runtime and the client built beside these tests, or those RTC_TEST_RUNTIME and
// RTC_TEST_CLIENT name, so that files compared with a build's can be made by another.
inline std::string programPath(const char* variable, const char* built)
{
    const char* set = std::getenv(variable);
    return set && *set ? set : built;
}
inline std::string runtimePath() { return programPath("RTC_TEST_RUNTIME", RTDEMO_PATH); }
inline std::string clientPath() { return programPath("RTC_TEST_CLIENT", RTCLIENT_PATH); }

// The environment words of a runtime on the keys from `base`, with its log and data
// folders in `dir`.
inline std::string runtimeEnv(int base, const std::string& dir)
{
    char env[1024];
    std::snprintf(env, sizeof env,
                  "OVS_RTC_SHMKEY=%x OVS_UPD_SHMKEY=%x OVS_ENT_SHMKEY=%x OVS_IFC_SHMKEY=%x ORVIST_DIR=%s "
                  "ORVIST_DATA=%s TZ=UTC ",
                  base, base + 1, base + 2, base + 3, dir.c_str(), dir.c_str());
    return env;
}

// The GUI's hold on the control and update blocks from before the runtime starts,
// wanting the pool; on release the runtime's segments of those keys go too.
class GuiBlocks {
public:
    // 1 when both blocks are held.
    int hold(int keyBase)
    {
        base = keyBase;
        rtcHeld = ShmManager::allocate(RtcBlock::kSize, ShmManager::kCreate, base);
        updHeld = ShmManager::allocate(UpdBlock::kSize, ShmManager::kCreate, base + 1);
        if (!rtcHeld || !updHeld)
            return 0;
        UpdBlock(static_cast<unsigned char*>(updHeld)).setPoolInUse(1);
        return 1;
    }
    ~GuiBlocks()
    {
        if (rtcHeld)
            ShmManager::release(rtcHeld);
        if (updHeld)
            ShmManager::release(updHeld);
        if (base >= 0)
            for (int k : {base, base + 1, base + 2, base + 3, base + 53})
                shmRemove(k);
    }
    RtcBlock rtc() const { return RtcBlock(static_cast<unsigned char*>(rtcHeld)); }

private:
    int base = -1;
    void* rtcHeld = nullptr;
    void* updHeld = nullptr;
};

// "NAME=value NAME=value ..." as environment entries.
inline std::vector<std::pair<std::string, std::string>> entries(const std::string& envs)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream words(envs);
    for (std::string word; words >> word;) {
        const std::size_t eq = word.find('=');
        if (eq != std::string::npos)
            out.emplace_back(word.substr(0, eq), word.substr(eq + 1));
    }
    return out;
}

// What a wait that reached its bound says, at the end of the output it was waiting on.
inline void noteBound(const std::string& file, const char* what)
{
    std::ofstream(file, std::ios::app) << "\n[" << what << ": no end within " << proctest::seconds(proctest::kHangBound)
                                       << ", killed]\n";
}

// Starts the runtime with the words `envs`, runs the client's commands; a client that
// fails (a wait in vain) ends the runtime with SIGTERM. `afterClient` is shell text run
// next, with $pid the runtime's. The runtime's exit status (TestProgram's form).
inline int runProgram(const std::string& envs, const std::string& runtimeOut, const std::string& clientOut,
                      const std::string& clientArgs, const std::string& afterClient = "")
{
    proctest::Options options;
    options.set = entries(envs);
    options.mergeErr = true;
    options.outFile = runtimeOut;
    proctest::TestProgram runtime(runtimePath(), {}, options);
    if (!runtime.started())
        return proctest::TestProgram::kAtBound;

    options.outFile = clientOut;
    proctest::TestProgram client("/bin/sh", {"-c", "exec '" + clientPath() + "' " + clientArgs}, options);
    const int clientStatus = client.finish();
    if (clientStatus == proctest::TestProgram::kAtBound)
        noteBound(clientOut, "client");
    if (clientStatus != 0)
        kill(runtime.pid(), SIGTERM);
    if (!afterClient.empty()) {
        options.outFile.clear();
        proctest::TestProgram after("/bin/sh", {"-c", "pid=" + std::to_string(runtime.pid()) + "; " + afterClient},
                                    options);
        after.finish();
    }
    const int status = runtime.finish();
    if (status == proctest::TestProgram::kAtBound)
        noteBound(runtimeOut, "runtime");
    return status;
}

}  // namespace program_run
