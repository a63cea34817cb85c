#pragma once
// An entity's logics: it makes each one from the database's generated class of its
// name and builds its nodes, owns them, passes events and facts to the enabled ones,
// runs each one's engine step per tick, ends a logic that aborted, and carries the
// entity's start, pause, resume, stop and reset to them.
#include "engines/Ov_Logic.h"
#include "foundation/Array.h"
#include "simobjects/EngineList.h"

class LogkList;
class Ov_Entity;
class Ov_Scenario;

class Ov_LogicList : public EngineList {
public:
    // The logic of the generated class of that name (the last table entry of the name),
    // bound to its definition, scenario and entity, with its nodes built unless the
    // definition is disabled, left disabled and appended once. Null, and nothing
    // appended, without a class or without a definition of the name.
    Ov_Logic* attach(const char* name, LogkList* definitions, Ov_Scenario* scenario, Ov_Entity* entity);
    // attach with the database's logic definitions.
    EngineScope* attachNamed(const char* name, Ov_Scenario* scenario, Ov_Entity* entity) override;

    int count() const override { return logics.count; }
    EngineScope* at(int index) const override { return logics.items[index]; }
    // Only logics join; each once.
    int add(EngineScope* engine) override;
    // The logic whose definition has the name and, when a label is given, the label as
    // its description (an empty label: none).
    Ov_Logic* find(const char* name, const char* label) const;
    EngineScope* find(const char* name) const override { return find(name, nullptr); }
    // The logic of that id, else the first node of that id, logic by logic.
    Ov_Base* findNodeById(int id) const;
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
    void notifyAll(int code, Ov_Value* value);
    void endAll(int code) override;

    DArray<Ov_Logic> logics;
};
