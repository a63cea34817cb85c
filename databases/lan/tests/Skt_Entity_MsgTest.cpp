// The entity sender on a UDP socket in a private network namespace: what each pass
// sends, read back with an independent decoder (python3's struct) and the codec.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "LanEntityFixture.h"
#include "Skt_Entity_Msg.h"
#include "net/BsdSocket.h"
#include "net/tests/NamespaceFixture.h"
#include "network/SocketRep.h"
#include "shared/LanMessages.h"

namespace {

const std::uint8_t kLoopback[4] = {127, 0, 0, 1};
constexpr int kPort = 47411;

using Datagram = std::vector<std::uint8_t>;

std::string hex(const Datagram& d)
{
    std::string s;
    char b[3];
    for (std::uint8_t c : d) {
        std::snprintf(b, sizeof b, "%02x", c);
        s += b;
    }
    return s;
}

// The decoder's line for each datagram; a missing python3 fails the test.
std::vector<std::string> decoded(const std::vector<Datagram>& grams)
{
    std::string cmd = "python3 '" ORV_TESTS_DIR "/lan_decode.py'";
    for (const Datagram& d : grams)
        cmd += " " + hex(d);
    std::vector<std::string> lines;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p)
        return lines;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        std::string l(line);
        if (!l.empty() && l.back() == '\n')
            l.pop_back();
        lines.push_back(l);
    }
    EXPECT_EQ(pclose(p), 0);
    return lines;
}

class Sender : public InPrivateNetwork {
protected:
    void SetUp() override
    {
        InPrivateNetwork::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(peer.create(BsdSocket::Kind::Datagram));
        ASSERT_TRUE(peer.bind(kLoopback, kPort));
        rep.transport = 1;
        rep.role = 0;
        rep.port = kPort;
        rep.setAddress("127.0.0.1");
        sender.configure(&rep);
        ASSERT_EQ(sender.open(), 1);
    }
    LanEntity* make(const std::string& name, bool proxy = true)
    {
        entities.push_back(std::make_unique<LanEntity>(static_cast<int>(entities.size()) + 1, name.c_str(), proxy));
        return entities.back().get();
    }
    void tell(int code, Ov_Entity* e)
    {
        Ov_Value v;
        v.set(1004, static_cast<Ov_Base*>(e));
        sender.notify(code, &v);
        v.clear();
    }
    // Each entity made so far, announced as created.
    void announceAll()
    {
        for (auto& e : entities)
            tell(kNotifyCreated, e.get());
    }
    // What one pass sends: loopback datagrams are queued by the time send returns.
    std::vector<Datagram> pass()
    {
        sender.cycle();
        return drain();
    }
    std::vector<Datagram> drain()
    {
        std::vector<Datagram> got;
        peer.setBlocking(false);
        for (;;) {
            Datagram d(256);
            const long n = peer.receive(d.data(), d.size());
            if (n <= 0)
                break;
            d.resize(static_cast<std::size_t>(n));
            got.push_back(d);
        }
        return got;
    }
    // The entity ids of a pass, with 'E' for an entity message and 'S' for a state.
    static std::string ids(const std::vector<Datagram>& grams)
    {
        std::string s;
        for (const Datagram& d : grams) {
            const LanMsgHeader h(d);
            s += h.kind() == 1 ? 'E' : h.kind() == 2 ? 'S' : '?';
            s += std::to_string(LanEntityMsg(d).entity()) + " ";
        }
        return s;
    }

    SimClock clock;
    BsdSocket peer;
    SocketRep rep{0, 0, "Entity_Msg"};
    Skt_Entity_Msg sender{74, nullptr};
    std::vector<std::unique_ptr<LanEntity>> entities;
};

TEST_F(Sender, EmptyListSendsNothingAndKeepsTheCursor)
{
    EXPECT_TRUE(pass().empty());
    EXPECT_EQ(sender.cursor(), -1);
}

