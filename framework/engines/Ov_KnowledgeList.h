#pragma once
// An entity's knowledge bases: it makes each one from the database's generated class
// of its name and builds its points and contexts, owns them, passes events and facts to
// the enabled ones, runs each one's engine step per tick, ends one that aborted, and
// carries the entity's start, pause, resume, stop and reset to them.
#include "engines/Ov_Knowledge.h"
#include "foundation/Array.h"
#include "simobjects/EngineList.h"

class KnowList;
class Ov_Entity;
class Ov_Scenario;

class Ov_KnowledgeList : public EngineList {
public:
    // The knowledge base of the generated class of that name (the last table entry of
    // the name), bound to its definition, scenario and entity, with its points and
    // contexts built unless the definition is disabled, left disabled and appended
    // once. Null, and nothing appended, without a class or without a definition.
    Ov_Knowledge* attach(const char* name, KnowList* definitions, Ov_Scenario* scenario, Ov_Entity* entity);
    // attach with the database's knowledge definitions.
    EngineScope* attachNamed(const char* name, Ov_Scenario* scenario, Ov_Entity* entity) override;

    int count() const override { return bases.count; }
    EngineScope* at(int index) const override { return bases.items[index]; }
    // Only knowledge bases join; each once.
    int add(EngineScope* engine) override;
    // The knowledge base whose definition has the name and, when a label is given, the
    // label as its description (equal, or equal ignoring case).
    Ov_Knowledge* find(const char* name, const char* label) const;
    EngineScope* find(const char* name) const override { return find(name, nullptr); }
    void dispatchEvent(Ov_Event* event, int mode) override;
    void dispatchFact(Ov_Fact* fact, int mode) override;
    // To the first knowledge base whose definition has the interface's name.
    void setUserData(UsrInterface* ui) override;
    // Frozen and disabled knowledge bases are passed by; one that aborted is ended with 2.
    int cycle(int cycleNumber) override;
    void startAll() override;
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;
    void resetAll() override;
    void endAll(int code) override;

    DArray<Ov_Knowledge> bases;
};
