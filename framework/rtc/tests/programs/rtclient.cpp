// A GUI-side test client: maps the runtime's segments by their keys, writes
// control words, posts "gui" records and prints what comes back.
//
//   rtclient show | wait-state N SECONDS | state N | rate F | alive N |
//            jump N | post NAME | events | sleep MS | pool N | slots N |
//            scenario NAME ...   (run in order)

#include "foundation/ShmManager.h"
#include "os/Clock.h"
#include "rtc/RtEntityPool.h"
#include "rtc/RtEvents.h"
#include "rtc/RtcBlock.h"
#include "rtc/ShmKey.h"
#include "rtc/UpdBlock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

unsigned char* mapSegment(int key) { return static_cast<unsigned char*>(ShmManager::allocate(0, ShmManager::kOpen, key)); }

void printHeader(const char* name, int key, const unsigned char* p) {
  std::printf("%s %d: {%u, %u, %u}\n", name, key, ShmHeader::magic(p), ShmHeader::handle(p), ShmHeader::size(p));
}

void show(RtcBlock rtc, UpdBlock upd) {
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

}  // namespace

int main(int argc, char** argv) {
  const int rtcKey = shmKeyFromEnv("OVS_RTC_SHMKEY", RtcBlock::kDefaultKey);
  const int updKey = shmKeyFromEnv("OVS_UPD_SHMKEY", UpdBlock::kDefaultKey);
  const int entKey = shmKeyFromEnv("OVS_ENT_SHMKEY", RtEntityPool::kDefaultKey);
  const int simKey = shmKeyFromEnv("OVS_IFC_SHMKEY", RtEvents::kDefaultKey);
  const int guiKey = simKey + RtEvents::kGuiKeyOffset;
  // The runtime may still be starting: its segments appear within 10 s.
  unsigned char* rtcBytes = nullptr;
  unsigned char* updBytes = nullptr;
  for (int waited = 0; waited < 10000; waited += 20) {
    if (!rtcBytes) rtcBytes = mapSegment(rtcKey);
    if (rtcBytes && !updBytes) updBytes = mapSegment(updKey);
    if (rtcBytes && updBytes && shmIsHeld(entKey) && shmIsHeld(guiKey)) break;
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
        if (unsigned char* p = mapSegment(keys[k])) printHeader(names[k], keys[k], p);
      show(rtc, upd);
      continue;
    }
    if (std::strcmp(cmd, "events") == 0) {
      // The runtime's "sim" ring, read the way the GUI reads it.
      unsigned char* records = mapSegment(simKey);
      const int capacity = shm::loadWord(updBytes, UpdBlock::kSimEvents);
      if (records && capacity > 0 && static_cast<unsigned long>(capacity) * RtEvents::kRecordSize <= ShmHeader::size(records)) {
        SharedRing ring("", RtEvents::kRecordSize);
        ring.attach(updBytes + UpdBlock::kSimEvents, {4, 8, 12}, records, capacity);
        for (const unsigned char* r; (r = ring.pop());) {
          char name[32], target[80], text[128];
          shm::readText(r, RtEvents::kName, 32, name);
          shm::readText(r, RtEvents::kTarget, 80, target);
          shm::readText(r, RtEvents::kPayload, 128, text);
          std::printf("event: %s [%s] kind=%d %s\n", name, target, shm::load<std::int32_t>(r, RtEvents::kKind), text);
        }
      }
      continue;
    }
    ++i;
    if (std::strcmp(cmd, "wait-state") == 0) {
      const int want = std::atoi(arg);
      const int seconds = i + 1 < argc ? std::atoi(argv[++i]) : 10;
      int waited = 0;
      while (rtc.state() != want && waited < seconds * 1000) {
        osSleepMs(10);
        waited += 10;
      }
      std::printf("state %d%s\n", rtc.state(), rtc.state() == want ? "" : " (timeout)");
      if (rtc.state() != want) return 1;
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
      if (!slots || n < 0 || static_cast<unsigned long>(n) * EntityState::kSize > ShmHeader::size(slots)) return 1;
      for (int k = 0; k < n; ++k) {
        EntityState e(slots + static_cast<std::size_t>(k) * EntityState::kSize);
        std::printf("slot %d: id=%d free=%d active=%d\n", k, e.id(), e.flag(EntityState::kFree),
                    e.flag(EntityState::kActive));
      }
    } else if (std::strcmp(cmd, "sleep") == 0) {
      osSleepMs(static_cast<std::uint32_t>(std::atoi(arg)));
    } else if (std::strcmp(cmd, "post") == 0) {
      unsigned char* records = mapSegment(guiKey);
      const int capacity = shm::loadWord(updBytes, UpdBlock::kGuiEvents);
      if (!records || capacity <= 0 || static_cast<unsigned long>(capacity) * RtEvents::kRecordSize > ShmHeader::size(records))
        return 1;
      SharedRing ring("", RtEvents::kRecordSize);
      ring.attach(updBytes + UpdBlock::kGuiEvents, {4, 8, 12}, records, capacity);
      unsigned char rec[RtEvents::kRecordSize] = {};
      shm::storeText(rec, RtEvents::kName, 32, arg);
      std::printf("post %s: %d\n", arg, ring.put(rec, false) == SharedRing::Put::Written ? 1 : 0);
    } else {
      std::fprintf(stderr, "rtclient: unknown command %s\n", cmd);
      return 2;
    }
    std::fflush(stdout);
  }
  return 0;
}
