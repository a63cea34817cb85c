#pragma once
// The two sockets of a LAN database that sends its entities to the image generator and
// controls it: "Entity_Msg" and "IG_Control" under the database's class codes, their
// class table and their factory; and the network functions such a database defines over
// them.
#include "Skt_Entity_Msg.h"
#include "network/Ov_Network.h"
#include "simobjects/ClassTable.h"

template <int kEntityMsg, int kIgControl>
struct EntityMsgSockets {
    static constexpr ClassEntry kClasses[] = {{1, kEntityMsg, "Entity_Msg"}, {1, kIgControl, "IG_Control"}, {0, 0, ""}};

    // The socket of one of the two codes, null for any other.
    static Ov_Socket* make(Ov_Network* network, int classId)
    {
        switch (classId) {
        case kEntityMsg: return new Skt_Entity_Msg(classId, network);
        case kIgControl: return new Skt_IG_Control(classId, network);
        default: return nullptr;
        }
    }
};

const ClassEntry* getSocketClasses();
// The socket of one of the database's two codes, null for any other.
Ov_Socket* newSocket(Ov_Network* network, int classId);
// A network of the two sockets with DIS, CIGI and MQTT managers that have no work.
Ov_Network* newNetwork();
