#pragma once
// The preparation of every run: timing and counters back to zero, the GUI's focus
// released, the optional channels attached as the options say, the scenario named in
// the control block made current (switching scenarios when the GUI chose another),
// and the scenario activated with the run's start event. The first preparation also
// builds the scenario list and selects the scenario for the first time. The
// controller owns one and is its host.
#include <cstdio>

#include "simobjects/Ov_ScenarioList.h"

class Database;
class Ov_Event;
class Ov_Scenario;

class RunPreparation {
public:
    // What the preparation asks of the controller.
    class Host {
    public:
        virtual void zeroTiming() = 0;  // slack, time, counters, sleeps, run statistics
        virtual void releaseFocus() = 0;
        virtual void setFocusRequest(int request) = 0;
        virtual void writeCyclesLastSecond() = 0;
        virtual int inBatchMode() = 0;
        virtual void attachMonitor() = 0;
        virtual void attachInterface() = 0;
        virtual void userNotify(int code) = 0;
        virtual void setDefaultRate() = 0;
        // The control block's scenario name (at most 79 characters).
        virtual void scenarioName(char out[80]) = 0;
        virtual void setScenarioName(const char* name) = 0;
        virtual void eventCallback(const char* name, void* object) = 0;
        virtual void logLine(const char* text, int alsoConsole) = 0;
        virtual int noPacingAutoStart() = 0;  // 1: request the start
        virtual void requestStart() = 0;
        virtual void resetChannels() = 0;  // both event channels and the graphics channel
        virtual void clearNeedsReset() = 0;
        // The scenario just made current (null when none could be selected).
        virtual void selectedScenario(Ov_Scenario* scenario) = 0;
        // The first preparation's lists beside the scenario list (graphs, patterns).
        virtual void createLists() {}
        // The end of the first preparation.
        virtual void scenarioPrepared() {}

    protected:
        ~Host() = default;
    };

    RunPreparation() = default;
    RunPreparation(const RunPreparation&) = delete;
    RunPreparation& operator=(const RunPreparation&) = delete;
    ~RunPreparation();

    void reset(Host& host, Ov_Event* event);
    void init(Host& host, Ov_Event* event);

    Database* database = nullptr;            // not owned
    const ScenarioClass* classes = nullptr;  // the generated class table
    Ov_ScenarioList::Factory newScenario = nullptr;
    Ov_ScenarioList* scenarios = nullptr;  // owned; null until the first preparation
    Ov_Scenario* current = nullptr;
    Ov_Event* startEvent = nullptr;  // "INIT"; two references held
};
