#pragma once
// The DIS section of the viewer database: the multicast link and the map from DIS
// entity types to models.

#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"

class luModel;
class luModels;
namespace DIS {
class EntityType;
}

// One map entry: a DIS entity type and the model drawn for it.
class EntityType {
public:
    int16_t kind = 0, domain = 0, country = 0, category = 0, subcategory = 0, specific = 0, extra = 0;
    luModel* model = nullptr;   // bound model, null when none
    char* modelName = nullptr;  // heap text, held only between reading and binding

    EntityType() = default;
    EntityType(const EntityType&) = delete;
    EntityType& operator=(const EntityType&) = delete;
    ~EntityType();
};

// A value/name pair of a DIS enumeration, shown by the editor.
class TypePair {
public:
    int value = 0;
    char* name = nullptr;  // heap text

    TypePair() = default;
    TypePair(const TypePair&) = delete;
    TypePair& operator=(const TypePair&) = delete;
    ~TypePair();
};

class luDis {
public:
    static constexpr int kIpMax = 19;  // longer group texts are cut to fit

    char ip[kIpMax + 1] = "239.1.2.3";
    int32_t port = 62040;
    int32_t reserved = 0;    // carried through unchanged
    int16_t disVersion = 0;  // 6 or 7, editor only
    int16_t endianness = 0;  // 0 big-endian, 1 little-endian
    int32_t coordType = 1;   // WCoord type of incoming positions: 0 flat, 1 geocentric, 2 geodetic
    int16_t site = 0;
    int16_t application = 1;
    int16_t exercise = 0;
    int16_t ghostTime = 300;  // seconds of silence before a DIS entity is removed
    int16_t disabled = 1;     // keeps the DIS socket closed
    DArray<EntityType> map;   // in file order, duplicates kept
    DArray<TypePair> names;   // no file line carries them

    luDis() = default;
    luDis(const luDis&) = delete;
    luDis& operator=(const luDis&) = delete;

    // Empties the map and the name lists, then reads the section; 1, or 0 at the first
    // bad line.
    int read(FILE* file, int version);
    void write(FILE* file);
    void clear();
    // Resolves each entry's model name against the models (case-blind); the names are
    // freed, "_NULL_" and unknown names stay unbound.
    void bindModels(luModels& models);
    // The model of the first entry of the type's kind matching it exactly, else of the
    // first whose other fields each match or are 0 or below (wildcards); null when none
    // matches or the entry is unbound.
    luModel* findModel(const DIS::EntityType& type) const;
    void setIp(const char* text);
};
