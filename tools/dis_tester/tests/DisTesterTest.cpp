// The pass body with an injected clock and sleep: datagram contents, timers, console
// lines, and the command line.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DisTester.h"
#include "dis6/DataStream.h"

namespace {

// Stands in for the connection and keeps a copy of each datagram. It must copy, because pass()
// clears the stream the pointer refers to right after send() returns.
struct Recorder : DatagramSender {
    std::vector<std::vector<char>> datagrams;
    void send(const char* bytes, std::size_t count) override { datagrams.emplace_back(bytes, bytes + count); }
};

// A tester on a fake clock: each pass advances the clock by the dt asked for.
struct Harness {
    // A whole number, so that adding 10.0 and subtracting again gives 10 exactly, as the timer's
    // limit case needs.
    double now = 1000.0;
    std::vector<int> sleeps;
    Recorder link;
    std::ostringstream out;
    // Declared after now, link and out: the constructor calls the clock at once, which reads now,
    // and the tester keeps references to the other two.
    DisTester tester{link, out, [this] { return now; }};

    // The clock moves before the tester reads it, so the tester sees this dt up to double
    // rounding. The fake sleep only records its length and leaves now alone, so no sleeping time
    // slips into the next dt.
    void pass(double dt)
    {
        now += dt;
        tester.pass([this] { return now; }, [this](int ms) { sleeps.push_back(ms); });
    }
};

struct Decoded {
    DIS::EntityStatePdu helo1, helo2, tank;
    DIS::DetonationPdu detonation;
    bool hasDetonation = false;
    bool ok = false;
};

// Reads the PDUs in the order pass() marshals them: both helicopters, the tank, then the
// Detonation if there is one. The datagram carries no count, so bytes left after the tank are what
// shows that a Detonation follows.
Decoded decode(const std::vector<char>& d)
{
    Decoded r;
    DIS::DataStream in(d.data(), d.size(), DIS::BIG);
    r.helo1.unmarshal(in);
    r.helo2.unmarshal(in);
    r.tank.unmarshal(in);
    if (in.remaining() > 0) {
        r.detonation.unmarshal(in);
        r.hasDetonation = true;
    }
    // Leftover bytes count as failure too, so a datagram longer than its PDUs does not pass
    // unnoticed.
    r.ok = !in.failed() && in.remaining() == 0;
    return r;
}

// With dt 0 both angles stay 0, so cos is 1 and sin is 0. That puts each helicopter at its centre
// plus the radius on x: 50 + 20 = 70 and 75 + 40 = 115.
TEST(DisTester, FirstPassAtDtZero)
{
    Harness h;
    h.pass(0);
    ASSERT_EQ(h.link.datagrams.size(), 1u);
    ASSERT_EQ(h.link.datagrams[0].size(), 144u + 144u + 208u);
    EXPECT_EQ(h.sleeps, std::vector<int>{10000});
    const Decoded d = decode(h.link.datagrams[0]);
    ASSERT_TRUE(d.ok);
    EXPECT_FALSE(d.hasDetonation);

    struct Row {
        const char* name;
        const DIS::EntityStatePdu& pdu;
        std::uint16_t entity;
        std::uint8_t force, domain, category, specific;
        std::uint16_t country;
        const char* marking;
        double x, y, z;
    };
    // Forces are character codes, 98 for 'b' and 114 for 'r'. The tester never sets the tank's
    // location, so zeros are expected.
    const std::vector<Row> rows = {
        {"helo1", d.helo1, 2, 98, 2, 20, 10, 225, "helo1", 70, 50, 50},
        {"helo2", d.helo2, 3, 98, 2, 20, 10, 225, "helo2", 115, 75, 75},
        {"tank", d.tank, 1, 114, 1, 1, 2, 222, "tank", 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.pdu.getProtocolVersion(), 6);
        EXPECT_EQ(r.pdu.getExerciseID(), 0);
        EXPECT_EQ(r.pdu.getLength(), r.pdu.getMarshalledSize());
        EXPECT_EQ(r.pdu.getEntityID().getSite(), 0);
        EXPECT_EQ(r.pdu.getEntityID().getApplication(), 1);
        EXPECT_EQ(r.pdu.getEntityID().getEntity(), r.entity);
        EXPECT_EQ(r.pdu.getForceId(), r.force);
        const auto& t = r.pdu.getEntityType();
        EXPECT_EQ(t.getEntityKind(), 1);
        EXPECT_EQ(t.getDomain(), r.domain);
        EXPECT_EQ(t.getCountry(), r.country);
        EXPECT_EQ(t.getCategory(), r.category);
        EXPECT_EQ(t.getSubcategory(), 2);
        EXPECT_EQ(t.getSpecific(), r.specific);
        EXPECT_EQ(t.getExtra(), 0);
        EXPECT_EQ(r.pdu.getDeadReckoningParameters().getDeadReckoningAlgorithm(), 5);
        EXPECT_EQ(r.pdu.getMarking().text(), r.marking);
        EXPECT_EQ(r.pdu.getTimestamp(), 0u);
        EXPECT_NEAR(r.pdu.getEntityLocation().getX(), r.x, 1e-9);
        EXPECT_NEAR(r.pdu.getEntityLocation().getY(), r.y, 1e-9);
        EXPECT_NEAR(r.pdu.getEntityLocation().getZ(), r.z, 1e-9);
    }
    for (const DIS::EntityStatePdu* helo : {&d.helo1, &d.helo2}) {
        EXPECT_EQ(helo->getEntityOrientation().getPsi(), 0.0f);
        EXPECT_EQ(helo->getEntityOrientation().getTheta(), 0.0f);
        EXPECT_EQ(helo->getEntityOrientation().getPhi(), 30.0f);
        // sin(0) makes the product 0 and the minus sign turns it into -0.0, which compares equal
        // to 0.0f.
        EXPECT_EQ(helo->getEntityLinearVelocity().getX(), 0.0f);
        EXPECT_EQ(helo->getEntityLinearVelocity().getY(), 0.0f);
    }
    EXPECT_NEAR(d.helo1.getEntityLinearVelocity().getZ(), 6.981317, 1e-5);
    EXPECT_NEAR(d.helo2.getEntityLinearVelocity().getZ(), 40 * 0.6981317, 1e-4);
    EXPECT_EQ(d.tank.getEntityLinearVelocity().getZ(), 0.0f) << "the tank keeps the defaults";
    EXPECT_EQ(d.tank.getEntityOrientation().getPhi(), 0.0f);

    const auto& parts = d.tank.getArticulationParameters();
    ASSERT_EQ(parts.size(), 4u);
    // Each is type class plus metric from the tank's part table, for example 4416 + 13 = 4429.
    const std::uint32_t types[] = {4107, 4108, 4429, 6029};
    const std::uint16_t attached[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(parts[i].getParameterTypeDesignator(), 0);
        EXPECT_EQ(parts[i].getParameterType(), types[i]);
        EXPECT_EQ(parts[i].getPartAttachedTo(), attached[i]);
    }
    // The rate is a double all the way from the oscillator, so it can be compared exactly. The
    // next value passes through float, which is why its expectation is computed in float.
    EXPECT_EQ(parts[1].getParameterValue(), 0.1745329);
    EXPECT_EQ(parts[2].getParameterValue(), static_cast<double>(0.7853982f * 0.5f)) << "sin(0) puts it mid-range";

    // Neither timer has run over its period at dt 0, so no detonation or frame line may appear.
    // The whole text is compared, which also fixes the order of the lines.
    EXPECT_EQ(h.out.str(), "Helo 2 (70.000000,50.000000,50.000000)\n"
                           "Helo 3 (115.000000,75.000000,75.000000)\n"
                           "Tank 1 (0.000000,0.000000,0.000000)\n");
}

TEST(DisTester, CirclesAndTimestampsAdvance)
{
    Harness h;
    h.pass(0);
    h.pass(4.5);  // 90 degrees for helicopter 1 (20 deg/s), 180 for helicopter 2
    // Index 1 is the second pass, which carries timestamp 1 because pass_ goes up only after
    // sending.
    const Decoded d = decode(h.link.datagrams[1]);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.helo1.getTimestamp(), 1u);
    EXPECT_EQ(d.helo2.getTimestamp(), 1u);
    // 4.5 * 0.3490658 is about pi/2, so cos is near 0 and sin near 1: x falls back to the centre
    // 50 and z reaches 50 + 20 = 70.
    EXPECT_NEAR(d.helo1.getEntityLocation().getX(), 50, 1e-4);
    EXPECT_NEAR(d.helo1.getEntityLocation().getZ(), 70, 1e-4);
    EXPECT_NEAR(d.helo1.getEntityLinearVelocity().getX(), -6.981317, 1e-4);
    EXPECT_NEAR(d.helo2.getEntityLocation().getX(), 35, 1e-3);
    EXPECT_NEAR(d.helo2.getEntityLocation().getZ(), 75, 1e-3);
    // pass() stamps only the helicopters, so the tank keeps 0.
    EXPECT_EQ(d.tank.getTimestamp(), 0u);
}

