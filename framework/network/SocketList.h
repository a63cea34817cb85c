#pragma once
// The database's socket definitions ("LAN", kind 86) with the settings that hold for
// every socket; read and written inline or in the side file "sockets.db".
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/CodeBlock.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
#include "network/SocketRep.h"

// The settings of all sockets.
struct SocketDef {
    int16_t socketsOff = 0;
    int16_t closeAtStop = 1;
    int16_t spare = 0;
    int16_t filterOwn = 0;
    int16_t ownSenderId = 0;
    CodeBlock code;
};

class SocketList : public Root, public SocketDef, public BaseList {
public:
    static constexpr int kKind = 86;

    SocketList();
    ~SocketList() override;
    SocketList(const SocketList&) = delete;
    SocketList& operator=(const SocketList&) = delete;

    BaseObj* find(const char* wanted) override { return objListFind(sockets, wanted); }
    ObjList* items() override { return &sockets; }

    // Numbers the definition when it has none, appends it once and sorts the list.
    SocketRep* add(SocketRep* socket);
    SocketRep* addNew(int x, int y, const char* name);
    // 0 when newName is taken; else renames oldName's definition, if any, and answers 1.
    using Root::rename;
    int rename(const char* oldName, const char* newName);
    void removeRole(int wantedRole);
    void collectInto(Array<BaseObj>& out);
    // 1 when the definition was one of the list's and is gone.
    int remove(BaseObj* record);
    void forget(Base* record) { objListForget(sockets, record); }
    void relink();
    void assignIds() { objListAssignIds(sockets); }
    void copyTo(SocketList& other) const;
    // The definitions deleted and the settings' code freed; the settings words stay.
    void clear() override;
    int count() const { return sockets.count; }
    SocketRep* at(int i) const { return static_cast<SocketRep*>(sockets.items[i]); }

    // 1 read; 0 when the body is damaged.
    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }

    DArray<BaseObj> sockets;
};
