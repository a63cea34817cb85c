#pragma once
// A model's components: all of them (owned), and those that take events (not owned).
#include <cstdio>

#include "foundation/Array.h"
#include "simobjects/Ov_Component.h"

class Ov_Model;
class UsrInterface;

class Ov_ComponentList {
public:
    Ov_ComponentList() = default;
    ~Ov_ComponentList() { destroyAll(); }
    Ov_ComponentList(const Ov_ComponentList&) = delete;
    Ov_ComponentList& operator=(const Ov_ComponentList&) = delete;

    Ov_Component* create(Ov_Model* model, const char* name, int kind);
    void activateAll(Ov_Event* event, Ov_Base* from);
    void resetAll();
    void updateAll();
    void notifyEnabled(int code, Ov_Value* value);
    void deliverEvent(Ov_Event* event);
    void setUserDataByName(UsrInterface* ui);
    void startAll();
    void pauseAll();
    void resumeAll();
    void stopAll();
    void focusAll(Ov_Event* event);
    void unfocusAll(Ov_Event* event);
    int saveAll(SnapshotStream& s);
    void loadAll(SnapshotStream& s);
    void relinkAll();
    void stateToFileAll(FILE* file);
    void stateFromFileAll(FILE* file);
    Ov_Component* findById(int id) const;
    Ov_Component* findByName(const char* name, const char* description = nullptr) const;
    void collectByName(KArray<Ov_Base>& list, const char* name) const;
    void destroyAll();

    DArray<Ov_Component> all;
    KArray<Ov_Component> events;
};