// Runs past 256 passes so that the 8-bit change indicator wraps. The phase covers 148 s *
// 0.3490658, about 51.7 radians or eight full swings, so both outputs go through their ranges.
TEST(DisTester, ArticulationValuesOverALongRun)
{
    Harness h;
    float lastRamp = -1;
    for (int i = 0; i < 400; ++i) {
        h.pass(0.37);
        const Decoded d = decode(h.link.datagrams.back());
        ASSERT_TRUE(d.ok);
        const auto& p = d.tank.getArticulationParameters();
        const auto change = static_cast<std::uint8_t>(i & 0xFF);
        EXPECT_EQ(p[0].getChangeIndicator(), change);
        EXPECT_EQ(p[1].getChangeIndicator(), 0);
        EXPECT_EQ(p[2].getChangeIndicator(), 0);
        EXPECT_EQ(p[3].getChangeIndicator(), change);
        EXPECT_EQ(p[0].getParameterValue(), static_cast<double>(h.tester.oscillator().ramp()));
        EXPECT_GT(p[0].getParameterValue(), lastRamp) << "the azimuth ramps without bound";
        lastRamp = static_cast<float>(p[0].getParameterValue());
        EXPECT_EQ(p[1].getParameterValue(), 0.1745329);
        EXPECT_GE(p[2].getParameterValue(), 0.0);
        EXPECT_LE(p[2].getParameterValue(), 0.7853982f);
        EXPECT_GE(p[3].getParameterValue(), 4.712389f);
        EXPECT_LE(p[3].getParameterValue(), 6.2831855f);
    }
    EXPECT_EQ(decode(h.link.datagrams[256]).tank.getArticulationParameters()[0].getChangeIndicator(), 0)
        << "pass 256 wraps to 0";
    // The ramp grows by dt times rate, 148 s * 0.1745329 = 25.83 in total. The tolerance allows
    // for rounding to float at each of the 400 steps.
    EXPECT_NEAR(lastRamp, 400 * 0.37 * 0.1745329, 1e-2);
}

