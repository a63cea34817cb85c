#pragma once
// A scenario definition as the entity records use it: its placed entities, its
// entity catalogue and its terrain.
// Interim form: only the look-ups the entity records call; the scenario
// definition replaces it.
#include "foundation/Array.h"

class EntRep;
class EntScnRep;
class TerrainRep;

class ScnRep {
public:
    ScnRep();
    ScnRep(const ScnRep&) = delete;
    ScnRep& operator=(const ScnRep&) = delete;
    virtual ~ScnRep();

    // Look-ups by name compare byte for byte; null when none matches.
    EntRep* findEntity(const char* name) const;
    EntRep* findCatalogEntity(const char* name) const;
    EntRep* findEntityById(int id) const;
    EntRep* findCatalogEntityById(int id) const;
    // Takes the placed entity's position into the scenario's own copy of it.
    virtual void copyEntityPosition(EntScnRep* entity);

    KArray<EntRep> entities;  // not owned here
    KArray<EntRep> catalog;   // not owned here
    TerrainRep* terrain = nullptr;  // not owned
    int positionCopies = 0;
};
