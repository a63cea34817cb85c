// The runtime's first datagram as the two reference decoders read it: tshark and the
// JavaScript reference library agree with what was marshalled.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../../tools/dis_tester/tests/Peers.h"
#include "DisEntityFixture.h"
#include "DisMgr.h"
#include "Net.h"
#include "net/tests/NamespaceFixture.h"
#include "network/PduList.h"
#include "simobjects/RunContext.h"

namespace {

// The occurrence argument counts down only on lines whose key matches, since the && stops before
// the decrement on the others. With 0 the first match is returned; with 1 the first match turns
// the count to 0 and the second is returned.
std::string field(const peers::Lines& lines, const std::string& key, int occurrence = 0)
{
    for (const auto& [k, v] : lines)
        if (k == key && occurrence-- == 0)
            return v;
    // An absent key comes back as text rather than as a failure here, so the caller's EXPECT_EQ
    // prints which field was not decoded.
    return "<missing " + key + ">";
}

class PeerDecode : public InPrivateNetwork {};

TEST_F(PeerDecode, CreateAndStateReadTheSameInBothPeers)
{
    resetRunContext();
    PduList pdus;
    pdus.port = 63220;
    pdus.exercise = 3;
    pdus.coordMode = 0;
    DisMgr dis{disPduTable()};
    dis.definitions = &pdus;
    testing::internal::CaptureStdout();
    dis.transfer();
    dis.transfer();  // the counter is 1 now: the timestamp of what follows
    testing::internal::GetCapturedStdout();
    DisEntity e(42, "helicopter12");
    e.position = WCoord{1000, 2000, 50, 0};
    e.state->kind = 1;
    e.state->domain = 2;
    e.state->country = 300;
    e.state->deadReckoning = 4;
    e.state->prepareHeader(&dis);
    e.state->sendState();
    const std::vector<char> datagram(dis.stream()->data(), dis.stream()->data() + dis.stream()->size());
    // Everything below relies on this layout: bytes 0 to 27 are the Create and 28 to 171 the
    // state. The check is fatal because the split at begin() + 28 needs that many bytes.
    ASSERT_EQ(datagram.size(), 28u + 144u);

    {
        SCOPED_TRACE("tshark, the Create");
        // The whole datagram is given, so a key may occur once per PDU; field() takes the first
        // occurrence, which is the Create's.
        const peers::Lines t = peers::tshark(datagram);
        EXPECT_EQ(field(t, "dis.proto_ver"), "6");
        EXPECT_EQ(field(t, "dis.exer_id"), "3");
        EXPECT_EQ(field(t, "dis.pdu_type"), "11");
    }
    {
        SCOPED_TRACE("tshark, the state");
        // The state goes in alone, so that the first occurrence of each key is its own and not the
        // Create's.
        const peers::Lines t = peers::tshark(std::vector<char>(datagram.begin() + 28, datagram.end()));
        EXPECT_EQ(field(t, "dis.pdu_type"), "1");
        EXPECT_EQ(field(t, "dis.exer_id"), "3");
        EXPECT_EQ(field(t, "dis.entity_id_site"), "123");
        EXPECT_EQ(field(t, "dis.entity_id_application"), "88");
        EXPECT_EQ(field(t, "dis.entity_id_entity"), "42");
        EXPECT_EQ(field(t, "dis.country"), "300");
        // Compared as a number, so the decoder may print 1000 with or without decimals; the
        // missing text parses as 0 and fails.
        EXPECT_EQ(std::strtod(field(t, "dis.entity_location.x").c_str(), nullptr), 1000.0);
    }
    {
        SCOPED_TRACE("open-dis");
        auto pdus2 = peers::openDis(datagram);
        ASSERT_EQ(pdus2.size(), 2u);
        auto& c = pdus2[0];
        EXPECT_EQ(c["protocolVersion"], "6");
        EXPECT_EQ(c["exerciseID"], "3");
        EXPECT_EQ(c["pduType"], "11");
        EXPECT_EQ(c["timestamp"], "1");
        EXPECT_EQ(c["receivingEntityID.site"], "123");
        EXPECT_EQ(c["receivingEntityID.application"], "88");
        EXPECT_EQ(c["receivingEntityID.entity"], "42");
        auto& s = pdus2[1];
        EXPECT_EQ(s["timestamp"], "1");
        EXPECT_EQ(s["entityID.site"], "123");
        EXPECT_EQ(s["entityID.entity"], "42");
        EXPECT_EQ(s["entityType.entityKind"], "1");
        EXPECT_EQ(s["entityType.domain"], "2");
        EXPECT_EQ(s["entityType.country"], "300");
        EXPECT_EQ(s["deadReckoningParameters.deadReckoningAlgorithm"], "4");
        // The first 10 characters of the name, the rest zero.
        const std::string name = "helicopter";
        // Characters arrive as decimal codes, so index 0 must read "104" for 'h'. Index 10 must
        // read "0", although the entity's name has a '1' there.
        for (size_t k = 0; k < 11; ++k)
            EXPECT_EQ(s["marking.characters[" + std::to_string(k) + "]"], k < 10 ? std::to_string(int(name[k])) : "0")
                << k;
    }
}

}  // namespace
