#pragma once
// The DIS section of the viewer database: the multicast link and the map from DIS
// entity types to models.

#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"

class luModel;
class luModels;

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
    DArray<TypePair> names;   // the answer of the last name query; no file line carries it

    luDis() = default;
    luDis(const luDis&) = delete;
    luDis& operator=(const luDis&) = delete;
    ~luDis();

    // Empties the map and the name lists, then reads the section; 1, or 0 at the first
    // bad line.
    int read(FILE* file, int version);
    void write(FILE* file);
    // Deletes every map entry and name pair, and empties the kind selection, which may
    // hold map entries.
    void clear();
    // Resolves each entry's model name against the models (case-blind); the names are
    // freed, "_NULL_" and unknown names stay unbound.
    void bindModels(luModels& models);
    void setIp(const char* text);

    // Name lists. Each query refills `names` (the pairs of the previous answer are
    // deleted) and returns it: callers keep values, never pairs or their names.
    DArray<TypePair>& kinds();
    // The kind's name, or "" when there is none; refills `names` like a query.
    const char* kindName(int value);
    DArray<TypePair>& domains(int kind);
    DArray<TypePair>& categories(int kind, int domain);
    DArray<TypePair>& countries();

    // Map operations. A new entry has the kind, every other part 0 and no model.
    EntityType* newEntityType(int kind);
    // Deletes the entry (the last occurrence in the map); one not in this map is left alone.
    void removeEntityType(EntityType* entry);
    // The program-wide kind selection, refilled with the map's entries of the kind in map
    // order. It owns nothing; the map's removals and `clear` take their entries out of it.
    KArray<EntityType>& entityTypesOfKind(int kind);
    // "kind-domain-country-category-subcategory-specific-extra : model", the first five
    // parts "*" when negative, cut at 50 characters; a scratch text.
    static const char* entityTypeLabel(const EntityType* entry);
};
