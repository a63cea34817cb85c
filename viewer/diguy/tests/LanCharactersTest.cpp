// Character messages over the LAN data link in a private network namespace: handed to
// the character list, counted in the step's budget, and a world apart from the
// entities of the same numbers.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CharacterTestSupport.h"
#include "core/LinkTargets.h"
#include "core/rtLan.h"
#include "core/rtOsg.h"
#include "core/tests/EntityTestSupport.h"
#include "net/UdpSocket.h"
#include "net/tests/NamespaceFixture.h"

using namespace charactertest;

namespace {

// Sends real UDP datagrams over loopback to an rtLan and checks that character messages and entity
// messages end up in two separate lists. send() queues a datagram, and nothing happens to it until
// step() polls the link once and returns what was printed. From there the link targets pass it to
// the character list or to the entity manager. The last test skips the socket for its DIS state
// and calls the link targets directly.
class LanCharacters : public InPrivateNetwork {
protected:
    static constexpr std::uint16_t kDataPort = 37531;

    void SetUp() override
    {
        InPrivateNetwork::SetUp();
        scenario = sdk.createScenario();
        theDiguyScenario() = scenario;
        // The port field is a signed 16-bit number, so 37531 is stored as -28005. The bits are the
        // same, and the sender uses the unsigned value.
        w.db.lan.dataPort = static_cast<std::int16_t>(kDataPort);
        links.setCharacters(&characters);
        data.bind(&w.db.lan, &links);
        testing::internal::CaptureStdout();
        ASSERT_EQ(data.open(), 1);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(sender.open());
    }
    void TearDown() override
    {
        characters.clear(-1);
        // The scenario pointer is global while the SDK is a member of the fixture, so it must not
        // outlive the test.
        theDiguyScenario() = nullptr;
    }
    void send(const Bytes& b)
    {
        ASSERT_EQ(sender.sendTo("127.0.0.1", kDataPort, b.data(), b.size()), static_cast<int>(b.size()));
    }
    std::string step()
    {
        testing::internal::CaptureStdout();
        data.poll(1.0f / 30);
        return testing::internal::GetCapturedStdout();
    }
    static Bytes entity(std::uint16_t number, std::uint16_t action)
    {
        const coretest::LanEntity e(number, "jeep", "box", action);
        return {e.bytes.begin(), e.bytes.end()};
    }

    RecordingSdk sdk;
    diguyScenario* scenario = nullptr;
    coretest::World w;
    rtOsg scene;
    rtCharacterMgr characters{&w.mgr};
    // Declaration order matters: the characters and the link targets are built from w.mgr and the
    // scene, so those have to be declared first.
    rtLinkTargets links{w.mgr, scene};
    rtLan data;
    UdpSocket sender;
};

TEST_F(LanCharacters, KindFiftyReachesTheCharactersWithinTheBudget)
{
    w.db.lan.maxMessages = 2;  // three datagrams a step
    send(textMsg(7, 1, "soldier"));
    send(vectorMsg(7, 3, 4, 5, 6));
    send(textMsg(7, 8, "alpha"));
    send(textMsg(7, 10, "desert"));
    // Four datagrams are waiting. This step takes the create, position and rename and reports that
    // more are queued; the appearance is left for the next step, which then prints its line alone.
    const std::string first = step();
    EXPECT_NE(first.find("DI-Guy created character: guy-1 (soldier)\n"), std::string::npos) << first;
    EXPECT_NE(first.find("3 messages processed, more in queue!\n"), std::string::npos) << first;
    EXPECT_EQ(first.find("DI-Guy appearance"), std::string::npos) << first;
    ASSERT_NE(characters.find(7), nullptr);
    EXPECT_EQ(characters.find(7)->position.y, 5.0);
    EXPECT_STREQ(characters.find(7)->name, "alpha");
    EXPECT_EQ(step(), "DI-Guy appearance desert\n");

    // Shorter than its 16-byte head: dropped and counted, the list untouched.
    const std::size_t dropped = data.droppedCount();
    Bytes cut = textMsg(8, 1, "soldier");
    // One byte short of the head, so the action and entity are present but the value is
    // incomplete.
    cut.resize(15);
    send(cut);
    EXPECT_EQ(step(), "");
    EXPECT_EQ(data.droppedCount(), dropped + 1);
    EXPECT_EQ(characters.find(8), nullptr);
}

TEST_F(LanCharacters, AnEntityAndACharacterOfOneNumberAreIndependent)
{
    send(entity(7, LanEntityMsg::kCreate));
    send(textMsg(7, 1, "soldier"));
    step();
    ASSERT_NE(w.mgr.find(7), nullptr);
    ASSERT_NE(characters.find(7), nullptr);

    // The entity goes, the character stays; and the other way round.
    send(entity(7, LanEntityMsg::kRemove));
    step();
    EXPECT_EQ(w.mgr.find(7), nullptr);
    EXPECT_NE(characters.find(7), nullptr);

    // The entity is made again so that both lists hold a 7 before the character is removed.
    send(entity(7, LanEntityMsg::kCreate));
    step();
    send(textMsg(7, 99, ""));
    EXPECT_EQ(step(), "DI-Guy remove guy-1\n");
    EXPECT_EQ(characters.find(7), nullptr);
    EXPECT_NE(w.mgr.find(7), nullptr);

    // Entity messages never reach the SDK.
    send(textMsg(9, 1, "soldier"));
    step();
    // Creating character 9 made SDK calls of its own; they are dropped so that the check below
    // sees only what the entity messages cause.
    sdk.calls.clear();
    send(entity(9, LanEntityMsg::kCreate));
    coretest::LanState state(9, 1, 2, 3);
    send(Bytes(state.bytes.begin(), state.bytes.end()));
    step();
    w.mgr.tick(1.0f / 30);
    EXPECT_TRUE(sdk.calls.empty());
    // The entity state carried 1, 2, 3, so an x of 0 shows that it did not move the character of
    // the same number.
    EXPECT_EQ(characters.find(9)->position.x, 0.0);
}

}  // namespace

namespace {

TEST_F(LanCharacters, DisPdusAndTheGhostPurgeLeaveCharactersAlone)
{
    const std::array<int, 7> helo = {1, 2, 225, 20, 2, 10, 0};
    coretest::addMapEntry(w.db, helo, w.box);
    send(textMsg(7, 1, "soldier"));
    step();
    sdk.calls.clear();
    testing::internal::CaptureStdout();
    // The DIS entity is given number 7 on purpose, the same as the character's.
    links.onEntityState(coretest::pdu(7, helo, "helo1", 10, 20, 30));
    w.mgr.tick(1.0f / 30);
    w.db.lan.ghostTime = 15;
    w.db.dis.ghostTime = 15;
    // Twenty one-second ticks with no further state pass the 15-second ghost time, so the entity
    // is purged while the equally silent character stays.
    for (int i = 0; i < 20; ++i)
        w.mgr.tick(1.0f);  // silent past its ghost time
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Create New entity: "), std::string::npos) << out;
    EXPECT_NE(out.find("Deleting entity helo1"), std::string::npos) << out;
    EXPECT_EQ(w.mgr.find(7), nullptr);
    ASSERT_NE(characters.find(7), nullptr);
    EXPECT_EQ(characters.find(7)->position.x, 0.0);
    EXPECT_TRUE(sdk.calls.empty());
}

}  // namespace
