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
// Up to kNlWriteBatchMax datagrams in their order with one call, the i-th of sizes[i]
// bytes at data[i]: how many were sent from the first on; 0 when the system had no room
// for the first, -1 when sending it failed (reported as disLinkWrite reports it).
int disLinkWriteBatch(NLsocket socket, const char* const* data, const int* sizes, int count);
// Waits for the system's room for another datagram, at most `budgetUs`, which it lowers
// by the time it waited: true when the room came.
bool disLinkWaitForRoom(NLsocket socket, int64_t& budgetUs);
// Has the system drop, before they are queued, the datagrams of at most `size` bytes
// that hold nothing but Entity State PDUs of the ids (site << 16 | application), each
// long enough to hold them, in network byte order as the manager decodes; ids -1: every
// datagram is queued again. False when the system refused.
bool disLinkDropOwnStates(NLsocket socket, int size, int64_t ids);
// Closes the one socket of the link.
void disLinkClose(NLsocket& socket);
// Shuts the library down, which closes every socket it opened.
void disLinkShutdown(NLsocket& socket);
