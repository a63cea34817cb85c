#include "net/HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

bool HostLookup::firstIPv4(const char* name, std::uint32_t& address)
{
    if (name == nullptr || *name == '\0')
        return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type stops the resolver listing each address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    const auto* sa = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    address = ntohl(sa->sin_addr.s_addr);
    ::freeaddrinfo(found);
    return true;
}

std::string HostLookup::hostName()
{
    char name[256];
    if (::gethostname(name, sizeof name) != 0)
        return {};
    // gethostname may leave a name it had to cut without a terminator.
    name[sizeof name - 1] = '\0';
    return name;
}

std::string HostLookup::toText(std::uint32_t address)
{
    in_addr a{};
    a.s_addr = htonl(address);
    char text[INET_ADDRSTRLEN];
    return ::inet_ntop(AF_INET, &a, text, sizeof text) ? text : "";
}
