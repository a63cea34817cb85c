#pragma once
// The database's MQTT client definitions ("MQTT", kind 164) with the broker settings and
// the folders of sending and receiving clients; read and written inline or in the side
// file "mqtt.db".
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
#include "logicdefs/FolderList.h"
#include "network/ClientRep.h"
#include "network/MqttDef.h"

class ClientList : public Root, public MqttDef, public BaseList {
public:
    static constexpr int kKind = 164;

    ClientList();
    ~ClientList() override;
    ClientList(const ClientList&) = delete;
    ClientList& operator=(const ClientList&) = delete;

    BaseObj* find(const char* wanted) override { return objListFind(clients, wanted); }
    ObjList* items() override { return &clients; }

    // Numbers the client when it has none, makes the list its owner, lists it once and
    // sorts by name.
    ClientRep* add(ClientRep* client);
    ClientRep* addNew(int x, int y, const char* name);
    // The clients, then for kind 61 the folders.
    Base* findByName(int kind, const char* name);
    Base* findByKindId(int kind, int id);
    // 0 when a client is called newName; else renames oldName's, if any, and answers 1.
    using Root::rename;
    int rename(const char* oldName, const char* newName);
    // Every client forgets the record; a client of the list is deleted, a point by the
    // client that holds it. 1 when a client was deleted.
    int remove(BaseObj* record);
    void forget(Base* record) { objListForget(clients, record); }
    void link();
    // The clients deleted; a code other than 0 also frees the settings' code.
    void clear(int code);
    void clear() override { clear(kAnyKind); }
    void keepValues() { objListKeepValues(clients); }
    void clearVariables() { objListClearValues(clients); }
    void assignIds() { objListAssignIds(clients); }
    void copyTo(ClientList& other) const;
    void collect(Array<BaseObj>& out) const;
    int hasSelectedFolder() const { return 0; }
    void unselectFolder() {}
    void clearSelectedFolders() {}
    int count() const { return clients.count; }
    ClientRep* at(int i) const { return static_cast<ClientRep*>(clients.items[i]); }

    // 1 read; 0 when the body is damaged.
    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }

    FolderList sentFolders;
    FolderList receivedFolders;
    DArray<BaseObj> clients;
};
