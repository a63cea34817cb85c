// One of K runtimes of the scale database that share one DIS exercise (scripts/
// scale-out.sh starts them, each in a network namespace of its own): it publishes N
// entities on circles under its own application number and receives the others' as the
// database's receiver makes and dead-reckons them, for a run of paced 30 Hz ticks from
// an agreed wall-clock start. It prints the tick's share of the budget at p50 and p99
// (also apart for the ticks that sent most of its states and the others, and what of
// it the thread waited for its core), the remote entities it holds, and what waited to
// be read; and writes, every 5 s, each entity's position with the wall time (its own
// ones with their velocity, the remote ones with the timestamp of the last state
// applied) for the compare step, which prints per runtime the largest distance between
// a remote entity's dead-reckoned position and its owner's at the same time, and how
// old the states were. The runtimes end apart: a round taken after a remote's owner had
// stopped is counted on its own, not compared. A round taken before the runtime held
// every remote entity (while it makes them, its ticks run late and the states wait) is
// compared apart, and so is one taken before it had also read what waited from then:
// for a while after it holds them all, a receiver still applies the states that
// waited while it made them.
// Beside the samples file, "<samples file>.ticks" has a line per tick: its start in s
// from the agreed start, the namespace's UDP datagrams dropped for a full receive
// buffer so far, the bytes waiting in the DIS socket, the datagrams read and waiting to
// be decoded, and the datagrams sent in the tick before.
//   lu_osgearth_dis_scaleout run <index> <K> <entities> <seconds> <start unix ms> <samples file>
//   lu_osgearth_dis_scaleout compare <threshold m> <samples file>...
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "EntityState.h"
#include "ScaleRuntime.h"
#include "network/NetworkSection.h"
#include "network/Networks.h"
#include "network/PduList.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/PtfStatus.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// A sample file, text: a first line "scale-out <index> <application> <entities> <agreed
// start, unix ms>", then one line per entity and time: "<wall us> <key> <own> <x> <y>
// <z> <vx> <vy> <stamp>" (stamp: for a remote entity the timestamp of the last state
// applied to it, its owner's transfer count; -1 for an own one), each round after
// "late <wall us> <us>", how far the round's tick ran behind the schedule of the first
// tick; between them "held <wall us>", when the runtime first held every remote
// entity, and "caught-up <wall us>", the first tick from then with nothing read and
// waiting; then "end <wall us>", when the runtime's loop ended, and last "stamp <count>
// <wall us>" for each tick: the wall time at which the runtime sent the states of that
// timestamp.
constexpr const char* kHeaderFormat = "scale-out %d %d %d %lld\n";
constexpr const char* kHeldFormat = "held %lld\n";
constexpr const char* kEndFormat = "end %lld\n";
constexpr const char* kStampFormat = "stamp %u %lld\n";
constexpr const char* kCaughtUpFormat = "caught-up %lld\n";
constexpr const char* kLateFormat = "late %lld %lld\n";
struct Header {
    int index = 0;
    int application = 0;
    int entities = 0;
    long long startMs = 0;
};
struct Sample {
    int64_t wallUs = 0;  // microseconds since the Unix epoch
    int32_t key = 0;     // the DIS entity key
    int own = 0;         // 1 on the owner's side
    double x = 0, y = 0, z = 0;
    double vx = 0, vy = 0;  // the owner's velocity on the ground plane
    long long stamp = -1;   // a remote's last state's timestamp
};

// A DIS key's entity numbers.
constexpr int32_t kFirstKey = 100000;

int64_t wallUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The application number of runtime i: apart from the database's own.
int applicationOf(int index) { return 100 + index; }