TEST(DisTester, DetonationTimer)
{
    struct Row {
        const char* name;
        // dts and detonation run in parallel: entry i says whether pass i carries a Detonation.
        std::vector<double> dts;
        std::vector<bool> detonation;
    };
    // ExcessIsDropped is the telling row: 15.0 fires and resets to 0, 9.99 stays under, and 0.02
    // more makes 10.01. Had the extra 5 been carried over, the second pass would already fire at
    // 14.99.
    const std::vector<Row> rows = {
        {"JustOverTen", {10.01}, {true}},
        {"JustUnderThenAgain", {9.99, 9.99}, {false, true}},
        {"ExcessIsDropped", {15.0, 9.99, 0.02}, {true, false, true}},
        {"ExactlyTenIsNotOver", {10.0, 0.001}, {false, true}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Harness h;
        for (std::size_t i = 0; i < r.dts.size(); ++i) {
            h.pass(r.dts[i]);
            const auto& datagram = h.link.datagrams.back();
            EXPECT_EQ(datagram.size(), r.detonation[i] ? 600u : 496u) << "pass " << i;
        }
    }
}

TEST(DisTester, DetonationContents)
{
    Harness h;
    h.pass(10.01);
    const Decoded d = decode(h.link.datagrams[0]);
    ASSERT_TRUE(d.ok);
    ASSERT_TRUE(d.hasDetonation);
    const DIS::DetonationPdu& det = d.detonation;
    EXPECT_EQ(det.getProtocolVersion(), 1);
    EXPECT_EQ(det.getExerciseID(), 1);
    // DisTester sets neither the PDU type nor the family; these values come with DetonationPdu
    // itself.
    EXPECT_EQ(det.getPduType(), 3);
    EXPECT_EQ(det.getProtocolFamily(), 2);
    EXPECT_EQ(det.getLength(), 104);
    struct IdRow {
        const char* name;
        const DIS::EntityID& id;
        std::uint16_t entity;
    };
    // The first helicopter fires at the tank. Munition 4 is a number that none of the three sent
    // entities uses.
    for (const IdRow& r : {IdRow{"firing", det.getFiringEntityID(), 2}, IdRow{"target", det.getTargetEntityID(), 1},
                           IdRow{"munition", det.getMunitionID(), 4}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.id.getSite(), 0);
        EXPECT_EQ(r.id.getApplication(), 1);
        EXPECT_EQ(r.id.getEntity(), r.entity);
    }
    EXPECT_EQ(det.getEventID().getSite(), 0);
    EXPECT_EQ(det.getEventID().getApplication(), 1);
    EXPECT_EQ(det.getEventID().getEventNumber(), 0);
    EXPECT_EQ(det.getLocationInWorldCoordinates().getX(), 50);
    EXPECT_EQ(det.getLocationInWorldCoordinates().getY(), 50);
    EXPECT_EQ(det.getLocationInWorldCoordinates().getZ(), 50);
    EXPECT_EQ(det.getVelocity(), DIS::Vector3Float{});
    EXPECT_EQ(det.getBurstDescriptor().getWarhead(), 1000);
    EXPECT_EQ(det.getBurstDescriptor().getFuse(), 200);
    EXPECT_EQ(det.getBurstDescriptor().getQuantity(), 1);
    EXPECT_EQ(det.getBurstDescriptor().getRate(), 1);
    EXPECT_EQ(det.getDetonationResult(), 5);
    EXPECT_EQ(det.getArticulationParameters().size(), 0u);
}

// The first pass exceeds both periods, 10 s and 5 s, so both timers fire and reset. Then the
// report timer holds 4, which is not enough, and 5.5, which is; the detonation timer is at 5.5 too
// and stays quiet.
TEST(DisTester, ConsoleReports)
{
    Harness h;
    h.pass(10.01);
    h.pass(4.0);
    h.pass(1.5);
    const std::string out = h.out.str();
    // The stream prints six significant digits, so the small rounding error of 1010.01 - 1000 does
    // not show in 10.01.
    EXPECT_NE(out.find("Tank 1 (0.000000,0.000000,0.000000)\ndetonation!\nframe:0\t dt:10.01\n"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("frame:1"), std::string::npos) << "4 s is not over the 5 s period";
    EXPECT_NE(out.find("frame:2\t dt:1.5\n"), std::string::npos) << "4 + 1.5 is";
    std::size_t detonations = 0;
    for (std::size_t at = out.find("detonation!"); at != std::string::npos; at = out.find("detonation!", at + 1))
        ++detonations;
    EXPECT_EQ(detonations, 1u);
}

TEST(CommandLine, PortAndGroup)
{
    struct Row {
        const char* name;
        std::vector<const char*> args;
        std::uint16_t port;
        const char* group;
    };
    const std::vector<Row> rows = {
        {"None", {"dis_tester"}, 62040, "239.1.2.3"},
        {"Both", {"dis_tester", "4000", "239.9.9.9"}, 4000, "239.9.9.9"},
        {"OneIsIgnored", {"dis_tester", "4000"}, 62040, "239.1.2.3"},
        {"NotANumber", {"dis_tester", "abc", "239.9.9.9"}, 0, "239.9.9.9"},
        {"LowSixteenBits", {"dis_tester", "70000", "239.9.9.9"}, 4464, "239.9.9.9"},
        {"ExtraArgumentsIgnored", {"dis_tester", "5000", "239.4.4.4", "x"}, 5000, "239.4.4.4"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const TesterEndpoint e = parseCommandLine(static_cast<int>(r.args.size()), r.args.data());
        EXPECT_EQ(e.port, r.port);
        EXPECT_EQ(e.group, r.group);
    }
}

}  // namespace

#include "Peers.h"

namespace {

// Returns the value of the occurrence-th line with this key, counting from 0. The counter goes
// down only on a matching key, because && skips the right side otherwise.
std::string tsharkField(const peers::Lines& lines, const std::string& key, int occurrence = 0)
{
    for (const auto& [k, v] : lines)
        if (k == key && occurrence-- == 0)
            return v;
    return "<missing " + key + ">";
}

TEST(DisTesterPeers, DatagramWithDetonationDecodesInTheReferenceDecoders)
{
    Harness h;
    h.pass(10.01);
    const std::vector<char>& datagram = h.link.datagrams.at(0);
    // The offsets below cut at 496, so a shorter datagram must stop the test here.
    ASSERT_EQ(datagram.size(), 600u);
    {
        SCOPED_TRACE("open-dis, every PDU");
        // The PDUs come back in sending order: helicopters 2 and 3, tank 1, then the Detonation.
        auto pdus = peers::openDis(datagram);
        ASSERT_EQ(pdus.size(), 4u);
        EXPECT_EQ(pdus[0]["entityID.entity"], "2");
        EXPECT_EQ(pdus[1]["entityID.entity"], "3");
        EXPECT_EQ(pdus[2]["entityID.entity"], "1");
        auto& det = pdus[3];
        const std::vector<std::pair<std::string, std::string>> expected = {
            {"protocolVersion", "1"},
            {"exerciseID", "1"},
            {"pduType", "3"},
            {"protocolFamily", "2"},
            {"pduLength", "104"},
            {"firingEntityID.site", "0"},
            {"firingEntityID.application", "1"},
            {"firingEntityID.entity", "2"},
            {"targetEntityID.entity", "1"},
            {"munitionID.application", "1"},
            {"munitionID.entity", "4"},
            {"eventID.site", "0"},
            {"eventID.application", "1"},
            {"eventID.eventNumber", "0"},
            {"velocity.x", "0"},
            {"velocity.y", "0"},
            {"velocity.z", "0"},
            {"locationInWorldCoordinates.x", "50"},
            {"locationInWorldCoordinates.y", "50"},
            {"locationInWorldCoordinates.z", "50"},
            {"burstDescriptor.warhead", "1000"},
            {"burstDescriptor.fuse", "200"},
            {"burstDescriptor.quantity", "1"},
            {"burstDescriptor.rate", "1"},
            {"detonationResult", "5"},
            {"numberOfArticulationParameters", "0"},
        };
        for (const auto& [key, value] : expected)
            EXPECT_EQ(det[key], value) << key;
        // 496 = 144 + 144 + 208 is where the Detonation starts. Encoding the decoded PDU again
        // must give the same bytes, which also covers fields missing from the table above.
        EXPECT_EQ(det["reencode"], peers::hex(datagram.data() + 496, 104));
    }
    {
        SCOPED_TRACE("tshark, the Detonation alone");
        // Without the entity PDUs in front, the entity numbers found are the Detonation's own, so
        // counting occurrences starts at the firing entity.
        const peers::Lines t = peers::tshark(std::vector<char>(datagram.begin() + 496, datagram.end()));
        const std::vector<std::pair<std::string, std::string>> expected = {{"dis.proto_ver", "1"},
                                                                           {"dis.exer_id", "1"},
                                                                           {"dis.pdu_type", "3"},
                                                                           {"dis.proto_fam", "2"},
                                                                           {"dis.pdu_length", "104"},
                                                                           {"dis.warhead", "1000"},
                                                                           {"dis.fuse", "200"},
                                                                           {"dis.quality", "1"},
                                                                           {"dis.rate", "1"},
                                                                           {"dis.detonation.result", "5"},
                                                                           {"dis.detonation.location.x", "50"},
                                                                           {"dis.event_number", "0"}};
        for (const auto& [key, value] : expected)
            EXPECT_EQ(tsharkField(t, key), value) << key;
        const char* entities[] = {"2", "1", "4"};  // firing, target, munition
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(tsharkField(t, "dis.entity_id_entity", i), entities[i]);
    }
}

}  // namespace
