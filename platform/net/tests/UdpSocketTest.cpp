// LAN sockets and host look-up, inside a private namespace.

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cstring>

#include "NamespaceFixture.h"
#include "net/HostLookup.h"
#include "net/UdpSocket.h"

namespace {

// Each test below gets the namespace of this fixture, so the fixed port numbers stay clear of the
// host's own sockets.
class LanSocket : public InPrivateNetwork {};

TEST_F(LanSocket, BindPeekThenReadNonBlocking)
{
    ASSERT_TRUE(UdpSocket::startup());
    UdpSocket s;
    ASSERT_TRUE(s.open());
    ASSERT_TRUE(s.bind("127.0.0.1", 47201)) << std::strerror(s.lastError());
    ASSERT_TRUE(s.setNonBlocking());
    char buf[64];
    // Nothing has been sent yet; a blocking socket would hang here, while this one answers -1 at
    // once.
    EXPECT_EQ(s.peek(buf, 8), -1);
    EXPECT_TRUE(s.wouldBlock()) << "nothing waiting is not an error";
    EXPECT_EQ(s.read(buf, sizeof buf), -1);

    // The array counts its terminating zero, so 20 bytes travel and the string compare below finds
    // its end.
    const char msg[] = "0123456789abcdefghi";
    UdpSocket sender;
    ASSERT_TRUE(sender.open());
    ASSERT_EQ(sender.sendTo("127.0.0.1", 47201, msg, sizeof msg), static_cast<int>(sizeof msg));
    // The socket does not block, so the datagram must have arrived before the peek.
    ASSERT_TRUE(readable(s.descriptor()));
    // Clearing the buffer keeps earlier contents from passing the compare.
    std::memset(buf, 0, sizeof buf);
    EXPECT_EQ(s.peek(buf, 8), 8);
    EXPECT_EQ(std::string(buf, 8), "01234567");
    EXPECT_EQ(s.read(buf, sizeof buf), static_cast<int>(sizeof msg)) << "the peek left the datagram queued";
    EXPECT_STREQ(buf, msg);

    UdpSocket second;
    ASSERT_TRUE(second.open());
    EXPECT_FALSE(second.bind("127.0.0.1", 47201)) << "the port is taken";
    // Port 47202 is free, so only the address can make this fail.
    EXPECT_FALSE(second.bind("no.such.address", 47202));
    EXPECT_EQ(second.sendTo("999.0.0.1", 47201, msg, 1), -1);
}

TEST_F(LanSocket, BroadcastCanBeSwitchedOn)
{
    UdpSocket s;
    ASSERT_TRUE(s.open());
    ASSERT_TRUE(s.setBroadcast(true));
    int v = 0;
    socklen_t len = sizeof v;
    // Asks the kernel for the option instead of relying on the setter's answer.
    ASSERT_EQ(getsockopt(s.descriptor(), SOL_SOCKET, SO_BROADCAST, &v, &len), 0);
    EXPECT_EQ(v, 1);
    s.close();
    EXPECT_FALSE(s.isOpen());
}

TEST_F(LanSocket, HostLookUp)
{
    std::uint32_t a = 0;
    ASSERT_TRUE(HostLookup::firstIPv4("localhost", a));
    EXPECT_EQ(HostLookup::toText(a), "127.0.0.1");
    ASSERT_TRUE(HostLookup::firstIPv4("192.168.7.9", a)) << "a dotted address is its own look-up";
    // The first octet lands in the top byte: 192, 168, 7, 9 are C0, A8, 07, 09.
    EXPECT_EQ(a, 0xC0A80709u);
    const std::string host = HostLookup::hostName();
    ASSERT_FALSE(host.empty());
    EXPECT_TRUE(HostLookup::firstIPv4(host.c_str(), a)) << "the host's own name: " << host;
    EXPECT_NE(a, 0u);
    EXPECT_FALSE(HostLookup::firstIPv4("", a));
    EXPECT_FALSE(HostLookup::firstIPv4(nullptr, a));
}

}  // namespace