struct Run {
    int index = 0;
    int entities = 0;
    int site = 0;
    long ticks = 0;
    int64_t nextSampleUs = 0;  // the wall time of the next samples
    std::FILE* samples = nullptr;
    std::vector<double> shares;   // each tick's share of the budget
    std::vector<long> datagrams;  // and the datagrams the runtime sent in it
    long sentBefore = 0;          // datagrams sent before the tick
    SteadyClock::time_point tickStart;
    double sleptNs = 0;  // what the loop slept since tickStart
    long tick = 0;
    int remoteAtEnd = 0;
    long firstFullTick = -1;  // the tick that first held every remote entity
    int64_t startUs = 0;      // the agreed start
    int64_t firstTickUs = 0;  // the wall time of the first and the last tick
    int64_t lastTickUs = 0;
    int rounds = 0;       // sample rounds written
    double sampleMs = 0;  // the longest round's writing
    // Each tick's transfer count and the wall time at which its states went out.
    std::vector<std::pair<uint32_t, int64_t>> stamps;
    // Datagrams read but not yet decoded at a tick's start: the most over the run, the
    // most once every remote entity was held, and the first tick after that with none.
    int mostPending = 0, mostPendingHeld = 0;
    uint64_t overtaken = 0;  // datagrams the full backlog let go for newer ones
    long caughtUpTick = -1;
    // Each tick's start: wall us, the namespace's UDP receive-buffer drops so far, the
    // bytes the DIS socket holds, the datagrams read but not decoded, the datagrams
    // sent in the tick before.
    struct Trace {
        int64_t us;
        long rcvbufErrors, queued, pending, sent;
    };
    std::vector<Trace> trace;
    // What the thread waited for its core while it could run, from one tick's start
    // (after this program's own work) to the next, as a share of the budget.
    std::vector<double> waits;
    long long waitedNs = 0;  // the thread's run delay at the tick's start
};
Run gRun;
int gK = 0;

// A tick's work is its period less what the loop slept in it: the networks' receive and
// send are in it with the scenario's cycle.
class TimedSystem : public RtSystem {
public:
    void sleepMs(std::uint32_t ms) override
    {
        const auto t0 = SteadyClock::now();
        RtSystem::sleepMs(ms);
        gRun.sleptNs += std::chrono::duration<double, std::nano>(SteadyClock::now() - t0).count();
    }
};

DisMgr* disManager()
{
    Ov_RTC* rtc = Ov_RTC::global();
    auto* net = rtc ? dynamic_cast<Ov_Network*>(rtc->network()) : nullptr;
    return net ? dynamic_cast<DisMgr*>(net->disMgr.get()) : nullptr;
}

// The namespace's UDP datagrams dropped for a full receive buffer, and the receive
// queue's bytes of the socket on the port (the first such socket).
void udpCounters(unsigned ownPort, long& rcvbufErrors, long& queued)
{
    rcvbufErrors = queued = -1;
    char line[1024];
    if (std::FILE* f = std::fopen("/proc/net/snmp", "r")) {
        bool names = true;
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, "Udp: ", 5) != 0)
                continue;
            if (names) {
                names = false;
                continue;
            }
            long v[8] = {};
            if (std::sscanf(line + 5, "%ld %ld %ld %ld %ld %ld", v, v + 1, v + 2, v + 3, v + 4, v + 5) == 6)
                rcvbufErrors = v[4];
            break;
        }
        std::fclose(f);
    }
    if (std::FILE* f = std::fopen("/proc/net/udp", "r")) {
        while (std::fgets(line, sizeof line, f)) {
            unsigned port = 0;
            unsigned long tx = 0, rx = 0;
            if (std::sscanf(line, " %*d: %*x:%x %*x:%*x %*x %lx:%lx", &port, &tx, &rx) == 3 && port == ownPort) {
                queued = static_cast<long>(rx);
                break;
            }
        }
        std::fclose(f);
    }
}

// The calling thread's time waiting on a run queue so far, ns; -1 when unknown.
long long runDelayNs()
{
    long long run = 0, wait = -1;
    if (std::FILE* f = std::fopen("/proc/thread-self/schedstat", "r")) {
        if (std::fscanf(f, "%lld %lld", &run, &wait) != 2)
            wait = -1;
        std::fclose(f);
    }
    return wait;
}

void writeSamples(Ov_Scenario* s)
{
    const int64_t now = wallUs();
    const int ownApp = applicationOf(gRun.index);
    for (int i = 0; i < s->entities.count(); ++i) {
        Ov_Entity* e = s->entities.at(i);
        PtfStatus* st = e->getStatus();
        if (!st)
            continue;
        // Every entity carries its DIS key (site * 100 + application) * 100000 + entity:
        // an own one from its first state sent, a received one from its first state.
        const int32_t key = st->lid;
        const int own = key / kFirstKey - gRun.site * 100 == ownApp ? 1 : 0;
        double vx = 0, vy = 0;
        if (BasicDyn* d = e->getDyn()) {
            const double h = d->getHeading(), v = d->getSpeed();
            vx = std::sin(h) * v;
            vy = std::cos(h) * v;
        }
        long long stamp = -1;
        if (!own)
            if (const EntityState* m = EntityState::of(e, "EntityState"))
                stamp = m->entityStatePdu.getTimestamp();
        std::fprintf(gRun.samples, "%lld %d %d %.4f %.4f %.4f %.4f %.4f %lld\n", static_cast<long long>(now), key, own,
                     e->position.x, e->position.y, e->position.z, vx, vy, stamp);
    }
}

