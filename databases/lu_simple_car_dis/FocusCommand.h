#pragma once
// The image generator's camera command for a car: through the network's "IG_Cmd"
// socket, when there is one.
#include "common/IgCommandSocket.h"

class Ov_Entity;

// Builds the 24-byte focus command for the entity, prints it and sends it; nothing
// without the socket.
void sendFocusCommand(Ov_Entity* entity);
