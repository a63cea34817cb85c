// The LAN data poll against plain reads of the same datagrams, and the DIS poll against
// the dispatcher alone on the same bytes, each with the entities the messages name
// already created. Runs in a private network namespace; the datagrams are sent with the
// clock stopped.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/AllocCounter.h"
#include "common/QuietOutput.h"
#include "core/EntityManager.h"
#include "core/EntityPlacement.h"
#include "core/LinkTargets.h"
#include "core/ModelCache.h"
#include "shared/ViewerDatabase.h"
#include "core/rtOsg.h"
#include "dis6/DataStream.h"
#include "foundation/StringHelpers.h"
#include "net/NetNamespace.h"
#include "net/UdpSocket.h"

namespace {

// Both the number of LAN entities created and the number of datagrams sent per iteration, one for
// each entity.
constexpr int kLanMessages = 6;
constexpr int kDisEntities = 10;
constexpr std::uint16_t kDataPort = 27451;
constexpr std::uint16_t kDisPort = 27452;
const char* const kGroup = "239.7.7.11";

bool inPrivateNetwork()
{
    // The namespace is entered once per process and the result kept for later benchmarks. An empty
    // answer counts as success.
    static const bool ok = NetNamespace::enterPrivate().empty();
    return ok;
}

class NoScene : public rtScenePlacement {
public:
    // One group serves entities and labels alike, since nothing here is drawn.
    osg::ref_ptr<osg::Group> group = new osg::Group;
    osg::Group* sceneEntityGroup() override { return group.get(); }
    osg::Group* sceneLabelGroup() override { return group.get(); }
    osg::Node* sceneTerrainGroup() override { return nullptr; }
    bool screenPoint(const osg::Vec3d&, osg::Vec2d&) override { return false; }
    bool forgetEntityOf(rtEntity*) override { return false; }
};

// The links over a real entity list holding the entities 1..n.
struct Links {
    // Declaration order matters: `targets` takes references to `mgr` and `scene`, so it follows
    // them, and the links bound to it come later still. Destruction runs the other way, so the
    // links go before what they point to.
    luDatabase db;
    rtModelCache cache;
    NoScene placement;
    rtEntityMgr mgr;
    rtOsg scene;
    rtLinkTargets targets{mgr, scene};
    rtLan data;
    rtDis dis;
    UdpSocket sender;
    float runTime = 0;

