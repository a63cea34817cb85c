#pragma once
// The socket calls of the DIS links: UDP multicast sockets behind small integer
// handles, with the library's own error codes and texts, and a monotonic clock.
// Handles are this library's ids, never file descriptors: 0 and unknown handles are
// refused. nlShutdown closes only the sockets opened here. The error state is per thread.

#include <cstdint>

using NLint = std::int32_t;
using NLuint = std::uint32_t;
using NLushort = std::uint16_t;
using NLlong = std::int64_t;
using NLboolean = std::uint8_t;
using NLenum = std::int32_t;
using NLsocket = std::int32_t;

inline constexpr NLboolean NL_FALSE = 0;
inline constexpr NLboolean NL_TRUE = 1;
inline constexpr NLint NL_INVALID = -1;

// Network types (nlSelectNetwork).
inline constexpr NLenum NL_IP = 3;
// Connection types (nlOpen).
inline constexpr NLenum NL_UDP_MULTICAST = 0x14;
// Hints (nlHint), used by the next nlOpen.
inline constexpr NLenum NL_MULTICAST_TTL = 0x61;
inline constexpr NLenum NL_REUSE_ADDRESS = 0x62;
// Non-zero: nlWriteBatch hands the system each run of datagrams that lie back to back
// in memory and share a size (the last may be shorter) as one message that the system
// cuts into those datagrams, where the system can; receivers get the same datagrams in
// the same order, but a capture on an interface that passes such messages whole sees
// each run as one packet.
inline constexpr NLenum NL_SEGMENT_RUNS = 0x63;

// Error codes (nlGetError).
inline constexpr NLenum NL_NO_ERROR = 0;
inline constexpr NLenum NL_NO_NETWORK = 0x101;
inline constexpr NLenum NL_INVALID_ENUM = 0x102;
inline constexpr NLenum NL_INVALID_SOCKET = 0x103;
inline constexpr NLenum NL_NULL_POINTER = 0x104;
inline constexpr NLenum NL_BAD_ADDR = 0x105;
inline constexpr NLenum NL_SYSTEM_ERROR = 0x106;
inline constexpr NLenum NL_NOT_CONNECTED = 0x107;
inline constexpr NLenum NL_TOO_MANY_SOCKETS = 0x108;

// An IPv4 address and port, host byte order.
struct NLaddress {
    std::uint32_t ipv4 = 0;
    NLushort port = 0;
    NLboolean valid = NL_FALSE;
};

// Monotonic time: whole seconds, and the fraction as milliseconds (0-999) and
// microseconds (0-999999).
struct NLtime {
    NLlong seconds = 0;
    NLlong mseconds = 0;
    NLlong useconds = 0;
};

NLboolean nlInit();
// Closes every socket opened through nlOpen; nlInit is needed again afterwards.
void nlShutdown();
NLboolean nlSelectNetwork(NLenum network);
NLboolean nlHint(NLenum name, NLint arg);

