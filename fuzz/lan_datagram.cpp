// The image generator's LAN links: datagrams on the data port (entity, state, motion and
// character messages) and on the command port (camera commands), from anyone on the LAN,
// handed to a real entity list and scene that then move their entities.
//
// Input: datagrams one after another, each a port byte (even: data, odd: commands), a
// little-endian 16-bit length and that many bytes (fewer at the end of the input); each
// is cut to the receive buffer of its link, as the socket read cuts it.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "core/EntityManager.h"
#include "core/LinkTargets.h"
#include "shared/ViewerDatabase.h"
#include "core/rtOsg.h"

#include <osg/Notify>

#include <array>

namespace {

luDatabase& database()
{
    // The models the LAN messages name: no files behind them, so the entities are built
    // without a scene model and only their motion runs.
    static luDatabase db;
    static const bool loaded = [] {
        // Every entity then looks for the fallback sphere, which the fuzz tree does not
        // build; the scene library's warning of each miss would fill the log by the
        // gigabyte over a long run.
        osg::setNotifyLevel(osg::FATAL);
        const std::vector<std::uint8_t> bytes =
            fuzz::fileBytes(std::string(ORV_SOURCE_DIR) + "/viewer/shared/tests/fixtures/v26.lmb");
        fuzz::InputFile in(bytes);
        return db.load(in.get()) == 1;
    }();
    if (!loaded)
        fuzz::fail("the viewer database fixture does not load");
    return db;
}

void frame(std::vector<std::uint8_t>& out, std::uint8_t port, std::span<const std::uint8_t> bytes)
{
    out.push_back(port);
    out.push_back(static_cast<std::uint8_t>(bytes.size() & 0xff));
    out.push_back(static_cast<std::uint8_t>(bytes.size() >> 8));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

std::vector<fuzz::Seed> seeds()
{
    std::array<std::uint8_t, LanEntityMsg::kSize> create{};
    LanEntityMsgWriter c(create);
    c.setEntity(7);
    c.setAction(LanEntityMsg::kCreate);
    c.setSmoothing(1);
    c.setName("jeep");
    c.setModelName("tank");
    std::array<std::uint8_t, LanEntityMsg::kSize> dock = create;
    LanEntityMsgWriter d(dock);
    d.setEntity(8);
    d.setModelName("helo");
    std::array<std::uint8_t, LanEntityMsg::kSize> docked = create;
    LanEntityMsgWriter dd(docked);
    dd.setEntity(8);
    dd.setHost(7);
    dd.setAction(LanEntityMsg::kDock);
    std::array<std::uint8_t, LanStateMsg::kSize> state{};
    LanStateMsgWriter s(state);
    s.setEntity(7);
    s.setSpeed(12.5f);
    s.setPosition(100, 200, 5);
    s.setAttitude(90, 1, 2);
    std::array<std::uint8_t, LanMotionMsg::kSize> motion{};
    LanMotionMsgWriter m(motion);
    m.setEntity(7);
    m.setCoordSystem(LanStateMsg::kGeodetic);
    m.setPosition(45.5f, 5.25f, 300);
    m.setVelocity(1, 2, 3);
    m.setAngularVelocity(0.1f, 0.2f, 0.3f);
    m.setAcceleration(0, 0, -9.8f);
    std::array<std::uint8_t, LanCommandMsg::kSize> follow{};
    LanCommandMsgWriter f(follow);
    f.setCommand(LanCommandMsg::Cmd_Focus);
    f.setEntity(7);
    std::array<std::uint8_t, LanCommandMsg::kSize> eye = follow;
    LanCommandMsgWriter e(eye);
    e.setCommand(LanCommandMsg::Cmd_Eye);
    std::array<std::uint8_t, LanEntityMsg::kSize> remove = create;
    LanEntityMsgWriter r(remove);
    r.setAction(LanEntityMsg::kRemove);

    std::vector<std::uint8_t> session;
    frame(session, 0, create);
    frame(session, 0, dock);
    frame(session, 0, docked);
    frame(session, 0, state);
    frame(session, 1, follow);
    frame(session, 0, motion);
    frame(session, 1, eye);
    frame(session, 0, remove);
    std::vector<std::uint8_t> moving;
    frame(moving, 0, create);
    for (int i = 0; i < 5; ++i)
        frame(moving, 0, i % 2 ? std::span<const std::uint8_t>(state) : std::span<const std::uint8_t>(motion));
    return {{"session", session}, {"moving", moving}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::writeSeedsWhenAsked(seeds);
    fuzz::silenceStdout();
    database();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    luDatabase& db = database();
    float now = 0;
    rtEntityMgr entities;
    entities.bind(&db.models);
    entities.bindDatabase(&db);
    entities.bindClock(&now);
    rtOsg scene;
    rtLinkTargets links(entities, scene);
    rtLan lan;
    lan.bind(&db.lan, &links);
    rtLanCmd commands;
    commands.bind(&db.lan, &links);

    std::size_t at = 0;
    while (size - at >= 3) {
        const std::uint8_t port = data[at];
        std::size_t length = data[at + 1] | std::size_t{data[at + 2]} << 8;
        at += 3;
        if (length > size - at)
            length = size - at;
        const std::span<const std::uint8_t> datagram(data + at, length);
        at += length;
        if (port & 1)
            commands.handle(datagram.first(std::min(length, rtLanCmd::kBufferSize)));
        else
            lan.dispatch(datagram.first(std::min(length, rtLan::kBufferSize)));
        now += 1.0f / 30;
        entities.tick(1.0f / 30);
    }
    return 0;
}

namespace {

// The datagrams of an input: a port byte, a little-endian 16-bit length, the bytes.
std::vector<fuzz::Span> datagrams(std::span<const std::uint8_t> bytes)
{
    std::vector<fuzz::Span> out;
    for (std::size_t at = 0; bytes.size() - at >= 3;) {
        const std::size_t n = std::min(3 + (bytes[at + 1] | std::size_t{bytes[at + 2]} << 8), bytes.size() - at);
        out.push_back({at, n});
        at += n;
    }
    return out;
}

}  // namespace

// Datagrams dropped, duplicated and swapped, their fields set to the edges of their widths.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    return fuzz::mutateBinary(data, size, maxSize, seed, datagrams, fuzz::Order::Little);
}
