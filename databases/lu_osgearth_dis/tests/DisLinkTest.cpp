// The DIS manager on a real multicast group, in a private network namespace: the
// opening cycle, datagrams of whole PDUs, the draining of foreign datagrams, the
// receiver that moves or makes entities, and the link across restarts and a close.
#include <gtest/gtest.h>

#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DisEntityFixture.h"
#include "DisMgr.h"
#include "Net.h"
#include "DisPdu_rEntityState.h"
#include "EntityState.h"
#include "net/UdpCounters.h"
#include "net/tests/NamespaceFixture.h"
#include "network/PduList.h"
#include "foundation/Ellipsoid.h"
#include "foundation/tests/GeoPeer.h"
#include "network/PduRep.h"
#include "simobjects/Ov_Value.h"
#include "simobjects/RunContext.h"
#include "simobjects/tests/EntityDoubles.h"
#include "DisPdu_sEntityState.h"

namespace {

int openDescriptors()
{
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d))
            ++n;
        ::closedir(d);
    }
    return n;
}

// A second member of the group: what the manager sends, and foreign senders' datagrams.
struct Peer {
    explicit Peer(int port)
    {
        nlInit();
        nlSelectNetwork(NL_IP);
        nlHint(NL_REUSE_ADDRESS, 1);
        socket = nlOpen(static_cast<NLushort>(port), NL_UDP_MULTICAST);
        NLaddress group;
        nlStringToAddr("239.1.2.3", &group);
        nlSetAddrPort(&group, static_cast<NLushort>(port));
        ok = socket != NL_INVALID && nlConnect(socket, &group);
    }
    // The next datagram, empty when none arrives within the hang bound.
    std::vector<char> next()
    {
        std::vector<char> d(65536);
        if (!readable(nlGetSystemSocket(socket)))
            return {};
        const int n = nlRead(socket, d.data(), static_cast<int>(d.size()));
        d.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return d;
    }
    // Nothing more is queued right now.
    bool idle()
    {
        char b[1500];
        return nlRead(socket, b, sizeof b) == 0;
    }
    void send(const DIS::DataStream& s) { nlWrite(socket, s.data(), static_cast<int>(s.size())); }
    NLsocket socket = NL_INVALID;
    bool ok = false;
};

DIS::EntityStatePdu foreignState(uint16_t entity, const char* marking, double x)
{
    DIS::EntityStatePdu p;
    p.getEntityID().setSite(1);
    p.getEntityID().setApplication(2);
    p.getEntityID().setEntity(entity);
    p.getMarking().setByStringCharacters(marking);
    p.getEntityLocation().setX(x);
    p.getEntityLocation().setY(2 * x);
    p.getEntityLocation().setZ(30);
    p.getEntityOrientation().setPsi(0.5f);
    p.getEntityOrientation().setTheta(0.25f);
    p.getEntityOrientation().setPhi(-0.125f);
    p.getEntityLinearVelocity().setX(3);
    p.getEntityLinearVelocity().setY(4);
    p.setLength(static_cast<uint16_t>(p.getMarshalledSize()));
    return p;
}

class DisLink : public InPrivateNetwork {
protected:
    void SetUp() override
    {
        InPrivateNetwork::SetUp();
        resetRunContext();
        receivedEntities().clear();
        DisPdu_rEntityState::entityMaker = makeReceivedEntity;
        pdus.port = 63210;
        dis.definitions = &pdus;
        // A reading clock that stands still, unless a test steps it: a cycle then reads
        // all that waits, and a loaded machine cannot split a test's datagrams over cycles.
        DisMgr::readClockUs = [] { return int64_t{0}; };
    }
    void TearDown() override
    {
        DisPdu_rEntityState::entityMaker = nullptr;
        DisMgr::readClockUs = nullptr;
        nlHint(NL_SEGMENT_RUNS, 0);
        receivedEntities().clear();
    }
    // Opens the link as the first cycle does, with the output it writes.
    std::string open()
    {
        testing::internal::CaptureStdout();
        EXPECT_EQ(dis.transfer(), 0u);
        return testing::internal::GetCapturedStdout();
    }
    PduList pdus;
    DisMgr dis{disPduTable()};
};

TEST_F(DisLink, FirstTransferOpensAndSendsNothingTheSecondSendsWhatWaits)
{
    Peer peer(pdus.port);
    ASSERT_TRUE(peer.ok);
    EXPECT_EQ(open(), "Opening connection to DIS network (63210, 239.1.2.3)\n");
    ASSERT_TRUE(dis.isOpen());
    ASSERT_NE(dis.stream(), nullptr);
    EXPECT_TRUE(peer.idle());

    DisEntity e(7, "helicopter12");
    e.state->prepareHeader(&dis);
    EXPECT_EQ(e.status.lid, 1238800007);
    EXPECT_EQ(e.state->sendState(), 144);
    const std::vector<char> expected(dis.stream()->data(), dis.stream()->data() + dis.stream()->size());
    EXPECT_EQ(expected.size(), 28u + 144u);
    EXPECT_EQ(dis.transfer(), 172u);
    EXPECT_EQ(dis.transferCounter(), 1u);
    EXPECT_EQ(peer.next(), expected);

    // The datagram as a peer decodes it: Create with the receiving id, then the state.
    struct Seen : DIS::IPacketProcessor {
        void Process(const DIS::Pdu& p) override
        {
            types.push_back(p.getPduType());
            if (p.getPduType() == 11)
                receiving = static_cast<const DIS::CreateEntityPdu&>(p).getReceivingEntityID();
            if (p.getPduType() == 1)
                marking = std::string(static_cast<const DIS::EntityStatePdu&>(p).getMarking().text());
        }
        std::vector<int> types;
        DIS::EntityID receiving;
        std::string marking;
    } seen;
    DIS::IncomingMessage in;
    in.AddProcessor(1, &seen);
    in.AddProcessor(11, &seen);
    in.Process(expected.data(), static_cast<std::ptrdiff_t>(expected.size()), DIS::BIG);
    EXPECT_EQ(seen.types, (std::vector<int>{11, 1}));
    EXPECT_EQ(seen.receiving.getSite(), 123);
    EXPECT_EQ(seen.receiving.getApplication(), 88);
    EXPECT_EQ(seen.receiving.getEntity(), 7);
    EXPECT_EQ(seen.marking, "helicopter");

    // A cycle with nothing marshalled sends nothing but still counts.
    EXPECT_EQ(dis.transfer(), 0u);
    EXPECT_EQ(dis.transferCounter(), 2u);
    EXPECT_TRUE(peer.idle());
}

