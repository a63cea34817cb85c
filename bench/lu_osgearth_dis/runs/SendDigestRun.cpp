// A digest of every byte the sender writes over a wide spread of positions (every
// coordinate type, near and far, the poles, the antimeridian, values that are not
// finite), attitudes, coordinate modes and origins, with the traces and the scratch
// values a send leaves: two builds whose outputs are the same wrote the same datagrams.
//   lu_osgearth_dis_senddigest > digest.txt
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "DisEntityFixture.h"
#include "DisMgr.h"
#include "DisPdu_sEntityState.h"
#include "Net.h"
#include "EntityState.h"
#include "common/Fnv.h"
#include "foundation/Ellipsoid.h"
#include "net/NetNamespace.h"
#include "network/PduList.h"
#include "network/PduRep.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"
#include "simobjects/tests/EntityDoubles.h"

namespace {

using bench::fnv1a;

// Packs the shared conversion scratch into a plain array of doubles, so the hash sees values only
// and no struct padding. It reflects whatever the last conversion left, so call it straight after
// the sends it is meant to describe.
uint64_t scratchHash()
{
    const EllipsoidScratch& s = ellipsoidScratch();
    // N, M and R are the radii of the last latitude given to the radii functions: a
    // geocentric conversion needs no more than its own N.
    const double v[] = {s.X, s.Y, s.Z, s.lat, s.lon, s.h, s.mLat, s.mLon, double(s.mpdLat)};
    return fnv1a(v, sizeof v);
}

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

WCoord positionOf(std::mt19937_64& g, int k)
{
    std::uniform_real_distribution<double> u(-1, 1);
    // The remainder picks the coordinate type and the quotient picks the range, so 24 consecutive
    // values of k cover each pairing once. With k = 15 the type is 3 and 15 / 6 = 2 selects the
    // poles, giving (90, -180, 0).
    const int type = k % 6;
    switch ((k / 6) % 4) {
    case 0: {  // near: metres, or degrees for the geodetic types
        if (type == 2 || type == 4)
            return WCoord{u(g) * 90, u(g) * 180, u(g) * 500, type};
        if (type == 1)
            return WCoord{6.3e6 * u(g), 6.3e6 * u(g), 6.3e6 * u(g), 1};
        if (type == 3) {
            WCoord p(5e5 + 3e5 * u(g), 5e6 * (1 + u(g)), 10 * u(g), 3);
            p.setUtmZone(1 + k % 60, "CDEFGHJKLMNPQRSTUVWX"[k % 20]);
            return p;
        }
        return WCoord{3e4 * u(g), 3e4 * u(g), 200 * u(g), type};
    }
    case 1: return WCoord{2e7 * u(g), 2e7 * u(g), 1e4 * u(g), type};  // far
    case 2:                                                           // poles and the antimeridian
        return WCoord{k % 2 ? 90.0 : -90.0, k % 3 ? 180.0 : -180.0, 0, type};
    default: {  // not finite now and then
        // The three indices differ, so one position mixes three of these values. With k = 20 it is
        // x = NaN, y = +inf, z = -inf.
        const double odd[] = {kNan, -kInf, kInf, 1e300, -0.0};
        return WCoord{odd[k % 5], odd[(k + 2) % 5], odd[(k + 1) % 5], type};
    }
    }
}

void attitudeOf(std::mt19937_64& g, int k, DisEntity& e)
{
    // The range reaches just past a full turn either way, and a quarter of it, 1.575, just past a
    // vertical pitch.
    std::uniform_real_distribution<double> turn(-6.3, 6.3);
    const double pi = 3.141592653589793;
    // Kind 0 gives exact quarter-turn headings, 1 is level, 2 points straight up, and 4 gives a
    // NaN pitch for every other k of that kind: 14 does, 19 does not. The number of random draws
    // depends on the kind, so changing a case shifts all later values from the generator.
    const int kind = k % 5;
    const double h = kind == 0 ? (k % 4) * pi / 2 : turn(g);
    const double p = kind == 1 ? 0.0 : kind == 2 ? pi / 2 : kind == 4 && k % 10 == 4 ? kNan : turn(g) / 4;
    const double r = kind == 1 ? 0.0 : turn(g);
    e.dyn.resetSpeed(k % 9 == 0 ? 0.0 : 3.0 + k);
    e.dyn.setHeading(h);
    e.dyn.setPitch(p);
    e.dyn.setRoll(r);
}

const std::vector<WCoord> kOrigins = {WCoord{43.6045, 1.4440, 0, 2}, WCoord{90, 0, 0, 2},
                                      WCoord{-89.9999, 179.9, 0, 2}, WCoord{0, -179.9999, 0, 2},
                                      WCoord{-33.9, 180, 0, 2},      WCoord{0, 0, 0, 0}};

// Direct sends of a crowd in one mode about one origin.
void crowd(int mode, const WCoord& origin, int port, uint64_t& total)
{
    PduList pdus;
    pdus.coordMode = mode;
    pdus.origin = origin;
    pdus.port = port;
    DisMgr dis{disPduTable()};
    dis.definitions = &pdus;
    dis.transfer();
    constexpr int kEntities = 61;
    // Owns the entities, while states only borrows from them. Being declared after dis, they are
    // destroyed before the manager their headers were prepared with.
    std::vector<std::unique_ptr<DisEntity>> es;
    std::vector<EntityState*> states;
    for (int j = 0; j < kEntities; ++j) {
        es.push_back(std::make_unique<DisEntity>(200 + j, j % 7 ? "tank" : "a-longer-name"));
        es.back()->state->trace = j == 5 || j == 44 ? 1 : 0;
        es.back()->state->prepareHeader(&dis);
        states.push_back(es.back()->state);
    }
    // The seed follows from mode and port, so a run repeats exactly. Adding or reordering origins
    // in main changes the ports, hence the seeds and the digest.
    std::mt19937_64 g(static_cast<uint64_t>(mode * 100 + port));
    // The run context is shared between calls, so each crowd restarts its clock here.
    runContext().simTime = 3;
    for (int round = 0; round < 9; ++round) {
        for (int j = 0; j < kEntities; ++j) {
            DisEntity& e = *es[static_cast<size_t>(j)];
            // Some stand still, the others move.
            if (round == 0 || (j + round) % 4 != 0)
                e.position = positionOf(g, j + 7 * round);
            attitudeOf(g, j + round, e);
            // Shifts the remembered position without moving the entity itself.
            if (round == 4 && j % 6 == 1)
                e.state->lastPosition.y += 2;
        }
        // Only round 5 is sent on this other ellipsoid. Rounds 6 to 8 run after the reset and
        // would show anything still held over from it.
        if (round == 5)
            setEllipsoid(6378.2064, 6356.5838);
        if (round == 6)
            resetEllipsoid();
        // Round 3 sends at the same time as round 2, so the elapsed time is zero there.
        runContext().simTime += round == 3 ? 0.0 : 1.0 / 30;
        for (EntityState* s : states)
            s->sendState();
        const uint64_t h = fnv1a(dis.stream()->data(), dis.stream()->size());
        // Chains the round's hash onto the running total, which makes the order of rounds and
        // calls matter. The scratch hash is printed but not folded in, so equal totals alone do
        // not prove equal scratch values.
        total = fnv1a(&h, sizeof h, total);
        std::printf("crowd mode %d origin (%g, %g) round %d: %zu bytes %016llx scratch %016llx\n", mode, origin.x,
                    origin.y, round, dis.stream()->size(), static_cast<unsigned long long>(h),
                    static_cast<unsigned long long>(scratchHash()));
        // Emptied each round so that the next hash covers only its own bytes.
        dis.stream()->clear();
    }
    resetEllipsoid();
}

// The sender's own walk over a scenario.
void walk(int mode, int port, uint64_t& total)
{
    PduList pdus;
    pdus.coordMode = mode;
    pdus.origin = WCoord{43.6045, 1.4440, 0, 2};
    pdus.port = port;
    DisMgr dis{disPduTable()};
    dis.definitions = &pdus;
    FakeController controller;
    Ov_Scenario scenario{1};
    // The sender is not handed the entities directly; the scenario is published through the run
    // context. The controller is a local, so the pointer is cleared before returning.
    runContext().controller = &controller;
    controller.currentScenario = &scenario;
    PduRep def{0, 0, "sEntityState"};
    def.setDataModel("EntityState");
    DisPdu_sEntityState sender{&dis};
    sender.setDefinition(&def);
    std::vector<DisEntity*> es;
    for (int j = 0; j < 500; ++j) {
        auto* e = new DisEntity(11 + j, "walker");
        e->position = WCoord{10.0 * j, 5.0 * j, 0, 0};
        scenario.entities.add(e);
        es.push_back(e);
    }
    sender.notify(kNotifyEnter, nullptr);
    dis.transfer();
    for (int t = 0; t < 60; ++t) {
        for (int j = 0; j < 500; ++j) {
            DisEntity* e = es[static_cast<size_t>(j)];
            // One entity in ten jumps 3 further each cycle, on top of its steady step. Entity 12
            // moves 0.25 + 3 = 3.25 at t = 2 and 0.25 at t = 3.
            e->position.x += 0.05 * (j % 7) + (t % 10 == j % 10 ? 3 : 0);
            // Speed is set independently of the displacement above, so an entity can move while
            // reporting zero speed.
            e->dyn.resetSpeed((t + j) % 9 == 0 ? 0.0 : 1.0 + j % 3);
            e->dyn.resetHeading(0.004 * ((t * j) % 13) + 0.3 * j);
            e->dyn.setPitch(t % 11 == j % 11 ? 0.02 : 0.0);
        }
        // The clock carries on from the previous crowd or walk, so the times seen here depend on
        // the call order in main.
        runContext().simTime += 1.0 / 30;
        sender.cycle();
        const uint64_t h = fnv1a(dis.stream()->data(), dis.stream()->size());
        total = fnv1a(&h, sizeof h, total);
        std::printf("walk mode %d cycle %d: %zu bytes %016llx scratch %016llx\n", mode, t, dis.stream()->size(),
                    static_cast<unsigned long long>(h), static_cast<unsigned long long>(scratchHash()));
        dis.stream()->clear();
    }
    sender.notify(kNotifyPreStop, nullptr);
    runContext().controller = nullptr;
}

}  // namespace

int main()
{
    // A non-empty result means failure, and the run stops before anything is sent or printed to
    // standard output.
    if (!NetNamespace::enterPrivate().empty()) {
        std::fprintf(stderr, "no private network namespace\n");
        return 1;
    }
    resetRunContext();
    uint64_t total = bench::kFnvBasis;
    // Each call takes the next port: 42 crowds use 63300 to 63341, then the walks use 63342 to
    // 63344.
    int port = 63300;
    for (int mode = 0; mode <= 6; ++mode)
        for (const WCoord& origin : kOrigins)
            crowd(mode, origin, port++, total);
    for (const int mode : {2, 4, 0})
        walk(mode, port++, total);
    std::printf("total %016llx\n", static_cast<unsigned long long>(total));
    return 0;
}
