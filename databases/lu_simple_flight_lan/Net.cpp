/*
 * Sets up the network and its two sockets. The constructor gives the base the socket list and the
 * factory, newNetwork attaches the three managers, and each notice looks the sockets up again by
 * name.
 */
#include "Net.h"

#include <memory>

#include "Skt_Entity_Msg.h"
#include "network/Ov_Socket.h"

namespace {

const PointEntry kNoPoints[] = {{0, 0, 0, "", "", 0, 0}};
const ClassEntry kSockets[] = {{1, kEntityMsgSocket, "Entity_Msg"}, {1, kIgControlSocket, "IG_Control"}, {0, 0, ""}};

}  // namespace

const PointEntry* DisMgr::getPoints() { return kNoPoints; }

const ClassEntry* getSocketClasses() { return kSockets; }

Ov_Socket* newSocket(Ov_Network* network, int classId)
{
    switch (classId) {
    case kEntityMsgSocket: return new Skt_Entity_Msg(classId, network);
    case kIgControlSocket: return new Skt_IG_Control(classId, network);
    default: return nullptr;
    }
}

Net::Net()
{
    sockets.classes = kSockets;
    sockets.factory = newSocket;
}

void Net::notify(int code, Ov_Value* value)
{
    // The base goes first, so the lookups see the components as the notice left them. The names
    // must match those in kSockets; a component that is no Ov_Socket leaves its pointer null.
    Ov_Network::notify(code, value);
    entityMsg = dynamic_cast<Ov_Socket*>(findComponent(Ov_Socket::kObjectType, "Entity_Msg"));
    igControl = dynamic_cast<Ov_Socket*>(findComponent(Ov_Socket::kObjectType, "IG_Control"));
}

Ov_Network* newNetwork()
{
    auto* n = new Net;
    n->attach(std::make_unique<DisMgr>(), std::make_unique<CigiMgr>(), std::make_unique<ClientMgr>());
    return n;
}
