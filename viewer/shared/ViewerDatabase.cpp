/*
 * Loads, saves and edits the whole viewer database and remembers the file it belongs to. Loading
 * empties the lists, reads a version number and passes one stream through the sections in a fixed
 * order, which saving repeats. The map comes before the models in the file, so its entries are
 * bound to them once reading ends. Removal clears the pointers to a record before the record goes,
 * because the map and the current pointers refer to records that the lists own.
 */
#include "shared/ViewerDatabase.h"

#include <cstdlib>
#include <string>

#include "shared/DbLines.h"
#include "shared/ViewerHome.h"
#include "foundation/DbTextCodec.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"

luDatabase::~luDatabase() { free(path); }

namespace {
const char* homeFromEnv()
{
    const char* home = getenv("LUMBRA_DIR");
    return home ? home : "";
}

// "default.db" in the home that `LUMBRA_DIR` names (not the built-in one); empty when
// the variable is unset.
std::string defaultFilePath()
{
    const char* home = getenv("LUMBRA_DIR");
    return home ? std::string(home) + "/default.db" : std::string();
}
}  // namespace

void luDatabase::setPath(const char* name)
{
    // The old text is freed before name is read, so name must not point into path.
    free(path);
    path = nullptr;
    if (!name)
        return;
    std::string result = name;
    if (!*pathExtension(name, 1))
        result += ".lmb";
    // Equal pointers mean that no folder precedes the file name: "demo" has become "demo.lmb" and
    // now gets the home's folder, while "/x/demo" stays "/x/demo.lmb".
    if (pathFileName(result.c_str()) == result.c_str())
        result = std::string(homeFromEnv()) + "/Data/Db/" + result;
    path = strDup(result.c_str());
}

void luDatabase::readDefault()
{
    const std::string name = defaultFilePath();
    if (name.empty())
        return;
    FILE* f = viewerOpen(name.c_str(), "r");
    if (!f)
        return;
    readDefault(f);
    fclose(f);
}

void luDatabase::readDefault(FILE* f)
{
    // An empty file (no token) and "***" (the empty token) both mean no database.
    const char* token = dbScanToken(f);
    if (token && *token)
        setPath(std::string(token).c_str());
    else
        setPath(nullptr);
}

void luDatabase::writeDefault()
{
    const std::string name = defaultFilePath();
    if (name.empty())
        return;
    // Without a path the callback prints nothing, which leaves an empty file that readDefault
    // later takes as no database.
    viewerWriteFile(name.c_str(), [this](FILE* f) {
        if (path)
            dbWriteToken(f, path);
    });
}

int luDatabase::load()
{
    if (!path)
        return 0;
    // The lists are emptied before the file is opened, so a failed open also leaves them empty,
    // while the settings stay.
    clear();
    FILE* f = viewerOpen(path, "r");
    if (!f) {
        printf("Cannot load database: %s\n", path);
        return 0;
    }
    printf("Loading database: %s\n", path);
    const int ok = load(f);
    fclose(f);
    return ok;
}

int luDatabase::load(FILE* f)
{
    // Sections in file order, which is not the member order.
    int version = 0;
    // After the first failure ok stops every later section, since the stream no longer stands at
    // the start of one.
    int ok = dbScanLine(f, "%d\n", &version) && version > 0;
    // Sections that the version predates keep their values in memory: a version-15 file brings the
    // clock and LAN settings but leaves the window and globe as they were.
    if (ok && version > 14)
        ok = luRtc::read(f, version);
    if (ok && version > 12)
        ok = lan.read(f, version);
    if (ok)
        ok = dis.read(f, version);
    if (ok)
        ok = terrains.read(f, version);
    if (ok)
        ok = models.read(f, version);
    if (ok && version > 15)
        ok = osg.read(f, version);
    if (ok && version > 25)
        ok = earth.read(f);
    if (!ok)
        printf("Cannot read database: %s (line %d)\n", path ? path : "", dbLineNumber(f));
    // Runs after a failed read too, with the models that were scanned by then.
    dis.bindModels(models);
    return ok;
}

int luDatabase::loadFrom(const char* name)
{
    setPath(name);
    return load();
}

void luDatabase::save(FILE* file)
{
    // The order must match load, because nothing in the file marks where a section begins.
    fprintf(file, "%d\n", kVersion);
    luRtc::write(file);
    lan.write(file);
    dis.write(file);
    terrains.write(file);
    models.write(file);
    osg.write(file);
    earth.write(file);
}

int luDatabase::save(const char* file)
{
    return viewerWriteFile(file, [this](FILE* f) { save(f); });
}

int luDatabase::save() { return path ? save(path) : 0; }

int luDatabase::saveAs(const char* name)
{
    // The new path stays even when the save then fails.
    setPath(name);
    return save();
}

void luDatabase::clear()
{
    dis.clear();
    terrains.clear();
    models.clear();
    // Both pointers refer to records of the lists just emptied and would dangle otherwise.
    currentTerrain = nullptr;
    currentModel = nullptr;
}

void luDatabase::reset()
{
    clear();
    setPath(nullptr);
}

luTerrain* luDatabase::findTerrain(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < terrains.terrains.count; ++i)
        if (strEqual(terrains.terrains.items[i]->name, name))
            return terrains.terrains.items[i];
    return nullptr;
}

luModel* luDatabase::findModel(const char* name) const { return models.find(name); }

luTerrain* luDatabase::addTerrain(const char* name)
{
    // The substitution comes before the duplicate test, so a second unnamed record is refused as a
    // second "<new>".
    if (!name || !*name)
        name = kNewRecordName;
    if (findTerrain(name))
        return nullptr;
    auto* terrain = new luTerrain;
    terrain->name = strDup(name);
    if (!terrains.terrains.add(terrain)) {
        delete terrain;
        return nullptr;
    }
    return terrain;
}

luModel* luDatabase::addModel(const char* name)
{
    if (!name || !*name)
        name = kNewRecordName;
    if (findModel(name))
        return nullptr;
    auto* model = new luModel;
    model->name = strDup(name);
    if (!models.models.add(model)) {
        delete model;
        return nullptr;
    }
    return model;
}

void luDatabase::removeTerrain(luTerrain* terrain)
{
    DArray<luTerrain>& list = terrains.terrains;
    for (int i = 0; i < list.count; ++i) {
        // Records are matched by address, so null or a record of another database runs through the
        // loop without effect.
        if (list.items[i] != terrain)
            continue;
        if (currentTerrain == terrain)
            currentTerrain = nullptr;
        list.removeAt(i, 1);
        return;
    }
}

void luDatabase::removeModel(luModel* model)
{
    DArray<luModel>& list = models.models;
    for (int i = 0; i < list.count; ++i) {
        if (list.items[i] != model)
            continue;
        if (currentModel == model)
            currentModel = nullptr;
        // Several entries may share one model, so the search goes through the whole map instead of
        // stopping at the first match.
        for (int e = 0; e < dis.map.count; ++e)
            if (dis.map.items[e]->model == model)
                dis.map.items[e]->model = nullptr;
        list.removeAt(i, 1);
        return;
    }
}
