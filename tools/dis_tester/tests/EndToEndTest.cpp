// The real program in a private network namespace: its first datagram, decoded by the
// reference decoders, and its reports when the group cannot be joined. The program is
// ended with SIGTERM; no test waits out its ten-second sleep.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Peers.h"
#include "net/NetNamespace.h"
#include "net/NlLibrary.h"
#include "os/tests/TestProgram.h"

namespace {

using proctest::TestProgram;

// SIGTERM's default action, as TestProgram reports it.
constexpr int kTerminated = TestProgram::kBySignal + SIGTERM;

double number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// The value of the n-th occurrence of a tshark field.
std::string field(const peers::Lines& lines, const std::string& key, int occurrence = 0)
{
    // The decrement stands behind the &&, so only matching keys use up the count: with occurrence
    // 1 the first match is passed over and the second returned.
    for (const auto& [k, v] : lines)
        if (k == key && occurrence-- == 0)
            return v;
    // The text names the key, so a failed comparison prints which field was absent.
    return "<missing " + key + ">";
}

// The receiver joins the group before the program starts, because a datagram sent earlier would be
// lost and the next would come only after the program's sleep. The received bytes are then checked
// twice: tshark reads the first PDU, open-dis reads all three and encodes them again.
TEST(EndToEnd, FirstDatagramReachesTheGroupAtOnce)
{
    // A socket belongs to the network namespace it is created in, so this must come before the
    // library is started, the receiver opened and the program launched.
    const std::string nsError = NetNamespace::enterPrivate();
    ASSERT_TRUE(nsError.empty()) << "no private network namespace: " << nsError;
    const NLushort port = 47301;
    const char* group = "239.9.9.9";
    ASSERT_TRUE(nlInit());
    nlSelectNetwork(NL_IP);
    NLaddress addr;
    ASSERT_TRUE(nlStringToAddr(group, &addr));
    nlSetAddrPort(&addr, port);
    // The hint acts on sockets opened after it, so it has to precede nlOpen. It lets another
    // socket on this host use the same port.
    nlHint(NL_REUSE_ADDRESS, 1);
    const NLsocket receiver = nlOpen(port, NL_UDP_MULTICAST);
    ASSERT_NE(receiver, NL_INVALID) << nlGetSystemErrorStr(nlGetSystemError());
    // On a multicast socket nlConnect is what joins the group; nlOpen alone only takes the port.
    ASSERT_TRUE(nlConnect(receiver, &addr)) << nlGetSystemErrorStr(nlGetSystemError());

    TestProgram program(ORV_PROGRAM_PATH, {std::to_string(port), group});
    ASSERT_TRUE(program.started());
    // poll watches the system descriptor behind the library's socket, which bounds the wait. It
    // answers 1 when a datagram is ready, 0 on timeout and -1 on error, so anything but 1 ends the
    // test.
    pollfd p{nlGetSystemSocket(receiver), POLLIN, 0};
    const auto bound = std::chrono::duration_cast<std::chrono::milliseconds>(proctest::kHangBound);
    ASSERT_EQ(poll(&p, 1, static_cast<int>(bound.count())), 1) << "no datagram from the program";
    std::vector<char> datagram(2000);
    const NLint n = nlRead(receiver, datagram.data(), 2000);
    // 496 is 144 + 144 + 208, the three PDU lengths expected below. The buffer is much larger, so
    // a longer datagram shows up as a wrong length instead of being cut to fit.
    ASSERT_EQ(n, 496);
    datagram.resize(static_cast<std::size_t>(n));
    EXPECT_TRUE(program.waitForOut("Tank 1 (0.000000,0.000000,0.000000)\n")) << program.report();
    // This has to be asked before stop(), which ends the program.
    EXPECT_TRUE(program.running()) << "the program sleeps, it does not end";
    EXPECT_EQ(program.stop(), kTerminated) << "SIGTERM's default action ends it";
    nlShutdown();
    EXPECT_NE(program.out().find("Helo 2 (70.000000,50.000000,50.000000)\nHelo 3 (115.000000,75.000000,75.000000)\n"),
              std::string::npos)
        << program.out();
    // Join and send failures are reported on this stream, as the other test shows, so an empty one
    // means neither occurred.
    EXPECT_EQ(program.err(), "");

    {
        SCOPED_TRACE("tshark");
        const peers::Lines t = peers::tshark(datagram);
        EXPECT_EQ(field(t, "dis.pdu_type"), "1");
        EXPECT_EQ(field(t, "dis.pdu_length"), "144");
        EXPECT_EQ(field(t, "dis.entity_id_entity"), "2");
        EXPECT_EQ(field(t, "dis.force_id"), "98");
        EXPECT_EQ(field(t, "dis.country"), "225");
        // tshark uses this one field name for two different values, so the occurrence index tells
        // them apart in document order. The open-dis block checks the algorithm again under a name
        // of its own.
        EXPECT_EQ(field(t, "dis.entity_marking_character_set", 1), "0") << "marking character set unset";
        EXPECT_EQ(field(t, "dis.entity_marking_character_set", 0), "5") << "the dead-reckoning algorithm";
        EXPECT_EQ(number(field(t, "dis.timestamp")), 0.0);
        EXPECT_EQ(number(field(t, "dis.entity_location.x")), 70.0);
        EXPECT_EQ(number(field(t, "dis.entity_location.y")), 50.0);
        EXPECT_EQ(number(field(t, "dis.entity_location.z")), 50.0);
        // This value is rounded to six decimals and needs a tolerance; the whole numbers around it
        // are exact in binary and are compared with ==.
        EXPECT_NEAR(number(field(t, "dis.entity_linear_velocity.z")), 6.981317, 1e-5);
        EXPECT_EQ(number(field(t, "dis.entity_orientation.phi")), 30.0);
    }
    {
        SCOPED_TRACE("open-dis");
        auto pdus = peers::openDis(datagram);
        // An ASSERT, because the code below indexes pdus up to 2.
        ASSERT_EQ(pdus.size(), 3u);
        struct Row {
            const char* entity;
            const char* force;
            double x, y, z;
            const char* length;
        };
        // The rows stand in datagram order, not in order of entity number: entity 1 comes last.
        const Row rows[] = {
            {"2", "98", 70, 50, 50, "144"}, {"3", "98", 115, 75, 75, "144"}, {"1", "114", 0, 0, 0, "208"}};
        std::size_t offset = 0;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // Indexing the map with an absent key yields an empty string, which fails against the
            // non-empty texts expected here.
            auto& f = pdus[i];
            EXPECT_EQ(f["entityID.site"], "0");
            EXPECT_EQ(f["entityID.application"], "1");
            EXPECT_EQ(f["entityID.entity"], rows[i].entity);
            EXPECT_EQ(f["forceId"], rows[i].force);
            EXPECT_EQ(f["pduLength"], rows[i].length);
            EXPECT_EQ(f["deadReckoningParameters.deadReckoningAlgorithm"], "5");
            EXPECT_EQ(number(f["entityLocation.x"]), rows[i].x);
            EXPECT_EQ(number(f["entityLocation.y"]), rows[i].y);
            EXPECT_EQ(number(f["entityLocation.z"]), rows[i].z);
            const std::size_t len = std::stoul(rows[i].length);
            // Re-encoding must reproduce the received bytes exactly. The offset grows by each
            // length, so the slices start at 0, 144 and 288, and the last ends at 496.
            EXPECT_EQ(f["reencode"], peers::hex(datagram.data() + offset, len));
            offset += len;
        }
        // Both arrays are indexed by the same k. The four records of 16 bytes each account for the
        // third PDU's length: 144 + 4 * 16 = 208.
        const char* types[] = {"4107", "4108", "4429", "6029"};
        const char* attached[] = {"0", "0", "1", "1"};
        for (int k = 0; k < 4; ++k) {
            const std::string p = "articulationParameters[" + std::to_string(k) + "].";
            EXPECT_EQ(pdus[2][p + "parameterType"], types[k]);
            EXPECT_EQ(pdus[2][p + "partAttachedTo"], attached[k]);
            EXPECT_EQ(pdus[2][p + "changeIndicator"], "0") << "pass 0";
        }
        // Compared exactly: a value that had passed through a float would come back with other
        // digits and fail.
        EXPECT_EQ(number(pdus[2]["articulationParameters[1].parameterValue"]), 0.1745329);
        EXPECT_EQ(pdus[2]["entityType.country"], "222");
        EXPECT_EQ(pdus[0]["entityType.country"], "225");
        // Characters arrive as decimal codes; the sixth entry checks that a zero follows the five
        // letters.
        const char* helo1[] = {"104", "101", "108", "111", "49", "0"};  // "helo1"
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(pdus[0]["marking.characters[" + std::to_string(c) + "]"], helo1[c]);
    }
}

