#pragma once
// An entity's engines of one kind, logics (1) or knowledge bases (28), as the entity
// reaches them: finding, events and facts, user data, the cycle and the life cycle.
// The decision engines install the maker of the lists they implement; without one an
// entity gets the plain list, which holds what it is given, passes events on and runs
// nothing.
#include <memory>

#include "foundation/Array.h"
#include "simobjects/EngineScope.h"
#include "simobjects/EntityWork.h"

class UsrInterface;
class Ov_Entity;
class Ov_Scenario;

class EngineList {
public:
    virtual ~EngineList() = default;

    virtual int count() const = 0;
    virtual EngineScope* at(int index) const = 0;
    // Appends an engine once; 1 when appended.
    virtual int add(EngineScope* engine) = 0;
    // The engine whose definition has the name; null when none.
    virtual EngineScope* find(const char* name) const = 0;
    virtual void dispatchEvent(Ov_Event* event, int mode) = 0;
    // The caller keeps its reference.
    virtual void dispatchFact(Ov_Fact* fact, int mode) = 0;
    virtual void setUserData(UsrInterface* ui) = 0;
    // One step of every engine that runs; answers 0.
    virtual int cycle(int cycleNumber) = 0;
    virtual void startAll() = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void stopAll() = 0;
    virtual void resetAll() = 0;
    // Deactivates every engine with the code.
    virtual void endAll(int code) = 0;
    // Makes the engine of the definition of that name for the entity, from the
    // database's generated classes, and appends it; null when none is made.
    virtual EngineScope* attachNamed(const char*, Ov_Scenario*, Ov_Entity*) { return nullptr; }

    EngineScope* findById(int id) const;
};

// The list of the entity's own engines before the decision engines are installed.
class PlainEngineList : public EngineList {
public:
    int count() const override { return engines.count; }
    EngineScope* at(int index) const override { return engines.items[index]; }
    int add(EngineScope* engine) override { return engines.add(engine, 1); }
    EngineScope* find(const char* name) const override;
    void dispatchEvent(Ov_Event* event, int mode) override;
    void dispatchFact(Ov_Fact*, int) override {}
    void setUserData(UsrInterface* ui) override;
    int cycle(int) override { return 0; }
    void startAll() override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void stopAll() override {}
    void resetAll() override {}
    void endAll(int code) override;

    KArray<EngineScope> engines;  // not owned
};

// Makes an entity's list of the engines of a kind (1 or 28).
using EngineListMaker = EngineList* (*)(int kind);
// The decision engines install their maker once, before entities are built; null
// restores the plain lists.
void installEngineLists(EngineListMaker maker);
EngineList* newEngineList(int kind);

// An entity's slot for the list of one kind: the list is made on first use, so an
// entity without engines pays one null pointer in its cycle. Reads without a list find
// nothing.
template <int Kind>
class EngineListHolder {
public:
    // Every way to change the list passes here: the entity's word learns of it.
    EngineList& list()
    {
        if (!list_)
            list_.reset(newEngineList(Kind));
        work.raise();
        receivers.changed();
        return *list_;
    }
    EngineList* get() const { return list_.get(); }
    int count() const { return list_ ? list_->count() : 0; }
    EngineScope* at(int index) const { return list_->at(index); }
    int add(EngineScope* engine) { return list().add(engine); }
    EngineScope* find(const char* name) const { return list_ ? list_->find(name) : nullptr; }
    EngineScope* findById(int id) const { return list_ ? list_->findById(id) : nullptr; }
    void dispatchEvent(Ov_Event* event, int mode)
    {
        if (list_)
            list_->dispatchEvent(event, mode);
    }
    void dispatchFact(Ov_Fact* fact, int mode)
    {
        if (list_)
            list_->dispatchFact(fact, mode);
    }
    void setUserData(UsrInterface* ui)
    {
        if (list_)
            list_->setUserData(ui);
    }
    int cycle(int cycleNumber) { return list_ ? list_->cycle(cycleNumber) : 0; }
    EngineScope* attachNamed(const char* name, Ov_Scenario* scenario, Ov_Entity* entity)
    {
        return list().attachNamed(name, scenario, entity);
    }
    void startAll()
    {
        if (list_)
            list_->startAll();
    }
    void pauseAll()
    {
        if (list_)
            list_->pauseAll();
    }
    void resumeAll()
    {
        if (list_)
            list_->resumeAll();
    }
    void stopAll()
    {
        if (list_)
            list_->stopAll();
    }
    void resetAll()
    {
        if (list_)
            list_->resetAll();
    }
    void endAll(int code)
    {
        if (list_)
            list_->endAll(code);
    }

    WorkBit work;
    ReceiversHook receivers;

private:
    std::unique_ptr<EngineList> list_;
};
