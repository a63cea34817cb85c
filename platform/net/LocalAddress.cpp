#include "net/LocalAddress.h"

#include <cstring>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

const char* getLocalIp()
{
    static char address[INET_ADDRSTRLEN];
    std::strcpy(address, "127.0.0.1");
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0)
        return address;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return address;
    // getaddrinfo lists the same address once per socket type; the first entry is the
    // first address, in the resolver's order.
    const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    char text[INET_ADDRSTRLEN];
    if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text))
        std::strcpy(address, text);
    ::freeaddrinfo(found);
    return address;
}