// With loopback down both the join and the send fail. The test checks that each failure is
// reported, in that order, and that neither ends the program.
TEST(EndToEnd, GroupThatCannotBeJoinedIsReportedAndTheLoopGoesOn)
{
    const std::string nsError = NetNamespace::enterPrivate(NetNamespace::Loopback::Down);
    ASSERT_TRUE(nsError.empty()) << "no private network namespace: " << nsError;
    TestProgram program(ORV_PROGRAM_PATH, {"47302", "239.9.9.8"});
    ASSERT_TRUE(program.started());
    // The send report is the later of the two, so once it is there the join report can be examined
    // as well.
    ASSERT_TRUE(program.waitForErr("Problem sending: ")) << program.report();
    EXPECT_TRUE(program.waitForOut("Tank 1 (0.000000,0.000000,0.000000)\n")) << "it still prints";
    EXPECT_TRUE(program.running()) << "the loop goes on";
    EXPECT_EQ(program.stop(), kTerminated);
    const std::string& err = program.err();
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with this prefix.
    EXPECT_EQ(err.rfind("Can't connect to socket: ", 0), 0u) << err;
    const std::size_t line = err.find('\n');
    ASSERT_NE(line, std::string::npos);
    // Cutting at the first newline makes sure the system's reason stands in the join report itself
    // and is not found in the send report after it.
    const std::string first = err.substr(0, line);
    EXPECT_NE(first.find(". System: "), std::string::npos) << first;
    const std::string second = err.substr(line + 1);
    EXPECT_EQ(second.rfind("Problem sending: ", 0), 0u) << second;
    EXPECT_NE(second.find(". System: "), std::string::npos) << second;
    EXPECT_NE(program.out().find("Helo 2 (70.000000,50.000000,50.000000)"), std::string::npos) << program.out();
}

}  // namespace