// The database's scenario: each tick's share from one start of its cycle to the next,
// the samples at every 5 s of wall time from the agreed start.
class ScaleOutScenario : public Scenario {
public:
    using Scenario::Scenario;
    void userCycle(int when) override
    {
        if (when != 0)
            return;
        const auto now = SteadyClock::now();
        gRun.lastTickUs = wallUs();
        const long sent = scale::datagramsSent();
        if (gRun.tick == 0) {
            gRun.firstTickUs = gRun.lastTickUs;
            scale::Runtime::steerOnCirclesOf(this, scale::kSlowSpeed);
        } else {
            const double ns = std::chrono::duration<double, std::nano>(now - gRun.tickStart).count() - gRun.sleptNs;
            gRun.shares.push_back(100.0 * ns / scale::kBudgetNs);
            gRun.datagrams.push_back(sent - gRun.sentBefore);
            gRun.waits.push_back(100.0 * static_cast<double>(runDelayNs() - gRun.waitedNs) / scale::kBudgetNs);
        }
        gRun.sentBefore = sent;
        const int remote = entities.count() - gRun.entities;
        if (gRun.firstFullTick < 0 && remote >= (gK - 1) * gRun.entities) {
            gRun.firstFullTick = gRun.tick;
            std::fprintf(gRun.samples, kHeldFormat, static_cast<long long>(wallUs()));
        }
        if (DisMgr* dis = disManager()) {
            gRun.stamps.emplace_back(dis->transferCounter(), gRun.lastTickUs);
            const int pending = dis->pendingDatagrams();
            Run::Trace t{gRun.lastTickUs, 0, 0, pending, gRun.tick ? gRun.datagrams.back() : 0};
            udpCounters(static_cast<unsigned>(dis->setup().port), t.rcvbufErrors, t.queued);
            gRun.trace.push_back(t);
            gRun.mostPending = std::max(gRun.mostPending, pending);
            gRun.overtaken = dis->datagramsOvertaken();
            if (gRun.firstFullTick >= 0) {
                gRun.mostPendingHeld = std::max(gRun.mostPendingHeld, pending);
                if (gRun.caughtUpTick < 0 && pending == 0) {
                    gRun.caughtUpTick = gRun.tick;
                    std::fprintf(gRun.samples, kCaughtUpFormat, static_cast<long long>(gRun.lastTickUs));
                }
            }
        }
        if (wallUs() >= gRun.nextSampleUs) {
            const auto t0 = SteadyClock::now();
            // How far the tick runs behind the wall clock's schedule of the first one.
            const double due =
                static_cast<double>(gRun.firstTickUs) + 1e6 * scale::kDt * static_cast<double>(gRun.tick);
            std::fprintf(gRun.samples, kLateFormat, static_cast<long long>(gRun.lastTickUs),
                         static_cast<long long>(static_cast<double>(gRun.lastTickUs) - due));
            writeSamples(this);
            gRun.sampleMs =
                std::max(gRun.sampleMs, std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count());
            ++gRun.rounds;
            gRun.nextSampleUs += 5000000;
        }
        if (++gRun.tick > gRun.ticks) {
            gRun.remoteAtEnd = remote;
            Ov_RTC::global()->rtc().setState(Ov_RTC::kQuit);
        }
        // The count's own read and the samples (tens of ms for 40,000 lines) are left out
        // of the next tick: they are this program's measure, not the runtime's work.
        gRun.tickStart = SteadyClock::now();
        gRun.sleptNs = 0;
        gRun.waitedNs = runDelayNs();
    }
};

