#include "logicdefs/LogkList.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/RecordWord.h"
#include "dbmodel/SideFiles.h"
#include "foundation/DbTextCodec.h"
#include "foundation/ScratchPool.h"
#include "logicdefs/SideFileReport.h"
#include "foundation/DbScan.h"

namespace {
// A new logic lies this far below the lowest one of the view, and never above 150.
constexpr int kNewLogicStep = 100;
constexpr int kNewLogicLowestY = 50;
}  // namespace

LogkList::LogkList() : Root(kKind, "LogicMgr")
{
    folders.setOwner(this, "folders");
    logics.mode = 1;
}

LogkList::~LogkList() { clear(); }

BaseObj* LogkList::find(const char* wanted) { return objListFind(logics, wanted); }

LogkRep* LogkList::findLogic(const char* wanted) { return static_cast<LogkRep*>(find(wanted)); }

int LogkList::taken(const char* candidate, const LogkRep* except)
{
    for (int i = 0; i < logics.count; ++i)
        if (logics.items[i] != except && strcmp(logics.items[i]->name, candidate) == 0)
            return 1;
    return 0;
}

const char* LogkList::uniqueName(const LogkRep* logic)
{
    if (!logic)
        return nullptr;
    if (*logic->name && !taken(logic->name, logic))
        return logic->name;
    const char* next = makeUniqueName(logic->name, nullptr);
    if (next && *next && !taken(next, logic))
        return next;
    char* numbered = strGetNew(32);
    snprintf(numbered, 32, "Logk_%d", logic->id);
    if (!taken(numbered, logic))
        return numbered;
    const size_t size = strlen(logic->name) + 16;
    char* suffixed = strGetNew(static_cast<int>(size));
    snprintf(suffixed, size, "%s_%d", logic->name, logic->id);
    return suffixed;
}

LogkRep* LogkList::add(LogkRep* logic)
{
    if (!logic)
        return nullptr;
    if (logic->id < 0)
        logic->assignId();
    const std::string wanted = uniqueName(logic);
    if (wanted != logic->name)
        logic->rename(wanted.c_str(), 0);
    logic->owner = this;
    if (!logics.contains(logic) && !logics.add(logic))
        return nullptr;
    objListSortByName(logics);
    return logic;
}

LogkRep* LogkList::createLogic(const char* wanted)
{
    int lowest = kNewLogicLowestY;
    for (int i = 0; i < logics.count; ++i)
        if (at(i)->y > lowest)
            lowest = at(i)->y;
    auto* logic = new LogkRep(wanted);
    logic->x = 100;
    logic->y = lowest + kNewLogicStep;
    if (!add(logic)) {
        delete logic;
        return nullptr;
    }
    return logic;
}

Base* LogkList::findByKindName(int wantedKind, const char* wanted)
{
    if (BaseObj* hit = wantedKind == LogkRep::kKind ? find(wanted) : objListFindByName(logics, wantedKind, wanted))
        return hit;
    return wantedKind == VFolder::kKind ? folders.findByName(wantedKind, wanted) : nullptr;
}

Base* LogkList::findByKindId(int wantedKind, int wanted)
{
    for (int i = 0; i < logics.count; ++i) {
        LogkRep* logic = at(i);
        if (wantedKind == LogkRep::kKind && logic->id == wanted)
            return logic;
        if (BaseObj* hit = logic->findByKindId(wantedKind, wanted))
            return hit;
    }
    return wantedKind == VFolder::kKind ? folders.findByKindId(wantedKind, wanted) : nullptr;
}

LogkRep* LogkList::findById(int wanted) { return static_cast<LogkRep*>(objListFindById(logics, wanted)); }

int LogkList::remove(LogkRep* logic)
{
    if (!logic || !logics.contains(logic))
        return 0;
    logics.remove(logic, 1);
    return 1;
}

int LogkList::rename(const char* oldName, const char* newName)
{
    if (!newName || find(newName))
        return 0;
    LogkRep* logic = findLogic(oldName);
    if (!logic || !logic->rename(newName, 0))
        return 0;
    objListSortByName(logics);
    return 1;
}

