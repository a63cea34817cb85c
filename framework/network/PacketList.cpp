#include "network/PacketList.h"

#include "dbmodel/PointRep.h"
#include "dbmodel/RecordWord.h"

namespace {
constexpr int kEntryPointKind = 2;
// Before this version packets had no entry point of their own.
constexpr int kEntryPointFrom = 469;
// The folder lines came with this version, the interface definitions after 533 and the
// definitions flag on the list line with 544.
constexpr int kFoldersFrom = 523;
constexpr int kDefinitionsFrom = 534;
constexpr int kFlagFrom = 544;
}  // namespace

PacketList::PacketList() : ExchangeRecordList(kKind, "CIGI-MSG") {}

PacketList::~PacketList()
{
    freeCode();
    definitions.clear();
    records.clear(1);
}

int PacketList::rename(const char* oldName, const char* newName)
{
    if (find(newName))
        return 0;
    if (BaseObj* packet = find(oldName))
        packet->rename(newName, 0);
    return 1;
}

int PacketList::remove(BaseObj* record)
{
    if (!record)
        return 0;
    if (removeRecord(record))
        return 1;
    for (int i = 0; i < records.count; ++i)
        at(i)->deletePointObject(record);
    return definitions.remove(record) > 0 ? 1 : 0;
}

void PacketList::link()
{
    CigiSetup::link();
    ExchangeRecordList::link();
}

void PacketList::keepValues()
{
    CigiSetup::keepValues();
    ExchangeRecordList::keepValues();
}

void PacketList::assignIds()
{
    definitions.assignIds();
    objListAssignIds(records);
}

int PacketList::readBody(FILE* file, int version)
{
    readHeader(file, version);
    if (!CigiSetup::read(file, version))
        return 0;
    int withDefinitions = 1;
    if (version >= kFlagFrom) {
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
        auto* packet = new CigiPkt(0, 0, "");
        const long before = ftell(file);
        packet->read(file, version);
        packet->list = this;
        if (packet->readDamaged() || !streamMovedOn(file, before) || !records.add(packet)) {
            delete packet;
            return 0;
        }
        if (version < kEntryPointFrom && !packet->entryPoint && packet->createPoint(kEntryPointKind))
            packet->entryPoint->setOwner(nullptr, 0);  // the link pass sets it again
    }
    if (version >= kDefinitionsFrom && withDefinitions && !definitions.readBody(file, version))
        return 0;
    if (version >= kFoldersFrom && (!sentFolders.read(file) || !receivedFolders.read(file)))
        return 0;
    return 1;
}
