// Datagrams of every shape through the DIS manager's entry point, where the receiver
// looks over each datagram before it is decoded, against the same PDUs decoded apart and
// handed to the receiver one by one: the same entities made in the same order, with the
// same values, whatever the datagram mixes (own states, other PDUs, new and known ids,
// an id twice, more states than its hints hold, a PDU cut short).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DisEntityFixture.h"
#include "DisMgr.h"
#include "DisPdu_rEntityState.h"
#include "EntityState.h"
#include "Net.h"
#include "dis6/CreateEntityPdu.h"
#include "simobjects/RunContext.h"

namespace {

// What a PDU of a datagram is: a state of (application, entity) at x, or another kind.
struct Part {
    uint16_t application;  // 88 with site 123: the runtime's own
    uint16_t entity;
    double x;
    bool create = false;
};

void put(DIS::DataStream& s, const Part& p)
{
    if (p.create) {
        DIS::CreateEntityPdu c;
        c.setLength(static_cast<uint16_t>(c.getMarshalledSize()));
        c.marshal(s);
        return;
    }
    DIS::EntityStatePdu e;
    e.getEntityID().setSite(p.application == 88 ? 123 : 7);
    e.getEntityID().setApplication(p.application);
    e.getEntityID().setEntity(p.entity);
    e.getMarking().setByStringCharacters(("m" + std::to_string(p.entity)).c_str());
    e.getEntityLocation().setX(p.x);
    e.getEntityLocation().setY(-p.x);
    e.getEntityOrientation().setPsi(static_cast<float>(p.x * 1e-3));
    e.getEntityLinearVelocity().setX(static_cast<float>(p.x * 1e-2));
    e.setLength(static_cast<uint16_t>(e.getMarshalledSize()));
    e.marshal(s);
}

struct Datagram {
    const char* name;
    std::vector<Part> parts;
    size_t cut = 0;  // bytes taken off the end
};

std::vector<Datagram> datagrams()
{
    std::vector<Datagram> d;
    std::vector<Part> ten, forty;
    for (uint16_t i = 1; i <= 10; ++i)
        ten.push_back({1, i, 10.0 * i});
    d.push_back({"ten new ids", ten});
    for (Part& p : ten)
        p.x += 1;
    d.push_back({"the same ten ids moved", ten});
    d.push_back({"new ids between known ones", {{1, 3, 31}, {2, 1, 5}, {1, 4, 41}, {2, 2, 6}, {1, 5, 51}}});
    d.push_back({"own states and a Create among foreign ones",
                 {{88, 3, 999}, {1, 6, 61}, {0, 0, 0, true}, {1, 7, 71}, {88, 4, 999}}});
    d.push_back({"one id twice", {{1, 8, 81}, {1, 9, 91}, {1, 8, 82}}});
    for (uint16_t i = 1; i <= 40; ++i)
        forty.push_back({3, i, 100.0 + i});
    d.push_back({"more states than the hints hold", forty});
    for (Part& p : forty)
        p.x += 1;
    d.push_back({"them moved", forty});
    d.push_back({"a last PDU cut short", {{1, 1, 500}, {1, 2, 600}, {1, 3, 700}}, 20});
    return d;
}

// Each entity made, in order: its name, position, key and the motion's targets.
std::vector<std::string> snapshot()
{
    std::vector<std::string> out;
    for (const auto& e : receivedEntities()) {
        char line[256];
        std::snprintf(line, sizeof line, "%s %.17g %.17g %.17g lid %d heading %.17g speed %.17g", e->name(),
                      e->position.x, e->position.y, e->position.z, e->status.lid, e->dyn.getHeadingTarget(),
                      e->dyn.getSpeedTarget());
        out.emplace_back(line);
    }
    return out;
}

// The datagrams in turn, through the manager's entry point or decoded apart; what
// the receiver made after each.
std::vector<std::vector<std::string>> receiveAll(bool throughManager)
{
    resetRunContext();
    receivedEntities().clear();
    DisPdu_rEntityState::entityMaker = makeReceivedEntity;
    DisMgr dis{disPduTable()};
    DisPdu_rEntityState receiver(&dis);
    receiver.notify(kNotifyEnter, nullptr);
    dis.attachProcessor();
    struct OneByOne : DIS::IPacketProcessor {
        void Process(const DIS::Pdu& p) override
        {
            if (p.getPduType() == DIS::EntityStatePdu::kPduType)
                r->receive(static_cast<const DIS::EntityStatePdu&>(p));
        }
        DisPdu_rEntityState* r = nullptr;
    } oneByOne;
    oneByOne.r = &receiver;
    DIS::IncomingMessage apart;
    apart.AddProcessor(DIS::EntityStatePdu::kPduType, &oneByOne);
    std::vector<std::vector<std::string>> after;
    for (const Datagram& d : datagrams()) {
        DIS::DataStream s(DIS::BIG);
        for (const Part& p : d.parts)
            put(s, p);
        const size_t size = s.size() - d.cut;
        if (throughManager)
            dis.processDatagram(s.data(), size);
        else
            apart.Process(s.data(), static_cast<std::ptrdiff_t>(size), DIS::BIG);
        after.push_back(snapshot());
    }
    receiver.notify(113, nullptr);
    DisPdu_rEntityState::entityMaker = nullptr;
    receivedEntities().clear();
    return after;
}

TEST(ReceivePreview, DatagramsOfEveryShapeApplyWhatReceivingOneByOneApplies)
{
    const auto want = receiveAll(false);
    const auto got = receiveAll(true);
    const auto rows = datagrams();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << rows[i].name;
    // The runs made something: 10 + 2 + 40 entities, the own ones none.
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(want.back().size(), 52u);
}

}  // namespace