void LogkList::clear()
{
    logics.clear(1);
    // The folders go with the logics: kept, a second file read into the cleared list
    // would write the folders of both files.
    folders.folders.clear(1);
}

void LogkList::assignIds()
{
    for (int i = 0; i < logics.count; ++i)
        at(i)->assignId();
}

int LogkList::read(FILE* file, int version, const char* folder)
{
    clear();
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to build logics.
        if (feof(file) || ferror(file))
            return 0;
        LogkRep* logic = folder ? readSideFile(file, folder, i) : readInline(file, version, i);
        if (!logic)
            return 0;
        if (!logics.add(logic))
            delete logic;
    }
    if (version > 528 && !folders.read(file))
        return 0;
    return 1;
}

LogkRep* LogkList::newLogicAt(int index, const char* name)
{
    auto* logic = new LogkRep(name);
    logic->x = 100;
    logic->y = 100 + 50 * index;
    logic->owner = this;
    return logic;
}

LogkRep* LogkList::readInline(FILE* file, int version, int index)
{
    LogkRep* logic = newLogicAt(index);
    const long before = ftell(file);
    logic->read(file, version);
    if (logic->readDamaged() || ferror(file) || !streamMovedOn(file, before)) {
        delete logic;
        return nullptr;
    }
    return logic;
}

LogkRep* LogkList::readSideFile(FILE* file, const char* folder, int index)
{
    const std::string token = dbReadToken(file);
    if (token.empty() && (feof(file) || ferror(file)))
        return nullptr;
    // Named as the database file names it, as a logic whose side file is missing is kept (a
    // side file that reads gives the logic its own name): named at its making, the name is
    // copied once.
    LogkRep* logic = newLogicAt(index, token.c_str());
    FILE* side = plainSideName(token) ? logic->openFile("r", folder, kLogicSideFile.extension, token.c_str()) : nullptr;
    if (!side) {
        // Kept under the name the database file gives it, so the list still shows it.
        reportUnopenedSideFile("Cannot open logic file <%s>!!\n", *logic, folder, token, kLogicSideFile.extension);
        // A record made without a name takes its kind's: an empty one is set as it stands.
        if (token.empty()) {
            logic->setNameRaw("", 1);
            logic->userInterface->setName(logic->name);
        }
        return logic;
    }
    int kindCode = 0;
    int sideVersion = 0;
    bool ok =
        dbScan(side, "%d\t%d\n", &kindCode, &sideVersion) == 2 && sideVersion >= 0 && sideVersion <= kDbFormatVersion;
    if (ok) {
        logic->read(side, sideVersion);
        ok = !logic->readDamaged() && !ferror(side);
    }
    fclose(side);
    if (!ok) {
        // Nothing of a damaged side file is kept, so a save cannot replace it.
        reportSideFile("Cannot read logic file <%s>!!\n", sideFilePath(folder, token, kLogicSideFile.extension));
        delete logic;
        return nullptr;
    }
    return logic;
}

void LogkList::write(FILE* file, const char* folder)
{
    dbWriteNumbers(file, {logics.count});
    for (int i = 0; i < logics.count; ++i) {
        LogkRep* logic = at(i);
        if (!folder) {
            logic->write(file);
            continue;
        }
        dbWriteToken(file, logic->name);
        if (!logic->writeSideFile(folder, kLogicSideFile.extension, kLogicSideFile.kindCode))
            reportSideFile("Cannot write logic file <%s>!!\n",
                           sideFilePath(folder, logic->name, kLogicSideFile.extension));
    }
    folders.write(file);
}

void LogkList::relink()
{
    for (int i = 0; i < logics.count; ++i)
        at(i)->relink();
    folders.resetAll();
    objListSortByName(logics);
}

void LogkList::postLink()
{
    for (int i = 0; i < logics.count; ++i)
        at(i)->refresh();
}

void LogkList::relinkGroups()
{
    for (int i = 0; i < logics.count; ++i)
        at(i)->relinkGroups();
}
