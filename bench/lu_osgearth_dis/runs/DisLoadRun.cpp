// The demo runtime as shipped (its database, its pool, its real loop paced at 30 Hz)
// in a private network namespace, with another simulation beside it on the DIS group:
// the sender program, started once the runtime's link is open, sends the Entity State
// PDUs of a file the reference library wrote. Prints how many of the sender's entities
// the runtime made and how long after their first PDU, the datagrams the kernel
// dropped for want of receive-buffer room in the namespace (its only receiver is the
// runtime's socket), and the tick's work as a share of its 1/30 s budget while the
// foreign entities live, with the controller's own rate lines.
//   lu_osgearth_dis_disload <pdus.bin> <entities> <rate Hz> <seconds> <bundle> <burst 0|1>
//                           [linger seconds]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "DisPdu_rEntityState.h"
#include "ScaleRuntime.h"
#include "net/UdpCounters.h"
#include "os/ChildProcess.h"
#include "os/Clock.h"
#include "os/FileSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

struct Run {
    std::vector<std::string> senderArgs;
    double seconds = 0;
    double linger = 3;
    OsChild sender;
    long long senderStarted = 0;
    std::string startError;
    // Entity number of a made entity -> when it was made.
    std::map<int, long long> made;
    long long firstMade = 0;
    // Tick work in counter counts, from the first foreign entity on.
    std::vector<std::int64_t> work;
    std::int64_t lastStart = 0;
    long ticks = 0;
};
Run gRun;

// The sender's entities carry their number in their marking, "L<number>".
Ov_Entity* makeAndNote(const char* name)
{
    Ov_Entity* e = DisPdu_rEntityState::makeLandEntity(name);
    if (e && name[0] == 'L') {
        const long long t = nowNs();
        gRun.made.emplace(std::atoi(name + 1), t);
        if (gRun.firstMade == 0)
            gRun.firstMade = t;
    }
    return e;
}

class LoadScenario : public Scenario {
public:
    using Scenario::Scenario;
    void userCycle(int when) override
    {
        if (when != 0)
            return;
        Ov_RTC* rtc = Ov_RTC::global();
        if (gRun.ticks > 0 && gRun.firstMade != 0)
            gRun.work.push_back(rtc->tickEnd - gRun.lastStart);
        gRun.lastStart = rtc->tickStart;
        // The first tick's network cycle opened the link: the sender may start.
        if (++gRun.ticks == 2) {
            gRun.startError = osStartChild(gRun.senderArgs, "", gRun.sender);
            gRun.senderStarted = nowNs();
            if (!gRun.startError.empty())
                rtc->rtc().setState(Ov_RTC::kQuit);
        }
        if (gRun.senderStarted != 0 &&
            static_cast<double>(nowNs() - gRun.senderStarted) * 1e-9 > gRun.seconds + gRun.linger)
            rtc->rtc().setState(Ov_RTC::kQuit);
    }
};

