#pragma once
// The network's sockets and their lists: built from the generated socket table and the
// database's socket definitions, opened through the Connect List, then scheduled on
// the Event Wait, Cycle Wait or Listen List, and closed at stop or quit.
#include <cstdio>

#include "foundation/Array.h"
#include "network/Ov_Socket.h"
#include "simobjects/ClassTable.h"

class Networks;
class Ov_Network;
class Ov_Scenario;
class Ov_Value;
class SnapshotStream;

class Ov_SocketMgr {
public:
    Ov_SocketMgr();
    ~Ov_SocketMgr();
    Ov_SocketMgr(const Ov_SocketMgr&) = delete;
    Ov_SocketMgr& operator=(const Ov_SocketMgr&) = delete;

    // The generated socket table and factory; null: no socket is built.
    const ClassEntry* classes = nullptr;
    Ov_Socket* (*factory)(Ov_Network* network, int classId) = nullptr;

    void build(Ov_Network* network, Networks* networks);
    int count() const { return sockets.count; }
    int countActive() const;
    void notify(int code, Ov_Value* value);
    void reset();
    void activate(Ov_Event* event, Ov_Base* from);
    void cycle(double t);
    int deactivate(int code);
    void closeAll();
    void openAll();
    void removeFromLists(Ov_Base* object);
    void entityRemoved(Ov_Entity* entity);
    void focusEntity(Ov_Entity* entity);
    void unfocusEntity(Ov_Entity* entity);
    void setScenario(Ov_Scenario* scenario);
    // Sends at once on the sockets whose send events hold the name.
    void sendOnEvent(Ov_Event* event, const char* name);
    void raiseEvent(const char* names, int kind, const void* value, int targetKind);
    int addToCycleList(Ov_Base* object) { return cycleList.add(object, 1); }
    int addToEventList(Ov_Base* object) { return eventList.add(object, 1); }
    int addToStartList(Ov_Base* object) { return connectList.add(object, 1); }
    int addToServerList(Ov_Base* object) { return listenList.add(object, 1); }
    Ov_Socket* findByName(const char* name) const;
    Ov_Socket* findById(int id) const;
    void dump(FILE* file);
    void save(SnapshotStream& s);
    void load(SnapshotStream& s);
    void relink();

    KArray<Ov_Base> cycleList;
    KArray<Ov_Base> eventList;
    KArray<Ov_Base> connectList;
    KArray<Ov_Base> listenList;
    DArray<Ov_Socket> sockets;

private:
    void connectPass();
    void listenPass();
    void cyclePass();
    // Takes the socket's rate from its definition.
    static void takeRate(Ov_Socket* socket);

    Ov_Network* network_ = nullptr;  // not owned
};