TEST_F(DisLink, ACycleLeavesInDatagramsOfWholePdusUnderTheLimit)
{
    // A Create and a first state of 172 bytes each entity; eight of them fill a datagram.
    struct Row {
        const char* name;
        int entities;
        size_t bytes;
        int datagrams;
    };
    for (const Row& r :
         {Row{"two datagrams", 12, 2064, 2}, Row{"more datagrams than one batch of sends", 600, 600 * 172, 75}}) {
        SCOPED_TRACE(r.name);
        // Handed to the system one by one and in runs it cuts: each way's stream in the
        // same datagrams (the Creates' request numbers differ from one way to the other).
        std::vector<size_t> byWay[2];
        for (const int runs : {0, 1}) {
            SCOPED_TRACE(runs ? "runs" : "one by one");
            nlHint(NL_SEGMENT_RUNS, runs);
            Peer peer(pdus.port);
            ASSERT_TRUE(peer.ok);
            open();
            std::vector<std::unique_ptr<DisEntity>> es;
            for (int i = 0; i < r.entities; ++i) {
                es.push_back(std::make_unique<DisEntity>(i + 1, "e"));
                es.back()->state->prepareHeader(&dis);
                es.back()->state->sendState();
            }
            const std::vector<char> all(dis.stream()->data(), dis.stream()->data() + dis.stream()->size());
            ASSERT_EQ(all.size(), r.bytes);
            const uint64_t before = dis.datagramsSent();
            EXPECT_EQ(dis.transfer(), r.bytes);
            EXPECT_EQ(dis.datagramsSent() - before, static_cast<uint64_t>(r.datagrams));
            std::vector<char> joined;
            while (joined.size() < all.size()) {
                const std::vector<char> d = peer.next();
                ASSERT_FALSE(d.empty());
                EXPECT_LE(d.size(), kMaxDatagramPayload);
                joined.insert(joined.end(), d.begin(), d.end());
                byWay[runs].push_back(d.size());
            }
            EXPECT_EQ(static_cast<int>(byWay[runs].size()), r.datagrams);
            EXPECT_EQ(joined, all);  // cut between PDUs, nothing lost or reordered
            dis.closeLink();
        }
        nlHint(NL_SEGMENT_RUNS, 0);
        EXPECT_EQ(byWay[0], byWay[1]);
    }
}

TEST_F(DisLink, FiveHundredEntitiesFirstCycleDeliversEveryPdu)
{
    Peer peer(pdus.port);
    ASSERT_TRUE(peer.ok);
    open();
    std::vector<std::unique_ptr<DisEntity>> es;
    for (int i = 0; i < 500; ++i) {
        es.push_back(std::make_unique<DisEntity>(i + 1, "e"));
        es.back()->state->prepareHeader(&dis);
        es.back()->state->sendState();
    }
    EXPECT_EQ(dis.transfer(), 500u * 172u);
    struct Count : DIS::IPacketProcessor {
        void Process(const DIS::Pdu&) override { ++n; }
        int n = 0;
    } count;
    DIS::IncomingMessage in;
    in.AddProcessor(1, &count);
    in.AddProcessor(11, &count);
    size_t bytes = 0;
    while (bytes < 500u * 172u) {
        const std::vector<char> d = peer.next();
        ASSERT_FALSE(d.empty()) << bytes;
        in.Process(d.data(), static_cast<std::ptrdiff_t>(d.size()), DIS::BIG);
        bytes += d.size();
    }
    EXPECT_EQ(count.n, 1000);
}

// A link slower than the datagrams of a cycle: lo limited to a rate, and the manager's
// socket given the least send room the system allows, which the first datagrams fill.
class DisLinkSlow : public DisLink {
protected:
    void SetUp() override
    {
        DisLink::SetUp();
        peer = std::make_unique<Peer>(pdus.port);
        ASSERT_TRUE(peer->ok);
        open();
        const int least = 1;
        ASSERT_EQ(::setsockopt(nlGetSystemSocket(dis.socket()), SOL_SOCKET, SO_SNDBUF, &least, sizeof least), 0);
    }
    void limitLink(const char* rate)
    {
        const std::string tc = std::string("tc qdisc add dev lo root tbf rate ") + rate + " burst 16kb limit 4mb";
        ASSERT_EQ(std::system(tc.c_str()), 0) << tc;
    }
    // One cycle of `count` entities' states: the bytes sent and what the cycle printed.
    std::pair<uint32_t, std::string> cycle(int count)
    {
        for (int i = 0; i < count; ++i) {
            es.push_back(std::make_unique<DisEntity>(i + 1, "e"));
            es.back()->state->prepareHeader(&dis);
            es.back()->state->sendState();
        }
        testing::internal::CaptureStdout();
        const uint32_t sent = dis.transfer();
        return {sent, testing::internal::GetCapturedStdout()};
    }
    // The entity numbers of the states the peer receives, in their order, until `bytes`
    // have come or none comes within the hang bound.
    std::vector<int> statesReceived(size_t bytes)
    {
        struct Ids : DIS::IPacketProcessor {
            void Process(const DIS::Pdu& p) override
            {
                ids.push_back(static_cast<const DIS::EntityStatePdu&>(p).getEntityID().getEntity());
            }
            std::vector<int> ids;
        } states;
        DIS::IncomingMessage in;
        in.AddProcessor(DIS::EntityStatePdu::kPduType, &states);
        size_t got = 0;
        while (got < bytes) {
            const std::vector<char> d = peer->next();
            if (d.empty())
                break;
            in.Process(d.data(), static_cast<std::ptrdiff_t>(d.size()), DIS::BIG);
            got += d.size();
        }
        return states.ids;
    }
    std::unique_ptr<Peer> peer;
    std::vector<std::unique_ptr<DisEntity>> es;
};

TEST_F(DisLinkSlow, EveryDatagramOfACycleGoesOutInItsOrderWhenTheLinkIsSlowerThanTheCycle)
{
    limitLink("20mbit");
    // A second's wait at most, which a loaded machine cannot use up.
    runContext().baseFrequency = 1;
    constexpr int kCount = 300;
    const auto [sent, printed] = cycle(kCount);
    EXPECT_EQ(sent, kCount * 172u);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(dis.datagramsUnsent(), 0u);
    std::vector<int> want(kCount);
    for (int i = 0; i < kCount; ++i)
        want[static_cast<size_t>(i)] = i + 1;
    EXPECT_EQ(statesReceived(sent), want);
}

TEST_F(DisLinkSlow, ALinkThatCannotCarryACycleInACycleLeavesOutWhatDidNotFitAndSaysSo)
{
    // About two datagrams a cycle at 30 Hz, beside the first burst the limit lets by.
    limitLink("1mbit");
    constexpr int kCount = 600;
    const auto [sent, printed] = cycle(kCount);
    ASSERT_GT(dis.datagramsUnsent(), 0u);
    EXPECT_LT(sent, kCount * 172u);
    std::string reports;
    for (uint64_t i = 0; i < dis.datagramsUnsent(); ++i)
        reports += "DisMgr socket problem!\n\n";
    EXPECT_EQ(printed, reports);
    // What went out are whole datagrams in their order, the first among them.
    const std::vector<int> got = statesReceived(sent);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], 1);
    EXPECT_LT(got.size(), size_t{kCount});
    for (size_t i = 1; i < got.size(); ++i)
        ASSERT_LT(got[i - 1], got[i]) << i;
}

