/*
 * Keeps the network definitions of one database in seven lists and sends each request to the list
 * its kind code stands for. load empties the lists and fills them from one stream or from side
 * files; link then runs the lists' own link steps and hands records the directory. Lookups,
 * renames, removals and counts each switch on the kind, so a kind has to be entered in every
 * switch it is meant to work with. Some kinds live in lists nested in one of the seven, such as
 * the PDU definitions inside pduList. save and load have to keep the same order of lists.
 */
#include "network/Networks.h"

#include <algorithm>
#include <initializer_list>

#include "dbmodel/ObjList.h"
#include "dbmodel/RecordDirectory.h"
#include "network/ListSideFile.h"

namespace {

// The versions from which each list is in the database file, and its side file.
constexpr int kFedFrom = 26;
constexpr int kPduFrom = 234;
constexpr int kStnFrom = 319;
constexpr int kPacketFrom = 392;
constexpr int kDdsFrom = 526;
constexpr int kClientFrom = 658;

// These codes are compared with record->kind and with the kind arguments of the methods below, so
// a value here has to match the one its record class carries.
constexpr int kEntryPointKind = 2;
constexpr int kExitPointKind = 3;
constexpr int kFedKind = 53;
constexpr int kSocketKind = 54;
constexpr int kPduKind = 55;
constexpr int kOmtKind = 90;
constexpr int kStnMsgKind = 125;
constexpr int kStnDefKind = 126;
constexpr int kPacketKind = 127;
constexpr int kTopicKind = 146;
constexpr int kTopicDefKind = 147;
constexpr int kPacketDefKind = 162;
constexpr int kPduDefKind = 163;
constexpr int kClientKind = 165;
// The codes under which the kinds of type definition are made; they are listed as 147.
constexpr int kTopicTypeCode = 148;
constexpr int kTopicEnumCode = 149;
constexpr int kTopicUnionCode = 150;

// Reads one list in either form of the database. Without a folder the body stands in the stream
// itself and is read with the database's version. With a folder the body is read with the version
// that the side file reader hands to the lambda, which need not be the one passed in here.
template <class List>
int readList(List& list, FILE* stream, int version, const char* folder, int kindCode = 0)
{
    if (!folder)
        return list.readBody(stream, version);
    return readListSideFile(
        stream, folder, list, [&list](FILE* side, int v) { return list.readBody(side, v); }, kindCode);
}

// The counterpart of readList. Without a folder the body goes straight into the stream, and the
// file name and kind code play no part; with one, the lambda writes the body into the side file.
template <class List>
void writeList(List& list, FILE* stream, const char* folder, const char* fileName, int kindCode)
{
    if (!folder) {
        list.writeBody(stream);
        return;
    }
    writeListSideFile(stream, folder, list, fileName, kindCode, [&list](FILE* side) { list.writeBody(side); });
}

// Appends without emptying the target first, which lets getObjList1 gather several lists by
// calling it once for each.
void addAll(KArray<BaseObj>& to, const ObjList& from)
{
    for (int i = 0; i < from.count; ++i)
        to.add(from.items[i]);
}

}  // namespace

// The body of a destructor runs before the members are destroyed, so all the lists still exist
// while clear goes through them.
Networks::~Networks() { clear(); }

// The thresholds rise in the order of the reads, so an older file holds just the first lists.
// Version 300, for example, reads sockets, federates and PDUs (26 and 234 are reached) and skips
// the rest, as 319 is not. Lists that are skipped stay empty from the clear at the start.
int Networks::load(FILE* stream, int version, const char* folder)
{
    clear();
    // Sockets have no threshold and are read at every version. Any failed read returns at once,
    // since the position in the stream is then no longer known to be the start of the next list.
    // The lists read before it stay filled until the next clear.
    if (!readList(socketList, stream, version, folder))
        return 0;
    if (version >= kFedFrom && !readList(fedList, stream, version, folder, kFedKind))
        return 0;
    if (version >= kPduFrom && !readList(pduList, stream, version, folder))
        return 0;
    if (version >= kStnFrom && !readList(stnMsgList, stream, version, folder))
        return 0;
    if (version >= kPacketFrom && !readList(packetList, stream, version, folder))
        return 0;
    if (version >= kDdsFrom && !readList(ddsList, stream, version, folder))
        return 0;
    if (version >= kClientFrom && !readList(clientList, stream, version, folder))
        return 0;
    return 1;
}

