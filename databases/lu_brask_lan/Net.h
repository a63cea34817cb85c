#pragma once
// The database's network: its two LAN sockets, the entity sender and the image
// generator's control socket, under this database's codes.
#include "EntityMsgSockets.h"

inline constexpr int kEntityMsgSocket = 74;
inline constexpr int kIgControlSocket = 75;

using Sockets = EntityMsgSockets<kEntityMsgSocket, kIgControlSocket>;
