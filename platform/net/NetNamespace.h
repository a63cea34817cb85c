#pragma once
// A private network namespace for the calling process, so that network tests and the
// programs they start talk only among themselves. As root a plain new network
// namespace; otherwise a user namespace with it. With the loop-back brought up, lo
// also carries multicast (224.0.0.0/4 routed to it).

#include <string>

class NetNamespace {
public:
    enum class Loopback { Up, Down };
    // Empty on success, else what failed.
    static std::string enterPrivate(Loopback loopback = Loopback::Up);
};
