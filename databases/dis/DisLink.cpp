/*
 * Wraps the socket calls of one multicast link, so that the manager sees plain counts and true or
 * false in place of the library's NL_INVALID. disLinkOpen comes first, since it sets the handle
 * that the other calls take. Reading folds an error into 0, because the manager stops reading on
 * either, while the batch write keeps a full send room (0) apart from a failure (-1), because the
 * manager waits only after the first. disLinkClose and disLinkShutdown both leave the handle at
 * NL_INVALID.
 */
#include "DisLink.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "dis6/EntityStatePdu.h"

bool disLinkOpen(NLsocket& socket, int port, const char* address)
{
    if (!nlInit()) {
        std::printf("A network error occurred: %s\n", nlGetErrorStr(nlGetError()));
        return false;
    }
    nlSelectNetwork(NL_IP);
    NLaddress group;
    nlStringToAddr(address, &group);
    nlSetAddrPort(&group, static_cast<NLushort>(port));
    nlHint(NL_MULTICAST_TTL, 1);
    nlHint(NL_REUSE_ADDRESS, 1);
    socket = nlOpen(static_cast<NLushort>(port), NL_UDP_MULTICAST);
    if (socket == NL_INVALID) {
        std::fprintf(stderr, "Can't open socket: %s. System: %s\n", nlGetErrorStr(nlGetError()),
                     nlGetSystemErrorStr(nlGetSystemError()));
        return false;
    }
    if (!nlConnect(socket, &group)) {
        std::fprintf(stderr, "Can't connect to socket: %s. System: %s\n", nlGetErrorStr(nlGetError()),
                     nlGetSystemErrorStr(nlGetSystemError()));
        nlClose(socket);
        socket = NL_INVALID;
        return false;
    }
    return true;
}

int disLinkReserve(NLsocket socket, int bytes)
{
    const NLint granted = nlSetReceiveBuffer(socket, bytes);
    // A failure counts as 0 bytes granted, which is below the room the manager asks for and so
    // leads to its warning.
    return granted == NL_INVALID ? 0 : granted;
}

int disLinkReadBatch(NLsocket socket, char* buffers, int size, int count, int* lengths)
{
    const NLint n = nlReadBatch(socket, buffers, size, count, lengths);
    if (n == NL_INVALID) {
        std::printf("A network error occurred: %s\n", nlGetErrorStr(nlGetError()));
        return 0;
    }
    return n;
}

int disLinkWrite(NLsocket socket, const char* data, int size)
{
    if (size == 0)
        return 0;
    const NLint n = nlWrite(socket, data, size);
    if (n == NL_INVALID) {
        std::printf("%s %s.System: %s\n", "Problem sending: ", nlGetErrorStr(nlGetError()),
                    nlGetSystemErrorStr(nlGetSystemError()));
        return 0;
    }
    return n;
}

int disLinkWriteBatch(NLsocket socket, const char* const* data, const int* sizes, int count)
{
    const NLint n = nlWriteBatch(socket, reinterpret_cast<const void* const*>(data), sizes, count);
    if (n == NL_INVALID) {
        std::printf("%s %s.System: %s\n", "Problem sending: ", nlGetErrorStr(nlGetError()),
                    nlGetSystemErrorStr(nlGetSystemError()));
        return -1;
    }
    return n;
}

bool disLinkWaitForRoom(NLsocket socket, int64_t& budgetUs)
{
    // A spent budget refuses at once: after a flush has used up its waiting time, a datagram that
    // finds no room is left out without another wait.
    if (budgetUs <= 0)
        return false;
    NLtime before{}, after{};
    nlTime(&before);
    const bool room = nlWaitToWrite(socket, static_cast<NLint>(std::min<int64_t>(budgetUs, INT32_MAX))) == NL_TRUE;
    nlTime(&after);
    // A wait from 4 s 999900 us to 5 s 100 us costs 1000000 - 999800 = 200 us, so a budget of
    // 33333 falls to 33133. An overrun makes it negative, which counts as spent.
    budgetUs -= (after.seconds - before.seconds) * 1000000 + (after.useconds - before.useconds);
    return room;
}

bool disLinkDropOwnStates(NLsocket socket, int size, int64_t ids)
{
    // The ids are 64 bits wide so that -1 stays apart from site 65535 with application 65535,
    // which is 4294967295.
    if (ids < 0)
        return nlDropRecords(socket, nullptr);
    constexpr int kSite = DIS::EntityStatePdu::kEntityIdOffset;
    NLrecordRule rule;
    rule.maxLength = static_cast<NLushort>(size);
    rule.lengthOffset = DIS::Pdu::kLengthOffset;
    // A shorter one is decoded, and counted as dropped when it fails.
    rule.minLength = kSite + 4;
    // More than the longest datagram holds of states (at least 144 bytes each).
    rule.maxRecords = kNlRecordsMax;
    // States without articulation parameters, as most are sent.
    rule.usualLength = DIS::EntityStatePdu::kFixedSize;
    // The PDU type byte and the ids are compared together; site 1 and application 2 give 1 << 16 |
    // 2 = 65538.
    rule.fieldCount = 2;
    rule.fields[0] = {DIS::Pdu::kPduTypeOffset, 1, DIS::EntityStatePdu::kPduType};
    // The site and the application that follows it.
    rule.fields[1] = {kSite, 4, static_cast<NLuint>(ids)};
    return nlDropRecords(socket, &rule);
}

void disLinkClose(NLsocket& socket)
{
    if (socket != NL_INVALID)
        nlClose(socket);
    socket = NL_INVALID;
}

void disLinkShutdown(NLsocket& socket)
{
    nlShutdown();
    socket = NL_INVALID;
}
