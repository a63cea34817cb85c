// A GUI-side test client: maps the runtime's segments by their keys, writes
// control words, posts "gui" records and prints what comes back.
//
//   rtclient show | wait-state N | state N | rate F | alive N |
//            jump N | post NAME | post-to NAME ENTITY | events | sleep MS | pool N | slots N |
//            scenario NAME | record MODE | replay ID | seek SECONDS WORD |
//            freerun N | time | wait-time T | wait-back T | wait-drop |
//            passes N | wait-line FILE TEXT |
//            snapshot NAME ID | restore NAME ID | mark LABEL ...
//            (run in order)
//
// record writes the recorder mode (125 record, 126 replay, 0 neither); replay
// the recording to replay (the Unix time in its file name); seek the target in
// whole seconds, then the seek word (1 while paused, 2 on resume). passes waits
// until the runtime has gone N times through its loop (each pass writes the time
// word over a mark the client leaves there), so that it has read what was written
// before; wait-line until FILE holds TEXT (the runtime's console or log). Every
// wait ends on what the runtime does; its one bound only stops a hang.

#include "foundation/ShmManager.h"
#include "os/Clock.h"
#include "rtc/RtEntityPool.h"
#include "rtc/RtEvents.h"
#include "rtc/RtcBlock.h"
#include "rtc/ShmKey.h"
#include "rtc/UpdBlock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Generous: a sanitized runtime on a machine whose every core is busy is slow, not hung.
constexpr int kWaitMs = 120000;

unsigned char* mapSegment(int key)
{
    return static_cast<unsigned char*>(ShmManager::allocate(0, ShmManager::kOpen, key));
}

void printHeader(const char* name, int key, const unsigned char* p)
{
    std::printf("%s %d: {%u, %u, %u}\n", name, key, ShmHeader::magic(p), ShmHeader::handle(p), ShmHeader::size(p));
}

void show(RtcBlock rtc, UpdBlock upd)
{
    char name[RtcBlock::kNameSize];
    rtc.scenarioName(name);
    std::printf("rtc: state=%d recorderMode=%d replayRecord=%d batchMode=%d alive=%d scenario=%s timeJump=%d "
                "cycles=%d date=%d simTime=%.3f requestedRate=%.1f freeRun=%d batchStop=%d\n",
                rtc.state(), rtc.recorderMode(), rtc.replayRecord(), rtc.batchMode(), rtc.alive(), name, rtc.timeJump(),
                rtc.cyclesLastSecond(), rtc.scenarioDate(), rtc.simTime(), rtc.requestedRate(), rtc.freeRun(),
                rtc.batchStop());
    std::printf("upd: simCapacity=%d guiCapacity=%d poolInUse=%d poolSize=%d poolNext=%d focusRequest=%d\n",
                shm::loadWord(upd.bytes(), UpdBlock::kSimEvents), shm::loadWord(upd.bytes(), UpdBlock::kGuiEvents),
                upd.poolInUse(), upd.poolSize(), upd.poolNext(), upd.focusRequest());
}

// Waits until the simulation time passes t (upward or downward); false at the bound.
bool waitForTime(RtcBlock rtc, float t, bool upward)
{
    for (int waited = 0; waited < kWaitMs; waited += 5) {
        const float now = rtc.simTime();
        if (upward ? now >= t : now <= t)
            return true;
        osSleepMs(5);
    }
    return false;
}

// Waits until the runtime has written the time word over a mark n times; false at the bound.
bool waitForPasses(RtcBlock rtc, int n)
{
    for (int pass = 0; pass < n; ++pass) {
        rtc.setSimTime(std::nanf(""));
        int waited = 0;
        while (std::isnan(rtc.simTime())) {
            if (waited >= kWaitMs)
                return false;
            osSleepMs(2);
            waited += 2;
        }
    }
    return true;
}

bool fileHolds(const char* path, const char* text)
{
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    std::string content;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        content.append(buf, n);
    std::fclose(f);
    return content.find(text) != std::string::npos;
}