int run(int index, int k, int n, int seconds, int64_t startMs, const char* path)
{
    gRun.index = index;
    gRun.entities = n;
    gRun.ticks = 30L * seconds;
    gK = k;
    gRun.shares.reserve(static_cast<size_t>(gRun.ticks) + 1);
    gRun.datagrams.reserve(static_cast<size_t>(gRun.ticks) + 1);
    gRun.startUs = startMs * 1000;
    gRun.nextSampleUs = gRun.startUs + 5000000;
    gRun.samples = std::fopen(path, "w");
    if (!gRun.samples) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    std::fprintf(gRun.samples, kHeaderFormat, index, applicationOf(index), n, static_cast<long long>(startMs));
    // The runtime's console goes to a scratch file; stdout is back once it is gone.
    std::FILE* console = std::tmpfile();
    {
        TimedSystem sys;
        scale::Runtime rt(n, sys, console);
        // Names of their own (a marking holds 11 characters): a received entity is made
        // under its owner's name, and a name taken already sends its maker looking for
        // the next free one.
        rt.namePrefix = "s" + std::to_string(index) + "_";
        rt.hooks.newScenario = [](int classId) -> Ov_Scenario* {
            return classId == kTestDisScenario ? new ScaleOutScenario(classId) : nullptr;
        };
        if (!rt.build()) {
            std::fprintf(stderr, "the database has no scenario test_dis\n");
            return 1;
        }
        // Every runtime of the exercise under its own application, in flat metres, so
        // that what a receiver dead-reckons is in the frame its owner moves in.
        if (Networks* net = databaseNetworks(rt.rtc->database())) {
            net->pduList.application = static_cast<int16_t>(applicationOf(index));
            net->pduList.coordMode = kDisCoordUnchanged;
            gRun.site = net->pduList.site;
        }
        const int64_t wait = startMs * 1000 - wallUs();
        if (wait > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(wait));
        rt.rtc->run();
        // Its entities' last positions are out: a round after this finds none.
        std::fprintf(gRun.samples, kEndFormat, static_cast<long long>(wallUs()));
        for (const auto& [count, us] : gRun.stamps)
            std::fprintf(gRun.samples, kStampFormat, count, static_cast<long long>(us));
    }
    std::fclose(gRun.samples);
    if (std::FILE* f = std::fopen((std::string(path) + ".ticks").c_str(), "w")) {
        for (const Run::Trace& t : gRun.trace)
            std::fprintf(f, "%.4f %ld %ld %ld %ld\n", 1e-6 * static_cast<double>(t.us - gRun.startUs), t.rcvbufErrors,
                         t.queued, t.pending, t.sent);
        std::fclose(f);
    }
    if (console)
        std::fclose(console);
    // The first tick (the scenario's start) is left out of the shares.
    const std::vector<double>& shares = gRun.shares;
    std::vector<double> full;
    if (gRun.firstFullTick >= 1)
        full.assign(shares.begin() + std::min<long>(gRun.firstFullTick - 1, static_cast<long>(shares.size())),
                    shares.end());
    char held[32] = "never";
    if (gRun.firstFullTick >= 0)
        std::snprintf(held, sizeof held, "after %.1f s", static_cast<double>(gRun.firstFullTick) / 30.0);
    std::printf("runtime %d (application %d): %d own entities, %d remote held at the end (want %d), all held %s\n",
                index, applicationOf(index), n, gRun.remoteAtEnd, (k - 1) * n, held);
    std::printf("runtime %d: first tick %+.3f s, last %+.3f s from the agreed start, %d sample rounds (at most "
                "%.1f ms each, left out of the shares)\n",
                index, 1e-6 * static_cast<double>(gRun.firstTickUs - gRun.startUs),
                1e-6 * static_cast<double>(gRun.lastTickUs - gRun.startUs), gRun.rounds, gRun.sampleMs);
    std::printf("runtime %d: at most %d datagrams waited at a tick's start, %d once all were held (%llu let go for "
                "newer ones); none waited %s\n",
                index, gRun.mostPending, gRun.mostPendingHeld, static_cast<unsigned long long>(gRun.overtaken),
                gRun.caughtUpTick < 0
                    ? "never after that"
                    : ("from " + std::to_string(gRun.caughtUpTick / 30.0).substr(0, 4) + " s on").c_str());
    std::printf("runtime %d: tick share of the budget p50 %.1f %%, p99 %.1f %%, max %.1f %% over %zu ticks", index,
                scale::percentile(shares, 0.5), scale::percentile(shares, 0.99),
                shares.empty() ? 0.0 : *std::max_element(shares.begin(), shares.end()), shares.size());
    if (!full.empty())
        std::printf("; once all were held p50 %.1f %%, p99 %.1f %%", scale::percentile(full, 0.5),
                    scale::percentile(full, 0.99));
    std::printf("\n");
    // The ticks at or over the p99 of all: how much of each the thread spent waiting for
    // its core (another program's work on it) rather than running.
    {
        const double p99 = scale::percentile(shares, 0.99);
        std::vector<double> slowWaits;
        for (size_t i = 0; i < shares.size() && i < gRun.waits.size(); ++i)
            if (shares[i] >= p99)
                slowWaits.push_back(gRun.waits[i]);
        std::printf("runtime %d: waiting for its core while it could run: p50 %.1f %%, p99 %.1f %% of the budget; in "
                    "the %zu ticks at or over the p99, p50 %.1f %%\n",
                    index, scale::percentile(gRun.waits, 0.5), scale::percentile(gRun.waits, 0.99), slowWaits.size(),
                    scale::percentile(slowWaits, 0.5));
    }
    // Entities started together stay in step: a datagram holds up to 10 states, and a
    // tick sending more than half of all states' datagrams is one where most were due.
    const long many = n / 20;
    std::vector<double> busy, quiet;
    double busyDatagrams = 0;
    for (size_t i = 0; i < shares.size() && i < gRun.datagrams.size(); ++i) {
        if (gRun.datagrams[i] > many) {
            busy.push_back(shares[i]);
            busyDatagrams += static_cast<double>(gRun.datagrams[i]);
        } else {
            quiet.push_back(shares[i]);
        }
    }
    if (!busy.empty())
        std::printf("runtime %d:   %zu ticks sending over %ld datagrams (%.0f on average): p50 %.1f %%, p99 %.1f %%\n",
                    index, busy.size(), many, busyDatagrams / static_cast<double>(busy.size()),
                    scale::percentile(busy, 0.5), scale::percentile(busy, 0.99));
    if (!quiet.empty())
        std::printf("runtime %d:   %zu other ticks: p50 %.1f %%, p99 %.1f %%\n", index, quiet.size(),
                    scale::percentile(quiet, 0.5), scale::percentile(quiet, 0.99));
    return 0;
}

