#include "FocusCommand.h"

#include <cstdio>

#include "shared/LanMessages.h"
#include "Net.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/RunContext.h"

void sendFocusCommand(Ov_Entity* e)
{
    auto* net = dynamic_cast<Net*>(runContext().network);
    Skt_IG_Cmd* socket = net ? net->igCmd : nullptr;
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
