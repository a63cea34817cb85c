#include "network/PacketList.h"

#include "network/ExchangeList.h"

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

PacketList::PacketList() : Root(kKind, nullptr)
{
    setNameRaw("CIGI-MSG", 0);
    sentFolders.setOwner(this, "folders_s");
    receivedFolders.setOwner(this, "folders_r");
    packets.mode = 1;
}

PacketList::~PacketList()
{
    freeCode();
    definitions.clear();
    packets.clear(1);
}

CigiPkt* PacketList::add(CigiPkt* packet)
{
    if (packet)
        packet->list = this;
    return fileExchangeRecord(packets, packet);
}

CigiPkt* PacketList::addNew(int x, int y, const char* wanted)
{
    return keepIfFiled(packets, add(new CigiPkt(x, y, wanted)));
}

Base* PacketList::findByName(int wantedKind, const char* wanted)
{
    if (Base* hit = findExchangeByName(packets, sentFolders, receivedFolders, wantedKind, wanted))
        return hit;
    return definitions.findByName(wantedKind, wanted);
}

Base* PacketList::findByKindId(int wantedKind, int wanted)
{
    if (Base* hit = findExchangeByKindId(packets, sentFolders, receivedFolders, wantedKind, wanted))
        return hit;
    return definitions.findByKindId(wantedKind, wanted);
}

BaseObj* PacketList::findById(int wanted)
{
    if (BaseObj* hit = objListFindById(packets, wanted))
        return hit;
    return definitions.findById(wanted);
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
    if (packets.contains(record)) {
        // The others forget it while it still exists.
        for (int i = 0; i < packets.count; ++i)
            if (packets.items[i] != record)
                packets.items[i]->forget(record);
        definitions.forget(record);
        objListRemove(packets, record, 1);
        return 1;
    }
    for (int i = 0; i < packets.count; ++i)
        at(i)->deletePointObject(record);
    return definitions.remove(record) > 0 ? 1 : 0;
}

void PacketList::forget(Base* record)
{
    objListForget(packets, record);
    definitions.forget(record);
}

void PacketList::link()
{
    CigiSetup::link();
    definitions.link();
    for (int i = 0; i < packets.count; ++i) {
        at(i)->list = this;
        at(i)->relink();
    }
    sentFolders.resetAll();
    receivedFolders.resetAll();
    objListSortByName(packets);
}

void PacketList::clear(int code)
{
    packets.clear(1);
    if (code) {
        freeCode();
        definitions.clear();
    }
}

void PacketList::keepValues()
{
    CigiSetup::keepValues();
    objListKeepValues(packets);
    definitions.keepValues();
}

void PacketList::clearVariables()
{
    objListClearValues(packets);
    definitions.clearVariables();
}

void PacketList::assignIds()
{
    definitions.assignIds();
    objListAssignIds(packets);
}

void PacketList::copyTo(PacketList& other) const
{
    copyRootTo(&other);
    other.packets.clear(1);
    for (int i = 0; i < packets.count; ++i) {
        auto* copy = new CigiPkt(*at(i));
        copy->list = &other;
        other.packets.add(copy);
    }
    definitions.copyTo(other.definitions);
}

CigiPkt* PacketList::findByArrowTarget(const BaseObj* record) const
{
    for (int i = 0; i < packets.count; ++i)
        if (at(i)->arrowTarget() == record)
            return at(i);
    return nullptr;
}

void PacketList::collect(Array<BaseObj>& out) const
{
    for (int i = 0; i < packets.count; ++i)
        out.add(packets.items[i], 1);
}

void PacketList::writeBody(FILE* file)
{
    writeHeader(file);
    CigiSetup::write(file);
    fprintf(file, "%d\t%d\n", disabled, 1);
    fprintf(file, "%d\n", packets.count);
    for (int i = 0; i < packets.count; ++i)
        at(i)->write(file);
    definitions.writeBody(file);
    sentFolders.write(file);
    receivedFolders.write(file);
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
        if (packet->readDamaged() || !streamMovedOn(file, before) || !packets.add(packet)) {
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
