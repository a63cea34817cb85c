#pragma once
// The database's CIGI packet list ("CIGI-MSG", kind 101) in its empty form: the CIGI link
// settings and the CIGI interface definitions are kept; a list that holds packets, or a
// body of another version than 687, is refused with a message naming the list.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/CodeBlock.h"
#include "dbmodel/Root.h"
#include "dbmodel/UsrVariable.h"
#include "foundation/Array.h"
#include "logicdefs/FolderList.h"
#include "network/InterfaceDefList.h"

// The CIGI link settings.
struct CigiSetup {
    CigiSetup();
    ~CigiSetup();
    CigiSetup(const CigiSetup&) = delete;
    CigiSetup& operator=(const CigiSetup&) = delete;

    void write(FILE* file);
    int read(FILE* file, int version);
    void freeCode();

    char address[20] = {};
    int32_t multicast = 0;
    int32_t firstPort = 8004;
    int32_t secondPort = 8005;
    int16_t words[10] = {0, 0, 33, 0, 2, 1, 1, 0, 1, 0};
    CodeBlock code[5];
    UsrVariable variable;
    char* reference = nullptr;  // owned; the variable's reference text
};

class PacketList : public Root, public CigiSetup, public BaseList {
public:
    static constexpr int kKind = 101;

    PacketList();
    ~PacketList() override;

    BaseObj* find(const char* wanted) override { return objListFind(packets, wanted); }
    ObjList* items() override { return &packets; }

    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }
    void link();
    void clear(int code);
    void clear() override { clear(kAnyKind); }
    int count() const { return packets.count; }
    // This form keeps no packets: none is taken.
    BaseObj* add(BaseObj*) { return nullptr; }

    int32_t disabled = 0;
    FolderList sentFolders;
    FolderList receivedFolders;
    PktDefList definitions;
    DArray<BaseObj> packets;
};
