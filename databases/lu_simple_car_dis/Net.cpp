/*
 * Sets up the network with its managers and its one socket class, and ties the DIS manager to this
 * database's handler table.
 */
#include "Net.h"

#include <memory>

#include "DisMgr.h"
#include "DisPdu_sEntityState.h"

namespace {

const ClassEntry kSockets[] = {{1, kIgCmdSocket, "IG_Cmd"}, {0, 0, ""}};

// Point 2 with id 4428 is the one addNetwork() creates on the sender; the two must agree.
const PointEntry kDisPoints[] = {
    {1, 2, 4428, "sEntityState", "", 55, DisPdu_sEntityState::kClassId},
    {0, 0, 0, "", "", 0, 0},
};

const ClassEntry kDisPduClasses[] = {{1, DisPdu_sEntityState::kClassId, "sEntityState"}, {0, 0, ""}};

// This runtime applies no foreign state: a received PDU is only told apart by its type.
void processPdu(const DIS::Pdu& pdu) { (void)pdu.getPduType(); }

const DisPduTable kDisPduTable{kDisPoints, kDisPduClasses, newDisPdu, processPdu, nullptr};

}  // namespace

const ClassEntry* getSocketClasses() { return kSockets; }

Ov_Socket* newSocket(Ov_Network* network, int classId)
{
    return classId == kIgCmdSocket ? new Skt_IG_Cmd(classId, network) : nullptr;
}

const DisPduTable& disPduTable() { return kDisPduTable; }

Net::Net()
{
    sockets.classes = kSockets;
    sockets.factory = newSocket;
}

void Net::notify(int code, Ov_Value* value)
{
    // The base class handles the notice first. The socket is then looked up afresh, so igCmd stays
    // null until the first notice and whenever no such socket is found.
    Ov_Network::notify(code, value);
    igCmd = dynamic_cast<Skt_IG_Cmd*>(findComponent(Ov_Socket::kObjectType, "IG_Cmd"));
}

Ov_Network* newNetwork()
{
    auto* n = new Net;
    n->attach(std::make_unique<DisMgr>(kDisPduTable), std::make_unique<CigiMgr>(), std::make_unique<ClientMgr>());
    return n;
}
