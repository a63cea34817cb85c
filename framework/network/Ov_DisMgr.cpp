/*
 * Runs the DIS handlers' passes and then one transfer, so what a pass queues can go out in the
 * same cycle. The bytes and send counts add up across cycles until postStatistics moves
 * lastStatSecond.
 */
#include "network/Ov_DisMgr.h"

#include <algorithm>
#include <cstdio>

#include "network/Ov_Network.h"
#include "os/Clock.h"
#include "simobjects/RunContext.h"

namespace {

uint16_t saturated(uint32_t v) { return static_cast<uint16_t>(std::min<uint32_t>(v, 65535u)); }

}  // namespace

int Ov_DisMgr::cycle(double t)
{
    if (paused)
        return 1;
    startPass();
    lastCycleTime = runContext().simTime;
    oncePerSecondPasses(t, true);
    conditionPass();
    cyclePass();
    const uint32_t bytes = transfer();
    sendTotal += sendCount;
    bytesSinceStat += bytes;
    if (network && network->definitions() && network->definitions()->pduList.statsSwitch) {
        const int64_t before = lastStatSecond;
        const uint16_t fields[3] = {saturated(bytesSinceStat), saturated(sendTotal), auxCount};
        postStatistics(t, 1010, fields, 3);
        if (lastStatSecond != before) {
            bytesSinceStat = 0;
            auxCount = 0;
            sendTotal = 0;
        }
    }
    return 0;
}

void Ov_DisMgr::close()
{
    if (startList.count > 0) {
        std::printf("Closing DIS connection - Flushing messages\n");
        std::fflush(stdout);
    }
    // The round limit ends the loop even if handlers keep returning to the start list.
    // lastCycleTime is refreshed each round, as in a normal cycle.
    for (int round = 0; round < 100 && startList.count > 0; ++round) {
        startPass();
        lastCycleTime = runContext().simTime;
        osYield();
    }
}
