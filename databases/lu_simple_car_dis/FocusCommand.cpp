/*
 * Looks up the running network's command socket and passes it, or null, on.
 */
#include "FocusCommand.h"

#include "Net.h"
#include "simobjects/RunContext.h"

void sendFocusCommand(Ov_Entity* e)
{
    auto* net = dynamic_cast<Net*>(runContext().network);
    sendFocusCommand(e, net ? net->igCmd : nullptr);
}
