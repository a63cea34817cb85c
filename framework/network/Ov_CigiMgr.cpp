/*
 * Runs the CIGI manager's cycle and its closing flush. Traffic sums grow with each unpaused cycle
 * and go out through postStatistics when the settings word is non-zero. Closing repeats update,
 * start pass and send until the start list is empty, in at most 100 rounds.
 */
#include "network/Ov_CigiMgr.h"

#include <algorithm>

#include "network/Ov_Network.h"
#include "simobjects/RunContext.h"

namespace {

// Clamps instead of wrapping: 70000 is posted as 65535, where a plain cast would give 4464.
uint16_t saturated(uint32_t v) { return static_cast<uint16_t>(std::min<uint32_t>(v, 65535u)); }

// The seventh settings word of the CIGI setup switches the statistics record on.
constexpr int kStatsWord = 6;

}  // namespace

int Ov_CigiMgr::cycle(double t)
{
    if (paused)
        return 1;
    const int status = receive(t);
    update();
    startPass();
    if (status != 6) {
        lastCycleTime = runContext().simTime;
        oncePerSecondPasses(t, true);
        conditionPass();
        cyclePass();
    }
    bytesSinceStat += send(1);
    sendTotal += sendCount;
    if (network && network->definitions() && network->definitions()->packetList.words[kStatsWord]) {
        const int64_t before = lastStatSecond;
        // Two i32 counters (little-endian halves), then two u16 counters, the bytes, the
        // per-cycle sum and one more counter.
        const uint16_t fields[9] = {static_cast<uint16_t>(counterA & 0xffff),
                                    static_cast<uint16_t>(static_cast<uint32_t>(counterA) >> 16),
                                    static_cast<uint16_t>(counterB & 0xffff),
                                    static_cast<uint16_t>(static_cast<uint32_t>(counterB) >> 16),
                                    shortA,
                                    shortB,
                                    saturated(bytesSinceStat),
                                    saturated(sendTotal),
                                    shortC};
        postStatistics(t, 1009, fields, 9);
        // A moved lastStatSecond marks the start of a new statistics second. Until then the sums
        // carry over to the next cycle; counterA, counterB and shortA are not reset here.
        if (lastStatSecond != before) {
            bytesSinceStat = 0;
            shortC = 0;
            sendTotal = 0;
            shortB = 0;
        }
    }
    return status;
}

void Ov_CigiMgr::close()
{
    for (int round = 0; round < 100 && startList.count > 0; ++round) {
        update();
        startPass();
        send(1);
    }
}
