#pragma once
// The image generator's DIS input: a multicast socket on the viewer database's group,
// drained every real-time step into the PDU dispatcher, whose three processors hand
// Entity State and Remove Entity PDUs on to the entity list and print Create Entity.

#include <cstddef>

#include "dis6/EntityStatePdu.h"
#include "dis6/IPacketProcessor.h"
#include "dis6/IncomingMessage.h"
#include "dis6/RemoveEntityPdu.h"
#include "net/NlLibrary.h"

class luDis;

// What the DIS processors drive: the entity list (rtApp installs it; tests fake it).
class rtDisHandler {
public:
    virtual ~rtDisHandler() = default;
    virtual void onEntityState(const DIS::EntityStatePdu& pdu) = 0;
    virtual void removeFromDis(const DIS::RemoveEntityPdu& pdu) = 0;
};

namespace qnDIS {

// The processors keep nothing of a PDU: it lives only during the call.
class CreateEntityPduProcessor : public DIS::IPacketProcessor {
public:
    void Process(const DIS::Pdu& pdu) override;
};

class RemoveEntityPduProcessor : public DIS::IPacketProcessor {
public:
    void Process(const DIS::Pdu& pdu) override;
    rtDisHandler* target = nullptr;
};

class EntityStatePduProcessor : public DIS::IPacketProcessor {
public:
    void Process(const DIS::Pdu& pdu) override;
    rtDisHandler* target = nullptr;
};

}  // namespace qnDIS

// Opens the multicast socket on `port`, joined to and aimed at the group `address`;
// 1, or 0 with the reasons on standard error.
int openDisSocket(NLsocket& socket, int port, const char* address);

class rtDis {
public:
    static constexpr std::size_t kBufferSize = 1500;
    // Datagrams dispatched per poll at most: about the start-up burst of a 500-entity
    // runtime in datagrams of at most 1472 bytes. The rest wait for the next poll.
    static constexpr int kMaxDatagramsPerPoll = 64;

    rtDis() = default;
    rtDis(const rtDis&) = delete;
    rtDis& operator=(const rtDis&) = delete;
    ~rtDis();

    // The section the link reads its group, port and byte order from, and the entity list
    // the processors feed.
    void bind(luDis* section, rtDisHandler* entities = nullptr);
    // 1 when the socket is open and the three processors are registered, else 0.
    int open();
    // Dispatches the waiting datagrams, at most kMaxDatagramsPerPoll.
    void poll();

    luDis* dis = nullptr;
    NLsocket socket = NL_INVALID;
    qnDIS::CreateEntityPduProcessor createProcessor;
    qnDIS::RemoveEntityPduProcessor removeProcessor;
    qnDIS::EntityStatePduProcessor stateProcessor;
    DIS::IncomingMessage dispatcher;
    char buffer[kBufferSize] = {};
};
