#pragma once
// Host-name look-up for the LAN links.

#include <cstdint>
#include <string>

class HostLookup {
public:
    // The first IPv4 address of `name` (a host name or a dotted address), host byte order.
    static bool firstIPv4(const char* name, std::uint32_t& address);
    // This machine's host name; empty when it cannot be read.
    static std::string hostName();
    // Dotted text of an IPv4 address in host byte order.
    static std::string toText(std::uint32_t address);
};
