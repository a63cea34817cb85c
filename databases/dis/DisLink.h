#pragma once
// The DIS link's socket calls over the platform's nl* library.
#include <cstdint>

#include "net/NlLibrary.h"

// Opens the multicast socket on the port, joins the group and stores the handle; true
// only when every step succeeded (a failed join closes the socket again).
bool disLinkOpen(NLsocket& socket, int port, const char* address);
// Asks for room for `bytes` of waiting datagrams; the room granted, 0 on error.
int disLinkReserve(NLsocket socket, int bytes);
// Up to `count` waiting datagrams, each cut to `size`, `size` apart, their lengths in
// `lengths`; how many were read, 0 when nothing was waiting or on error.
int disLinkReadBatch(NLsocket socket, char* buffers, int size, int count, int* lengths);
// The count sent; nothing for size 0.
int disLinkWrite(NLsocket socket, const char* data, int size);
// Closes the one socket of the link.
void disLinkClose(NLsocket& socket);
// Shuts the library down, which closes every socket it opened.
void disLinkShutdown(NLsocket& socket);