TEST_F(DisLink, ForeignStatesMakeThenMoveEntitiesAndOwnOnesNeverDo)
{
    Peer peer(pdus.port);
    ASSERT_TRUE(peer.ok);
    DisPdu_rEntityState receiver(&dis);
    receiver.notify(kNotifyEnter, nullptr);
    open();

    // One foreign datagram arrives before the runtime's own.
    DIS::DataStream s(DIS::BIG);
    foreignState(1, "helo1", 10).marshal(s);
    foreignState(2, "helo2", 20).marshal(s);
    foreignState(3, "tank", 30).marshal(s);
    peer.send(s);
    DisEntity own(7, "mine");
    own.state->prepareHeader(&dis);
    own.state->sendState();
    ASSERT_TRUE(readable(nlGetSystemSocket(dis.socket())));
    dis.transfer();
    // The runtime's own state comes back too and is not even decoded.
    EXPECT_EQ(dis.incoming().dispatchedCount(), 3u);
    ASSERT_EQ(receivedEntities().size(), 3u);
    EXPECT_STREQ(receivedEntities()[0]->name(), "helo1");
    EXPECT_STREQ(receivedEntities()[1]->name(), "helo2");
    EXPECT_STREQ(receivedEntities()[2]->name(), "tank");
    EXPECT_EQ(receivedEntities()[2]->position.x, 30);
    EXPECT_EQ(receivedEntities()[2]->position.y, 60);
    EXPECT_FLOAT_EQ(static_cast<float>(receivedEntities()[2]->dyn.getSpeedTarget()), 5.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(receivedEntities()[2]->dyn.getHeadingTarget()), 0.5f);

    // Three waiting datagrams, one cycle; the same ids move the same entities.
    for (int i = 1; i <= 3; ++i) {
        DIS::DataStream one(DIS::BIG);
        foreignState(static_cast<uint16_t>(i), "x", 1000.0 * i).marshal(one);
        peer.send(one);
    }
    ASSERT_TRUE(readable(nlGetSystemSocket(dis.socket())));
    dis.transfer();
    ASSERT_EQ(receivedEntities().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(receivedEntities()[static_cast<size_t>(i)]->position.x, 1000.0 * (i + 1)) << i;
    receiver.notify(113, nullptr);
}

// The datagrams each manager's receiver was shown, in their order: a table as the
// database's, whose preview also notes them.
std::vector<std::string> gShown[2];
template <int kManager>
void notePreview(std::span<const std::uint8_t> datagram, DIS::Endian e)
{
    gShown[kManager].emplace_back(reinterpret_cast<const char*>(datagram.data()), datagram.size());
    disPduTable().preview(datagram, e);
}
// Runs the manager's cycles while datagrams wait, until its receiver was shown the
// closing "end" datagram. A cycle whose reading time runs out keeps what it read and did
// not decode for the next one: the socket is then empty, but the datagrams still wait.
void transferUntilEnd(DisMgr& m, int manager)
{
    while ((gShown[manager].empty() || gShown[manager].back() != "end") &&
           (m.pendingDatagrams() > 0 || readable(nlGetSystemSocket(m.socket()))))
        m.transfer();
}
template <int kManager>
DisPduTable notingTable(bool dropOwn)
{
    DisPduTable t = disPduTable();
    t.preview = notePreview<kManager>;
    if (!dropOwn)
        t.ownStates = nullptr;
    return t;
}

std::string stateOf(uint16_t site, uint16_t application, uint16_t entity, double x, size_t length = 0)
{
    DIS::EntityStatePdu p = foreignState(entity, "m", x);
    p.getEntityID().setSite(site);
    p.getEntityID().setApplication(application);
    DIS::DataStream s(DIS::BIG);
    p.marshal(s);
    std::string bytes(s.data(), s.size());
    if (length) {
        bytes.resize(length, '\0');
        bytes[DIS::Pdu::kLengthOffset] = static_cast<char>(length >> 8);
        bytes[DIS::Pdu::kLengthOffset + 1] = static_cast<char>(length & 0xff);
    }
    return bytes;
}

// What a receiver made of what it was given: each made entity's name and position, and
// the decoder's counts.
struct Outcome {
    std::vector<std::string> entities;
    size_t dispatched = 0, dropped = 0;
    bool operator==(const Outcome&) const = default;
};

// The room for a socket's options in the test's network at the least default a system
// gives (Debian 12's), which the system's drop must fit.
void leastOptionRoom()
{
    std::FILE* room = std::fopen("/proc/sys/net/core/optmem_max", "w");
    ASSERT_NE(room, nullptr) << "the namespace's own option room";
    std::fputs("20480", room);
    ASSERT_EQ(std::fclose(room), 0);
}

// Of the entities made from `first` on.
Outcome outcomeOf(const DisMgr& m, size_t first)
{
    Outcome o{{}, m.incoming().dispatchedCount(), m.incoming().droppedCount()};
    for (size_t i = first; i < receivedEntities().size(); ++i)
        o.entities.push_back(std::string(receivedEntities()[i]->name()) + " at " +
                             std::to_string(receivedEntities()[i]->position.x));
    return o;
}

// Two managers of one runtime's ids on one group, one with the system's drop of the
// datagrams its receiver ignores whole and one without, are handed the same datagrams:
// the peer's of every shape and the runtime's own coming back. Each receiver is shown
// the same datagrams but the ignored ones, makes the same entities, and the decoder
// counts the same; the system counts each datagram it dropped.
TEST_F(DisLink, TheSystemDropsOnlyTheDatagramsTheReceiverIgnoresWhole)
{
    leastOptionRoom();
    for (std::vector<std::string>& shown : gShown)
        shown.clear();
    const DisPduTable plainTable = notingTable<0>(false), droppingTable = notingTable<1>(true);
    DisMgr plain{plainTable}, dropping{droppingTable};
    plain.definitions = dropping.definitions = &pdus;
    DisPdu_rEntityState plainReceiver(&plain), droppingReceiver(&dropping);
    Peer peer(pdus.port);
    ASSERT_TRUE(peer.ok);
    plainReceiver.notify(kNotifyEnter, nullptr);
    EXPECT_EQ(plain.transfer(), 0u);
    droppingReceiver.notify(kNotifyEnter, nullptr);
    EXPECT_EQ(dropping.transfer(), 0u);

    const uint16_t site = static_cast<uint16_t>(pdus.site), app = static_cast<uint16_t>(pdus.application);
    const auto own = [&](int count, uint16_t first = 1) {
        std::string d;
        for (int i = 0; i < count; ++i)
            d += stateOf(site, app, static_cast<uint16_t>(first + i), i);
        return d;
    };
    DIS::CreateEntityPdu create;
    create.getOriginatingEntityID().setSite(site);
    create.getOriginatingEntityID().setApplication(app);
    DIS::DataStream createBytes(DIS::BIG);
    create.marshal(createBytes);
    struct Row {
        const char* name;
        std::string datagram;
        bool dropped;  // the receiver ignores these whole, and some of those kept
    };
    const std::vector<Row> rows = {
        {"one own state", own(1), true},
        {"ten own states", own(10), true},
        {"own states with articulations", stateOf(site, app, 4, 0, 176) + stateOf(site, app, 5, 0, 160), true},
        {"a foreign state among own ones", own(2) + stateOf(1, 2, 9, 90) + own(2, 3), false},
        {"a state of the own site from another application", stateOf(site, app + 1, 8, 80), false},
        {"a state of the own application at another site", stateOf(site + 1, app, 7, 70), false},
        {"own states and bytes after them", own(2) + "tail", false},
        {"an own state too short to hold its ids", stateOf(site, app, 6, 0, 14), false},
        {"an own state that runs past the datagram", own(2).substr(0, 200), false},
        {"more own states than the manager reads of a datagram", own(11), false},
        {"an own creation", std::string(createBytes.data(), createBytes.size()), false},
        {"nothing", "", false},
    };
    const UdpCounters before = readUdpCounters();
    ASSERT_TRUE(before.ok);
    for (const Row& r : rows)
        ASSERT_EQ(nlWrite(peer.socket, r.datagram.data(), static_cast<int>(r.datagram.size())),
                  static_cast<int>(r.datagram.size()))
            << r.name;
    // The runtime's own entity, sent by the dropping manager, comes back to both: its
    // creation with its first state, then a state alone.
    DisEntity mine(7, "mine");
    mine.state->prepareHeader(&dropping);
    const size_t droppingFirst = receivedEntities().size();
    for (int i = 0; i < 2; ++i) {
        mine.state->sendState();
        dropping.transfer();
    }
    nlWrite(peer.socket, "end", 3);

    // Each manager reads what waits with its own receiver in the handlers' slot.
    const auto drain = [&](DisMgr& m, DisPdu_rEntityState& r, int index, size_t first) {
        gDisPduHandlers[1] = &r;
        transferUntilEnd(m, index);
        return outcomeOf(m, first);
    };
    const Outcome withDrop = drain(dropping, droppingReceiver, 1, droppingFirst);
    const UdpCounters after = readUdpCounters();
    const Outcome without = drain(plain, plainReceiver, 0, receivedEntities().size());
    ASSERT_TRUE(after.ok);
    EXPECT_EQ(without, withDrop);
    EXPECT_EQ(without.entities.size(), 3u) << "the foreign states made their entities";

    // The plain one was shown every datagram as the manager reads it, the own ones after
    // the peer's; the dropping one the same but those dropped.
    ASSERT_EQ(gShown[0].size(), rows.size() + 3);
    std::vector<std::string> expected;
    int dropped = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(gShown[0][i], rows[i].datagram.substr(0, kReceiveBufferSize));
        if (rows[i].dropped)
            ++dropped;
        else
            expected.push_back(gShown[0][i]);
    }
    const std::string& creation = gShown[0][rows.size()];
    EXPECT_EQ(creation.size(), 28u + 144u) << "the own creation and its state are kept";
    EXPECT_EQ(gShown[0][rows.size() + 1].size(), 144u) << "the own state alone, which is dropped";
    expected.push_back(creation);
    expected.push_back("end");
    EXPECT_EQ(gShown[1], expected);
    EXPECT_EQ(after.receiveErrors - before.receiveErrors, dropped + 1)
        << "the system counts each datagram it dropped, the own state's too";
    plainReceiver.notify(113, nullptr);
    droppingReceiver.notify(113, nullptr);
}

