#pragma once
// The run-time part of a component definition of a model: the work a model runs on
// the cycles its rate selects, with its life-cycle codes, user data and GUI report.
#include <cstdint>
#include <cstdio>

#include "simobjects/ObjectReport.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timer.h"

class CompRep;
class Ov_Behavior;

// Object-type codes of the model parts.
inline constexpr int kTypeComponent = 18;
inline constexpr int kTypeModel = 38;
inline constexpr int kTypeDataModel = 40;
inline constexpr int kTypeSimulink = 105;
inline constexpr int kTypeGlStudio = 106;
inline constexpr int kTypeAnyPart = 1112;

inline int isComponentKind(int kind)
{
    return kind == kTypeComponent || kind == kTypeSimulink || kind == kTypeGlStudio;
}

// 1 when the text is one of the definition's alternative names.
int partHasAlias(Root* def, const char* text);

// What a model's tick reads of a component besides its rate and disabled word: a base
// of its own, so that it lies between the base's last words and the rate.
struct ComponentTickWords {
    // The tick's result when it leaves no exit noted.
    static constexpr int32_t kNoExitNoted = INT32_MIN;
    Ov_Behavior* behaviour = nullptr;  // not owned
    int32_t hold = -1;
    // The result the tick last wrote into the behaviour's last exit, which only the
    // tick writes: a tick with the same result passes the write by, so that the
    // behaviour's line, apart on the heap, is neither fetched nor dirtied. Whatever
    // points the component at another behaviour sets it back to kNoExitNoted.
    int32_t exitNoted = kNoExitNoted;
};

// Cache-line aligned so that what a model's tick reads of it (its disabled word, its
// behaviour link and hold word, and its rate on one line, then the derived class's
// first members) lies on few lines; the timer, which the tick does not read, after them.
class alignas(64) Ov_Component : public Ov_Base, public ComponentTickWords, public Ov_CycleRate, public Ov_Timer {
public:
    explicit Ov_Component(int id = 0);
    ~Ov_Component() override;

    void notify(int, Ov_Value*) override {}
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void trace(int mode) override;
    int step() override { return 0; }
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override { notify(kNotifyRelinked, nullptr); }
    // Events reach the component through the answer form below.
    void onEvent(int code, Ov_Event* event) override { handleEvent(code, event); }

    virtual void onReset() = 0;
    // Asked once with (0, null) at creation: non-zero puts the component in its
    // model's event list. Afterwards code 140 with each event of the entity's models.
    virtual int handleEvent(int code, Ov_Event* event) = 0;
    virtual void getUserData(char*) {}
    virtual void reset() {}
    virtual const char* getText(int) { return nullptr; }

    // The reset that every activation runs, also on its own from the list's resetAll.
    void resetState();
    void start();
    void stop();
    void pause();
    void resume();
    void focus(Ov_Event* event) { notify(121, event ? &event->value : nullptr); }
    void unfocus(Ov_Event* event) { notify(141, event ? &event->value : nullptr); }
    void notifyUpdate() { notify(138, nullptr); }
    void stateToFile(FILE* file);
    void stateFromFile(FILE* file);
    int stampActivate();
    int hasAlias(const char* text) { return partHasAlias(getDef(), text); }
    int applyGuiUserData();
    void beginUserData(const char* block) { report.begin(this, behaviour, block); }
    void putUserData(const char* key, const char* value) { report.put(key, value); }
    int endUserData() { return report.end(); }
    int sendUserData(int code, const char* text) { return ObjectReport::send(code, text); }
    void reportUserData(const char* block, const char* value, const char* key)
    {
        ObjectReport::whole(this, behaviour, block, value, key);
    }
    Ov_Value* eventValue() { return currentEvent ? &currentEvent->value : nullptr; }

    Ov_ClockList clocks;
    CompRep* definition = nullptr;  // not owned; a CompRep, SFilRep or GlStRep
    ObjectReport report;
    int16_t preStopSent = 0;
    uint64_t bufferWord = 0;
    void* buffer = nullptr;  // malloc'd by derived classes
    // The lines of the derived class its cycle reads, so that a walk over many
    // entities can ask for them ahead: tickSpanCount spans of tickSpanBytes, one every
    // tickSpanStride bytes from tickSpanOffset bytes into the object. None by default;
    // set by the constructor (a cycle list copies them when the component joins).
    uint16_t tickSpanOffset = 0;
    uint16_t tickSpanStride = 0;
    uint8_t tickSpanBytes = 0;
    uint8_t tickSpanCount = 0;
    // Which of the hold word's line and the seven after it the tick reads (bit k: the
    // line k lines on): by default the hold word's and the two of the derived class's
    // first members.
    uint8_t tickHeadLines = 0;

protected:
    // The cache line of a word of this object, counted from the hold word's (tickHeadLines).
    uintptr_t linesPastHold(const void* word) const
    {
        return (reinterpret_cast<uintptr_t>(word) >> 6) - (reinterpret_cast<uintptr_t>(&hold) >> 6);
    }
};
