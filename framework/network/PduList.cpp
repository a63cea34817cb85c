/*
 * Loads and maintains the list of PDU definitions. readBody takes the header and DIS settings
 * first, then one PduRep for each counted entry, and from newer files the interface definitions
 * and folders as well. A failed step ends the read with 0, while records added before it stay in
 * the list.
 */
#include "network/PduList.h"

#include "dbmodel/PointRep.h"
#include "dbmodel/RecordWord.h"

namespace {
constexpr int kEntryPointKind = 2;
constexpr int kExitPointKind = 3;
}  // namespace

PduList::PduList() : ExchangeRecordList(kKind, "DIS-MSG") {}

PduList::~PduList() { clear(kAnyKind); }

// Answers 0 even when a point was deleted, because a point is not a record of this list.
int PduList::remove(BaseObj* record)
{
    if (!record)
        return 0;
    if (removeRecord(record))
        return 1;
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

void PduList::assignIds()
{
    objListAssignIds(records);
    definitions.assignIds();
}

int PduList::readBody(FILE* file, int version)
{
    readHeader(file, version);
    if (!DisSetup::read(file, version))
        return 0;
    int withDefinitions = 0;
    // Files up to version 650 carry the disabled word alone; later ones add a flag telling whether
    // interface definitions follow the records.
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
        // The record finds its arrow's target and checks new names through this pointer.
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
