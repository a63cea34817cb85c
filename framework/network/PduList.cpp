#include "network/PduList.h"

#include "network/ExchangeList.h"

#include "dbmodel/PointRep.h"
#include "dbmodel/RecordWord.h"

namespace {
constexpr int kEntryPointKind = 2;
constexpr int kExitPointKind = 3;
}  // namespace

PduList::PduList() : Root(kKind, nullptr)
{
    setNameRaw("DIS-MSG", 0);
    sentFolders.setOwner(this, "folders_s");
    receivedFolders.setOwner(this, "folders_r");
    records.mode = 1;
}

PduList::~PduList() { clear(kAnyKind); }

PduRep* PduList::add(PduRep* record)
{
    if (record)
        record->list = this;
    return fileExchangeRecord(records, record);
}

PduRep* PduList::addNew(int x, int y, const char* wanted)
{
    return keepIfFiled(records, add(new PduRep(x, y, wanted)));
}

Base* PduList::findByName(int wantedKind, const char* wanted)
{
    if (Base* hit = findExchangeByName(records, sentFolders, receivedFolders, wantedKind, wanted))
        return hit;
    return definitions.findByName(wantedKind, wanted);
}

Base* PduList::findByKindId(int wantedKind, int wanted)
{
    if (Base* hit = findExchangeByKindId(records, sentFolders, receivedFolders, wantedKind, wanted))
        return hit;
    return definitions.findByKindId(wantedKind, wanted);
}

BaseObj* PduList::findById(int wanted)
{
    if (BaseObj* hit = objListFindById(records, wanted))
        return hit;
    return definitions.findById(wanted);
}

int PduList::remove(BaseObj* record)
{
    if (!record)
        return 0;
    if (records.contains(record)) {
        // The others forget it while it still exists.
        for (int i = 0; i < records.count; ++i)
            if (records.items[i] != record)
                records.items[i]->forget(record);
        definitions.forget(record);
        objListRemove(records, record, 1);
        return 1;
    }
    for (int i = 0; i < records.count; ++i) {
        PduRep* pdu = at(i);
        if (record == static_cast<BaseObj*>(pdu->entryPoint))
            pdu->deletePoint(kEntryPointKind);
        if (record == static_cast<BaseObj*>(pdu->exitPoint))
            pdu->deletePoint(kExitPointKind);
    }
    definitions.forget(record);
    return 0;
}

void PduList::forget(Base* record)
{
    objListForget(records, record);
    definitions.forget(record);
}

void PduList::link()
{
    definitions.link();
    for (int i = 0; i < records.count; ++i) {
        at(i)->list = this;
        at(i)->relink();
    }
    sentFolders.resetAll();
    receivedFolders.resetAll();
    objListSortByName(records);
}

void PduList::clear(int code)
{
    records.clear(1);
    if (code) {
        freeCode();
        definitions.clear();
    }
}

void PduList::keepValues()
{
    objListKeepValues(records);
    definitions.keepValues();
}

void PduList::clearVariables()
{
    objListClearValues(records);
    definitions.clearVariables();
}

void PduList::assignIds()
{
    objListAssignIds(records);
    definitions.assignIds();
}

void PduList::copyTo(PduList& other) const
{
    copyRootTo(&other);
    other.records.clear(1);
    for (int i = 0; i < records.count; ++i) {
        auto* copy = new PduRep(*at(i));
        copy->list = &other;
        other.records.add(copy);
    }
    definitions.copyTo(other.definitions);
}

PduRep* PduList::findByArrowTarget(const BaseObj* record) const
{
    for (int i = 0; i < records.count; ++i)
        if (at(i)->arrowTarget() == record)
            return at(i);
    return nullptr;
}

void PduList::collect(Array<BaseObj>& out) const
{
    for (int i = 0; i < records.count; ++i)
        out.add(records.items[i], 1);
}

void PduList::writeBody(FILE* file)
{
    writeHeader(file);
    DisSetup::write(file);
    fprintf(file, "%d\t%d\n", disabled, 1);
    fprintf(file, "%d\n", records.count);
    for (int i = 0; i < records.count; ++i)
        at(i)->write(file);
    definitions.writeBody(file);
    sentFolders.write(file);
    receivedFolders.write(file);
}

int PduList::readBody(FILE* file, int version)
{
    readHeader(file, version);
    if (!DisSetup::read(file, version))
        return 0;
    int withDefinitions = 0;
    if (version > 650) {
        if (fscanf(file, "%d\t%d\n", &disabled, &withDefinitions) != 2)
            return 0;
    } else if (fscanf(file, "%d\n", &disabled) != 1) {
        return 0;
    }
    int n = 0;
    if (fscanf(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to build records.
        if (feof(file) || ferror(file))
            return 0;
        auto* record = new PduRep(0, 0, "");
        record->list = this;
        const long before = ftell(file);
        record->read(file, version);
        if (record->readDamaged() || !streamMovedOn(file, before) || !records.add(record)) {
            delete record;
            return 0;
        }
    }
    if (version > 650) {
        if (withDefinitions && !definitions.readBody(file, version))
            return 0;
        if (!sentFolders.read(file) || !receivedFolders.read(file))
            return 0;
    }
    return 1;
}
