/*
 * Holds the user classes in four scopes, searches them, and saves or loads them as one body that
 * lies either in the database stream or in a side file. The first entry of a scope is its default
 * class, made by the constructor; readBody fills it in place and deleteClass passes it over. After
 * clearAll the scopes are empty, so createDefaults has to run before the next read. Searches go
 * through the scopes in file order and stop at the first hit.
 */
#include "dbmodel/ClassList.h"
#include "dbmodel/RecordWord.h"

#include <cstring>
#include <string>

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
constexpr const char* kDefaultNames[ClassList::kScopeCount] = {"Global", "Scenario", "Entity", "Player"};
constexpr const char* kSideFileName = "classes.db";
}  // namespace

ClassList::ClassList() { createDefaults(); }

ClassList::~ClassList() { clearAll(); }

void ClassList::clearAll()
{
    for (auto& scope : scopes)
        scope.clear(1);
}

// Expects empty scopes, since the default class has to stand at index 0, where readBody uses it.
void ClassList::createDefaults()
{
    for (int s = 0; s < kScopeCount; ++s)
        scopes[s].add(new ClassDef(kScopeKinds[s], kDefaultNames[s]));
}

void ClassList::reset()
{
    clearAll();
    createDefaults();
}

void ClassList::relinkAll()
{
    for (auto& scope : scopes)
        for (int i = 0; i < scope.count; ++i)
            scope.items[i]->relink();
}

Root* ClassList::findById(int id)
{
    for (auto& scope : scopes)
        for (int i = 0; i < scope.count; ++i)
            if (Root* found = scope.items[i]->findById(id))
                return found;
    return nullptr;
}

Root* ClassList::find(int kind, const char* name)
{
    for (auto& scope : scopes)
        for (int i = 0; i < scope.count; ++i)
            if (Root* found = scope.items[i]->find(kind, name))
                return found;
    return nullptr;
}

int ClassList::inheritsFrom(int kind, const char* className, const char* baseName)
{
    if (kind != 31 && kind != 32 && kind != 33 && kind != 64)
        return 0;
    Root* found = find(kind, className);
    auto* c = dynamic_cast<ClassDef*>(found);
    if (!c || !c->parentClass() || !baseName)
        return 0;
    return (strcmp(c->parentClass()->name, baseName) == 0 || c->parentClass()->isDerivedFrom(baseName)) ? 1 : 0;
}

void ClassList::deleteClass(ClassDef* doomed)
{
    if (!doomed)
        return;
    for (auto& scope : scopes) {
        int at = -1;
        // Starts at 1 so that a default class is not found and therefore not deleted.
        for (int i = 1; i < scope.count; ++i)
            if (scope.items[i] == doomed)
                at = i;
        if (at < 0)
            continue;
        // Subclasses move up to the doomed class's base first, or their parent would dangle: with
        // C under B under A, deleting B puts C under A.
        for (int i = 0; i < scope.count; ++i)
            if (scope.items[i]->parent == doomed)
                scope.items[i]->setParent(doomed->parent);
        scope.removeAt(at, 1);
        return;
    }
}

void ClassList::writeBody(FILE* file)
{
    writeHeader(file);
    for (auto& scope : scopes) {
        fprintf(file, "%d\n", scope.count);
        for (int i = 0; i < scope.count; ++i)
            scope.items[i]->write(file);
    }
}

void ClassList::write(FILE* db, const char* dir)
{
    if (!dir) {
        writeBody(db);
        return;
    }
    dbWriteToken(db, kSideFileName);
    FILE* side = openFile("w", dir, kSideFileName);
    if (!side)
        return;
    // The side file carries its own version, which read passes to readBody in place of the
    // database's.
    fprintf(side, "%d\t%d\n", 0, 687);
    writeBody(side);
    fclose(side);
}

void ClassList::readBody(FILE* file, int version)
{
    readHeader(file, version);
    // Files before version 45 hold no Player scope, so that scope stays as it is.
    const int scopesRead = version >= 45 ? kScopeCount : kScopeCount - 1;
    for (int s = 0; s < scopesRead; ++s) {
        int count = 0;
        if (dbScan(file, "%d\n", &count) != 1)
            return;
        // The default class takes the first record, so a count of 3 means one read in place and
        // two new classes.
        scopes[s].items[0]->read(file, version);
        for (int i = 1; i < count && !feof(file); ++i) {
            auto* c = new ClassDef(kScopeKinds[s], "");
            const long before = ftell(file);
            c->read(file, version);
            if (!streamMovedOn(file, before)) {  // a class that takes no byte ends the scope
                delete c;
                break;
            }
            if (!scopes[s].add(c))  // made just now: no search for it
                delete c;
        }
    }
}

// Whether dir is null must match the call to write, because it decides if the stream holds the
// body or just a file name.
void ClassList::read(FILE* db, int version, const char* dir)
{
    if (!dir) {
        readBody(db, version);
        return;
    }
    const std::string fileName = dbReadToken(db);
    FILE* side = openFile("r", dir, fileName.c_str());
    if (!side)
        return;
    int kind = 0;
    int sideVersion = 0;
    if (dbScan(side, "%d\t%d\n", &kind, &sideVersion) == 2)
        readBody(side, sideVersion);
    fclose(side);
}
