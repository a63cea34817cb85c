#pragma once
// A member of the DIS group that reads what the runtime sends, and the PDUs of a
// datagram by their headers.
#include <cstdint>
#include <vector>

#include "net/NlLibrary.h"
#include "net/tests/NamespaceFixture.h"

struct PduHead {
    int type;
    int length;
};

// The PDUs of a run of bytes, by their header lengths.
inline std::vector<PduHead> pdusOf(const char* data, size_t size)
{
    std::vector<PduHead> out;
    size_t at = 0;
    while (at + 12 <= size) {
        const int len = (static_cast<uint8_t>(data[at + 8]) << 8) | static_cast<uint8_t>(data[at + 9]);
        out.push_back({static_cast<uint8_t>(data[at + 2]), len});
        if (len < 12)
            break;
        at += static_cast<size_t>(len);
    }
    return out;
}

inline int countOf(const std::vector<PduHead>& pdus, int type)
{
    int n = 0;
    for (const PduHead& p : pdus)
        n += p.type == type;
    return n;
}

struct DisPeer {
    explicit DisPeer(int port)
    {
        nlInit();
        nlSelectNetwork(NL_IP);
        nlHint(NL_REUSE_ADDRESS, 1);
        socket = nlOpen(static_cast<NLushort>(port), NL_UDP_MULTICAST);
        NLaddress group;
        nlStringToAddr("239.1.2.3", &group);
        nlSetAddrPort(&group, static_cast<NLushort>(port));
        nlConnect(socket, &group);
    }
    // The next datagram, empty when none arrives within the hang bound.
    std::vector<char> next()
    {
        std::vector<char> d(65536);
        if (!readable(nlGetSystemSocket(socket)))
            return {};
        const int n = nlRead(socket, d.data(), static_cast<int>(d.size()));
        d.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return d;
    }
    NLsocket socket = NL_INVALID;
};
