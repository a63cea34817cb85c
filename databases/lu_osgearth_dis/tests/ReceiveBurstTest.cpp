// A burst of another simulation's Entity State PDUs through the running demo's receive
// path: written by the reference library into a file, sent on the real group in
// datagrams of one PDU and of ten, drained by the DIS manager, and every entity they
// made held against the values the file carries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../../../tools/dis_tester/tests/Peers.h"
#include "DisMgr.h"
#include "DisPdu_rEntityState.h"
#include "EntityState.h"
#include "RuntimeFixture.h"
#include "net/UdpSocket.h"
#include "net/tests/NamespaceFixture.h"
#include "network/Ov_Network.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/PtfStatus.h"

namespace {

constexpr int kEntities = 5000;
constexpr int kRounds = 2;
constexpr size_t kPduSize = 144;
constexpr uint16_t kSite = 7, kApplication = 9, kFirst = 100;

// One line of the values file: what one PDU tells of its entity.
struct Told {
    int round = 0;
    int entity = 0;
    std::string marking;
    double x = 0, y = 0, z = 0, psi = 0, theta = 0, phi = 0, vx = 0, vy = 0, vz = 0;
};

std::vector<Told> readValues(const std::string& path)
{
    std::vector<Told> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream s(line);
        Told t;
        if (s >> t.round >> t.entity >> t.marking >> t.x >> t.y >> t.z >> t.psi >> t.theta >> t.phi >> t.vx >> t.vy >>
            t.vz)
            out.push_back(t);
    }
    return out;
}

// What differs between an entity and the PDU that last told of it; empty when nothing.
std::string mismatch(Ov_Entity* e, const Told& t)
{
    std::ostringstream m;
    auto check = [&](const char* what, double got, double want) {
        if (got != want)
            m << " " << what << " " << got << " != " << want;
    };
    check("x", e->position.x, t.x);
    check("y", e->position.y, t.y);
    check("z", e->position.z, t.z);
    const PtfStatus* status = e->getStatus();
    check("lid", status ? status->lid : -1, disEntityKey(kSite, kApplication, static_cast<uint16_t>(t.entity)));
    if (BasicDyn* d = e->getDyn()) {
        // Headings are kept within a turn; the same direction is what counts.
        const double turn = std::remainder(d->getHeadingTarget() - t.psi, 2 * M_PI);
        check("heading", std::fabs(turn) < 1e-9 ? t.psi : d->getHeadingTarget(), t.psi);
        check("pitch", d->getPitchTarget(), t.theta);
        check("roll", d->getRollTarget(), t.phi);
        check("speed", d->getSpeedTarget(), static_cast<float>(std::sqrt(t.vx * t.vx + t.vy * t.vy + t.vz * t.vz)));
    } else {
        m << " no motion";
    }
    if (EntityState* s = EntityState::of(e, "EntityState")) {
        check("location x", s->location.getX(), t.x);
        check("orientation psi", s->orientation.getPsi(), t.psi);
        check("velocity z", s->velocity.getZ(), t.vz);
        check("timestamp", s->entityStatePdu.getTimestamp(), t.round);
    } else {
        m << " no EntityState";
    }
    return m.str();
}

class ReceiveBurst : public RuntimeTest {
protected:
    void SetUp() override
    {
        const std::string err = NetNamespace::enterPrivate();
        ASSERT_TRUE(err.empty()) << "no private network namespace: " << err;
        RuntimeTest::SetUp();
    }
};

TEST_F(ReceiveBurst, TenThousandStatesMakeEachEntityOnceAndLeaveItWhereItsLastStateSays)
{
    const std::string bin = dir.str() + "/burst.bin", values = dir.str() + "/values.tsv";
    int status = 0;
    const std::string made =
        peers::run("node '" ORV_TESTS_DIR "/../../../platform/dis6/tests/dis_states.js' '" + bin + "' '" + values +
                       "' " + std::to_string(kEntities) + " " + std::to_string(kRounds) + " " + std::to_string(kSite) +
                       " " + std::to_string(kApplication) + " " + std::to_string(kFirst) + " 2>&1",
                   status);
    ASSERT_EQ(status, 0) << "node and open-dis (scripts/install-deps.sh) are needed: " << made;
    const std::string pdus = orvtest::readFile(bin);
    const std::vector<Told> told = readValues(values);
    ASSERT_EQ(told.size(), size_t{kEntities} * kRounds);
    ASSERT_EQ(pdus.size(), told.size() * kPduSize);

    Ov_RTC& r = running();
    auto* net = dynamic_cast<Ov_Network*>(r.network());
    auto* dis = net ? dynamic_cast<DisMgr*>(net->disMgr.get()) : nullptr;
    ASSERT_NE(dis, nullptr);
    for (int i = 0; i < 10 && !dis->isOpen(); ++i)
        r.step(kDt);
    ASSERT_TRUE(dis->isOpen()) << "a network cycle of the run opens the link";
    auto* receiver = dynamic_cast<DisPdu_rEntityState*>(gDisPduHandlers[1]);
    ASSERT_NE(receiver, nullptr);
    const int own = r.currentScenario->entities.count();

    // Round 0: the first half one PDU a datagram, the second half ten; round 1 the other
    // way round. After every 40 datagrams the manager drains what waits, so that the
    // test needs no more room in the socket than the system gives by default.
    UdpSocket peer;
    ASSERT_TRUE(peer.open());
    const size_t start = dis->incoming().dispatchedCount();
    size_t sent = 0;
    bool lost = false;
    auto drain = [&] {
        for (int bound = 0; !lost && dis->incoming().dispatchedCount() - start < sent && bound < 100000; ++bound) {
            // A datagram that never comes was lost: the test fails without waiting again.
            lost = dis->pendingDatagrams() == 0 && !readable(nlGetSystemSocket(dis->socket()));
            if (!lost)
                dis->transfer();
        }
    };
    int datagrams = 0;
    for (size_t at = 0; at < told.size();) {
        const bool firstHalf = at % kEntities < kEntities / 2;
        const size_t n = (told[at].round == 0) == firstHalf ? 1 : 10;
        ASSERT_EQ(peer.sendTo("239.1.2.3", 62040, pdus.data() + at * kPduSize, n * kPduSize),
                  static_cast<int>(n * kPduSize));
        at += n;
        sent += n;
        if (++datagrams % 40 == 0)
            drain();
    }
    drain();
    EXPECT_EQ(dis->incoming().dispatchedCount() - start, told.size()) << "every PDU sent was decoded";

    ASSERT_EQ(r.currentScenario->entities.count(), own + kEntities) << "one entity an id";
    ASSERT_EQ(receiver->ownState->knownCount(), kEntities);
    std::map<std::string, Ov_Entity*> byName;
    for (int i = 0; i < r.currentScenario->entities.count(); ++i)
        byName[r.currentScenario->entities.at(i)->name()] = r.currentScenario->entities.at(i);
    int wrong = 0;
    std::string first;
    for (const Told& t : told) {
        if (t.round != kRounds - 1)
            continue;
        const auto it = byName.find(t.marking);
        DIS::EntityID id;
        id.setSite(kSite);
        id.setApplication(kApplication);
        id.setEntity(static_cast<uint16_t>(t.entity));
        std::string m = it == byName.end() ? " not made" : mismatch(it->second, t);
        if (it != byName.end() && receiver->ownState->findByKey(id) != it->second)
            m += " not found by its id";
        if (!m.empty() && wrong++ == 0)
            first = t.marking + ":" + m;
    }
    EXPECT_EQ(wrong, 0) << "the first: " << first;
    r.close();
}

}  // namespace
