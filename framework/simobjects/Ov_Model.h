#pragma once
// The run-time object of one model definition of an entity: its components and data
// models, the cycle wait list of its activated components, and one tick of them.
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/CycleWaitList.h"
#include "simobjects/Ov_ComponentList.h"
#include "simobjects/Ov_DataModel.h"

class ModelRep;
class Ov_ModelMgr;

// Cache-line aligned so that the tick's words and the cycle list's head (below) share
// one line with the list's entry of one.
class alignas(64) Ov_Model : public Ov_Base {
public:
    explicit Ov_Model(int id = 0);
    ~Ov_Model() override;

    // Passed on to the enabled components, then the enabled data models.
    void notify(int code, Ov_Value* value) override;
    // What the passing on reaches: the codes of the components and data models.
    NoticeCodes noticeCodes() const override { return NoticeCodes::exactlyHeard<Ov_Model>(partsHeard()); }
    // The parts' codes (those acted on only about their entity: the model's).
    HeardCodes partsHeard() const;
    void print(FILE* file) override;
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override;

    // The generated class tables and factories of the model class.
    virtual const ClassEntry* componentClasses() { return nullptr; }
    virtual const ClassEntry* dataModelClasses() { return nullptr; }
    virtual const ClassEntry* simulinkClasses() { return nullptr; }
    virtual const ClassEntry* glStudioClasses() { return nullptr; }
    virtual Ov_Component* newComponent(int) { return nullptr; }
    virtual Ov_Component* newSimulink(int) { return nullptr; }
    virtual Ov_Component* newGlStudio(int) { return nullptr; }
    virtual Ov_DataModel* newDataModel(int) { return nullptr; }
    virtual void setScenario(Ov_Scenario* s) { scenario = s; }
    virtual void setEntity(Ov_Entity* e) { entity = e; }
    virtual Ov_Scenario* getScenario() { return scenario; }
    virtual Ov_Entity* getEntity() { return entity; }

    void reset();
    int hold(int kind, const char* name);
    int unhold(int kind, const char* name);
    int endComponent(int kind, const char* name);
    void activateComponent(Root* definition, Ov_Event* event, Ov_Base* from);
    int removeFromCycle(Ov_Component* component);
    void deliverEvent(Ov_Event* event);
    using Ov_Base::setUserData;
    int setUserData(int kind, UsrInterface* ui);
    Ov_Base* find(int kind, const char* name);
    Ov_Base* findById(int kind, int id);
    Ov_Base* findByName(const char* name);
    Ov_Base* findById(int id);
    void startAll();
    void pauseAll();
    void resumeAll();
    void stopAll();
    void focusAll(Ov_Event* event) { components.focusAll(event); }
    void unfocusAll(Ov_Event* event) { components.unfocusAll(event); }
    void stateToFile(FILE* file);
    void stateFromFile(FILE* file);
    // One tick of this model: its due components, then its own cycle.
    int cycle(int cycleNumber);
    // The same with what the tick reads of the loop taken once by the caller: the
    // simulated time and the entity the GUI watches (null when it watches none).
    int tick(int cycleNumber, double now, const Ov_Entity* watched);
    // Whether its tick now changes nothing but the cycle number it saw: no component
    // waits, its class's cycle is the empty one, nothing is traced, ended or first.
    bool tickOnlyCounts() const
    {
        return cycleCall == 2 && cycleList.size() == 0 && !firstCycle && !ended && !traceCountdown;
    }
    // Takes its ticks back from the manager passing them over, with the cycle number
    // they saw. Whatever reads or changes what its tick keeps calls it first.
    void wakeTicks()
    {
        if (passedOver)
            wakeFromManager();
    }

    int32_t spare = 0;
    ModelRep* definition = nullptr;  // not owned
    // While passed over: the manager and its count of passing cycles when it began.
    Ov_ModelMgr* passingManager = nullptr;  // not owned
    int64_t passedSince = 0;
    // The manager whose tick reaches this model without its array, told when it goes.
    Ov_ModelMgr* tickerOf = nullptr;  // not owned
    // The tick's words and the cycle list's own words from the start of a cache line:
    // a list of one component has its entry inside, on that one line too.
    alignas(64) int32_t lastCycle = 0;
    int32_t ended = 0;
    int32_t traceCountdown = 0;
    int32_t firstCycle = 1;
    // Whether the tick calls the class's own cycle: 0 not yet known, 1 it does, 2 the
    // class keeps the base's empty one, whose call is passed by (the object's first
    // line, its virtual table pointer, is then not read).
    int16_t cycleCall = 0;
    // 1 while its manager passes its ticks over (see Ov_ModelMgr::cycle).
    int16_t passedOver = 0;
    CycleWaitList cycleList;
    Ov_ComponentList components;
    Ov_DataModelList dataModels;
    Ov_ClockList clocks;

private:
    void wakeFromManager();
};
