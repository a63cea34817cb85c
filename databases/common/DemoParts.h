#pragma once
// What the demo database writers share: a part of a model definition, the parts of an
// entity picked by name, and the routine classes of the entity class.
#include <initializer_list>
#include <vector>

class Database;
class DModRep;
class EntRep;
class ModelRep;

struct RoutineClass {
    const char* name;
    int id;
};

// A component (rate 1) or data model of the model, with its id.
DModRep* addModelPart(ModelRep* model, const char* name, int id, bool component);
// The parts of the names, in the names' order, linked to the entity.
void attachParts(const std::vector<DModRep*>& parts, EntRep* entity, std::initializer_list<const char*> names);
// The routines of the first entity class (the defaults made when there is none).
void addEntityRoutines(Database& db, std::initializer_list<RoutineClass> routines);
