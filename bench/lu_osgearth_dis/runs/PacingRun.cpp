// The real controller loop, paced by its own sleeps at 30 Hz, over 1,000 demo entities
// for 60 s: each tick's start on the monotonic clock, then the error of the tick
// periods against 1/30 s at p50, p99 and max, the length of the ticks themselves (from
// the first user cycle to the last, the sleep left out), the effective rate over the
// whole run, and the controller's own once-a-second rate lines. The tick lengths are
// also split by the datagrams each tick sent: entities started together stay in step,
// so some ticks send every state; each tick is split at the end of its send. The periods
// more than 2 ms off are told apart by what made them so (a tick over the budget, or one
// that left too little slack to sleep). The part of the send spent in the system's
// sendmmsg is given too.
//   lu_osgearth_dis_pacing [seconds] [entities]
//   (PACE_SPIN=1: the loop waits out the slack on the counter instead of sleeping;
//   SCALE_SEGMENT_RUNS=1 as in the scale benchmark)
#include <dlfcn.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ScaleRuntime.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<Clock::time_point> gStarts;
std::vector<Clock::time_point> gEnds;
std::vector<long> gDatagrams;  // sent from a tick's start to its end
// When the DIS link's send of each tick ended: its first reading of the clock after it.
std::vector<Clock::time_point> gFlushed;
long gSentAtStart = 0;
long gTicks = 0;
// Time in the system's sendmmsg since the tick's start, and that of each tick (ms).
int64_t gInSendNs = 0;
std::vector<double> gInSend;

// The DIS manager's clock, the monotonic one it reads by default, noting its first
// reading in each tick: the link reads it first once it has sent the states it wrote.
int64_t flushClockUs()
{
    const Clock::time_point now = Clock::now();
    if (!gFlushed.empty() && gFlushed.back() == Clock::time_point{})
        gFlushed.back() = now;
    return std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
}

// The database's scenario, noting the start of every tick (its first user cycle) and
// asking the loop to quit once the run has its ticks.
class TimedScenario : public Scenario {
public:
    using Scenario::Scenario;
    void userCycle(int when) override
    {
        if (when != 0) {
            if (gEnds.size() < gStarts.size()) {
                gEnds.push_back(Clock::now());
                gDatagrams.push_back(scale::datagramsSent() - gSentAtStart);
                gInSend.push_back(static_cast<double>(gInSendNs) / 1e6);
            }
            return;
        }
        // Read before the tick's clock starts: the count is no part of the tick.
        gSentAtStart = scale::datagramsSent();
        gInSendNs = 0;
        if (gStarts.empty())
            scale::Runtime::steerOnCirclesOf(this, scale::kSlowSpeed);
        gFlushed.emplace_back();
        gStarts.push_back(Clock::now());
        if (static_cast<long>(gStarts.size()) > gTicks)
            Ov_RTC::global()->rtc().setState(Ov_RTC::kQuit);
    }
};

