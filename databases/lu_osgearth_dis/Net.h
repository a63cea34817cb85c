#pragma once
// The database's network object and its CIGI and MQTT managers, which have no work
// here, and the factory the controller builds the network with.
#include "common/QuietManagers.h"
#include "network/Ov_Network.h"

class Net : public Ov_Network {
public:
    void notify(int code, Ov_Value* value) override { Ov_Network::notify(code, value); }
};

struct DisPduTable;

// The database's DIS handler classes and received-PDU dispatch.
const DisPduTable& disPduTable();

// A Net with a DisMgr, a CigiMgr and a ClientMgr attached.
Ov_Network* newNetwork();