// A runtime whose ids change while its link is open has the system drop the datagrams of
// its new ids from the next cycle on, and hands it those of the old ones, which are now
// foreign.
TEST_F(DisLink, ChangedIdsAreDroppedFromTheNextCycleOn)
{
    leastOptionRoom();
    for (std::vector<std::string>& shown : gShown)
        shown.clear();
    const DisPduTable table = notingTable<1>(true);
    DisMgr m{table};
    m.definitions = &pdus;
    DisPdu_rEntityState receiver(&m);
    Peer peer(pdus.port);
    ASSERT_TRUE(peer.ok);
    receiver.notify(kNotifyEnter, nullptr);
    m.transfer();
    const std::string first = stateOf(123, 88, 1, 10), second = stateOf(124, 88, 2, 20);
    const auto cycle = [&] {
        for (const std::string* d : {&first, &second})
            nlWrite(peer.socket, d->data(), static_cast<int>(d->size()));
        nlWrite(peer.socket, "end", 3);
        gShown[1].clear();
        transferUntilEnd(m, 1);
        return gShown[1];
    };
    EXPECT_EQ(cycle(), (std::vector<std::string>{second, "end"}));
    pdus.site = 124;
    m.transfer();
    EXPECT_EQ(cycle(), (std::vector<std::string>{first, "end"}));
    ASSERT_EQ(receivedEntities().size(), 2u) << "each one made its entity while it was foreign";
    EXPECT_EQ(receivedEntities()[0]->position.x, 20);
    EXPECT_EQ(receivedEntities()[1]->position.x, 10);
    // A site past the signed range of the settings' field.
    const std::string high = stateOf(65533, 88, 3, 30);
    pdus.site = -3;
    m.transfer();
    gShown[1].clear();
    nlWrite(peer.socket, high.data(), static_cast<int>(high.size()));
    nlWrite(peer.socket, second.data(), static_cast<int>(second.size()));
    nlWrite(peer.socket, "end", 3);
    transferUntilEnd(m, 1);
    EXPECT_EQ(gShown[1], (std::vector<std::string>{second, "end"}));
    receiver.notify(113, nullptr);
}

// A link that sends runs of datagrams is handed its own back as segments that the
// system's drop would read at more cost than reading them: it keeps them.
TEST_F(DisLink, ALinkThatSendsRunsKeepsItsOwnDatagrams)
{
    for (std::vector<std::string>& shown : gShown)
        shown.clear();
    nlHint(NL_SEGMENT_RUNS, 1);
    const DisPduTable table = notingTable<1>(true);
    DisMgr m{table};
    m.definitions = &pdus;
    DisPdu_rEntityState receiver(&m);
    Peer peer(pdus.port);
    ASSERT_TRUE(peer.ok);
    receiver.notify(kNotifyEnter, nullptr);
    m.transfer();
    if (!nlSendsRuns(m.socket()))
        GTEST_SKIP() << "this system does not cut runs";
    const std::string own = stateOf(123, 88, 1, 10);
    nlWrite(peer.socket, own.data(), static_cast<int>(own.size()));
    nlWrite(peer.socket, "end", 3);
    transferUntilEnd(m, 1);
    EXPECT_EQ(gShown[1], (std::vector<std::string>{own, "end"}));
    receiver.notify(113, nullptr);
}

// The reading clock of the drain tests: each look advances it by `step` microseconds.
int64_t gClockUs = 0;
int64_t gClockStepUs = 0;
int64_t steppedClock() { return gClockUs += gClockStepUs; }

// The drain tests' setting: a peer on the group, the receiver entered, the link open
// and read by the stepped clock; the states of entities `from` on, at x = their number.
class DisLinkDrain : public DisLink {
protected:
    void SetUp() override
    {
        DisLink::SetUp();
        // Made once the test is in its own network.
        peer = std::make_unique<Peer>(pdus.port);
        ASSERT_TRUE(peer->ok);
        receiver.notify(kNotifyEnter, nullptr);
        open();
        DisMgr::readClockUs = steppedClock;
    }
    void TearDown() override
    {
        receiver.notify(113, nullptr);
        DisLink::TearDown();
    }
    void send(int from, int count, const char* marking)
    {
        for (int i = from; i < from + count; ++i) {
            DIS::DataStream one(DIS::BIG);
            foreignState(static_cast<uint16_t>(i), marking, i).marshal(one);
            peer->send(one);
        }
        ASSERT_TRUE(readable(nlGetSystemSocket(dis.socket())));
    }
    std::unique_ptr<Peer> peer;
    DisPdu_rEntityState receiver{&dis};
};

TEST_F(DisLinkDrain, ACycleReadsWhatWaitsUntilNoneIsLeftOrItsReadingTimeIsSpent)
{
    // A cycle's reading time at 30 Hz, in microseconds, as two looks of the clock.
    const int64_t budget = static_cast<int64_t>(kReadShare * 1e6 / 30);
    struct Row {
        const char* name;
        int64_t step;
        int waiting;
        std::vector<size_t> madeAfterEachCycle;
    };
    const std::vector<Row> rows = {
        {"a frozen clock reads all of a long queue in one cycle", 0, 200, {200}},
        {"a clock past the reading time after the first read: one a cycle", budget, 3, {1, 2, 3}},
        {"the time spent after the second read: two a cycle", (budget + 1) / 2, 5, {2, 4, 5}},
    };
    int next = 1;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        receivedEntities().clear();
        gClockStepUs = r.step;
        send(next, r.waiting, "f");
        for (size_t cycle = 0; cycle < r.madeAfterEachCycle.size(); ++cycle) {
            dis.transfer();
            EXPECT_EQ(receivedEntities().size(), r.madeAfterEachCycle[cycle]) << "after cycle " << cycle;
        }
        // In their order of arrival.
        for (size_t i = 0; i < receivedEntities().size(); ++i)
            EXPECT_EQ(receivedEntities()[i]->position.x, next + static_cast<double>(i)) << i;
        next += r.waiting;
    }
}