// What made each period more than 2 ms off. A period is a tick and the wait after it
// (to the next tick's start). The loop sleeps only once the slack it has gathered is over
// 1/60 s, so a tick longer than half the budget but within it is followed by no sleep:
// its period is short by the slack, and the next tick sleeps that slack too, so its
// period is long by as much. Ticks over the budget carry their lag the same way.
void classifyLatePeriods()
{
    constexpr double kBudget = 1000.0 / 30, kThreshold = 1000.0 / 60, kOff = 2.0, kSlept = 1.0;
    int over = 0, halfOver = 0, carried = 0, other = 0;
    std::vector<double> unslept, steady;
    bool sleptBefore = false;
    for (size_t i = 0; i + 1 < gStarts.size() && i < gEnds.size(); ++i) {
        const double ms = std::chrono::duration<double, std::milli>(gStarts[i + 1] - gStarts[i]).count();
        const double length = std::chrono::duration<double, std::milli>(gEnds[i] - gStarts[i]).count();
        const double wait = ms - length;
        const bool slept = wait >= kSlept;
        // The pacer's own precision: a tick that slept after one that slept too, so that
        // no earlier tick's slack is carried into its wait.
        if (slept && sleptBefore)
            steady.push_back(std::fabs(ms - kBudget));
        sleptBefore = slept;
        if (!slept)
            unslept.push_back(length);
        if (std::fabs(ms - kBudget) <= kOff)
            continue;
        if (length > kBudget)
            ++over;
        else if (!slept)
            ++halfOver;
        else if (ms > kBudget)
            ++carried;
        else
            ++other;
    }
    std::printf("periods off by over %.0f ms: %d after a tick over the budget, %d after a tick within it that"
                " slept not at all (slack under the %.2f ms threshold), %d that slept an earlier tick's slack"
                " too, %d other\n",
                kOff, over, halfOver, kThreshold, carried, other);
    if (!steady.empty())
        std::printf("  %zu periods of a tick that slept after one that slept: error p50 %.3f ms, p99 %.3f ms, max"
                    " %.3f ms\n",
                    steady.size(), scale::percentile(steady, 0.50), scale::percentile(steady, 0.99),
                    *std::max_element(steady.begin(), steady.end()));
    if (!unslept.empty())
        std::printf("  %zu ticks slept not at all: length p50 %.3f ms, min %.3f ms\n", unslept.size(),
                    scale::percentile(unslept, 0.50), *std::min_element(unslept.begin(), unslept.end()));
}

// Where a tick's time goes: the DIS manager's cycle, at the tick's start, walks the
// states, writes those due and sends them; the entities then run. Split so for the ticks
// that sent most states and for the rest.
void splitBySend(const std::vector<bool>& busy)
{
    std::vector<double> sendBusy, restBusy, sendOther, restOther, inSendBusy, inSendOther;
    for (size_t i = 0; i < busy.size() && i < gFlushed.size(); ++i) {
        if (gFlushed[i] == Clock::time_point{})
            continue;
        const double send = std::chrono::duration<double, std::milli>(gFlushed[i] - gStarts[i]).count();
        const double rest = std::chrono::duration<double, std::milli>(gEnds[i] - gFlushed[i]).count();
        (busy[i] ? sendBusy : sendOther).push_back(send);
        (busy[i] ? restBusy : restOther).push_back(rest);
        (busy[i] ? inSendBusy : inSendOther).push_back(gInSend[i]);
    }
    const auto line = [](const char* what, const std::vector<double>& send, const std::vector<double>& rest,
                         const std::vector<double>& inSend) {
        if (send.empty())
            return;
        std::printf("  %zu %s: to the end of the send p50 %.3f ms, max %.3f ms (in sendmmsg p50 %.3f ms); after it"
                    " p50 %.3f ms, max %.3f ms\n",
                    send.size(), what, scale::percentile(send, 0.50), *std::max_element(send.begin(), send.end()),
                    scale::percentile(inSend, 0.50), scale::percentile(rest, 0.50),
                    *std::max_element(rest.begin(), rest.end()));
    };
    line("ticks sending most states", sendBusy, restBusy, inSendBusy);
    line("other ticks", sendOther, restOther, inSendOther);
}

}  // namespace