// The distances of a runtime's remote samples from their owners'.
struct Distances {
    double worst = 0, worstAltitude = 0;
    long compared = 0, within = 0;
    std::vector<double> d;
    void add(double dist, double altitude, double threshold)
    {
        d.push_back(dist);
        worst = std::max(worst, dist);
        worstAltitude = std::max(worstAltitude, altitude);
        ++compared;
        if (dist <= 2 * threshold)
            ++within;
    }
    double p99() const { return scale::percentile(d, 0.99); }
    double withinPct() const
    {
        return compared ? 100.0 * static_cast<double>(within) / static_cast<double>(compared) : 0.0;
    }
};

int compare(double threshold, int files, char** paths)
{
    // The owners' samples by key, in time order.
    std::unordered_map<int32_t, std::vector<Sample>> owners;
    std::vector<std::vector<Sample>> remotes(static_cast<size_t>(files));
    std::vector<Header> headers(static_cast<size_t>(files));
    // When each runtime first held every remote entity (never: after every sample).
    std::vector<int64_t> held(static_cast<size_t>(files), INT64_MAX);
    // When each had also decoded every datagram read before (none waited at a tick's
    // start), and how late its ticks ran at each round (wall us, lateness us).
    std::vector<int64_t> caughtUp(static_cast<size_t>(files), INT64_MAX);
    std::vector<std::vector<std::pair<int64_t, int64_t>>> late(static_cast<size_t>(files));
    // When each owner's ticks ended, by its keys' site and application: the runtimes end
    // apart, and a remote sample taken after its owner's last tick has none to meet.
    std::unordered_map<int32_t, int64_t> ends;
    // When each owner sent the states of each timestamp, by its keys' group.
    std::unordered_map<int32_t, std::unordered_map<uint32_t, int64_t>> sentAt;
    std::unordered_map<int32_t, size_t> fileOfGroup;
    long malformed = 0;
    for (int f = 0; f < files; ++f) {
        Header& h = headers[static_cast<size_t>(f)];
        std::FILE* in = std::fopen(paths[f], "r");
        char line[256];
        if (!in || !std::fgets(line, sizeof line, in) ||
            std::sscanf(line, kHeaderFormat, &h.index, &h.application, &h.entities, &h.startMs) != 4) {
            std::fprintf(stderr, "not a sample file: %s\n", paths[f]);
            if (in)
                std::fclose(in);
            return 1;
        }
        long long endUs = -1;
        int32_t ownGroup = -1;
        std::vector<std::pair<uint32_t, int64_t>> stamps;
        while (std::fgets(line, sizeof line, in)) {
            Sample s;
            long long us = 0;
            if (std::sscanf(line, kEndFormat, &us) == 1) {
                endUs = us;
                continue;
            }
            long long lateUs = 0;
            if (std::sscanf(line, kCaughtUpFormat, &us) == 1) {
                caughtUp[static_cast<size_t>(f)] = us;
                continue;
            }
            if (std::sscanf(line, kLateFormat, &us, &lateUs) == 2) {
                late[static_cast<size_t>(f)].emplace_back(us, lateUs);
                continue;
            }
            unsigned count = 0;
            if (std::sscanf(line, kStampFormat, &count, &us) == 2) {
                stamps.emplace_back(count, us);
                continue;
            }
            if (std::sscanf(line, kHeldFormat, &us) == 1) {
                held[static_cast<size_t>(f)] = us;
                continue;
            }
            if (std::sscanf(line, "%lld %d %d %lf %lf %lf %lf %lf %lld", &us, &s.key, &s.own, &s.x, &s.y, &s.z, &s.vx,
                            &s.vy, &s.stamp) != 9) {
                ++malformed;
                continue;
            }
            s.wallUs = us;
            if (s.own) {
                owners[s.key].push_back(s);
                ownGroup = s.key / kFirstKey;
            } else {
                remotes[static_cast<size_t>(f)].push_back(s);
            }
        }
        std::fclose(in);
        if (endUs >= 0 && ownGroup >= 0)
            ends[ownGroup] = endUs;
        if (ownGroup >= 0)
            fileOfGroup[ownGroup] = static_cast<size_t>(f);
        if (ownGroup >= 0)
            for (const auto& [count, us] : stamps)
                sentAt[ownGroup].emplace(count, us);
    }
    if (malformed)
        std::fprintf(stderr, "%ld malformed sample lines left out\n", malformed);
    // How late runtime g's ticks ran at the round nearest `us`.
    const auto lateness = [&](size_t g, int64_t us) {
        double best = 0;
        int64_t gap = INT64_MAX;
        for (const auto& [at, by] : late[g])
            if (std::llabs(at - us) < gap) {
                gap = std::llabs(at - us);
                best = static_cast<double>(by) * 1e-6;
            }
        return best;
    };
    for (int f = 0; f < files; ++f) {
        Distances all, whenHeld, whenCaughtUp;
        long unmatched = 0, afterEnd = 0;
        // How old the state applied last was at the sample, once all were held; the
        // samples then farthest off, with their age and how late the ticks ran.
        std::vector<double> ages;
        struct Far {
            double dist, age;
            int32_t key;
            int64_t us;
            double late, ownerLate;
        };
        std::vector<Far> far;
        for (const Sample& r : remotes[static_cast<size_t>(f)]) {
            auto it = owners.find(r.key);
            if (it == owners.end()) {
                ++unmatched;
                continue;
            }
            // A round its owner no longer ran for: the owner's ticks ended first.
            if (auto end = ends.find(r.key / kFirstKey); end != ends.end() && r.wallUs > end->second) {
                ++afterEnd;
                continue;
            }
            // The owner's sample nearest in time, moved on by its velocity to the remote's time.
            const Sample* best = nullptr;
            for (const Sample& o : it->second)
                if (!best || std::llabs(o.wallUs - r.wallUs) < std::llabs(best->wallUs - r.wallUs))
                    best = &o;
            const double dt = static_cast<double>(r.wallUs - best->wallUs) * 1e-6;
            if (std::fabs(dt) > 0.5) {
                ++unmatched;
                continue;
            }
            // On the ground plane, the threshold's plane; the altitude difference beside it.
            const double dx = best->x + best->vx * dt - r.x, dy = best->y + best->vy * dt - r.y;
            const double dist = std::sqrt(dx * dx + dy * dy), altitude = std::fabs(best->z - r.z);
            all.add(dist, altitude, threshold);
            double age = -1;
            if (auto g = sentAt.find(r.key / kFirstKey); g != sentAt.end() && r.stamp >= 0)
                if (auto at = g->second.find(static_cast<uint32_t>(r.stamp)); at != g->second.end())
                    age = static_cast<double>(r.wallUs - at->second) * 1e-6;
            if (r.wallUs >= held[static_cast<size_t>(f)]) {
                whenHeld.add(dist, altitude, threshold);
                if (age >= 0)
                    ages.push_back(age);
            }
            if (r.wallUs >= caughtUp[static_cast<size_t>(f)])
                whenCaughtUp.add(dist, altitude, threshold);
            if (r.wallUs < held[static_cast<size_t>(f)])
                continue;
            const auto og = fileOfGroup.find(r.key / kFirstKey);
            far.push_back({dist, age, r.key, r.wallUs, lateness(static_cast<size_t>(f), r.wallUs),
                           og == fileOfGroup.end() ? 0.0 : lateness(og->second, r.wallUs)});
            if (far.size() > 64) {
                std::sort(far.begin(), far.end(), [](const Far& a, const Far& b) { return a.dist > b.dist; });
                far.resize(5);
            }
        }
        std::sort(far.begin(), far.end(), [](const Far& a, const Far& b) { return a.dist > b.dist; });
        std::printf("runtime %d: %ld remote samples against their owners, largest horizontal distance %.3f m, "
                    "p99 %.3f m (threshold %.2f m: %.1f %% within twice it), largest altitude difference %.1f m; "
                    "%ld without an owner's sample, %ld after their owner had stopped\n",
                    headers[static_cast<size_t>(f)].index, all.compared, all.worst, all.p99(), threshold,
                    all.withinPct(), all.worstAltitude, unmatched, afterEnd);
        std::printf("runtime %d:   once all were held, %ld samples: largest horizontal distance %.3f m, p99 %.3f m, "
                    "%.1f %% within twice the threshold, largest altitude difference %.1f m\n",
                    headers[static_cast<size_t>(f)].index, whenHeld.compared, whenHeld.worst, whenHeld.p99(),
                    whenHeld.withinPct(), whenHeld.worstAltitude);
        std::printf("runtime %d:   once it had caught up, %ld samples: largest horizontal distance %.3f m, p99 %.3f "
                    "m, %.1f %% within twice the threshold\n",
                    headers[static_cast<size_t>(f)].index, whenCaughtUp.compared, whenCaughtUp.worst,
                    whenCaughtUp.p99(), whenCaughtUp.withinPct());
        std::printf("runtime %d:   age of the last state applied once all were held: p50 %.3f s, p99 %.3f s, max "
                    "%.3f s\n",
                    headers[static_cast<size_t>(f)].index, scale::percentile(ages, 0.5), scale::percentile(ages, 0.99),
                    ages.empty() ? 0.0 : *std::max_element(ages.begin(), ages.end()));
        for (size_t i = 0; i < far.size() && i < 5; ++i)
            std::printf(
                "runtime %d:   farthest once all were held: %.3f m, key %d, at %.3f s, its state %.3f s old, ticks %.3f s late "
                "here and %.3f s at the owner\n",
                headers[static_cast<size_t>(f)].index, far[i].dist, far[i].key,
                1e-6 * static_cast<double>(far[i].us) -
                    1e-3 * static_cast<double>(headers[static_cast<size_t>(f)].startMs),
                far[i].age, far[i].late, far[i].ownerLate);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 8 && std::strcmp(argv[1], "run") == 0) {
        const int index = std::atoi(argv[2]), k = std::atoi(argv[3]), n = std::atoi(argv[4]),
                  seconds = std::atoi(argv[5]);
        if (index < 0 || index > 99 || k < 1 || n <= 0 || n > 60000 || seconds <= 0) {
            std::fprintf(stderr, "bad arguments\n");
            return 2;
        }
        return run(index, k, n, seconds, std::atoll(argv[6]), argv[7]);
    }
    if (argc >= 4 && std::strcmp(argv[1], "compare") == 0)
        return compare(std::atof(argv[2]), argc - 3, argv + 3);
    std::fprintf(stderr,
                 "usage: %s run <index> <K> <entities> <seconds> <start unix ms> <samples file>\n"
                 "       %s compare <threshold m> <samples file>...\n",
                 argv[0], argv[0]);
    return 2;
}
