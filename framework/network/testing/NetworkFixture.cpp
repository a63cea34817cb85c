// The network definitions of the fixture database: three sockets of different kinds, a
// sent and a received Entity State handler joined by the arrow, DIS settings that differ
// from the defaults and two DIS interface definitions.
#include <cstring>

#include "network/testing/NetworkDefinitions.h"

#include "network/NetworkSection.h"
#include "dbmodel/ArrowRep.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/StringCopy.h"

namespace nettest {

// Fills the passed container with one fixed set of definitions, so the tests can compare known
// values with what they read or link. Sockets and handlers come from create, whose first argument
// selects the kind (54 socket, 55 PDU handler), and the definitions go in through insert. The base
// pointers returned are cast to the matching record type. The sender names its receiver as text
// before that receiver exists, so the arrow has a target only after link has run on the container.
void fillFixtureNetworks(Networks& nets)
{
    SocketList& sockets = nets.socketList;
    sockets.closeAtStop = 0;
    sockets.ownSenderId = 12;
    sockets.filterOwn = 1;

    auto* server = static_cast<SocketRep*>(nets.create(54, 100, 50, "Server"));
    server->role = 1;
    server->port = 5000;
    server->setAddress("127.0.0.1");

    auto* multicast = static_cast<SocketRep*>(nets.create(54, 100, 150, "Multicast"));
    multicast->transport = 1;
    multicast->castMode = 1;
    // The field is a signed 16-bit word, so 62040 is held as 62040 - 65536 = -3496.
    multicast->port = static_cast<int16_t>(62040);
    multicast->setAddress("239.0.0.5");
    multicast->setSendEvents("Go,Stop");
    multicast->setEntityName("Truck");
    multicast->setConfigFile("cfg\\multicast.cfg");
    multicast->cycleRate.setRate(3);

    auto* raw = static_cast<SocketRep*>(nets.create(54, 100, 250, "Raw"));
    raw->transport = 1;
    raw->role = 1;
    raw->port = 6000;
    raw->framed = 0;
    raw->bindAny = 1;
    raw->reuseAddress = 1;
    raw->setAddress("127.0.0.1");

    PduList& pdus = nets.pduList;
    pdus.setAddress("239.2.3.4");
    pdus.port = 62001;
    pdus.protocolVersion = 7;
    pdus.site = 5;
    pdus.application = 9;
    pdus.exercise = 2;
    pdus.statsSwitch = 1;
    pdus.coordMode = kDisCoordFlatToGeocentric;
    // Zone and letter are set after this assignment, because it replaces the whole coordinate and
    // would overwrite them.
    pdus.origin = WCoord(48.5, 2.25, 35, 2);
    pdus.origin.zone = 31;
    pdus.origin.letter = 'U';
    pdus.entityTimeout = 10;
    pdus.positionThreshold = 2;
    pdus.orientationThreshold = 4;
    pdus.heartbeat = 6;

    auto* sender = static_cast<PduRep*>(nets.create(55, 200, 100, "sEntityState"));
    sender->pduKind = PduRep::kindByName("Entity_State");
    sender->always = 1;
    sender->setDataModel("EntityState");
    sender->setLabel("Entity state out");
    sender->createPoint(2);
    // The arrow frees this name later, so it gets a heap copy and not the literal.
    sender->arrow->ends.targetName = strDup("rEntityState");
    UsrInterface data(nullptr, "sEntityState");
    // The group bears the handler's own name, since a handler writes just the group named like
    // itself.
    auto* group = new CInterface("sEntityState");
    group->setVariable("Rate", "5");
    data.addGroup(group);
    sender->setInterface(&data);

    auto* receiver = static_cast<PduRep*>(nets.create(55, 200, 300, "rEntityState"));
    receiver->pduKind = PduRep::kindByName("Entity_State");
    receiver->direction = 1;
    receiver->setDataModel("EntityState");

    auto* stateDef = static_cast<InterfaceDef*>(nets.insert(new PduDef(400, 100, "EntityStateDef")));
    stateDef->setText("Entity state record");
    auto* fireDef = static_cast<InterfaceDef*>(nets.insert(new PduDef(400, 200, "FireDef")));
    fireDef->option = 3;
}

}  // namespace nettest
