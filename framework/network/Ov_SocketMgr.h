#pragma once
// The network's sockets and their lists. This build makes no socket: the manager keeps
// its lists empty and every operation finds nothing to work on.
#include <cstdio>

#include "foundation/Array.h"
#include "simobjects/Ov_Base.h"

class Networks;
class Ov_Base;
class Ov_Event;
class Ov_Entity;
class Ov_Network;
class Ov_Scenario;
class Ov_Value;
class SnapshotStream;

class Ov_SocketMgr {
public:
    Ov_SocketMgr() = default;
    Ov_SocketMgr(const Ov_SocketMgr&) = delete;
    Ov_SocketMgr& operator=(const Ov_SocketMgr&) = delete;

    // Builds no socket.
    void build(Ov_Network*, Networks*) {}
    int count() const { return sockets.count; }
    void notify(int, Ov_Value*) {}
    void reset() {}
    void activate(Ov_Event*, Ov_Base*) {}
    void cycle(double) {}
    int deactivate(int code) { return code; }
    void closeAll() {}
    void removeFromLists(Ov_Base* object);
    void entityRemoved(Ov_Entity*) {}
    void focusEntity(Ov_Entity*) {}
    void unfocusEntity(Ov_Entity*) {}
    void setScenario(Ov_Scenario*) {}
    // Sends at once on the sockets whose send events match the name: none here.
    void sendOnEvent(Ov_Event*, const char*) {}
    int addToCycleList(Ov_Base* object) { return cycleList.add(object, 1); }
    int addToEventList(Ov_Base* object) { return eventList.add(object, 1); }
    int addToStartList(Ov_Base* object) { return connectList.add(object, 1); }
    int addToServerList(Ov_Base* object) { return listenList.add(object, 1); }
    Ov_Base* findByName(const char*) const { return nullptr; }
    Ov_Base* findById(int) const { return nullptr; }
    void dump(FILE* file);
    void save(SnapshotStream&) {}
    void load(SnapshotStream&) {}
    void relink() {}

    KArray<Ov_Base> sockets;
    KArray<Ov_Base> connectList;
    KArray<Ov_Base> cycleList;
    KArray<Ov_Base> eventList;
    KArray<Ov_Base> listenList;
};