// Entity number -> monotonic time of its first PDU, as the sender wrote them.
std::map<int, long long> readFirstSends(const std::string& path)
{
    std::map<int, long long> out;
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return out;
    int entity = 0;
    long long t = 0;
    while (std::fscanf(f, "%d %lld", &entity, &t) == 2)
        out[entity] = t;
    std::fclose(f);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: %s <pdus.bin> <entities> <rate Hz> <seconds> <bundle> <burst 0|1> [linger seconds]\n",
                     argv[0]);
        return 2;
    }
    const int entities = std::atoi(argv[2]);
    gRun.seconds = std::atof(argv[4]);
    gRun.linger = argc > 7 ? std::atof(argv[7]) : 3.0;
    if (entities <= 0 || !(gRun.seconds > 0) || gRun.seconds > 600 || !(gRun.linger >= 0) || gRun.linger > 60) {
        std::fprintf(stderr, "%s: entities > 0, 0 < seconds <= 600, 0 <= linger <= 60\n", argv[0]);
        return 2;
    }
    const std::string self = argv[0];
    const std::string folder = self.find('/') == std::string::npos ? "." : self.substr(0, self.rfind('/'));
    const std::string scratch = osMakeTempDir("disload");
    const std::string sends = scratch + "/first-sends";
    gRun.senderArgs = {
        folder + "/lu_osgearth_dis_disload_sender", argv[1], argv[2], argv[3], argv[4], argv[5], argv[6], sends};

    const std::string ns = NetNamespace::enterPrivate();
    if (!ns.empty()) {
        std::fprintf(stderr, "no private network namespace: %s\n", ns.c_str());
        return 1;
    }
    const UdpCounters before = readUdpCounters();
    std::FILE* console = std::tmpfile();
    {
        RtSystem sys;
        scale::Runtime rt(0, sys, console);
        // The shipped program's pool: entities past it run without a slot.
        rt.hooks.getEntityPoolSize = databaseHooks().getEntityPoolSize;
        rt.hooks.newScenario = [](int classId) -> Ov_Scenario* {
            return classId == kTestDisScenario ? new LoadScenario(classId) : nullptr;
        };
        DisPdu_rEntityState::entityMaker = makeAndNote;
        if (!rt.build()) {
            std::fprintf(stderr, "the database has no scenario test_dis\n");
            return 1;
        }
        rt.rtc->run();
        DisPdu_rEntityState::entityMaker = nullptr;
    }
    const UdpCounters after = readUdpCounters();
    if (!gRun.startError.empty()) {
        std::fprintf(stderr, "the sender did not start: %s\n", gRun.startError.c_str());
        return 1;
    }
    // The sender ends on its own once its seconds are over; it is stopped past a bound.
    int code = 0;
    for (int i = 0; i < 100 && !osReapChild(gRun.sender, code); ++i)
        osSleepMs(100);
    if (gRun.sender.pid != 0)
        code = osStopChild(gRun.sender, 1000);
    const std::map<int, long long> firstSends = readFirstSends(sends);
    osRemoveTree(scratch.c_str());

    std::vector<double> delays;
    int within = 0;
    for (const auto& [entity, sent] : firstSends) {
        const auto m = gRun.made.find(entity);
        if (m == gRun.made.end() || sent < 0)
            continue;
        const double d = static_cast<double>(m->second - sent) * 1e-9;
        delays.push_back(d);
        within += d <= 2.0;
    }
    std::printf("sender: exit %d, %zu of %d entities sent\n", code, firstSends.size(), entities);
    std::printf("entities made: %zu of %d; within 2 s of their first PDU: %d; delay p50 %.3f s, p99 %.3f s, max "
                "%.3f s\n",
                gRun.made.size(), entities, within, scale::percentile(delays, 0.5), scale::percentile(delays, 0.99),
                delays.empty() ? 0.0 : *std::max_element(delays.begin(), delays.end()));
    if (before.ok && after.ok)
        std::printf("kernel drops (Udp RcvbufErrors in the namespace): %lld (before %lld, after %lld); datagrams "
                    "read %lld\n",
                    after.receiveBufferErrors - before.receiveBufferErrors, before.receiveBufferErrors,
                    after.receiveBufferErrors, after.datagramsIn - before.datagramsIn);
    else
        std::printf("kernel drops: the namespace's UDP counters cannot be read\n");
    std::vector<double> shares;
    std::int64_t frequency = 1;
    RtSystem().counterFrequency(&frequency);
    for (const std::int64_t w : gRun.work)
        shares.push_back(static_cast<double>(w) / static_cast<double>(frequency) * 1e9 / scale::kBudgetNs * 100);
    std::printf("tick work while they live (%zu ticks): p50 %.1f %%, p99 %.1f %%, max %.1f %% of %.1f ms\n",
                shares.size(), scale::percentile(shares, 0.5), scale::percentile(shares, 0.99),
                shares.empty() ? 0.0 : *std::max_element(shares.begin(), shares.end()), scale::kBudgetNs * 1e-6);
    // The controller's rate lines, and what it said on standard output besides.
    std::rewind(console);
    char line[512];
    std::vector<int> rates;
    while (std::fgets(line, sizeof line, console))
        if (const char* e = std::strstr(line, "Effective:"))
            rates.push_back(std::atoi(e + 10));
    std::fclose(console);
    std::printf("rate lines (Hz):");
    for (const int r : rates)
        std::printf(" %d", r);
    std::printf("\n");
    return 0;
}