// Writes in the order load reads, because without a folder the bodies follow one another in a
// single stream. All seven lists are written, empty ones too, so the version stored with the file
// has to be at least 658 for load to read them all back.
void Networks::save(FILE* stream, const char* folder)
{
    writeList(socketList, stream, folder, "sockets.db", kSocketKind);
    writeList(fedList, stream, folder, "feditems.db", kFedKind);
    writeList(pduList, stream, folder, "PduReps.db", kPduKind);
    writeList(stnMsgList, stream, folder, "stanag4586.db", kStnMsgKind);
    writeList(packetList, stream, folder, "cigipkts.db", kPacketKind);
    writeList(ddsList, stream, folder, "dds.db", DdsList::kKind);
    writeList(clientList, stream, folder, "mqtt.db", ClientList::kKind);
}

// Passes on the directory as it is at this moment. A record attached before setDirectory keeps the
// earlier pointer until link or insert attaches it again.
void Networks::attach(BaseObj* record)
{
    if (record)
        record->setDatabase(directory);
}

// Runs after load, and after setDirectory, as the loops below hand out the directory. The lists do
// their own link steps first; only then are the records attached, the nested definitions included.
void Networks::link()
{
    pduList.link();
    ddsList.link();
    socketList.relink();
    fedList.relink();
    packetList.link();
    clientList.link();
    stnMsgList.link();
    for (int i = 0; i < socketList.count(); ++i)
        attach(socketList.at(i));
    for (int i = 0; i < pduList.count(); ++i)
        attach(pduList.at(i));
    for (int i = 0; i < pduList.definitions.count(); ++i)
        attach(pduList.definitions.at(i));
    for (int i = 0; i < packetList.definitions.count(); ++i)
        attach(packetList.definitions.at(i));
    for (int i = 0; i < packetList.count(); ++i)
        attach(packetList.at(i));
    for (int i = 0; i < clientList.count(); ++i)
        attach(clientList.at(i));
    for (int i = 0; i < stnMsgList.count(); ++i)
        attach(stnMsgList.at(i));
    for (int i = 0; i < stnMsgList.definitions.size(); ++i)
        attach(stnMsgList.definitions.at(i));
    for (int i = 0; i < ddsList.count(); ++i)
        attach(ddsList.at(i));
    for (int i = 0; i < ddsList.definitions.count(); ++i)
        attach(ddsList.definitions.at(i));
}

// Also the first step of load, so nothing of an earlier database is mixed with the new one.
// Settings are left alone here; resetSettings is the separate step for them.
void Networks::clear()
{
    socketList.clear();
    pduList.clear(kAnyKind);
    fedList.clearAll(kAnyKind);
    stnMsgList.clear(kAnyKind);
    packetList.clear(kAnyKind);
    clientList.clear(kAnyKind);
    ddsList.clear(kAnyKind);
    // The folders go too: a read adds its folders to those there, so kept, a file read
    // after the clear would be written back with the folders of both.
    for (FolderList* folders : {&pduList.sentFolders, &pduList.receivedFolders, &pduList.definitions.folders,
                                &fedList.folders, &fedList.folders2, &stnMsgList.folders1, &stnMsgList.folders2,
                                &stnMsgList.definitions.folders, &packetList.sentFolders, &packetList.receivedFolders,
                                &packetList.definitions.folders, &clientList.sentFolders, &clientList.receivedFolders,
                                &ddsList.sentFolders, &ddsList.receivedFolders, &ddsList.definitions.folders})
        folders->clear();
}

void Networks::resetSettings()
{
    fedList.resetSettings();
    stnMsgList.resetSettings();
}

