/*
 * Reads and writes the DIS section line by line and owns the entry map. `read` empties the map and
 * name lists, then stops with 0 at the first bad line, keeping what it had stored up to there. It
 * holds model names as text; `bindModels` turns them into pointers and must run before `write`,
 * which puts out the bound model's name, or _NULL_ without one.
 */
#include "shared/DisSection.h"

#include <cstdlib>
#include <cstring>

#include "shared/DbLines.h"
#include "shared/DisTypeMap.h"
#include "shared/ModelSection.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringHelpers.h"

EntityType::~EntityType() { free(modelName); }

TypePair::~TypePair() { free(name); }

void luDis::setIp(const char* text)
{
    strncpy(ip, text ? text : "", kIpMax);
    // strncpy adds no terminator when the text has 19 or more characters.
    ip[kIpMax] = 0;
}

luDis::~luDis() { clear(); }

void luDis::clear()
{
    // Goes first, while the entries still exist, so the selection is not left pointing at deleted
    // ones.
    disKindSelection().removeAll();
    map.clear(1);
    names.clear(1);
}

int luDis::read(FILE* file, int version)
{
    clear();
    const char* token = dbScanToken(file);
    if (!token)
        return 0;
    setIp(token);
    if (!dbScanLine(file, "%d\t%hd\t%hd\n", &port, &endianness, &disVersion))
        return 0;
    if (!dbScanLine(file, "%hd\t%hd\t%hd\n", &site, &application, &exercise))
        return 0;
    if (!dbScanLine(file, "%hd\n", &disabled))
        return 0;
    // The line must scan whole, so the version decides between three numbers and two; a two-number
    // format would refuse a third word. Up to version 7 `reserved` stays as it was.
    if (version > 7) {
        if (!dbScanLine(file, "%hd\t%d\t%d\n", &ghostTime, &coordType, &reserved))
            return 0;
    } else if (!dbScanLine(file, "%hd\t%d\n", &ghostTime, &coordType)) {
        return 0;
    }
    int n = 0;
    if (!dbScanCount(file, &n))
        return 0;
    for (int i = 0; i < n; ++i) {
        auto* entry = new EntityType;
        if (!dbScanLine(file, "%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &entry->kind, &entry->domain, &entry->country,
                        &entry->category, &entry->subcategory, &entry->specific, &entry->extra)) {
            delete entry;
            return 0;
        }
        const char* name = dbScanToken(file);
        if (!name) {
            delete entry;
            return 0;
        }
        entry->modelName = strDup(name);
        if (!map.add(entry, 0))
            delete entry;
    }
    return 1;
}

void luDis::write(FILE* file)
{
    dbWriteToken(file, ip);
    fprintf(file, "%d\t%d\t%d\n", port, endianness, disVersion);
    fprintf(file, "%d\t%d\t%d\n", site, application, exercise);
    fprintf(file, "%d\n", disabled);
    fprintf(file, "%d\t%d\t%d\n", ghostTime, coordType, reserved);
    fprintf(file, "%d\n", map.count);
    for (int i = 0; i < map.count; ++i) {
        const EntityType* e = map.items[i];
        fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", e->kind, e->domain, e->country, e->category, e->subcategory,
                e->specific, e->extra);
        dbWriteToken(file, e->model ? e->model->name : "_NULL_");
    }
}

void luDis::bindModels(luModels& models)
{
    for (int i = 0; i < map.count; ++i) {
        EntityType* e = map.items[i];
        if (e->modelName) {
            // _NULL_ is what `write` puts for an unbound entry, so it is not looked up as a name.
            e->model = strcmp(e->modelName, "_NULL_") == 0 ? nullptr : models.find(e->modelName);
            free(e->modelName);
            e->modelName = nullptr;
        }
    }
}
