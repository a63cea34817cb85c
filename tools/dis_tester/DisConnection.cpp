/*
 * Opens a multicast socket through the NL library and writes datagrams to it; open() must run
 * before send(), which uses the handle it stores. Failures become one line on the error stream
 * instead of an exception or a return value, so callers carry on.
 */
#include "DisConnection.h"

#include <ostream>
#include <string>

// Each report is written whole, so a reader of the stream never sees half a line.
void DisConnection::report(const char* what)
{
    const std::string line =
        std::string(what) + nlGetErrorStr(nlGetError()) + ". System: " + nlGetSystemErrorStr(nlGetSystemError()) + "\n";
    errors_ << line;
    errors_.flush();
}

void DisConnection::open(std::uint16_t port, const std::string& group)
{
    if (!nlInit()) {
        errors_ << std::string("A network error occurred: ") + nlGetErrorStr(nlGetError()) + "\n";
        errors_.flush();
        return;
    }
    nlSelectNetwork(NL_IP);
    NLaddress address;
    nlStringToAddr(group.c_str(), &address);
    nlSetAddrPort(&address, port);
    nlHint(NL_MULTICAST_TTL, 1);
    nlHint(NL_REUSE_ADDRESS, 1);
    handle_ = nlOpen(port, NL_UDP_MULTICAST);
    if (handle_ == NL_INVALID)
        report("Can't open socket: ");
    if (!nlConnect(handle_, &address)) {
        nlClose(handle_);
        report("Can't connect to socket: ");
    }
}

void DisConnection::send(const char* bytes, std::size_t count)
{
    // An empty datagram is not written, so a count of 0 gives neither traffic nor a report.
    if (count == 0)
        return;
    if (nlWrite(handle_, bytes, static_cast<NLint>(count)) == NL_INVALID)
        report("Problem sending: ");
}