TEST_F(Sender, PassesCoverTheListTenAtATime)
{
    struct Row {
        int count;
        std::vector<std::string> passes;
    };
    // Standing entities: the first state's speed test (from the 1e9 last speed) sets the
    // speed mark, so the next visit sends the standstill once more; then all is quiet.
    const std::string e10 = "E1 E2 E3 E4 E5 E6 E7 E8 E9 E10 ", s10 = "S1 S2 S3 S4 S5 S6 S7 S8 S9 S10 ";
    const Row rows[] = {
        {3, {"E1 E2 E3 ", "S1 S2 S3 ", "S1 S2 S3 ", ""}},
        {10, {e10, "", s10, "", s10, "", ""}},
        {15, {e10, "E11 E12 E13 E14 E15 ", s10, "S11 S12 S13 S14 S15 ", s10, "S11 S12 S13 S14 S15 ", "", ""}},
    };
    for (const Row& r : rows) {
        sender.notify(124, nullptr);
        entities.clear();
        sender.notify(kNotifyEnter, nullptr);
        for (int i = 0; i < r.count; ++i)
            make("e" + std::to_string(i + 1));
        announceAll();
        for (std::size_t k = 0; k < r.passes.size(); ++k)
            EXPECT_EQ(ids(pass()), r.passes[k]) << r.count << " entities, pass " << k;
    }
}

TEST_F(Sender, EntityMessageCarriesNameModelAndSmoothing)
{
    LanEntity* e = make("a_rather_long_entity_name_of_40_chars___");
    std::snprintf(e->proxy.modelName, sizeof e->proxy.modelName, "%s", "models/an_even_longer_model_file_name.osgt");
    e->proxy.smooth = 0;
    clock.set(3.5);
    announceAll();
    const std::vector<Datagram> got = pass();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].size(), 76u);
    EXPECT_EQ(decoded(got),
              (std::vector<std::string>{
                  "entity 76 3.5 1 0 1 0 [a_rather_long_entity_name_of_] [models/an_even_longer_model_f]"}));
    EXPECT_EQ(LanEntityMsg(got[0]).name(), "a_rather_long_entity_name_of_");
    EXPECT_FLOAT_EQ(e->proxy.lastEntityMsgTime, 3.5f);
}

TEST_F(Sender, StateMessagesDecodeFieldForField)
{
    LanEntity* e = make("tank");
    announceAll();
    pass();
    e->dyn.resetSpeed(4);
    e->dyn.resetHeading(0.5);
    e->position = WCoord(10, 20, 30, 0);
    clock.set(1);
    const std::vector<Datagram> got = pass();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(decoded(got), (std::vector<std::string>{"state 40 1 1 0 4 10 20 30 0.5 0 0"}));
}

TEST_F(Sender, CreatedTwiceIsListedOnceAndEntitiesWithoutProxyNever)
{
    LanEntity* a = make("a");
    LanEntity* bare = make("bare", false);
    tell(kNotifyCreated, a);
    tell(kNotifyCreated, a);
    tell(kNotifyCreated, bare);
    EXPECT_EQ(sender.listed().count, 1);
    testing::internal::CaptureStdout();
    tell(kNotifyRemoved, bare);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(drain().empty());
}

TEST_F(Sender, RemovedEntityGetsOneRemoveMessageThenSilence)
{
    LanEntity* a = make("alpha");
    std::snprintf(a->proxy.modelName, sizeof a->proxy.modelName, "%s", "tank");
    make("beta");
    announceAll();
    pass();
    testing::internal::CaptureStdout();
    tell(kNotifyRemoved, a);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Removing alpha\n");
    const std::vector<Datagram> got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(decoded(got), (std::vector<std::string>{"entity 76 0 1 0 99 0 [alpha] []"}));
    EXPECT_EQ(sender.listed().count, 1);
    for (double t : {1.0, 11.0, 21.0}) {
        clock.set(t);
        for (const Datagram& d : pass())
            EXPECT_NE(LanEntityMsg(d).entity(), 1) << t;
    }
}

TEST_F(Sender, StillEntityIsRefreshedEveryTwoPeriodsWithStatesBetween)
{
    LanEntity* e = make("still");
    e->proxy.dSec = 5;
    announceAll();
    std::string seen;
    // One pass every half second for 21 s.
    for (int i = 0; i <= 42; ++i) {
        clock.set(i * 0.5);
        for (const Datagram& d : pass())
            seen += (LanMsgHeader(d).kind() == 1 ? "E@" : "S@") + std::to_string(i / 2) + (i % 2 ? ".5 " : " ");
    }
    // The first state follows the first entity message at once (the tests fire on the
    // 1e9 last values) and the standstill once more, then one each period (strictly
    // more than 5 s).
    EXPECT_EQ(seen, "E@0 S@0.5 S@1 S@6.5 E@10 S@12 S@17.5 E@20 ");
}

}  // namespace