// Goes by the record's own kind and hands the record to the matching list through a dynamic_cast
// to the class that list takes. The directory is attached only after the list has accepted the
// record, so a refused one comes back as null and unattached.
BaseObj* Networks::insert(BaseObj* record)
{
    if (!record)
        return nullptr;
    // Collected with |= rather than returned at once, so the checks of kind further down still run
    // after a refusal.
    bool refused = false;
    // Each kind is read afresh: adding may run a record's check.
    if (record->kind == kSocketKind)
        refused |= !socketList.add(dynamic_cast<SocketRep*>(record));
    if (record->kind == kPduKind)
        refused |= !pduList.add(dynamic_cast<PduRep*>(record));
    if (record->kind == kPduDefKind)
        refused |= !pduList.definitions.add(dynamic_cast<PduDef*>(record));
    if (record->kind == kFedKind)
        refused |= !fedList.insert(record);
    // The result of this insert is not looked at, so unlike the other kinds an OMT record does not
    // lead to null here.
    if (record->kind == kOmtKind)
        fedList.omt.insert(record);
    if (record->kind == kClientKind)
        refused |= !clientList.add(dynamic_cast<ClientRep*>(record));
    if (record->kind == kTopicKind)
        refused |= !ddsList.add(dynamic_cast<DdsTopic*>(record));
    if (record->kind == kTopicDefKind)
        refused |= !ddsList.definitions.add(dynamic_cast<TopicStruct*>(record));
    if (record->kind == kPacketKind)
        refused |= !packetList.add(dynamic_cast<CigiPkt*>(record));
    if (record->kind == kPacketDefKind)
        refused |= !packetList.definitions.add(dynamic_cast<PacketDef*>(record));
    if (record->kind == kStnMsgKind)
        refused |= !stnMsgList.add(dynamic_cast<StnMsg*>(record));
    if (record->kind == kStnDefKind)
        refused |= !stnMsgList.definitions.add(dynamic_cast<StnDef*>(record));
    if (refused)
        return nullptr;
    attach(record);
    return record;
}

// The switch goes by the code passed in, while insert goes by the kind of the record made. That is
// why 148, 149 and 150 can build three different classes that all end up in the list for 147.
BaseObj* Networks::create(int kind, int x, int y, const char* name)
{
    BaseObj* record = nullptr;
    switch (kind) {
    case kSocketKind: record = new SocketRep(x, y, name); break;
    case kPduKind: record = new PduRep(x, y, name); break;
    case kStnMsgKind: record = new StnMsg(x, y, name); break;
    case kPacketKind: record = new CigiPkt(x, y, name); break;
    case kTopicKind: record = new DdsTopic(x, y, name); break;
    case kTopicTypeCode: record = new TopicType(x, y, name); break;
    case kTopicEnumCode: record = new TopicEnum(x, y, name); break;
    case kTopicUnionCode: record = new TopicUnion(x, y, name); break;
    case kPacketDefKind: record = new PacketDef(x, y, name); break;
    case kClientKind: record = new ClientRep(x, y, name); break;
    default: return nullptr;
    }
    // A refused record belongs to no list, so it is deleted here and the caller gets null instead
    // of a pointer it would have to free.
    if (!insert(record)) {
        delete record;
        return nullptr;
    }
    return record;
}

// Ids are looked up within one kind, so the same id may stand for different records under
// different kinds. An unknown kind or id gives null.
Base* Networks::findById(int kind, int id)
{
    switch (kind) {
    case kFedKind: return objListFindById(fedList.records, id);
    // Sockets are searched by kind and id together, unlike the other lists, which are searched by
    // id alone.
    case kSocketKind: return objListFindByKindId(socketList.sockets, kSocketKind, id);
    case kPduKind: return pduList.findById(id);
    case kStnMsgKind: return stnMsgList.findById(id);
    case kStnDefKind: return objListFindById(stnMsgList.definitions.defs, id);
    case kPacketKind: return objListFindById(packetList.records, id);
    case kTopicKind: return objListFindById(ddsList.topics, id);
    case kTopicDefKind: return objListFindById(ddsList.definitions.defs, id);
    case kPacketDefKind: return packetList.definitions.findById(id);
    case kPduDefKind: return pduList.definitions.findById(id);
    case kClientKind: return objListFindById(clientList.clients, id);
    case kOmtKind:
        for (OmtRep* r : fedList.omt.records)
            if (r->id == id)
                return r;
        return nullptr;
    default: return nullptr;
    }
}

