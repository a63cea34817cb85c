/*
 * Gives channel tests their two control blocks in ordinary memory, shared-memory keys of their own
 * and a temporary file that catches the simulation log. SetUp must run before a derived fixture
 * attaches anything, because it creates the blocks and publishes the keys through the environment.
 * TearDown releases mappings before removing segments.
 */
#pragma once
// Blocks in plain memory and per-process segment keys for the channel tests.

#include "dbmodel/SimOutLog.h"
#include "foundation/ShmManager.h"
#include "rtc/RtcBlock.h"
#include "rtc/SharedRing.h"
#include "rtc/UpdBlock.h"
#include "LogCapture.h"
#include "os/tests/KeyBlock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

class RtFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dividing by four and adding one rounds up to whole words: 10 bytes would get three
        // words, or 12 bytes.
        rtcMem.assign(RtcBlock::kSize / 4 + 1, 0);
        updMem.assign(UpdBlock::kSize / 4 + 1, 0);
        gate.rtc = RtcBlock(reinterpret_cast<unsigned char*>(rtcMem.data()));
        upd = UpdBlock(reinterpret_cast<unsigned char*>(updMem.data()));
        // Keys of this test only: parallel tests never meet.
        base = keyBlock.base();
        ASSERT_GE(base, 0) << "no block of shared-memory keys free";
        setHex("OVS_IFC_SHMKEY", base);
        setHex("OVS_ENT_SHMKEY", base + 100);
        logFile = std::tmpfile();
        setSimOutLog(logFile);
    }
    void TearDown() override
    {
        ShmManager::releaseAll();
        for (int k : {base, base + 50, base + 100})
            shmRemove(k);
        // The log is unhooked before its file closes, so nothing writes to a closed stream.
        setSimOutLog(nullptr);
        std::fclose(logFile);
    }
    static void setHex(const char* name, int v)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%x", v);
        ::setenv(name, text, 1);
    }
    std::string logText() { return capturedLog(logFile); }
    static int count(const std::string& s, const std::string& what)
    {
        int n = 0;
        // Advancing by one character also counts overlapping matches: "aa" occurs twice in "aaa".
        for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
            ++n;
        return n;
    }

    std::vector<std::int32_t> rtcMem, updMem;
    RtChannelGate gate;
    UpdBlock upd;
    proctest::KeyBlock keyBlock{0x20000000, 0x100, 0x4000};
    int base = 0;
    std::FILE* logFile = nullptr;
};
