#pragma once
// The database's CIGI packet definitions ("CIGI-MSG", kind 101) with the CIGI link
// settings, the CIGI interface definitions and the folders of sent and received packets;
// read and written inline or in the side file "cigipkts.db".
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"
#include "logicdefs/FolderList.h"
#include "network/CigiPkt.h"
#include "network/CigiSetup.h"
#include "network/InterfaceDefList.h"

class PacketList : public Root, public CigiSetup, public BaseList {
public:
    static constexpr int kKind = 101;

    PacketList();
    ~PacketList() override;
    PacketList(const PacketList&) = delete;
    PacketList& operator=(const PacketList&) = delete;

    BaseObj* find(const char* wanted) override { return objListFind(packets, wanted); }
    ObjList* items() override { return &packets; }

    // Numbers the packet when it has none, makes the list its owner, lists it once and
    // sorts by name.
    CigiPkt* add(CigiPkt* packet);
    CigiPkt* addNew(int x, int y, const char* name);
    // The packets first, for kind 61 the folders, then the interface definitions.
    Base* findByName(int kind, const char* name);
    Base* findByKindId(int kind, int id);
    BaseObj* findById(int id);
    // 0 when a packet is called newName; else renames oldName's, if any, and answers 1.
    int rename(const char* oldName, const char* newName);
    // A packet of the list is deleted and forgotten by the others; a point is deleted by
    // the packet that holds it; an interface definition leaves its list. 1 when a packet
    // or a definition was deleted.
    int remove(BaseObj* record);
    void forget(Base* record);
    void link();
    // The packets deleted; a code other than 0 also frees the settings' code and empties
    // the interface definitions. The other settings and the folders stay.
    void clear(int code);
    void clear() override { clear(kAnyKind); }
    void keepValues();
    void clearVariables();
    void assignIds();
    void copyTo(PacketList& other) const;
    CigiPkt* findByArrowTarget(const BaseObj* record) const;
    void collect(Array<BaseObj>& out) const;
    int hasSelectedFolder() const { return 0; }
    void unselectFolder() {}
    void clearSelectedFolders() {}
    int count() const { return packets.count; }
    CigiPkt* at(int i) const { return static_cast<CigiPkt*>(packets.items[i]); }

    // 1 read; 0 when the body is damaged.
    int readBody(FILE* file, int version);
    void writeBody(FILE* file);
    void read(FILE* file, int version) override { readBody(file, version); }
    void write(FILE* file) override { writeBody(file); }

    int32_t disabled = 0;
    FolderList sentFolders;
    FolderList receivedFolders;
    PktDefList definitions;
    DArray<BaseObj> packets;
};