TEST_F(DisLinkDrain, WhatACycleLeavesUnreadLeavesTheSocketAndIsReadFirstInItsOrder)
{
    // A quarter of the spilling time a look: the reading time ends after a score of
    // datagrams, the spilling time after four batches, more than the rest.
    gClockStepUs = static_cast<int64_t>(kSpillShare * 1e6 / 30) / 4;
    constexpr int kSent = 100;
    send(1, kSent, "b");
    auto socketEmpty = [&] {
        pollfd p{nlGetSystemSocket(dis.socket()), POLLIN, 0};
        return ::poll(&p, 1, 0) == 0;
    };
    std::vector<size_t> madeAfter;
    for (int bound = 0; receivedEntities().size() < size_t{kSent} && bound < kSent; ++bound) {
        dis.transfer();
        madeAfter.push_back(receivedEntities().size());
        EXPECT_EQ(dis.pendingDatagrams(), kSent - static_cast<int>(receivedEntities().size()))
            << "after cycle " << bound;
        EXPECT_TRUE(socketEmpty()) << "after cycle " << bound;
    }
    ASSERT_GT(madeAfter.size(), 2u) << "the reading time ends each cycle";
    for (size_t c = 1; c + 1 < madeAfter.size(); ++c)
        EXPECT_EQ(madeAfter[c] - madeAfter[c - 1], madeAfter[0]) << "cycle " << c << " reads as many";
    ASSERT_EQ(receivedEntities().size(), size_t{kSent});
    for (size_t i = 0; i < receivedEntities().size(); ++i)
        EXPECT_EQ(receivedEntities()[i]->position.x, 1.0 + static_cast<double>(i)) << "in their order: " << i;
}

// A backlog with room for kKept datagrams of one state.
class DisLinkSmallBacklog : public DisLinkDrain {
protected:
    static constexpr int kKept = 10;
    void SetUp() override
    {
        DisMgr::backlogRoom = kKept * (sizeof(uint16_t) + DIS::EntityStatePdu::kFixedSize);
        DisLinkDrain::SetUp();
    }
    void TearDown() override
    {
        DisLinkDrain::TearDown();
        DisMgr::backlogRoom = kBacklogRoom;
    }
};

TEST_F(DisLinkSmallBacklog, AFullBacklogLetsItsOldestGoForTheNewest)
{
    // The reading time ends after a score of datagrams, the spilling time after four
    // batches: the first cycle spills more than the backlog holds.
    gClockStepUs = static_cast<int64_t>(kSpillShare * 1e6 / 30) / 4;
    constexpr int kSent = 60;
    send(1, kSent, "o");
    dis.transfer();
    const size_t read = receivedEntities().size();
    ASSERT_GT(read, 0u);
    ASSERT_LT(read + kKept, size_t{kSent}) << "more is left than the backlog holds";
    pollfd p{nlGetSystemSocket(dis.socket()), POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 0), 0) << "the socket is read empty";
    EXPECT_EQ(dis.pendingDatagrams(), kKept);
    EXPECT_EQ(dis.datagramsOvertaken(), kSent - read - kKept);
    dis.transfer();
    // The first cycle's, then the newest, each in its order.
    std::vector<double> want;
    for (size_t i = 1; i <= read; ++i)
        want.push_back(static_cast<double>(i));
    for (int i = kSent - kKept + 1; i <= kSent; ++i)
        want.push_back(i);
    std::vector<double> made;
    for (const auto& e : receivedEntities())
        made.push_back(e->position.x);
    EXPECT_EQ(made, want);
    EXPECT_EQ(dis.pendingDatagrams(), 0);
}

TEST_F(DisLink, RestartsSendTheRemovesFirstAndKeepOneSocket)
{
    Peer peer(pdus.port);
    ASSERT_TRUE(peer.ok);
    DisEntity e(7, "tank");
    // A removal before the first transfer after an enter marshals nothing.
    e.state->prepareHeader(&dis);
    EXPECT_EQ(e.state->sendRemove(), 0);
    open();
    const int fds = openDescriptors();
    for (int run = 0; run < 3; ++run) {
        e.state->notify(kNotifyEnter, nullptr);
        e.state->sendState();
        dis.transfer();
        const std::vector<char> first = peer.next();
        ASSERT_GE(first.size(), 12u);
        EXPECT_EQ(first[2], 11) << run;  // Create first in every run
        EXPECT_EQ(first[7], 0) << run;   // timestamp restarts at 0
        e.state->notify(124, nullptr);   // the stop's Remove waits in the stream
        testing::internal::CaptureStdout();
        dis.notify(kNotifyEnter, nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        const std::vector<char> removal = peer.next();
        ASSERT_GE(removal.size(), 12u);
        EXPECT_EQ(removal[2], 12) << run;
        EXPECT_EQ(dis.transferCounter(), 0u);
        EXPECT_FALSE(dis.isOpen());
        open();
        EXPECT_EQ(openDescriptors(), fds) << run;
    }
    testing::internal::CaptureStdout();
    dis.notify(113, nullptr);
    dis.notify(113, nullptr);
    dis.closeLink();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Closing connection to DIS network\n");
    EXPECT_FALSE(dis.isOpen());
}

// What the last sendState put into the PDU.
struct Sent {
    DIS::Vector3Double at;
    DIS::Vector3Float v;
    DIS::Orientation o;
};
Sent sentOf(const EntityState& s)
{
    return {s.entityStatePdu.getEntityLocation(), s.entityStatePdu.getEntityLinearVelocity(),
            s.entityStatePdu.getEntityOrientation()};
}

TEST_F(DisLink, ModeZeroSendsThePositionAsItIsAndTracesIt)
{
    open();
    pdus.coordMode = 0;
    DisEntity e(7, "tank");
    e.position = WCoord{1000, 2000, 50, 0};
    e.dyn.resetSpeed(10);
    e.dyn.resetHeading(45 / 57.29577951308232);
    e.state->prepareHeader(&dis);
    e.state->trace = 1;
    testing::internal::CaptureStdout();
    e.state->sendState();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Updating (7, tank) pos(1000.00000, 2000.00000, 50.00) ypr(45.0, 0.0, 0.0) speed(10.0)\n"
              "Position    [1000.000, 2000.000, 50.000]\n"
              "Orientation [0.79, 0.00, 0.00]\n"
              "Velocity    [7.1, 7.1, 0.0]\n"
              "Velocity Vector speed: 10.0\n");
    const Sent s = sentOf(*e.state);
    EXPECT_EQ(s.at.getX(), 1000.0);
    EXPECT_EQ(s.at.getY(), 2000.0);
    EXPECT_EQ(s.at.getZ(), 50.0);
    EXPECT_FLOAT_EQ(s.o.getPsi(), static_cast<float>(45 / 57.29577951308232));
    EXPECT_NEAR(s.v.getX(), 7.0710678f, 1e-5);
    EXPECT_EQ(e.state->entityStatePdu.getTimestamp(), dis.transferCounter());
}

