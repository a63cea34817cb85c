#pragma once
// What the demo database writers share: a part of a model definition, the parts of an
// entity picked by name, the routine classes of the entity class, a flowchart logic of
// one action and its tasks, the graph definitions and the UDP client sockets.
#include <initializer_list>
#include <vector>

class Database;
class DModRep;
class EntRep;
class LogkRep;
class ModelRep;

struct RoutineClass {
    const char* name;
    int id;
};

// A component (rate 1) or data model of the model, with its id.
DModRep* addModelPart(ModelRep* model, const char* name, int id, bool component);
// Gives a motion part's user data, empty, each group of its base classes that it lacks: a
// motion model reads those first, and logs each one missing at every entity's reset.
void addMotionBaseGroups(DModRep* part);
// The parts of the names, in the names' order, linked to the entity.
void attachParts(const std::vector<DModRep*>& parts, EntRep* entity, std::initializer_list<const char*> names);
// The routines of the first entity class (the defaults made when there is none).
void addEntityRoutines(Database& db, std::initializer_list<RoutineClass> routines);

struct LogicTask {
    const char* name;
    int id;
    double rate;    // cycles of the controller between runs
    int entry = 0;  // the id of its entry point; none when 0
};

// A logic of the database with one action and its tasks, each with its id and, when
// given, the id of its entry point; null when the program reads no logics.
LogkRep* addLogicDef(Database& db, const char* name, int id, const char* actionName, int actionId,
                     std::initializer_list<LogicTask> tasks, int actionEntry = 0);
// The graph definitions of those names and ids.
void addGraphDefs(Database& db, std::initializer_list<RoutineClass> graphs);

struct ClientSocket {
    const char* name;
    int id;
    int port;
};

// UDP client sockets to this machine (127.0.0.1) on their ports, with their ids.
void addClientSockets(Database& db, std::initializer_list<ClientSocket> sockets);
