#pragma once
// A small generated code for the network runtime tests: PDU handlers that record what
// reaches them, a DIS manager whose transfer counts its calls and answers a set byte
// count, CIGI and MQTT managers built from the same kind of tables, a Net that records
// its notifications, and definitions made in memory with entry and exit points.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dbmodel/ArrowRep.h"
#include "dbmodel/PointRep.h"
#include "foundation/IdCounter.h"
#include "network/Networks.h"
#include "network/Ov_Network.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/RunContext.h"

namespace nettest {

// Every notification, cycle and removal, in order, as "<object> <what>".
inline std::vector<std::string>& journal()
{
    static std::vector<std::string> lines;
    return lines;
}

template <class Base>
struct Recorded : Base {
    explicit Recorded(int id) : Base(id) {}
    void notify(int code, Ov_Value*) override
    {
        journal().push_back(std::string(this->getName()) + " " + std::to_string(code));
    }
    int cycle() override
    {
        ++cycles;
        journal().push_back(std::string(this->getName()) + " cycle");
        return cycleResult;
    }
    void entityRemoved(Ov_Entity*) override { journal().push_back(std::string(this->getName()) + " removed"); }
    int cycles = 0;
    int cycleResult = 0;
};

// A point that takes every event; it writes the names it is asked about when asked to.
struct TestPoint : Ov_Point {
    using Ov_Point::Ov_Point;
    int accepts(Ov_Event* event) override
    {
        if (record)
            journal().push_back(std::string("accepts ") + std::to_string(ownerKind) + " " + event->name);
        return take;
    }
    int testCondition() override { return condition; }
    int record = 0;
    int take = 1;
    int condition = 0;
};

// The tables and the points of one manager, as its generated code would have them.
struct Tables {
    std::vector<ClassEntry> classes{ClassEntry{}};
    std::vector<PointEntry> points{PointEntry{}};
    void addClass(int id, const char* name)
    {
        ClassEntry e;
        e.valid = 1;
        e.code = id;
        std::snprintf(e.name, sizeof e.name, "%s", name);
        classes.insert(classes.end() - 1, e);
    }
    void addPoint(int type, int pointId, int ownerType, int ownerId)
    {
        PointEntry e{};
        e.valid = 1;
        e.type = type;
        e.id = pointId;
        e.kind = ownerType;
        e.definitionId = ownerId;
        points.insert(points.end() - 1, e);
    }
    const ClassEntry* classTable() const { return classes.size() > 1 ? classes.data() : nullptr; }
};

template <class Mgr, class Comp>
struct TestMgr : Mgr {
    void notify(int code, Ov_Value* v) override
    {
        journal().push_back(std::string(name) + " " + std::to_string(code));
        this->notifyComponents(code, v);
    }
    const PointEntry* getPoints() override { return tables.points.data(); }
    const ClassEntry* getClasses() override { return tables.classTable(); }
    Comp* newComponent(Ov_Network*, int id) override { return new Comp(id); }
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override
    {
        return new TestPoint(type, id, kind, definitionId);
    }
    int prepare() { return ++prepares; }
    Tables tables;
    const char* name = "";
    int prepares = 0;
};

using DisPdu = Recorded<Ov_DisPdu>;
using CigiPkt_ = Recorded<Ov_CigiPkt>;
using Client = Recorded<Ov_Client>;

struct DisMgr : TestMgr<Ov_DisMgr, DisPdu> {
    DisMgr() { name = "dis"; }
    int prepare() override { return ++prepares; }
    uint32_t transfer() override
    {
        ++transfers;
        return bytesPerTransfer;
    }
    int transfers = 0;
    uint32_t bytesPerTransfer = 0;
};

struct CigiMgr : TestMgr<Ov_CigiMgr, CigiPkt_> {
    CigiMgr() { name = "cigi"; }
    int prepare() override { return ++prepares; }
    int receive(double) override { return status; }
    void update() override {}
    uint32_t send(int) override { return 0; }
    int status = 0;
};

struct ClientMgr : TestMgr<Ov_ClientMgr, Client> {
    ClientMgr() { name = "mqtt"; }
    int receive(double) override { return status; }
    int status = 0;
};

struct Net : Ov_Network {
    void notify(int code, Ov_Value* v) override
    {
        Ov_Network::notify(code, v);
        journal().push_back("net " + std::to_string(code));
    }
    int userCycle() override
    {
        journal().push_back("net userCycle");
        return 0;
    }
};

// The "sim" records, the GUI messages and the monitor traces the runtime sends.
struct ControllerDouble : ControllerLink, MonitorSink {
    struct Sim {
        std::string name;
        int kind;
        std::vector<uint8_t> payload;
    };
    void postMessage(const char* title, const char* text) override
    {
        messages.push_back(std::string(title) + "|" + text);
    }
    void postSim(const char* n, const void* p, int size) override { postSimTo(n, "", 0, 0, p, size); }
    void postSimTo(const char* n, const char*, int kind, int, const void* p, int size) override
    {
        const auto* b = static_cast<const uint8_t*>(p);
        sims.push_back({n, kind, std::vector<uint8_t>(b, b + size)});
    }
    void push(const MonitorTrace& t) override
    {
        traces.push_back(std::to_string(t.kind) + " " + t.object + " " + std::to_string(t.value) + " " + t.detail +
                         " " + t.extra);
    }
    std::vector<Sim> sims;
    std::vector<std::string> messages;
    std::vector<std::string> traces;
};

// A network over definitions made in memory. Definitions are added first, then
// make() builds the network from them with the tables the managers were given.
class NetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetRunContext();
        previousIds = idSetCounter(&idCounter);
        journal().clear();
        runContext().controller = &controller;
        runContext().tickCount = 1;
        net = std::make_unique<Net>();
        net->attach(std::unique_ptr<Ov_DisMgr>(dis = new DisMgr), std::unique_ptr<Ov_CigiMgr>(cigi = new CigiMgr),
                    std::unique_ptr<Ov_ClientMgr>(mqtt = new ClientMgr));
    }
    void TearDown() override
    {
        net.reset();
        resetRunContext();
        idSetCounter(previousIds);
    }
    // A sent PDU definition with an entry point on the cycle list and an exit point that
    // waits for the event "stop" (exit code 1).
    PduRep* addPdu(const char* name, float rate = 1.0f) { return armed(definitions.pduList.addNew(0, 0, name), rate); }
    CigiPkt* addPacket(const char* name) { return armed(definitions.packetList.addNew(0, 0, name), 1.0f); }
    ClientRep* addClient(const char* name) { return armed(definitions.clientList.addNew(0, 0, name), 1.0f); }
    template <class D>
    D* armed(D* d, float rate)
    {
        d->cycleRate.rate = rate;
        d->createPoint(2);
        d->createPoint(3);
        definitions.assignIds();
        entryOf(d)->trigger.switchA = kTriggerCycleList;
        exitOf(d)->trigger.switchB = kTriggerEvent;
        std::snprintf(exitOf(d)->trigger.name, sizeof exitOf(d)->trigger.name, "stop");
        exitOf(d)->exitCode = 1;
        return d;
    }
    // An entry point that waits for any event and only notes the names it is offered.
    static void listensToAll(BaseObj* d)
    {
        TriggerRep& t = entryOf(d)->trigger;
        t.switchA = 0;
        t.switchB = kTriggerEvent;
        std::snprintf(t.name, sizeof t.name, "*");
        entryOf(d)->repeat = 1;
    }
    template <class M>
    static void listClass(M* m, BaseObj* d, int type)
    {
        m->tables.addClass(d->id, d->name);
        m->tables.addPoint(2, entryOf(d)->id, type, d->id);
        m->tables.addPoint(3, exitOf(d)->id, type, d->id);
    }
    // After activation: the points of a manager note the names they are offered.
    template <class M>
    static void recordOffers(M* m)
    {
        for (int i = 0; i < m->points.count; ++i)
            if (auto* p = dynamic_cast<TestPoint*>(m->points.items[i])) {
                p->record = 1;
                p->take = 0;
            }
    }
    static PointRep* entryOf(BaseObj* def) { return static_cast<PointRep*>(def->getPoint(2)); }
    static PointRep* exitOf(BaseObj* def) { return static_cast<PointRep*>(def->getPoint(3)); }
    // The PDU's class (its id is the definition's) and its two points in the DIS tables.
    PduRep* listPdu(PduRep* p)
    {
        listClass(dis, p, 55);
        return p;
    }
    DisPdu* pdu(const char* name) { return static_cast<DisPdu*>(dis->findByName(name)); }
    void make() { net->buildFrom(&definitions); }
    // One running tick at the time t: the network's cycle, then the cycle number moves on.
    int tick(double t)
    {
        runContext().simTime = t;
        const int r = net->cycle(t);
        ++runContext().tickCount;
        return r;
    }
    int count(const std::string& line) const
    {
        int n = 0;
        for (const std::string& l : journal())
            n += l == line ? 1 : 0;
        return n;
    }

    int idCounter = 100;
    int* previousIds = nullptr;
    ControllerDouble controller;
    Networks definitions;
    std::unique_ptr<Net> net;
    DisMgr* dis = nullptr;
    CigiMgr* cigi = nullptr;
    ClientMgr* mqtt = nullptr;
};

}  // namespace nettest
