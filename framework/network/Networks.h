#pragma once
// The database's network interface definitions: one list per kind (DIS PDUs, sockets,
// federates, STANAG 4586 messages, CIGI packets, MQTT clients, DDS topics), read,
// written, linked, cleared, counted and searched through this one container. The
// run-time network finds the definition of each of its components here by kind and name.
#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "foundation/Array.h"
#include "hla/FedList.h"
#include "network/ClientList.h"
#include "network/DdsList.h"
#include "network/PacketList.h"
#include "network/PduList.h"
#include "network/SocketList.h"
#include "network/StnMsgList.h"

class RecordDirectory;

class Networks {
public:
    Networks() = default;
    ~Networks();
    Networks(const Networks&) = delete;
    Networks& operator=(const Networks&) = delete;

    // 1 read; 0 when a list is damaged. With a folder each list comes from its side file.
    int load(FILE* stream, int version, const char* folder);
    void save(FILE* stream, const char* folder);
    void link();
    // Every list emptied, sockets first; folders and the DIS settings stay.
    void clear();
    // The HLA settings back to their defaults, after a clear.
    void resetSettings();
    // Adds the record to the list of its kind; null when that list refuses it.
    BaseObj* insert(BaseObj* record);
    // A new record of kind 54, 55, 125, 127, 146, 148, 149, 150, 162 or 165 at (x, y),
    // inserted; null for any other kind and for a record its list refuses.
    BaseObj* create(int kind, int x, int y, const char* name);
    Base* findById(int kind, int id);
    // The record of exactly that name in the list of the kind.
    BaseObj* findByName(int kind, const char* name);
    // Deletes a record of the lists; points are dropped by the records that hold them.
    // 1 when a record of the lists was deleted.
    int remove(BaseObj* record);
    void forget(Base* record);
    // 0 when a record of the kind is already called newName; else renames oldName's.
    int rename(int kind, const char* oldName, const char* newName);
    // 1112: the records of the seven lists, nested definitions not counted.
    int count(int kind) const;
    void keepValues();
    void clearVariables();
    void assignIds();
    // Shared lists, refilled by every call and never owning: every record by name, or
    // the records of one kind.
    KArray<BaseObj>* getObjList1();
    KArray<BaseObj>* getObjList2(int kind);

    // The records ask the database whether a name is taken.
    void setDirectory(RecordDirectory* records) { directory = records; }
    int nameTaken(int kind, const char* name, const Root* self);

    // In the order of the file.
    PduList pduList;
    SocketList socketList;
    FedList fedList;
    StnMsgList stnMsgList;
    PacketList packetList;
    ClientList clientList;
    DdsList ddsList;

private:
    void attach(BaseObj* record);

    RecordDirectory* directory = nullptr;  // not owned
};