// rename and nameTaken rest on this lookup, so a kind that is not listed here counts as having no
// names in use.
BaseObj* Networks::findByName(int kind, const char* name)
{
    switch (kind) {
    case kFedKind: return objListFind(fedList.records, name);
    case kSocketKind: return socketList.find(name);
    case kPduKind: return pduList.find(name);
    case kStnMsgKind: return stnMsgList.find(name);
    case kStnDefKind: return stnMsgList.definitions.find(name, StnDefList::kNoDescription);
    case kPacketKind: return packetList.find(name);
    case kTopicKind: return ddsList.find(name);
    case kTopicDefKind: return ddsList.definitions.find(name);
    case kPacketDefKind: return packetList.definitions.find(name);
    case kPduDefKind: return pduList.definitions.find(name);
    case kClientKind: return clientList.find(name);
    case kOmtKind: return fedList.omt.find(name, nullptr);
    default: return nullptr;
    }
}

// Deletion is left to the list of the record's kind. After a call that returned 1 the pointer must
// not be used again.
int Networks::remove(BaseObj* record)
{
    if (!record)
        return 0;
    switch (record->kind) {
    // A point belongs to none of the lists, so they are only asked to drop it from their records.
    // The result is 0 even when some record held it, because no record of a list was deleted.
    case kEntryPointKind:
    case kExitPointKind:
        packetList.remove(record);
        clientList.remove(record);
        pduList.remove(record);
        ddsList.forget(record);
        return 0;
    case kPduKind: return pduList.remove(record);
    case kTopicKind: return ddsList.remove(record);
    case kTopicDefKind: return ddsList.definitions.remove(record);
    case kStnMsgKind: return stnMsgList.remove(record);
    case kPacketKind: return packetList.remove(record);
    case kClientKind: return clientList.remove(record);
    // The definition lists may give back more than 1, so the result is brought down to the 0 or 1
    // this method promises.
    case kPduDefKind: return pduList.definitions.remove(record) > 0 ? 1 : 0;
    case kPacketDefKind: return packetList.definitions.remove(record) > 0 ? 1 : 0;
    case kSocketKind: return socketList.remove(record);
    case kFedKind: {
        // Looked up before the removal, because the answer cannot be had from the list once the
        // record is gone.
        const int held = fedList.records.contains(record);
        fedList.remove(record);
        return held;
    }
    case kOmtKind: {
        std::vector<OmtRep*>& items = fedList.omt.records;
        // Compares pointers only and does not look into the record, so a record that is not in the
        // list simply gives 0.
        const int held = std::find(items.begin(), items.end(), record) != items.end() ? 1 : 0;
        fedList.omt.remove(static_cast<OmtRep*>(record));
        return held;
    }
    default: return 0;
    }
}

// Takes a Base and has no switch: the record may be of any kind, since what counts is who refers
// to it. Each list called here drops its own references, and the record itself is not deleted by
// this method.
void Networks::forget(Base* record)
{
    if (!record)
        return;
    pduList.forget(record);
    socketList.forget(record);
    stnMsgList.forget(record);
    packetList.forget(record);
    clientList.forget(record);
    ddsList.forget(record);
}

// The result tells whether the new name was free, not whether something was renamed. For PDUs and
// federates an old name that is not found still gives 1. Renaming "A" to "A" gives 0, because the
// lookup of the new name finds the record itself.
int Networks::rename(int kind, const char* oldName, const char* newName)
{
    switch (kind) {
    case kSocketKind: return socketList.rename(oldName, newName);
    case kPduKind:
        if (pduList.find(newName))
            return 0;
        if (BaseObj* record = pduList.find(oldName))
            record->rename(newName, 0);
        return 1;
    case kPduDefKind: return pduList.definitions.rename(oldName, newName);
    case kPacketDefKind: return packetList.definitions.rename(oldName, newName);
    case kStnMsgKind: return stnMsgList.rename(oldName, newName);
    case kStnDefKind: return stnMsgList.definitions.rename(oldName, newName);
    case kPacketKind: return packetList.rename(oldName, newName);
    case kTopicKind: return ddsList.rename(oldName, newName);
    case kTopicDefKind: return ddsList.definitions.rename(oldName, newName);
    case kClientKind: return clientList.rename(oldName, newName);
    case kFedKind:
        if (findByName(kind, newName))
            return 0;
        if (BaseObj* record = findByName(kind, oldName))
            record->rename(newName, 0);
        return 1;
    case kOmtKind: return fedList.omt.rename(oldName, newName);
    default: return 0;
    }
}

