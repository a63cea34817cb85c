#pragma once
// The database's MQTT client list ("MQTT", kind 164) in its empty form: the broker
// settings are kept; a list that holds clients, or a body of another version than 687, is
// refused with a message naming the list.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/CodeBlock.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
#include "logicdefs/FolderList.h"

// The MQTT broker settings.
struct MqttDef {
    MqttDef();
    char clientId[80] = {};
    char host[52] = {};
    int32_t port = 1883;
    int32_t keepAlive = 60;
    int16_t connectWords[2] = {1, 0};
    int32_t disabled = 0;
    CodeBlock code;
};

class ClientList : public Root, public MqttDef, public BaseList {
public:
    static constexpr int kKind = 164;

    ClientList();
    ~ClientList() override;

    BaseObj* find(const char* wanted) override { return objListFind(clients, wanted); }
    ObjList* items() override { return &clients; }

    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }
    void link();
    void clear(int code);
    void clear() override { clear(kAnyKind); }
    int count() const { return clients.count; }
    // This form keeps no clients: none is taken.
    BaseObj* add(BaseObj*) { return nullptr; }

    FolderList sentFolders;
    FolderList receivedFolders;
    DArray<BaseObj> clients;
};
