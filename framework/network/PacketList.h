#pragma once
// The database's CIGI packet definitions ("CIGI-MSG", kind 101) with the CIGI link
// settings, the CIGI interface definitions and the folders of sent and received packets;
// read and written inline or in the side file "cigipkts.db".
#include <cstdio>

#include "network/CigiPkt.h"
#include "network/CigiSetup.h"
#include "network/ExchangeRecordList.h"
#include "network/InterfaceDefList.h"

class PacketList : public ExchangeRecordList<PacketList, CigiPkt, PktDefList, CigiSetup> {
public:
    static constexpr int kKind = 101;

    PacketList();
    ~PacketList() override;

    // 0 when a packet is called newName; else renames oldName's, if any, and answers 1.
    using Root::rename;
    int rename(const char* oldName, const char* newName);
    // A packet of the list is deleted and forgotten by the others; a point is deleted by
    // the packet that holds it; an interface definition leaves its list. 1 when a packet
    // or a definition was deleted.
    int remove(BaseObj* record);
    void link();
    void keepValues();
    void assignIds();
    void clearSelectedFolders() {}

    // 1 read; 0 when the body is damaged.
    int readBody(FILE* file, int version);
};