TEST_F(DisLink, ModeFourSendsGeocentricPositionsAndVelocities)
{
    ASSERT_TRUE(geopeer::installed("cs2cs")) << "cs2cs (proj-bin) is not installed";
    open();
    pdus.coordMode = 4;
    DisEntity e(7, "tank");
    e.position = WCoord{48.5, 7.25, 300, 2};
    e.dyn.resetSpeed(20);
    e.dyn.resetHeading(0);  // north
    e.state->prepareHeader(&dis);
    runContext().simTime = 10;
    e.state->sendState();
    const Sent first = sentOf(*e.state);
    const auto out = geopeer::run("cs2cs -f %.6f EPSG:4979 EPSG:4978", "48.5 7.25 300\n");
    ASSERT_EQ(out.size(), 1u);
    const std::vector<double> ecef = geopeer::numbers(out[0]);
    ASSERT_GE(ecef.size(), 3u);
    EXPECT_NEAR(first.at.getX(), ecef[0], 1e-3);
    EXPECT_NEAR(first.at.getY(), ecef[1], 1e-3);
    EXPECT_NEAR(first.at.getZ(), ecef[2], 1e-3);
    // The first send after an enter: the motion's own 20 m/s north, in geocentric axes.
    const double lat = 48.5 / 57.29577951308232, lon = 7.25 / 57.29577951308232;
    EXPECT_NEAR(first.v.getX(), -std::sin(lat) * std::cos(lon) * 20, 1e-3);
    EXPECT_NEAR(first.v.getY(), -std::sin(lat) * std::sin(lon) * 20, 1e-3);
    EXPECT_NEAR(first.v.getZ(), std::cos(lat) * 20, 1e-3);

    // Then the difference of two sends over the time between them.
    e.position.x = 48.501;
    runContext().simTime = 12;
    e.state->sendState();
    const Sent second = sentOf(*e.state);
    EXPECT_NEAR(second.v.getX(), (second.at.getX() - first.at.getX()) / 2, 1e-2);
    EXPECT_NEAR(second.v.getZ(), (second.at.getZ() - first.at.getZ()) / 2, 1e-2);
    e.position.x = 48.502;
    e.state->sendState();  // at the same time
    const Sent third = sentOf(*e.state);
    EXPECT_EQ(third.v.getX(), 0.0f);
    EXPECT_EQ(third.v.getY(), 0.0f);
    EXPECT_EQ(third.v.getZ(), 0.0f);
}

TEST_F(DisLink, ModesOneToThreeConvertTheLocationAndKeepTheMotionVector)
{
    open();
    pdus.origin = WCoord{10, 20, 0, 2};
    DisEntity e(7, "tank");
    e.dyn.resetSpeed(5);
    e.state->prepareHeader(&dis);
    struct Row {
        int mode;
        WCoord at;
        double x, y, z;  // expected location (geodetic rows in degrees)
    };
    WCoord flat{0, 0, 40, 0};
    WCoord geo{10, 20, 40, 2};
    for (const Row& r : std::vector<Row>{{1, flat, 10, 20, 40}, {3, geo, 10, 20, 40}}) {
        pdus.coordMode = r.mode;
        e.position = r.at;
        e.state->sendState();
        const Sent s = sentOf(*e.state);
        EXPECT_NEAR(s.at.getX(), r.x, 1e-9) << r.mode;
        EXPECT_NEAR(s.at.getY(), r.y, 1e-9) << r.mode;
        EXPECT_NEAR(s.at.getZ(), r.z, 1e-9) << r.mode;
        EXPECT_NEAR(s.v.getY(), 5.0f, 1e-5) << r.mode;  // north, unconverted
    }
    // Mode 2: the flat point about the origin, then geocentric, as mode 4 sends the origin.
    pdus.coordMode = 2;
    e.position = flat;
    e.state->sendState();
    const Sent m2 = sentOf(*e.state);
    pdus.coordMode = 4;
    e.position = geo;
    e.state->sendState();
    const Sent m4 = sentOf(*e.state);
    EXPECT_NEAR(m2.at.getX(), m4.at.getX(), 1e-6);
    EXPECT_NEAR(m2.at.getY(), m4.at.getY(), 1e-6);
    EXPECT_NEAR(m2.at.getZ(), m4.at.getZ(), 1e-6);
}

// Mode 2 sends what the conversions give one by one: the point about the origin made
// geodetic then geocentric, the last position sent the same way for the velocity, and
// the orientation at the geodetic point. Held bit for bit over a run of sends where
// what the last conversion was made from changes between sends.
TEST_F(DisLink, ModeTwoSendsWhatTheConversionsGiveOneByOne)
{
    open();
    pdus.coordMode = 2;
    pdus.origin = WCoord{43.6045, 1.4440, 0.0, 2};
    DisEntity e(7, "tank");
    e.dyn.resetSpeed(12);
    e.dyn.resetHeading(0.3);
    e.state->prepareHeader(&dis);
    e.position = WCoord{10, 20, 5, 0};
    runContext().simTime = 1;
    e.state->sendState();  // the first after the enter: the motion's own vector

    struct Row {
        const char* name;
        WCoord at;
        double heading, pitch, roll;
        double dt;
        void (*before)(PduList& settings, EntityState& s);
    };
    const auto none = [](PduList&, EntityState&) {};
    const std::vector<Row> rows = {
        {"moving on", {40, -25, 5, 0}, 0.35, 0.01, -0.02, 0.5, none},
        {"further and higher", {900.5, 1250.25, 120, 0}, 2.9, -0.2, 0.4, 0.25, none},
        {"at the same time", {901, 1251, 120, 0}, 2.9, -0.2, 0.4, 0, none},
        {"standing still", {901, 1251, 120, 0}, -3.1, 0, 0, 1, none},
        {"the last position set from outside",
         {1500, 1600, 10, 0},
         1,
         0.1,
         0.1,
         1,
         [](PduList&, EntityState& s) { s.lastPosition.x += 3; }},
        {"the origin moved",
         {1600, 1700, 10, 0},
         1,
         0.1,
         0.1,
         1,
         [](PduList& settings, EntityState&) { settings.origin.x += 0.5; }},
        {"another ellipsoid",
         {1700, 1800, 10, 0},
         1,
         0.1,
         0.1,
         1,
         [](PduList&, EntityState&) { setEllipsoid(6378.2064, 6356.5838); }},
        {"the ellipsoid back", {1800, 1900, 10, 0}, 1, 0.1, 0.1, 1, [](PduList&, EntityState&) { resetEllipsoid(); }},
        {"a geodetic position taken as flat", {43.6, 1.44, 10, 2}, 0.5, 0, 0, 1, none},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.before(pdus, *e.state);
        e.position = r.at;
        e.dyn.setHeading(r.heading);
        e.dyn.setPitch(r.pitch);
        e.dyn.setRoll(r.roll);
        runContext().simTime += r.dt;
        // The conversions one by one, from what the send reads.
        const float elapsed = static_cast<float>(runContext().simTime) - e.state->lastSendTime;
        WCoord at = e.position;
        at.ctype = 0;
        at.flatToGeoAround(pdus.origin);
        const WCoord geodetic = at;
        at.convertTo(1);
        WCoord before = e.state->lastPosition;
        before.ctype = 0;
        before.flatToGeoAround(pdus.origin);
        before.geoToGeocentric();
        const Point3d o = *geodetic.eulerToGeocentric(e.dyn.getHeading(), e.getPitch(), e.getRoll());

        e.state->sendState();
        const Sent sent = sentOf(*e.state);
        EXPECT_EQ(sent.at.getX(), at.x);
        EXPECT_EQ(sent.at.getY(), at.y);
        EXPECT_EQ(sent.at.getZ(), at.z);
        const auto speed = [elapsed](double now, double last) {
            return elapsed == 0.0f ? 0.0f : static_cast<float>((now - last) / elapsed);
        };
        EXPECT_EQ(sent.v.getX(), speed(at.x, before.x));
        EXPECT_EQ(sent.v.getY(), speed(at.y, before.y));
        EXPECT_EQ(sent.v.getZ(), speed(at.z, before.z));
        EXPECT_EQ(sent.o.getPsi(), static_cast<float>(o.x));
        EXPECT_EQ(sent.o.getTheta(), static_cast<float>(o.y));
        EXPECT_EQ(sent.o.getPhi(), static_cast<float>(o.z));
    }
    resetEllipsoid();
}