// A UDP multicast socket bound to INADDR_ANY:port, non-blocking, multicast loop-back on,
// time-to-live and address reuse from the hints; NL_INVALID on failure.
NLsocket nlOpen(NLushort port, NLenum type);
// Joins the multicast group of `address` and makes it the destination of nlWrite.
NLboolean nlConnect(NLsocket socket, const NLaddress* address);
NLboolean nlClose(NLsocket socket);
// One datagram, cut to `nbytes`; 0 when none is waiting, NL_INVALID on error.
NLint nlRead(NLsocket socket, void* buffer, NLint nbytes);
// Up to `count` (at most kNlReadBatchMax) waiting datagrams in their order of arrival,
// the i-th cut to `nbytes` at buffers + i * nbytes, its length in lengths[i]; the
// number read, 0 when none is waiting, NL_INVALID on error. One system call for all.
inline constexpr NLint kNlReadBatchMax = 64;
NLint nlReadBatch(NLsocket socket, void* buffers, NLint nbytes, NLint count, NLint* lengths);
// One datagram to the connected group; the count sent, 0 when the send would block,
// NL_INVALID on error.
NLint nlWrite(NLsocket socket, const void* buffer, NLint nbytes);
// Up to `count` (at most kNlWriteBatchMax) datagrams to the connected group in their
// order, the i-th of lengths[i] bytes at buffers[i], with one system call: how many were
// sent from the first on (the rest may be given again); 0 when the first would block,
// NL_INVALID when the first fails. A run the system refuses to cut, or a datagram too
// long for the link, is sent again as single datagrams are, and the socket sends single
// datagrams from then on.
inline constexpr NLint kNlWriteBatchMax = 64;
NLint nlWriteBatch(NLsocket socket, const void* const* buffers, const NLint* lengths, NLint count);
// Waits until the system has room for another datagram of the socket (a link slower
// than the datagrams given it fills the socket's send room), at most `microseconds`:
// NL_TRUE when it has, NL_FALSE when the time ran out or on error.
NLboolean nlWaitToWrite(NLsocket socket, NLint microseconds);
// Whether the socket hands runs of datagrams to the system whole now (NL_SEGMENT_RUNS
// asked for at its open, and not refused since).
NLboolean nlSendsRuns(NLsocket socket);
// The operating system's descriptor of a socket, -1 for an unknown handle.
NLint nlGetSystemSocket(NLsocket socket);
// Asks for room for `nbytes` of queued datagrams (their payload and the system's
// bookkeeping of each) and answers the room granted, at most what the system allows;
// NL_INVALID on error. nlReceiveBufferLimit names the system setting that caps it.
NLint nlSetReceiveBuffer(NLsocket socket, NLint nbytes);
const char* nlReceiveBufferLimit();

// Datagrams that hold records back to back, each giving its own length: the ones that
// nlDropRecords has the system drop before they are queued, so that they are never read.
// A datagram matches when it has at most maxLength bytes and is filled exactly by 1 to
// maxRecords records, each at least minLength bytes long by its big-endian 16-bit length
// at lengthOffset and holding every field's value (big-endian, at its offset from the
// record's first byte). Every other datagram is queued as before.
inline constexpr NLint kNlRecordFieldsMax = 4;
// A rule of these fits the room the system gives a socket's options at its least
// default (net.core.optmem_max 20480).
inline constexpr NLint kNlRecordsMax = 16;
struct NLrecordField {
    NLushort offset = 0;
    NLushort width = 1;  // 1, 2 or 4 bytes
    NLuint value = 0;
};
struct NLrecordRule {
    NLushort maxLength = 0;
    NLushort lengthOffset = 0;
    // At least what the length and every field span.
    NLushort minLength = 0;
    NLint maxRecords = 1;
    // Datagrams made of records of this length alone are told apart in fewer steps; 0:
    // none. At least minLength.
    NLushort usualLength = 0;
    NLint fieldCount = 0;
    NLrecordField fields[kNlRecordFieldsMax] = {};
};
// Replaces the socket's rule; null: the socket keeps every datagram again. A rule out of
// range is refused (NL_INVALID_ENUM), and the socket keeps its old one; one the system
// refuses leaves it keeping every datagram. The system counts each datagram dropped so
// as an error of its UDP receive counters.
NLboolean nlDropRecords(NLsocket socket, const NLrecordRule* rule);

// "a.b.c.d" or "a.b.c.d:port".
NLboolean nlStringToAddr(const char* text, NLaddress* address);
NLboolean nlSetAddrPort(NLaddress* address, NLushort port);
NLushort nlGetPortFromAddr(const NLaddress* address);

NLenum nlGetError();
const char* nlGetErrorStr(NLenum err);
NLint nlGetSystemError();
const char* nlGetSystemErrorStr(NLint err);

NLboolean nlTime(NLtime* t);