// The system's own, timed: the DIS link hands its datagrams to it in batches, so a
// tick's send splits into the system's part and the manager's. The link's library is
// linked into this program, whose definition it calls.
extern "C" int sendmmsg(int fd, mmsghdr* messages, unsigned int count, int flags)
{
    using Send = int (*)(int, mmsghdr*, unsigned int, int);
    static const auto system = reinterpret_cast<Send>(dlsym(RTLD_NEXT, "sendmmsg"));
    if (!system) {
        errno = ENOSYS;
        return -1;
    }
    const Clock::time_point start = Clock::now();
    const int sent = system(fd, messages, count, flags);
    gInSendNs += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    return sent;
}

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const int entities = argc > 2 ? std::atoi(argv[2]) : 1000;
    if (seconds <= 0 || entities <= 0) {
        std::fprintf(stderr, "usage: %s [seconds > 0] [entities > 0]\n", argv[0]);
        return 2;
    }
    gTicks = 30L * seconds;
    gStarts.reserve(static_cast<size_t>(gTicks) + 2);
    gEnds.reserve(static_cast<size_t>(gTicks) + 2);
    gDatagrams.reserve(static_cast<size_t>(gTicks) + 2);
    gFlushed.reserve(static_cast<size_t>(gTicks) + 2);
    gInSend.reserve(static_cast<size_t>(gTicks) + 2);
    DisMgr::readClockUs = flushClockUs;
    std::FILE* console = std::tmpfile();
    RtSystem sys;
    if (!scale::runLoop<TimedScenario>(entities, sys, console))
        return 1;
    std::vector<double> errors;
    for (size_t i = 1; i < gStarts.size(); ++i) {
        const double period = std::chrono::duration<double, std::milli>(gStarts[i] - gStarts[i - 1]).count();
        errors.push_back(std::fabs(period - 1000.0 / 30));
    }
    if (errors.empty()) {
        std::fprintf(stderr, "the loop ran no two ticks\n");
        return 1;
    }
    const double span = std::chrono::duration<double>(gStarts.back() - gStarts.front()).count();
    std::printf("ticks %zu over %.3f s with %d entities\n", gStarts.size(), span, entities);
    std::printf("tick-period error: p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", scale::percentile(errors, 0.50),
                scale::percentile(errors, 0.99), *std::max_element(errors.begin(), errors.end()));
    std::vector<double> lengths;
    for (size_t i = 0; i < gEnds.size(); ++i)
        lengths.push_back(std::chrono::duration<double, std::milli>(gEnds[i] - gStarts[i]).count());
    if (!lengths.empty())
        std::printf("tick length: p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", scale::percentile(lengths, 0.50),
                    scale::percentile(lengths, 0.99), *std::max_element(lengths.begin(), lengths.end()));
    // A datagram holds up to 10 states: a tick sending more than half of all states'
    // datagrams is one where most entities were due.
    const long many = entities / 20;
    std::vector<double> busy, quiet;
    std::vector<bool> isBusy(lengths.size());
    double busyDatagrams = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        isBusy[i] = gDatagrams[i] > many;
        if (isBusy[i]) {
            busy.push_back(lengths[i]);
            busyDatagrams += static_cast<double>(gDatagrams[i]);
        } else {
            quiet.push_back(lengths[i]);
        }
    }
    if (!busy.empty())
        std::printf("  %zu ticks sending over %ld datagrams (%.0f on average): p50 %.3f ms, max %.3f ms\n", busy.size(),
                    many, busyDatagrams / static_cast<double>(busy.size()), scale::percentile(busy, 0.50),
                    *std::max_element(busy.begin(), busy.end()));
    if (!quiet.empty())
        std::printf("  %zu other ticks: p50 %.3f ms, p99 %.3f ms\n", quiet.size(), scale::percentile(quiet, 0.50),
                    scale::percentile(quiet, 0.99));
    splitBySend(isBusy);
    classifyLatePeriods();
    const double rate = static_cast<double>(errors.size()) / span;
    std::printf("effective rate %.4f Hz (%+.3f %% of 30 Hz)\n", rate, (rate / 30.0 - 1.0) * 100.0);
    // The controller's rate lines: the first, the second and the last.
    std::rewind(console);
    char line[256];
    std::vector<std::string> rates;
    while (std::fgets(line, sizeof line, console))
        if (std::strstr(line, "Effective:"))
            rates.emplace_back(line);
    std::fclose(console);
    std::printf("rate lines %zu\n", rates.size());
    for (size_t i = 0; i < rates.size(); ++i)
        if (i < 2 || i + 1 == rates.size())
            std::printf("  %s", rates[i].c_str());
    // How many lines give each rate: a 31 now and then is a window that closed on the
    // tick after its thirtieth, the next window then counts 29.
    std::map<int, int> byRate;
    for (const std::string& r : rates)
        ++byRate[std::atoi(std::strstr(r.c_str(), "Effective:") + 10)];
    for (const auto& [hz, lines] : byRate)
        std::printf("  %d Hz: %d lines\n", hz, lines);
    return 0;
}
