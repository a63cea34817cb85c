/*
 * Builds the network's sockets from their class codes and finds them again by name at each
 * notification, which is where the typed pointers get their values.
 */
#include "Net.h"

#include <memory>

namespace {

// The row with valid 0 ends the table for readers that walk it.
const ClassEntry kSockets[] = {{1, kEntityCmdSocket, "Entity_Cmd"}, {1, kIgCmdSocket, "IG_Cmd"}, {0, 0, ""}};

}  // namespace

const ClassEntry* getSocketClasses() { return kSockets; }

Ov_Socket* newSocket(Ov_Network* network, int classId)
{
    switch (classId) {
    case kEntityCmdSocket: return new Skt_Entity_Cmd(classId, network);
    case kIgCmdSocket: return new Skt_IG_Cmd(classId, network);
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
    // The base acts first; a socket of another type leaves its pointer null.
    Ov_Network::notify(code, value);
    entityCmd = dynamic_cast<Skt_Entity_Cmd*>(findComponent(Ov_Socket::kObjectType, "Entity_Cmd"));
    igCmd = dynamic_cast<Skt_IG_Cmd*>(findComponent(Ov_Socket::kObjectType, "IG_Cmd"));
}

Ov_Network* newNetwork()
{
    auto* n = new Net;
    n->attach(std::make_unique<QuietDisMgr>(), std::make_unique<CigiMgr>(), std::make_unique<ClientMgr>());
    return n;
}
