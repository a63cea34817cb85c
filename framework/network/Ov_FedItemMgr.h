#pragma once
// The network's federate items: built from the generated federate table and the
// database's federate definitions, scheduled on a start and a cycle list, given the
// discoveries of an HLA connection (queued while no run is under way) and asked by the
// GUI about their instances and users.
#include <cstdint>
#include <vector>

#include "foundation/Array.h"
#include "network/Ov_FedItem.h"
#include "simobjects/ClassTable.h"

class Networks;
class Ov_Network;

// A discovery reported while no run was under way.
struct FedDiscovery {
    int64_t classHandle = 0;
    int32_t instanceHandle = 0;
    char name[80] = {};
};

class Ov_FedItemMgr {
public:
    Ov_FedItemMgr() = default;
    ~Ov_FedItemMgr();
    Ov_FedItemMgr(const Ov_FedItemMgr&) = delete;
    Ov_FedItemMgr& operator=(const Ov_FedItemMgr&) = delete;

    // The generated federate table and factory; this system's databases have none.
    const ClassEntry* classes = nullptr;
    Ov_FedItem* (*factory)(int classId) = nullptr;

    void build(Ov_Network* network, Networks* networks);
    int count() const { return items.count; }
    void reset();
    void activate(Ov_Event* event, Ov_Base* from);
    void notify(int code, Ov_Value* value);
    void cycle();
    int deactivate(int code);
    void removeFromLists(Ov_Base* object);
    void entityRemoved(Ov_Entity* entity);
    void focusEntity();
    void unfocusEntity();
    Ov_FedItem* findById(int id) const;
    Ov_FedItem* findByName(const char* name) const;
    KArray<Ov_FedItem>& itemsOfKind(int classKind);
    int acceptGuiRecord(const char* text);
    void discoverObject(int64_t classHandle, int32_t instanceHandle, const char* name);
    void discoverInteraction(int64_t classHandle, int32_t instanceHandle, const char* name);
    void removeInstance(int32_t instanceHandle);
    int routeCallbackA(int id, int64_t handle, const void* data);
    int routeCallbackB(int id, int64_t handle, const void* data);
    void raiseEvent(const char* names, int kind, const void* value, int targetKind);
    void runAll();
    int addToCycleList(Ov_Base* object) { return cycleList.add(object, 1); }
    int addToEventList(Ov_Base* object) { return eventList.add(object, 1); }
    int addToStartList(Ov_Base* object) { return startList.add(object, 1); }
    void save(SnapshotStream& s);
    void load(SnapshotStream& s);
    void relink();

    KArray<Ov_Base> cycleList;
    KArray<Ov_Base> eventList;
    KArray<Ov_Base> startList;
    DArray<Ov_FedItem> items;
    std::vector<FedDiscovery> interactionQueue;
    std::vector<FedDiscovery> objectQueue;
    int32_t word = 0;
    Ov_Network* network = nullptr;  // not owned

private:
    static int runStateApplies();
    void bindObject(const FedDiscovery& d);
    void bindInteraction(const FedDiscovery& d);

    KArray<Ov_FedItem> ofKind_;
    Ov_FedItem* lastRouted_ = nullptr;
    int lastRoutedId_ = 0;
};
