/*
 * Replaces what follows the last dot with 255, as for a 24-bit prefix; text without a dot past its
 * start comes back unchanged.
 */
#include "editor/BroadcastAddress.h"

std::string broadcastAddress(const std::string& address)
{
    const size_t dot = address.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return address;
    return address.substr(0, dot) + ".255";
}
