/*
 * Moves the calling process into a network namespace of its own and, if asked, makes its loop-back
 * usable. Errors travel as text, with an empty string for success. A failure after unshare leaves
 * the process already inside the new namespace.
 */
#include "net/NetNamespace.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string sysError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool writeFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The text goes out in one write because the kernel takes an ID map whole, in a single write.
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// Needs rights over the current network namespace, where lo starts out down. The socket serves
// only as a handle for the ioctls.
std::string loopbackUp()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return sysError("socket");
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    std::string err;
    if (::ioctl(fd, SIOCGIFFLAGS, &ifr) != 0) {
        err = sysError("read lo flags");
    } else {
        ifr.ifr_flags = static_cast<short>(ifr.ifr_flags | IFF_UP | IFF_RUNNING | IFF_MULTICAST);
        if (::ioctl(fd, SIOCSIFFLAGS, &ifr) != 0)
            err = sysError("bring lo up");
    }
    if (err.empty()) {
        rtentry route{};
        auto* dst = reinterpret_cast<sockaddr_in*>(&route.rt_dst);
        auto* mask = reinterpret_cast<sockaddr_in*>(&route.rt_genmask);
        dst->sin_family = AF_INET;
        dst->sin_addr.s_addr = htonl(0xE0000000u);
        mask->sin_family = AF_INET;
        mask->sin_addr.s_addr = htonl(0xF0000000u);
        reinterpret_cast<sockaddr_in*>(&route.rt_gateway)->sin_family = AF_INET;
        route.rt_flags = RTF_UP;
        char dev[] = "lo";
        route.rt_dev = dev;
        // A route that is already there serves as well, so EEXIST counts as success.
        if (::ioctl(fd, SIOCADDRT, &route) != 0 && errno != EEXIST)
            err = sysError("route 224.0.0.0/4 to lo");
    }
    ::close(fd);
    return err;
}

}  // namespace

std::string NetNamespace::enterPrivate(Loopback loopback)
{
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNET) != 0)
            return sysError("unshare(CLONE_NEWNET)");
    } else {
        // Read before unshare: inside the new user namespace the IDs are unmapped until the maps
        // below are written.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
            return sysError("unshare(CLONE_NEWUSER|CLONE_NEWNET)");
        // Without privileges, the kernel accepts gid_map only after setgroups is denied, so the
        // order matters. For user 1000 the map reads "0 1000 1": root inside is 1000 outside, for
        // one ID.
        if (!writeFile("/proc/self/setgroups", "deny") ||
            !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return sysError("map the user into its namespace");
    }
    return loopback == Loopback::Up ? loopbackUp() : std::string();
}
