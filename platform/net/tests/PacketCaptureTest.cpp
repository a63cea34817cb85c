// The program tests' capture of the loopback: ended right after a burst, it still holds
// all of the burst in order, and not the datagram it ends on.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "NamespaceFixture.h"
#include "net/UdpSocket.h"
#include "os/tests/PacketCapture.h"
#include "os/tests/TestFiles.h"

namespace {

class LoopbackCapture : public InPrivateNetwork {};

// The UDP payloads of a capture file, one hex line each, as tshark reads them.
std::string payloads(const std::string& pcap)
{
    std::string text;
    FILE* p = popen(("tshark -r '" + pcap + "' -T fields -e udp.payload 2>/dev/null").c_str(), "r");
    if (!p)
        return "no tshark";
    char buf[4096];
    for (size_t got; (got = fread(buf, 1, sizeof buf, p)) > 0;)
        text.append(buf, got);
    EXPECT_EQ(pclose(p), 0) << "tshark (package tshark) is needed";
    return text;
}

TEST_F(LoopbackCapture, HoldsEveryDatagramSentJustBeforeItEnds)
{
    orvtest::TempDir dir;
    const std::string pcap = dir / "burst.pcap";
    constexpr int kPort = 47301;
    for (const char* format : {"pcapng", "pcap"}) {
        SCOPED_TRACE(format);
        proctest::PacketCapture capture(pcap, "udp port " + std::to_string(kPort), format);
        ASSERT_TRUE(capture.ready()) << capture.report();
        UdpSocket sender;
        ASSERT_TRUE(sender.open());
        // The capture is ended at once after the last send: the burst sits in the capture
        // library's buffer, not yet handed over.
        std::string expected;
        for (int i = 0; i < 20; ++i) {
            const std::string datagram = {'d', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
            ASSERT_EQ(sender.sendTo("127.0.0.1", kPort, datagram.data(), datagram.size()), 3);
            for (const unsigned char c : datagram) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", c);
                expected += hex;
            }
            expected += '\n';
        }
        ASSERT_EQ(capture.finish(), "");
        EXPECT_EQ(payloads(pcap), expected);
    }
}

}  // namespace
