#pragma once
// What differs between the three kinds of scheduled network component (DIS PDU
// handlers, CIGI packets, MQTT clients): their definition record and list, their object
// type, the target kind of their events and points, their monitor view, and whether
// they end plainly (MQTT: no reaction, no successor, no re-raise, always a random phase).
#include "network/CigiPkt.h"
#include "network/ClientRep.h"
#include "network/Networks.h"
#include "network/PduRep.h"

struct DisKind {
    using Def = PduRep;
    using DefList = PduList;
    static constexpr int kObjectType = 55;
    static constexpr int kTargetKind = 27;
    static constexpr int kView = 1037;
    static constexpr bool kPlain = false;
    static constexpr const char* kDumpTitle = "*** DIS Manager (Packet=%d)\n";
    static DefList& list(Networks& n) { return n.pduList; }
    static int listDisabled(const DefList& l) { return l.disabled; }
    static int always(const Def& d) { return d.always; }
};

struct CigiKind {
    using Def = CigiPkt;
    using DefList = PacketList;
    static constexpr int kObjectType = 127;
    static constexpr int kTargetKind = 26;
    static constexpr int kView = 1046;
    static constexpr bool kPlain = false;
    static constexpr const char* kDumpTitle = "*** CIGI Manager (Packet=%d)\n";
    static DefList& list(Networks& n) { return n.packetList; }
    static int listDisabled(const DefList& l) { return l.disabled; }
    static int always(const Def& d) { return d.always; }
};

struct MqttKind {
    using Def = ClientRep;
    using DefList = ClientList;
    static constexpr int kObjectType = 165;
    static constexpr int kTargetKind = 30;
    static constexpr int kView = 1077;
    static constexpr bool kPlain = true;
    static constexpr const char* kDumpTitle = "*** MQTT Manager (Packet=%d)\n";
    static DefList& list(Networks& n) { return n.clientList; }
    static int listDisabled(const DefList& l) { return l.disabled; }
    // A client has no "always" word: its rate alone runs it.
    static int always(const Def&) { return 0; }
};

// 1 while the GUI's monitor shows the view (ring present, link not muted, a rate it can
// follow).
int netMonitorShows(int view);
