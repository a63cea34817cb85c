/*
 * Receives DIS datagrams from a multicast socket and passes entity updates and removals to a
 * handler. bind sets the section and the handler, open creates the socket and registers a
 * processor for each of three PDU types, and poll then drains waiting datagrams into the
 * dispatcher. The processors check the type and forward the PDU to their target; the create
 * processor only prints.
 */
#include "core/rtDis.h"

#include <cstdio>

#include "shared/DisSection.h"
#include "dis6/CreateEntityPdu.h"

namespace qnDIS {

void CreateEntityPduProcessor::Process(const DIS::Pdu& pdu)
{
    // The static_cast below checks nothing at run time, so the type must be confirmed first.
    if (pdu.getPduType() != DIS::CreateEntityPdu::kPduType)
        return;
    const auto& create = static_cast<const DIS::CreateEntityPdu&>(pdu);
    printf("CreateEntity: %u\n", static_cast<unsigned>(create.getReceivingEntityID().getEntity()));
}

void RemoveEntityPduProcessor::Process(const DIS::Pdu& pdu)
{
    // Without a handler bound, removals are dropped silently.
    if (target == nullptr || pdu.getPduType() != DIS::RemoveEntityPdu::kPduType)
        return;
    target->removeFromDis(static_cast<const DIS::RemoveEntityPdu&>(pdu));
}

void EntityStatePduProcessor::Process(const DIS::Pdu& pdu)
{
    if (target == nullptr || pdu.getPduType() != DIS::EntityStatePdu::kPduType)
        return;
    target->onEntityState(static_cast<const DIS::EntityStatePdu&>(pdu));
}

}  // namespace qnDIS

int openDisSocket(NLsocket& socket, int port, const char* address)
{
    // Set first, so that every failure below leaves the caller with NL_INVALID, which poll takes
    // as closed.
    socket = NL_INVALID;
    if (!nlInit())
        return 0;
    nlSelectNetwork(NL_IP);
    NLaddress group;
    nlStringToAddr(address ? address : "", &group);
    // Only the low 16 bits are kept: 3000 stays 3000, while 65537 would become 1.
    const auto wirePort = static_cast<NLushort>(port);
    nlSetAddrPort(&group, wirePort);
    // Hints are library-wide settings, so they come before the socket is opened and connected. A
    // TTL of 1 keeps sent datagrams on the local network, and address reuse lets several programs
    // on one machine share the port.
    nlHint(NL_MULTICAST_TTL, 1);
    nlHint(NL_REUSE_ADDRESS, 1);
    const NLsocket s = nlOpen(wirePort, NL_UDP_MULTICAST);
    if (s == NL_INVALID) {
        const NLenum err = nlGetError();
        const NLint sys = nlGetSystemError();
        fprintf(stderr, "Can't open socket port: %d\nError: %s\nSystem: %s\n", port, nlGetErrorStr(err),
                nlGetSystemErrorStr(sys));
        return 0;
    }
    if (!nlConnect(s, &group)) {
        // The error is fetched before nlClose, which could replace it with its own.
        const NLenum err = nlGetError();
        nlClose(s);
        fprintf(stderr, "Can't connect to socket: %s\n", nlGetErrorStr(err));
        return 0;
    }
    fprintf(stderr, "DIS Socket OK to %s:%d\n", address, port);
    // Handed over only once connected, so the caller does not see a half-made socket.
    socket = s;
    return 1;
}

rtDis::~rtDis()
{
    dispatcher.RemoveProcessor(DIS::CreateEntityPdu::kPduType, &createProcessor);
    dispatcher.RemoveProcessor(DIS::EntityStatePdu::kPduType, &stateProcessor);
    nlShutdown();
}

void rtDis::bind(luDis* section, rtDisHandler* entities)
{
    dis = section;
    removeProcessor.target = entities;
    stateProcessor.target = entities;
}

int rtDis::open()
{
    // A missing or disabled section also gives 0, without a message and before the network library
    // is touched.
    if (dis == nullptr || dis->disabled)
        return 0;
    if (socket != NL_INVALID)
        nlClose(socket);  // opened again: one socket, not two
    if (!openDisSocket(socket, dis->port, dis->ip))
        return 0;
    if (!dispatcher.AddProcessor(DIS::CreateEntityPdu::kPduType, &createProcessor)) {
        printf("Cannot register PDU_CREATE_ENTITY\n");
        return 0;
    }
    if (!dispatcher.AddProcessor(DIS::RemoveEntityPdu::kPduType, &removeProcessor)) {
        printf("Cannot register PDU_REMOVE_ENTITY\n");
        return 0;
    }
    if (!dispatcher.AddProcessor(DIS::EntityStatePdu::kPduType, &stateProcessor)) {
        printf("Cannot register PDU_ENTITY_STATE\n");
        return 0;
    }
    return 1;
}

void rtDis::poll()
{
    if (socket == NL_INVALID || dis == nullptr)
        return;
    // Only the value 1 selects little-endian; any other value means big-endian.
    const DIS::Endian order = dis->endianness == 1 ? DIS::LITTLE : DIS::BIG;
    // The limit keeps a flood of datagrams from holding up the caller's step; what is left waits
    // for the next poll.
    for (int i = 0; i < kMaxDatagramsPerPoll; ++i) {
        // 0 is "nothing waiting", NL_INVALID an error: either ends the drain.
        const NLint n = nlRead(socket, buffer, static_cast<NLint>(sizeof buffer));
        if (n <= 0)
            return;
        // The dispatcher gets n, the bytes really received, since the rest of the buffer may hold
        // an earlier datagram.
        dispatcher.Process(buffer, n, order);
    }
}
