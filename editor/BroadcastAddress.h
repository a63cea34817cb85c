#pragma once
// The broadcast form of a dotted address, which the LAN frame offers in broadcast mode.

#include <string>

// The address cut at its last '.' with ".255" appended ("10.1.2.3" gives "10.1.2.255").
// The first character is never taken for that '.'; without one the address stays as it is.
std::string broadcastAddress(const std::string& address);