// One record on the "gui" ring: the name, and a payload of an i32 and a text at 4
// (the snapshot requests' layout) when text is given; with a target, only the entity of
// that name receives it.
int postRecord(unsigned char* updBytes, int guiKey, const char* name, const char* text, std::int32_t value,
               const char* target = nullptr)
{
    unsigned char* records = mapSegment(guiKey);
    const int capacity = shm::loadWord(updBytes, UpdBlock::kGuiEvents);
    if (!records || capacity <= 0 ||
        static_cast<unsigned long>(capacity) * RtEvents::kRecordSize > ShmHeader::size(records))
        return -1;
    SharedRing ring("", RtEvents::kRecordSize);
    ring.attach(updBytes + UpdBlock::kGuiEvents, {4, 8, 12}, records, capacity);
    unsigned char rec[RtEvents::kRecordSize] = {};
    shm::storeText(rec, RtEvents::kName, 32, name);
    if (target)
        shm::storeText(rec, RtEvents::kTarget, 80, target);
    if (text) {
        shm::store(rec, RtEvents::kPayload, value);
        shm::storeText(rec, RtEvents::kPayload + 4, 80, text);
    }
    return ring.put(rec, false) == SharedRing::Put::Written ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rtcKey = shmKeyFromEnv("OVS_RTC_SHMKEY", RtcBlock::kDefaultKey);
    const int updKey = shmKeyFromEnv("OVS_UPD_SHMKEY", UpdBlock::kDefaultKey);
    const int entKey = shmKeyFromEnv("OVS_ENT_SHMKEY", RtEntityPool::kDefaultKey);
    const int simKey = shmKeyFromEnv("OVS_IFC_SHMKEY", RtEvents::kDefaultKey);
    const int guiKey = simKey + RtEvents::kGuiKeyOffset;
    // The runtime may still be starting: wait for its segments.
    unsigned char* rtcBytes = nullptr;
    unsigned char* updBytes = nullptr;
    for (int waited = 0; waited < kWaitMs; waited += 20) {
        if (!rtcBytes)
            rtcBytes = mapSegment(rtcKey);
        if (rtcBytes && !updBytes)
            updBytes = mapSegment(updKey);
        if (rtcBytes && updBytes && shmIsHeld(entKey) && shmIsHeld(guiKey))
            break;
        osSleepMs(20);
    }
    if (!rtcBytes || !updBytes || ShmHeader::size(rtcBytes) < RtcBlock::kSize ||
        ShmHeader::size(updBytes) < UpdBlock::kSize) {
        std::fputs("rtclient: no runtime segments\n", stderr);
        return 2;
    }
    RtcBlock rtc(rtcBytes);
    UpdBlock upd(updBytes);
    for (int i = 1; i < argc; ++i) {
        const char* cmd = argv[i];
        const char* arg = i + 1 < argc ? argv[i + 1] : "0";
        if (std::strcmp(cmd, "show") == 0) {
            printHeader("rtc", rtcKey, rtcBytes);
            printHeader("upd", updKey, updBytes);
            const int keys[] = {entKey, simKey, guiKey};
            const char* names[] = {"ent", "sim", "gui"};
            for (int k = 0; k < 3; ++k)
                if (unsigned char* p = mapSegment(keys[k]))
                    printHeader(names[k], keys[k], p);
            show(rtc, upd);
            continue;
        }
        if (std::strcmp(cmd, "time") == 0) {
            std::printf("time %.3f\n", rtc.simTime());
            std::fflush(stdout);
            continue;
        }
        if (std::strcmp(cmd, "wait-drop") == 0) {
            // A restore or a seek takes the time back below where it stands now.
            const float from = rtc.simTime();
            const bool ok = waitForTime(rtc, std::nextafter(from, -1.0f), false);
            std::printf("time %.3f%s\n", rtc.simTime(), ok ? "" : " (timeout)");
            std::fflush(stdout);
            if (!ok)
                return 1;
            continue;
        }
        if (std::strcmp(cmd, "events") == 0) {
            // The runtime's "sim" ring, read the way the GUI reads it.
            unsigned char* records = mapSegment(simKey);
            const int capacity = shm::loadWord(updBytes, UpdBlock::kSimEvents);
            if (records && capacity > 0 &&
                static_cast<unsigned long>(capacity) * RtEvents::kRecordSize <= ShmHeader::size(records)) {
                SharedRing ring("", RtEvents::kRecordSize);
                ring.attach(updBytes + UpdBlock::kSimEvents, {4, 8, 12}, records, capacity);
                for (const unsigned char* r; (r = ring.pop());) {
                    char name[32], target[80], text[128];
                    shm::readText(r, RtEvents::kName, 32, name);
                    shm::readText(r, RtEvents::kTarget, 80, target);
                    shm::readText(r, RtEvents::kPayload, 128, text);
                    // A rename carries the old and the new name after two words.
                    if (std::strcmp(name, "_RenameEnt") == 0) {
                        char from[80], to[80];
                        shm::readText(r, RtEvents::kPayload + 8, 80, from);
                        shm::readText(r, RtEvents::kPayload + 88, 80, to);
                        std::printf("event: %s [%s] %s -> %s\n", name, target, from, to);
                        continue;
                    }
                    std::printf("event: %s [%s] kind=%d %s\n", name, target,
                                shm::load<std::int32_t>(r, RtEvents::kKind), text);
                }
            }
            continue;
        }
        ++i;
        if (std::strcmp(cmd, "wait-state") == 0) {
            const int want = std::atoi(arg);
            int waited = 0;
            while (rtc.state() != want && waited < kWaitMs) {
                osSleepMs(10);
                waited += 10;
            }
            std::printf("state %d%s\n", rtc.state(), rtc.state() == want ? "" : " (timeout)");
            if (rtc.state() != want)
                return 1;
        } else if (std::strcmp(cmd, "state") == 0) {
            rtc.setState(std::atoi(arg));
        } else if (std::strcmp(cmd, "rate") == 0) {
            rtc.setRequestedRate(static_cast<float>(std::atof(arg)));
        } else if (std::strcmp(cmd, "alive") == 0) {
            rtc.setAlive(std::atoi(arg));
        } else if (std::strcmp(cmd, "jump") == 0) {
            rtc.setTimeJump(std::atoi(arg));
        } else if (std::strcmp(cmd, "pool") == 0) {
            upd.setPoolInUse(std::atoi(arg));
        } else if (std::strcmp(cmd, "scenario") == 0) {
            rtc.setScenarioName(arg);
        } else if (std::strcmp(cmd, "slots") == 0) {
            unsigned char* slots = mapSegment(entKey);
            const int n = std::atoi(arg);
            if (!slots || n < 0 || static_cast<unsigned long>(n) * PoolEntityRecord::kSize > ShmHeader::size(slots))
                return 1;
            for (int k = 0; k < n; ++k) {
                PoolEntityRecord e(slots + static_cast<std::size_t>(k) * PoolEntityRecord::kSize);
                std::printf("slot %d: id=%d free=%d active=%d x=%.1f y=%.1f z=%.2f ground=%d\n", k, e.id(),
                            e.flag(PoolEntityRecord::kFree), e.flag(PoolEntityRecord::kActive), e.x(), e.y(), e.z(),
                            e.flag(PoolEntityRecord::kOnGround));
            }
        } else if (std::strcmp(cmd, "mark") == 0) {
            // A label in the output, for a reader to find what follows it.
            std::printf("mark %s\n", arg);
        } else if (std::strcmp(cmd, "record") == 0) {
            rtc.setRecorderMode(std::atoi(arg));
        } else if (std::strcmp(cmd, "replay") == 0) {
            rtc.setReplayRecord(std::atoi(arg));
        } else if (std::strcmp(cmd, "seek") == 0) {
            // The target first: the runtime acts on the word.
            rtc.setSeekTarget(std::atoi(arg));
            rtc.setSeekCommand(i + 1 < argc ? std::atoi(argv[++i]) : 1);
        } else if (std::strcmp(cmd, "freerun") == 0) {
            rtc.setFreeRun(std::atoi(arg));
        } else if (std::strcmp(cmd, "wait-time") == 0 || std::strcmp(cmd, "wait-back") == 0) {
            const float t = static_cast<float>(std::atof(arg));
            const bool ok = waitForTime(rtc, t, cmd[5] == 't');
            std::printf("time %.3f%s\n", rtc.simTime(), ok ? "" : " (timeout)");
            if (!ok)
                return 1;
        } else if (std::strcmp(cmd, "passes") == 0) {
            if (!waitForPasses(rtc, std::atoi(arg))) {
                std::printf("passes %s (timeout)\n", arg);
                return 1;
            }
        } else if (std::strcmp(cmd, "wait-line") == 0) {
            const char* text = i + 1 < argc ? argv[++i] : "";
            int waited = 0;
            while (!fileHolds(arg, text) && waited < kWaitMs) {
                osSleepMs(10);
                waited += 10;
            }
            if (!fileHolds(arg, text)) {
                std::printf("line \"%s\" (timeout)\n", text);
                return 1;
            }
        } else if (std::strcmp(cmd, "snapshot") == 0 || std::strcmp(cmd, "restore") == 0) {
            const std::int32_t id = i + 1 < argc ? std::atoi(argv[++i]) : 0;
            const int r = postRecord(updBytes, guiKey, cmd[0] == 's' ? "__Snapshot" : "__Restore", arg, id);
            if (r < 0)
                return 1;
            std::printf("%s %s: %d\n", cmd, arg, r);
        } else if (std::strcmp(cmd, "sleep") == 0) {
            osSleepMs(static_cast<std::uint32_t>(std::atoi(arg)));
        } else if (std::strcmp(cmd, "post") == 0) {
            const int r = postRecord(updBytes, guiKey, arg, nullptr, 0);
            if (r < 0)
                return 1;
            std::printf("post %s: %d\n", arg, r);
        } else if (std::strcmp(cmd, "post-to") == 0) {
            const char* target = i + 1 < argc ? argv[++i] : "";
            const int r = postRecord(updBytes, guiKey, arg, nullptr, 0, target);
            if (r < 0)
                return 1;
            std::printf("post %s to %s: %d\n", arg, target, r);
        } else {
            std::fprintf(stderr, "rtclient: unknown command %s\n", cmd);
            return 2;
        }
        std::fflush(stdout);
    }
    return 0;
}