// For kAnyKind only the seven lists are added up. With 3 PDUs, 2 sockets and 4 PDU definitions and
// nothing else, the total is 5, while asking for the definition kind gives 4.
int Networks::count(int kind) const
{
    switch (kind) {
    case kAnyKind:
        return pduList.count() + clientList.count() + ddsList.count() + packetList.count() + socketList.count() +
               fedList.count() + stnMsgList.count();
    case kPduKind: return pduList.count();
    case kClientKind: return clientList.count();
    case kTopicKind: return ddsList.count();
    case kPacketKind: return packetList.count();
    case kSocketKind: return socketList.count();
    case kFedKind: return fedList.count();
    case kStnMsgKind: return stnMsgList.count();
    case kStnDefKind: return stnMsgList.definitions.size();
    case kTopicDefKind: return ddsList.definitions.defs.count;
    case kPacketDefKind: return packetList.definitions.count();
    case kPduDefKind: return pduList.definitions.count();
    case kOmtKind: return static_cast<int>(fedList.omt.records.size());
    default: return 0;
    }
}

// Pairs with clearVariables, which goes through the same lists; a list added to one of them
// belongs in the other as well. Sockets go through the free functions for object lists, the others
// through their own methods.
void Networks::keepValues()
{
    pduList.keepValues();
    objListKeepValues(socketList.sockets);
    stnMsgList.keepValues();
    packetList.keepValues();
    clientList.keepValues();
    ddsList.keepValues();
}

void Networks::clearVariables()
{
    pduList.clearVariables();
    objListClearValues(socketList.sockets);
    stnMsgList.clearVariables();
    packetList.clearVariables();
    clientList.clearVariables();
    ddsList.clearVariables();
}

// Each list numbers its own records, which fits findById, where an id is looked up within its
// kind.
void Networks::assignIds()
{
    pduList.assignIds();
    socketList.assignIds();
    stnMsgList.assignIds();
    packetList.assignIds();
    clientList.assignIds();
    ddsList.assignIds();
}

// The list is static and so shared by every Networks object, not only by the callers of this one.
// The next call empties it, so a caller that needs the records for longer has to copy them out.
KArray<BaseObj>* Networks::getObjList1()
{
    static KArray<BaseObj> list("Networks::getObjList1");
    list.removeAll();
    for (const ObjList* records : {&pduList.records, &ddsList.topics, &packetList.records, &clientList.clients,
                                   &stnMsgList.messages, &socketList.sockets, &fedList.records})
        addAll(list, *records);
    // The records were gathered list by list, so without this sort they would stand grouped by
    // kind.
    objListSortByName(list);
    return &list;
}

// Uses a list of its own, so a result for one kind outlives a later getObjList1. With kAnyKind,
// though, the shared list of getObjList1 is what comes back.
KArray<BaseObj>* Networks::getObjList2(int kind)
{
    if (kind == kAnyKind)
        return getObjList1();
    static KArray<BaseObj> list("Networks::getObjList2");
    list.removeAll();
    const ObjList* records = nullptr;
    switch (kind) {
    case kFedKind: records = &fedList.records; break;
    case kSocketKind: records = &socketList.sockets; break;
    case kPduKind: records = &pduList.records; break;
    case kStnMsgKind: records = &stnMsgList.messages; break;
    case kStnDefKind: records = &stnMsgList.definitions.defs; break;
    case kPacketKind: records = &packetList.records; break;
    case kTopicKind: records = &ddsList.topics; break;
    case kTopicDefKind: records = &ddsList.definitions.defs; break;
    case kPacketDefKind: records = &packetList.definitions.defs; break;
    case kPduDefKind: records = &pduList.definitions.defs; break;
    case kClientKind: records = &clientList.clients; break;
    default: break;
    }
    // An unknown kind leaves this null; the caller then gets an empty list, not a null pointer.
    if (records)
        addAll(list, *records);
    objListSortByName(list);
    return &list;
}

// A record does not stand in its own way: when the lookup finds self, the name counts as free, so
// an edit that keeps the name passes. With a null self any record of that name makes it taken.
int Networks::nameTaken(int kind, const char* name, const Root* self)
{
    const BaseObj* found = findByName(kind, name);
    return found && found != self ? 1 : 0;
}
