#pragma once
// What the run-time objects and the controller ask of the program's network object:
// its life cycle (build, prepare, reset, cycle, close), the event dispatch by target
// kind, focus, GUI input, federate look-ups and the forgetting of removed entities. The
// network library implements it; the controller owns the object and the run context
// points to it.
#include "simobjects/Ov_Base.h"

class Database;
class Ov_Entity;
class Ov_Scenario;

class NetworkLink : public Ov_Base {
public:
    explicit NetworkLink(int id = 0) : Ov_Base(id, 52) {}

    // Builds the components from the database's network definitions.
    virtual void build(Database* database) = 0;
    // Components, sockets and federate items together; 0 means the network is not kept.
    virtual int componentCount() = 0;
    // The pass of an idle controller: 2 while deactivated.
    virtual int prepare() = 0;
    virtual void reset() = 0;
    using Ov_Base::cycle;
    // One network pass of a running tick at the simulation time: 0, or 2 to end.
    virtual int cycle(double t) = 0;
    // 8 at a stop, 9 at the quit.
    virtual void close(int runState) = 0;
    virtual void setScenario(Ov_Scenario* scenario) = 0;

    // Events by target kind (0, 8, 9, 10, 26, 27, 28, 30).
    virtual void dispatchEvent(Ov_Event* event, int targetKind) = 0;
    // Named events with a value, raised on the network with a target kind.
    virtual int raiseEvent(const char* names, int kind, const void* value, int targetKind) = 0;
    virtual void focusEntity(Ov_Entity* entity) = 0;
    virtual void unfocusEntity(Ov_Entity* entity) = 0;
    // A "gui" interface record of code 53 (the 244-byte record): 1 when a federate item
    // took the message.
    virtual int isFederateRecord(const unsigned char* record) = 0;
    // The federate item of that name traces its instances and refreshes its users: 1
    // when found.
    virtual int selectFedItem(const char* name) = 0;
    // An entity deactivated for good (code 2).
    virtual void entityRemoved(Ov_Entity* entity) = 0;
};
