/*
 * Fills the socket's own buffer with the simulation time, the focus command and the entity id,
 * then sends it whole; the id is cut to 16 bits, so 65537 would go out as 1.
 */
#include "common/IgCommandSocket.h"

#include <cstdio>

#include "simobjects/Ov_Entity.h"
#include "simobjects/RunContext.h"

void sendFocusCommand(Ov_Entity* e, Skt_IG_Cmd* socket)
{
    if (!e || !socket)
        return;
    auto& bytes = socket->buffer;
    LanCommandMsgWriter msg(bytes);
    msg.setTime(static_cast<float>(runContext().simTime));
    msg.setCommand(LanCommandMsg::Cmd_Focus);
    msg.setEntity(static_cast<std::uint16_t>(e->id));
    std::printf("luSCENE_CMD Cmd_Focus(%d)\n", e->id);
    socket->send(bytes.data(), static_cast<int>(bytes.size()));
}
