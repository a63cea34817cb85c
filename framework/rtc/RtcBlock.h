/*
 * Gives typed access to a 156-byte control block through a bare pointer to its first byte. The
 * accessors pass that pointer and a fixed offset to the shm word and text helpers, so nothing is
 * cached and two reads of the same word may differ when the other side writes in between. An
 * object holds only the pointer: copies view the same block, and destroying one frees nothing.
 */
#pragma once
// The control block "rtc" shared with the outside GUI: run state, recorder
// and replay words, alive word, scenario name, time jump, rates.

#include "rtc/ShmField.h"

class RtcBlock {
public:
    // These offsets are the layout agreed with the other side, so moving one breaks the exchange.
    // The words are four bytes wide; the two wider pieces are the reserved bytes 28 to 47 and the
    // name at 48 to 127, which is why the next word starts at 128.
    static constexpr std::size_t kState = 0, kRecorderMode = 4, kReplayRecord = 8, kSeekTarget = 12, kSeekCommand = 16,
                                 kBatchMode = 20, kAlive = 24, kReserved = 28, kScenarioName = 48, kTimeJump = 128,
                                 kCyclesLastSecond = 132, kScenarioDate = 136, kSimTime = 140, kRequestedRate = 144,
                                 kFreeRun = 148, kBatchStop = 152, kSize = 156;
    // Counts the terminator, so a name has at most 79 characters, and the buffer given to
    // scenarioName() must have all 80 bytes.
    static constexpr std::size_t kNameSize = 80;
    static constexpr int kDefaultKey = 0x10100000;

    RtcBlock() = default;
    explicit RtcBlock(unsigned char* bytes) : p_(bytes) {}
    unsigned char* bytes() const { return p_; }
    // False for a default-constructed object. The accessors pass the pointer on untested, so code
    // that may run without a block asks this first, as RtChannelGate::freeRun() does.
    explicit operator bool() const { return p_ != nullptr; }

    std::int32_t state() const { return shm::loadWord(p_, kState); }
    // Replaces whatever the word holds, including a request written since the last state() call;
    // moveState() is for steps that must not overwrite one.
    void setState(std::int32_t v) { shm::storeWord(p_, kState, v); }
    // Moves the state on only while it still holds `from`: a request the GUI or the console
    // handler wrote meanwhile is kept. True when the state moved.
    bool moveState(std::int32_t from, std::int32_t to) { return shm::exchangeWordIf(p_, kState, from, to); }
    std::int32_t recorderMode() const { return shm::loadWord(p_, kRecorderMode); }
    void setRecorderMode(std::int32_t v) { shm::storeWord(p_, kRecorderMode, v); }
    std::int32_t replayRecord() const { return shm::loadWord(p_, kReplayRecord); }
    void setReplayRecord(std::int32_t v) { shm::storeWord(p_, kReplayRecord, v); }
    std::int32_t seekTarget() const { return shm::loadWord(p_, kSeekTarget); }
    void setSeekTarget(std::int32_t v) { shm::storeWord(p_, kSeekTarget, v); }
    std::int32_t seekCommand() const { return shm::loadWord(p_, kSeekCommand); }
    void setSeekCommand(std::int32_t v) { shm::storeWord(p_, kSeekCommand, v); }
    std::int32_t batchMode() const { return shm::loadWord(p_, kBatchMode); }
    void setBatchMode(std::int32_t v) { shm::storeWord(p_, kBatchMode, v); }
    std::int32_t alive() const { return shm::loadWord(p_, kAlive); }
    void setAlive(std::int32_t v) { shm::storeWord(p_, kAlive, v); }
    // Copies the name into out (kNameSize bytes), terminated.
    void scenarioName(char* out) const { shm::readText(p_, kScenarioName, kNameSize, out); }
    void setScenarioName(const char* name) { shm::storeText(p_, kScenarioName, kNameSize, name); }
    std::int32_t timeJump() const { return shm::loadWord(p_, kTimeJump); }
    void setTimeJump(std::int32_t v) { shm::storeWord(p_, kTimeJump, v); }
    std::int32_t cyclesLastSecond() const { return shm::loadWord(p_, kCyclesLastSecond); }
    void setCyclesLastSecond(std::int32_t v) { shm::storeWord(p_, kCyclesLastSecond, v); }
    std::int32_t scenarioDate() const { return shm::loadWord(p_, kScenarioDate); }
    void setScenarioDate(std::int32_t v) { shm::storeWord(p_, kScenarioDate, v); }
    // The word carries the float's bit pattern, not a converted number: 1.0f is stored as
    // 0x3F800000, so reading it as an integer gives no usable time.
    float simTime() const { return std::bit_cast<float>(shm::loadWord(p_, kSimTime)); }
    void setSimTime(float v) { shm::storeWord(p_, kSimTime, std::bit_cast<std::int32_t>(v)); }
    float requestedRate() const { return std::bit_cast<float>(shm::loadWord(p_, kRequestedRate)); }
    void setRequestedRate(float v) { shm::storeWord(p_, kRequestedRate, std::bit_cast<std::int32_t>(v)); }
    std::int32_t freeRun() const { return shm::loadWord(p_, kFreeRun); }
    void setFreeRun(std::int32_t v) { shm::storeWord(p_, kFreeRun, v); }
    std::int32_t batchStop() const { return shm::loadWord(p_, kBatchStop); }
    void setBatchStop(std::int32_t v) { shm::storeWord(p_, kBatchStop, v); }

private:
    unsigned char* p_ = nullptr;
};

// These stop the build when the reserved bytes, the name or the end shift: 28 + 20 = 48, 48 + 80 =
// 128, 152 + 4 = 156. The single words in between are not checked.
static_assert(RtcBlock::kReserved + 20 == RtcBlock::kScenarioName);
static_assert(RtcBlock::kScenarioName + RtcBlock::kNameSize == RtcBlock::kTimeJump);
static_assert(RtcBlock::kBatchStop + 4 == RtcBlock::kSize && RtcBlock::kSize == 156);
