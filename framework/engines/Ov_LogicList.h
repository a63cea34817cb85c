#pragma once
// An entity's logics: it owns them, passes events and facts to the enabled ones, runs
// each one's engine step per tick and ends a logic that aborted.
#include "engines/Ov_Logic.h"
#include "foundation/Array.h"
#include "simobjects/EngineList.h"

class Ov_LogicList : public EngineList {
public:
    int count() const override { return logics.count; }
    EngineScope* at(int index) const override { return logics.items[index]; }
    // Only logics join; each once.
    int add(EngineScope* engine) override;
    EngineScope* find(const char* name) const override;
    void dispatchEvent(Ov_Event* event, int mode) override;
    // With mode 3 every enabled logic stores the fact with a reference of its own.
    void dispatchFact(Ov_Fact* fact, int mode) override;
    // To the first logic whose definition has the interface's name.
    void setUserData(UsrInterface* ui) override;
    // Frozen and disabled logics are passed by; one that aborted is ended with 2.
    int cycle(int cycleNumber) override;
    void startAll() override;
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;
    void resetAll() override;
    void endAll(int code) override;

    DArray<Ov_Logic> logics;
};