// The sender over a scenario: who is collected, and what the first open cycle carries.
class Sender : public DisLink {
protected:
    void SetUp() override
    {
        DisLink::SetUp();
        runContext().controller = &controller;
        controller.currentScenario = &scenario;
        def.setDataModel("EntityState");
        sender.setDefinition(&def);
    }
    void TearDown() override
    {
        controller.currentScenario = nullptr;
        DisLink::TearDown();
    }
    DisEntity* add(int id, const char* name, bool withState = true)
    {
        auto* e = new DisEntity(id, name, withState);
        scenario.entities.add(e);
        return e;
    }
    // A second sender over a world of its own, on a port of its own: what the sender under
    // test is held against.
    struct PlainWorld {
        PlainWorld(int port, PduRep& definition)
        {
            pdus.port = port;
            dis.definitions = &pdus;
            sender.setDefinition(&definition);
        }
        PduList pdus;
        DisMgr dis{disPduTable()};
        DisPdu_sEntityState sender{&dis};
        Ov_Scenario scenario{1};
    };
    FakeController controller;
    Ov_Scenario scenario{1};
    PduRep def{0, 0, "sEntityState"};
    DisPdu_sEntityState sender{&dis};
};

TEST_F(Sender, CollectsEnabledEntitiesWithTheDataModelAndSendsCreateThenStateEach)
{
    DisEntity* a = add(11, "alpha");
    add(12, "off")->disable();
    add(13, "plain", false);
    DisEntity* b = add(14, "bravo");
    DisEntity* c = add(15, "charlie");
    sender.notify(111, nullptr);
    sender.notify(kNotifyEnter, nullptr);
    ASSERT_EQ(sender.collected.count, 3);
    EXPECT_EQ(sender.collected.items[0], a->state);
    EXPECT_EQ(sender.collected.items[1], b->state);
    EXPECT_EQ(sender.collected.items[2], c->state);
    EXPECT_EQ(b->status.lid, 1238800014);

    sender.cycle();  // the link is not open yet: nothing
    EXPECT_EQ(dis.stream(), nullptr);
    open();
    sender.cycle();
    struct Order : DIS::IPacketProcessor {
        void Process(const DIS::Pdu& p) override
        {
            const auto& id = p.getPduType() == 1 ? static_cast<const DIS::EntityStatePdu&>(p).getEntityID()
                                                 : static_cast<const DIS::CreateEntityPdu&>(p).getReceivingEntityID();
            seen.push_back(std::to_string(p.getPduType()) + ":" + std::to_string(id.getEntity()));
        }
        std::vector<std::string> seen;
    } order;
    DIS::IncomingMessage in;
    in.AddProcessor(1, &order);
    in.AddProcessor(11, &order);
    in.Process(dis.stream()->data(), static_cast<std::ptrdiff_t>(dis.stream()->size()), DIS::BIG);
    EXPECT_EQ(order.seen, (std::vector<std::string>{"11:11", "1:11", "11:14", "1:14", "11:15", "1:15"}));
    // Standing still after the first send's speed change sends once more, then nothing.
    sender.cycle();
    EXPECT_EQ(dis.stream()->size(), 3u * (28 + 144 + 144));
    sender.cycle();
    EXPECT_EQ(dis.stream()->size(), 3u * (28 + 144 + 144));
}

TEST_F(Sender, ARemovedEntitySendsItsRemoveAndLeavesBothLists)
{
    DisEntity* a = add(11, "alpha");
    DisEntity* b = add(12, "bravo");
    sender.notify(kNotifyEnter, nullptr);
    open();
    sender.cycle();
    dis.stream()->clear();
    Ov_Value removed;
    removed.set(1004, b);
    a->state->notify(128, &removed);  // another entity's removal: nothing
    EXPECT_EQ(dis.stream()->size(), 0u);
    b->state->notify(128, &removed);
    ASSERT_EQ(dis.stream()->size(), 28u);  // the Remove, originating from (123, 88, 12)
    EXPECT_EQ(dis.stream()->data()[2], 12);
    EXPECT_EQ(dis.stream()->data()[17], 12);
    sender.entityRemoved(b);
    ASSERT_EQ(sender.collected.count, 1);
    EXPECT_EQ(sender.collected.items[0], a->state);

    // Through the broadcast that tells the scenario's entities: only the removed one's
    // own state writes its Remove, once.
    DisEntity* c = add(13, "charlie");
    c->state->manager = a->state->manager;
    dis.stream()->clear();
    Ov_Entity::broadcastCode(128, c, &scenario);
    ASSERT_EQ(dis.stream()->size(), 28u);
    EXPECT_EQ(dis.stream()->data()[17], 13);
    EXPECT_EQ(a->state->removeWritten, 0);
    EXPECT_EQ(c->state->removeWritten, 1);
    Ov_Entity::broadcastCode(128, a, &scenario);
    ASSERT_EQ(dis.stream()->size(), 2u * 28);
    EXPECT_EQ(dis.stream()->data()[28 + 17], 11);

    DisPdu_rEntityState receiver(&dis);
    receiver.notify(kNotifyEnter, nullptr);
    DIS::EntityStatePdu p = foreignState(5, "x", 1);
    receiver.ownState->insert(a, p);
    receiver.entityRemoved(a);
    EXPECT_EQ(receiver.ownState->findByKey(p.getEntityID()), nullptr);
    receiver.notify(113, nullptr);
}

// An entity whose class answers its heading by a getter of its own.
struct TurnedEntity : DisEntity {
    using DisEntity::DisEntity;
    float getHeading() override { return DisEntity::getHeading() + 0.02f; }
};

