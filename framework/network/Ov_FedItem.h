#pragma once
// A federate item at run time (object type 53): a scheduled component that keeps the
// HLA class handles it serves, the instances discovered for them (in its definition's
// instance table) and the entities of the scenario that use it. The generated classes
// supply notify, cycle and the entries an HLA connection would call.
#include <cstdint>
#include <vector>

#include "foundation/Array.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timer.h"

class FedRep;
class Ov_Network;
class Ov_FedItemMgr;

class Ov_FedItem : public Ov_Base, public Ov_Timer, public Ov_CycleRate {
public:
    explicit Ov_FedItem(int classId = 0);
    ~Ov_FedItem() override;

    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void trace(int mode) override;
    int step() override { return 0; }
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override { notify(kNotifyRelinked, nullptr); }

    // The generated entries.
    virtual void run() {}
    using Ov_Base::onEvent;
    virtual void onEvent(Ov_Event*) {}
    virtual int callbackA(int64_t, const void*) { return 0; }
    virtual int callbackB(int64_t, const void*) { return 0; }
    virtual void entityRemoved(Ov_Entity*) {}
    // Stores the definition; the generated form also sets traceOn.
    virtual void setDefinition(FedRep* def) { definition = def; }

    int start();
    void resetState();
    void refreshUsers();
    void addUser(Ov_Entity* entity);
    void removeUser(Ov_Entity* entity);
    Ov_Entity* findUser(const char* name);
    void addClassHandle(int64_t handle);
    int hasClassHandle(int64_t handle) const;
    void addInstance(int32_t handle, const char* name);
    int removeInstance(int32_t handle);
    void traceInstance(int mode, int32_t handle, const char* name);
    void traceInstances();
    int applyGuiData();
    const char* itemName() const;

    FedRep* definition = nullptr;      // not owned
    Ov_FedItemMgr* manager = nullptr;  // not owned; set by the build
    int32_t traceOn = 0;
    int32_t usersChanged = 0;
    KArray<Ov_Entity> users;
    std::vector<int64_t> classHandles;

private:
    void postUsedBy(Ov_Entity* entity, int32_t value);
};
