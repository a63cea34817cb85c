/*
 * Supplies the do-nothing defaults of a data model and leaves onReset and handleEvent to the
 * concrete class. Events that arrive through onEvent go straight to handleEvent. User data goes
 * through the report member: beginUserData opens a block, putUserData fills it and endUserData
 * closes it, in that order. Ov_DataModelList is the container whose methods address its data
 * models together; its destructor runs destroyAll.
 */
#pragma once
// The run-time part of a data-model definition: a block of an entity's state that
// other parts read and write; reset, filled from user data, told life-cycle codes.
#include <cstdio>

#include "foundation/Array.h"
#include "simobjects/ObjectReport.h"
#include "simobjects/Ov_Base.h"

class DModRep;
class Ov_Behavior;
class Ov_Model;
class UsrInterface;

class Ov_DataModel : public Ov_Base {
public:
    Ov_DataModel();

    // Empty by default, so pause and resume below reach only a class that overrides notify.
    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    // Answers 1 without writing anything, and load reads nothing to match; a class that overrides
    // one needs the other too, or the rest of the snapshot is read out of step.
    int save(SnapshotStream&) override { return 1; }
    void load(SnapshotStream&) override {}
    void relink() override {}
    void onEvent(int code, Ov_Event* event) override { handleEvent(code, event); }

    virtual void onReset() = 0;
    // (0, null) at creation asks whether the data model takes events; then 140.
    virtual int handleEvent(int code, Ov_Event* event) = 0;
    virtual void getUserData(char*) {}
    virtual void reset() {}

    void activateOne(Ov_Event* event, Ov_Base* from);
    void start();
    void stop();
    void pause() { notify(kNotifyPause, eventValue()); }
    void resume() { notify(kNotifyResume, eventValue()); }
    void stateToFile(FILE* file);
    void stateFromFile(FILE* file);
    int hasAlias(const char* text);
    int applyGuiUserData();
    void beginUserData(const char* block) { report.begin(this, behaviour, block); }
    void putUserData(const char* key, const char* value) { report.put(key, value); }
    int endUserData() { return report.end(); }
    int sendUserData(int code, const char* text) { return ObjectReport::send(code, text); }
    void reportUserData(const char* block, const char* value, const char* key)
    {
        ObjectReport::whole(this, behaviour, block, value, key);
    }
    // Null while no event is current, so an override of notify has to accept a null value from
    // pause and resume.
    Ov_Value* eventValue() { return currentEvent ? &currentEvent->value : nullptr; }

    DModRep* definition = nullptr;     // not owned
    Ov_Behavior* behaviour = nullptr;  // not owned
    ObjectReport report;
};

class Ov_DataModelList {
public:
    Ov_DataModelList() = default;
    ~Ov_DataModelList() { destroyAll(); }
    Ov_DataModelList(const Ov_DataModelList&) = delete;
    Ov_DataModelList& operator=(const Ov_DataModelList&) = delete;

    Ov_DataModel* create(Ov_Model* model, const char* name);
    void activateAll();
    void notifyAll(int code, Ov_Value* value);
    void deliverEvent(Ov_Event* event);
    void setUserDataByName(UsrInterface* ui);
    void startAll();
    void pauseAll();
    void resumeAll();
    void stopAll();
    int saveAll(SnapshotStream& s);
    void loadAll(SnapshotStream& s);
    void relinkAll();
    void stateToFileAll(FILE* file);
    void stateFromFileAll(FILE* file);
    Ov_DataModel* findById(int id) const;
    Ov_DataModel* findByName(const char* name) const;
    void collectByName(KArray<Ov_Base>& list, const char* name) const;
    void destroyAll();

    DArray<Ov_DataModel> all;
    KArray<Ov_DataModel> events;
};