// The sender's walk (its thresholds tested a few entities ahead of the sends, through the
// entity and getters it took for each collected data model) against the plain walk of
// the collection, each over a world of its own: every cycle writes the same bytes, while
// entities of two classes move, stop and turn, one leaves and the collection is
// reordered from outside.
TEST_F(Sender, TheWalkWritesWhatThePlainWalkWrites)
{
    constexpr int kEntities = 40;
    PlainWorld world{63213, def};
    DisMgr& plainDis = world.dis;
    DisPdu_sEntityState& plain = world.sender;
    Ov_Scenario& plainScenario = world.scenario;
    std::vector<DisEntity*> walked, plainly;
    for (int j = 0; j < kEntities; ++j) {
        const int id = 11 + j;
        for (auto* list : {&walked, &plainly}) {
            DisEntity* e = j % 5 == 2 ? new TurnedEntity(id, "turned") : new DisEntity(id, "tank");
            e->position = WCoord{10.0 * j, 5.0 * j, 0, 0};
            (list == &walked ? scenario : plainScenario).entities.add(e);
            list->push_back(e);
        }
    }
    sender.notify(kNotifyEnter, nullptr);
    controller.currentScenario = &plainScenario;
    plain.notify(kNotifyEnter, nullptr);
    controller.currentScenario = &scenario;
    ASSERT_EQ(sender.collected.count, kEntities);
    ASSERT_EQ(plain.collected.count, kEntities);
    open();
    testing::internal::CaptureStdout();
    plainDis.transfer();
    testing::internal::GetCapturedStdout();

    // Cycles in which some entities were due and others not.
    int partialCycles = 0;
    for (int t = 0; t < 40; ++t) {
        SCOPED_TRACE("cycle " + std::to_string(t));
        for (int j = 0; j < kEntities; ++j) {
            for (DisEntity* e : {walked[static_cast<size_t>(j)], plainly[static_cast<size_t>(j)]}) {
                e->position.x += 0.05 * (j % 7);
                e->dyn.resetSpeed((t + j) % 9 == 0 ? 0.0 : 1.0 + j % 3);
                e->dyn.resetHeading(0.004 * ((t * j) % 13));
                e->dyn.setPitch(t % 11 == j % 11 ? 0.02 : 0.0);
            }
        }
        if (t == 15) {
            // One entity leaves; then two entries change places behind the sender's back.
            sender.entityRemoved(walked[20]);
            plain.entityRemoved(plainly[20]);
            for (KArray<EntityState>* c : {&sender.collected, &plain.collected})
                std::swap(c->items[3], c->items[30]);
        }
        runContext().simTime += 1.0 / 30;
        sender.cycle();
        int sends = 0;
        for (int i = 0; i < plain.collected.count; ++i)
            if (plain.collected.items[i]->needsUpdate()) {
                plain.collected.items[i]->sendState();
                ++sends;
            }
        partialCycles += sends > 0 && sends < plain.collected.count;
        const std::string walkedBytes(dis.stream()->data(), dis.stream()->size());
        const std::string plainBytes(plainDis.stream()->data(), plainDis.stream()->size());
        EXPECT_EQ(walkedBytes, plainBytes);
        dis.stream()->clear();
        plainDis.stream()->clear();
    }
    EXPECT_GT(partialCycles, 20);
}

// Removals from the front of the collection leave it without moving the rest. Against
// the plain removal (every entry of the entity emptied, the collection packed) in a world
// of its own, the collection holds the same entities after each removal and the next
// cycle writes the same bytes: removals in collection order, from the middle, of an
// entity that was never collected, after entries changed places behind the sender's back
// and after a second enter.
TEST_F(Sender, RemovalsLeaveWhatThePlainRemovalLeaves)
{
    constexpr int kEntities = 24;
    PlainWorld world{63214, def};
    DisMgr& plainDis = world.dis;
    DisPdu_sEntityState& plain = world.sender;
    Ov_Scenario& plainScenario = world.scenario;
    std::vector<DisEntity*> walked, plainly;
    for (int j = 0; j < kEntities; ++j)
        for (auto* list : {&walked, &plainly}) {
            auto* e = new DisEntity(11 + j, "tank", j != 7);
            e->position = WCoord{10.0 * j, 5.0 * j, 0, 0};
            (list == &walked ? scenario : plainScenario).entities.add(e);
            list->push_back(e);
        }
    const auto enter = [&] {
        sender.notify(kNotifyEnter, nullptr);
        controller.currentScenario = &plainScenario;
        plain.notify(kNotifyEnter, nullptr);
        controller.currentScenario = &scenario;
    };
    const auto plainRemoval = [&](Ov_Entity* e) {
        for (int i = 0; i < plain.collected.count; ++i)
            if (plain.collected.items[i]->entity == e)
                plain.collected.items[i] = nullptr;
        plain.collected.pack();
    };
    const auto owners = [](const DisPdu_sEntityState& s) {
        std::vector<int> ids;
        for (int i = 0; i < s.collected.count; ++i)
            ids.push_back(s.collected.items[i]->entity->id);
        return ids;
    };
    enter();
    open();
    testing::internal::CaptureStdout();
    plainDis.transfer();
    testing::internal::GetCapturedStdout();

    struct Step {
        const char* name;
        std::vector<int> leaving;  // indices into the worlds' entities
        bool swapFirstTwo = false;
        bool enterAgain = false;
    };
    const Step steps[] = {
        {"the front, in collection order", {0, 1, 2}},
        {"from the middle", {12}},
        {"never collected", {7}},
        {"the front after the middle", {3, 4}},
        {"after a swap behind the back", {6}, true},
        {"the front after a second enter", {0, 1, 5}, false, true},
        {"not in front", {20, 10}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        if (st.enterAgain)
            enter();
        if (st.swapFirstTwo)
            for (KArray<EntityState>* c : {&sender.collected, &plain.collected})
                std::swap(c->items[0], c->items[1]);
        for (int j : st.leaving) {
            sender.entityRemoved(walked[static_cast<size_t>(j)]);
            plainRemoval(plainly[static_cast<size_t>(j)]);
            EXPECT_EQ(owners(sender), owners(plain));
        }
        for (int j = 0; j < kEntities; ++j)
            for (DisEntity* e : {walked[static_cast<size_t>(j)], plainly[static_cast<size_t>(j)]})
                e->position.x += 0.3 * (j % 4);
        runContext().simTime += 1.0 / 30;
        sender.cycle();
        plain.cycle();
        EXPECT_EQ(std::string(dis.stream()->data(), dis.stream()->size()),
                  std::string(plainDis.stream()->data(), plainDis.stream()->size()));
        dis.stream()->clear();
        plainDis.stream()->clear();
    }
    // The second enter collected every entity with the data model again.
    EXPECT_EQ(sender.collected.count, kEntities - 1 - 5);
}

TEST_F(Sender, WithoutADataModelNameTheGuiIsToldAndNothingIsCollected)
{
    add(11, "alpha");
    def.setDataModel("");
    sender.notify(kNotifyEnter, nullptr);
    EXPECT_EQ(sender.collected.count, 0);
    ASSERT_EQ(controller.sims.size(), 1u);
    EXPECT_STREQ(reinterpret_cast<const char*>(controller.sims[0].payload.data()),
                 "DIS <sEntityState>: needs EntityState");
}

class DisLinkDown : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string err = NetNamespace::enterPrivate(NetNamespace::Loopback::Down);
        ASSERT_TRUE(err.empty()) << err;
        pdus.port = 63211;
        dis.definitions = &pdus;
    }
    PduList pdus;
    DisMgr dis{disPduTable()};
};

TEST_F(DisLinkDown, AFailedOpenReportsOnceAndTheNextEnterTriesAgain)
{
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dis.transfer(), 0u);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(dis.isOpen());
    EXPECT_EQ(out, "Opening connection to DIS network (63211, 239.1.2.3)\n");
    EXPECT_NE(err.find("Can't "), std::string::npos);
    EXPECT_EQ(err.find("Can't ", err.find("Can't ") + 1), std::string::npos) << err;
    DisEntity e(7, "tank");
    e.state->prepareHeader(&dis);
    EXPECT_EQ(e.state->sendState(), 0);  // no stream: nothing marshalled
    EXPECT_EQ(e.state->sendRemove(), 0);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    dis.notify(kNotifyEnter, nullptr);
    dis.transfer();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Opening connection to DIS network (63211, 239.1.2.3)\n");
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

}  // namespace