    Links()
    {
        bench::QuietOutput quiet(true);
        auto* box = new luModel;
        box->name = strDup("box");
        db.models.models.add(box, 0);
        auto* entry = new EntityType;
        // The same kind that tenEntityStates puts in its PDUs, which ties those entities to the
        // box model.
        entry->kind = 1;
        entry->model = box;
        db.dis.map.add(entry, 0);
        db.dis.setIp(kGroup);
        db.dis.port = kDisPort;
        db.dis.disabled = 0;
        db.dis.coordType = 0;
        // 27451 is below 32767, so the cast to a signed 16-bit field keeps its value.
        db.lan.dataPort = static_cast<std::int16_t>(kDataPort);
        db.lan.maxMessages = kLanMessages;  // a budget of one more: no "more in queue" line
        cache.bind(&db.models);
        mgr.bind(&db.models);
        mgr.bindDatabase(&db);
        mgr.bindCache(&cache);
        mgr.bindPlacement(&placement);
        mgr.bindClock(&runTime);
        // The links are bound only after the settings above are filled in, and opened only after
        // they are bound.
        data.bind(&db.lan, &targets);
        dis.bind(&db.dis, &targets);
        data.open();
        dis.open();
        sender.open();
    }
    // Entities are cleared in the body, while the database, cache and placement bound to the
    // manager still exist.
    ~Links()
    {
        bench::QuietOutput quiet(true);
        mgr.clear();
        mgr.entities.clear(1);
    }
    // Every update applied, so the next one is not an over-update.
    void settle()
    {
        for (int i = 0; i < mgr.entities.count; ++i)
            mgr.entities.items[i]->updateState = 1;
    }
};

// Fields not set here stay zero, as the vector starts zero-filled. The number doubles as the x
// position: entity 3 stands at (3, 2, 3).
std::vector<std::uint8_t> stateMessage(std::uint16_t number)
{
    std::vector<std::uint8_t> b(LanStateMsg::kSize);
    LanStateMsgWriter w(b);
    w.setEntity(number);
    w.setPosition(number, 2, 3);
    return b;
}

// The create message that must precede any state message for the same number. Its model name has
// to match the one Links registers.
std::vector<std::uint8_t> entityMessage(std::uint16_t number)
{
    std::vector<std::uint8_t> b(LanEntityMsg::kSize);
    LanEntityMsgWriter w(b);
    w.setEntity(number);
    w.setAction(LanEntityMsg::kCreate);
    w.setName("e");
    w.setModelName("box");
    return b;
}

// Ten PDUs marshalled back to back into one datagram, with entity numbers 1 to 10, so a single
// send updates every entity.
std::vector<char> tenEntityStates()
{
    // Big-endian is the byte order of DIS on the wire, and the baseline passes the same order to
    // its dispatcher.
    DIS::DataStream s(DIS::BIG);
    for (int i = 1; i <= kDisEntities; ++i) {
        DIS::EntityStatePdu p;
        p.getEntityID().setEntity(static_cast<std::uint16_t>(i));
        p.getEntityType().setEntityKind(1);
        p.getMarking().setByStringCharacters("e");
        p.getEntityLocation().setX(i);
        p.getDeadReckoningParameters().setDeadReckoningAlgorithm(1);
        p.marshal(s);
    }
    // Copies the bytes out, because the stream and its buffer end with this function.
    return {s.data(), s.data() + s.size()};
}

void BM_LanPoll(benchmark::State& state)
{
    // Leaves before any socket is opened, so no datagram goes out on the machine's real network.
    if (!inPrivateNetwork())
        return state.SkipWithError("no private network namespace");
    Links links;
    std::vector<std::vector<std::uint8_t>> messages;
    for (int i = 1; i <= kLanMessages; ++i) {
        const auto create = entityMessage(static_cast<std::uint16_t>(i));
        // The create messages wait in the receiving socket until the first poll below, which is
        // not timed. The state messages are built here too, ahead of the allocation count.
        links.sender.sendTo("127.0.0.1", kDataPort, create.data(), create.size());
        messages.push_back(stateMessage(static_cast<std::uint16_t>(i)));
    }
    {
        bench::QuietOutput quiet(true);
        links.data.poll(0);
    }
    // Six entities must exist by now; otherwise the loop would time something other than updates
    // to known entities.
    if (links.mgr.entities.count != kLanMessages)
        return state.SkipWithError("entities not created");
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        // Pausing stops the clock only. The allocation count runs on, so anything settle or the
        // sends allocate is included in it.
        state.PauseTiming();
        links.settle();
        for (const auto& m : messages)
            links.sender.sendTo("127.0.0.1", kDataPort, m.data(), m.size());
        state.ResumeTiming();
        links.data.poll(1.0f / 30);
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_LanPoll);

void BM_LanPoll_Baseline(benchmark::State& state)
{
    if (!inPrivateNetwork())
        return state.SkipWithError("no private network namespace");
    UdpSocket socket, sender;
    socket.open();
    // Port 27461, apart from the one the LAN link uses.
    socket.bind("127.0.0.1", kDataPort + 10);
    // If a datagram went missing, a blocking read would hang the benchmark; this way the call
    // returns.
    socket.setNonBlocking();
    sender.open();
    const auto message = stateMessage(1);
    // The size of the link's own buffer, so both sides read with the same room.
    std::uint8_t buffer[rtLan::kBufferSize];
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kLanMessages; ++i)
            sender.sendTo("127.0.0.1", kDataPort + 10, message.data(), message.size());
        state.ResumeTiming();
        // One read per datagram sent, which empties the queue before the next iteration.
        for (int i = 0; i < kLanMessages; ++i)
            benchmark::DoNotOptimize(socket.read(buffer, sizeof buffer));
    }
}
BENCHMARK(BM_LanPoll_Baseline);

void BM_DisPoll(benchmark::State& state)
{
    if (!inPrivateNetwork())
        return state.SkipWithError("no private network namespace");
    Links links;
    const std::vector<char> datagram = tenEntityStates();
    // Sent once outside the timing so that the poll below creates the ten entities, leaving the
    // measured polls only updates.
    links.sender.sendTo(kGroup, kDisPort, datagram.data(), datagram.size());
    {
        bench::QuietOutput quiet(true);
        links.dis.poll();
    }
    if (links.mgr.entities.count != kDisEntities)
        return state.SkipWithError("entities not created");
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        state.PauseTiming();
        links.settle();
        links.sender.sendTo(kGroup, kDisPort, datagram.data(), datagram.size());
        state.ResumeTiming();
        links.dis.poll();
    }
    bench::reportAllocs(state, start);
    // A plain value, the size of the one datagram, not divided by iterations or time.
    state.counters["bytes"] = static_cast<double>(datagram.size());
}
BENCHMARK(BM_DisPoll);

struct Nothing : DIS::IPacketProcessor {
    // Handing the address to DoNotOptimize keeps the compiler from dropping the decoded PDU as
    // unused.
    void Process(const DIS::Pdu& pdu) override { benchmark::DoNotOptimize(&pdu); }
};

// Works on bytes in memory and opens no socket, so it needs no private network.
void BM_DisPoll_Baseline(benchmark::State& state)
{
    const std::vector<char> datagram = tenEntityStates();
    DIS::IncomingMessage dispatcher;
    Nothing nothing;
    // Registered for the entity state type, the only one in the datagram, so each of the ten PDUs
    // has a processor to go to.
    dispatcher.AddProcessor(DIS::EntityStatePdu::kPduType, &nothing);
    for (auto _ : state)
        dispatcher.Process(datagram.data(), static_cast<std::ptrdiff_t>(datagram.size()), DIS::BIG);
}
BENCHMARK(BM_DisPoll_Baseline);

}  // namespace
