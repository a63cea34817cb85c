// The network's life cycle, its event dispatch by target kind and how its components end.
#include "NetRuntimeSupport.h"

#include <algorithm>

#include "foundation/Random.h"
#include "hla/FedRep.h"

namespace nettest {
namespace {

// The lines of the journal that are in `wanted`, in their order.
std::vector<std::string> only(const std::vector<std::string>& wanted)
{
    // Each occurrence is kept, so the result shows the order and the repeats of the wanted lines,
    // while a line outside the list is dropped without a sign.
    std::vector<std::string> out;
    for (const std::string& l : journal())
        if (std::find(wanted.begin(), wanted.end(), l) != wanted.end())
            out.push_back(l);
    return out;
}

// The item writes the event's full name, so an event "a,b" gives "fed event a,b" whichever of its
// two names was matched.
struct RecordingFed : Ov_FedItem {
    using Ov_FedItem::Ov_FedItem;
    void notify(int code, Ov_Value*) override { journal().push_back("fed " + std::to_string(code)); }
    int cycle() override { return 0; }
    void onEvent(Ov_Event* e) override { journal().push_back(std::string("fed event ") + e->name); }
};

class Lifecycle : public NetFixture {};

TEST_F(Lifecycle, OrdersOfBuildResetActivateCycleCloseAndDeactivate)
{
    listPdu(addPdu("A"));
    make();
    EXPECT_EQ(journal(), (std::vector<std::string>{"A 111"}));  // the build tells each component
    journal().clear();
    // The build's "A 111" was cleared above, so the lines compared below come from one reset and
    // one activation.
    net->reset();
    net->activate(nullptr, nullptr);
    // The reset enters the PDU, then the network, whose notify reaches the PDU again; the
    // activation repeats the reset without a second 111.
    const std::vector<std::string> codes = {"dis 111", "cigi 111", "mqtt 111", "net 111", "net 114", "A 114"};
    // Net::notify calls the base class before it writes its own line, which is why the managers'
    // 111 lines stand ahead of "net 111". Each pass gives A its 114 twice, once on its own and
    // once through the network, so two passes make four.
    EXPECT_EQ(only(codes), (std::vector<std::string>{"dis 111", "cigi 111", "mqtt 111", "net 111", "A 114", "A 114",
                                                     "net 114", "A 114", "A 114", "net 114"}));
    EXPECT_EQ(count("net 111"), 1);
    // Neither reset nor activate prepares the managers; that waits for the network's prepare().
    // DisMgr::prepare answers its running count, here 1, yet the network returns 0, so a manager's
    // count is not taken for an end code.
    EXPECT_EQ(dis->prepares, 0);
    EXPECT_EQ(net->prepare(), 0);
    EXPECT_EQ(dis->prepares, 1);

    EXPECT_EQ(tick(0.0), 0);
    EXPECT_EQ(journal().back(), "net userCycle");
    EXPECT_EQ(dis->transfers, 1);

    journal().clear();
    EXPECT_EQ(net->deactivate(2), 2);
    // The network's 124 reaches every manager, then each manager's deactivate sends its own.
    EXPECT_EQ(
        only({"dis 124", "cigi 124", "mqtt 124", "net 124"}),
        (std::vector<std::string>{"dis 124", "cigi 124", "mqtt 124", "net 124", "dis 124", "cigi 124", "mqtt 124"}));
    journal().clear();
    // A second deactivate still answers the code it is given but notifies nobody, because the
    // network has already ended.
    EXPECT_EQ(net->deactivate(2), 2);
    EXPECT_EQ(count("net 124"), 0);
    // An ended network answers its end code from cycle() and prepare() and does no work: the
    // transfer count stays at the 1 of the first tick and userCycle is not reached.
    EXPECT_EQ(tick(1.0), 2);
    EXPECT_EQ(dis->transfers, 1);
    EXPECT_EQ(net->prepare(), 2);
    EXPECT_EQ(count("net userCycle"), 0);
}

TEST_F(Lifecycle, AnExitPointEndingWithTwoEndsTheNetworkUntilTheNextActivation)
{
    PduRep* p = listPdu(addPdu("A"));
    // armed() gives the exit point code 1, which ends the component alone; 2 is the code that goes
    // on to end the network.
    exitOf(p)->exitCode = 2;
    make();
    net->activate(nullptr, nullptr);
    tick(0.0);  // the entry point activates the PDU: its exit point waits for "stop"
    EXPECT_EQ(tick(0.033), 0);
    // The event is counted by reference: the test holds one reference across the dispatch and
    // gives it up with release() instead of deleting the event.
    Ov_Event* stop = new Ov_Event("stop", 0, nullptr, nullptr);
    net->dispatchEvent(stop, 27);
    stop->release();
    // The dispatch merely marks the exit point; the end is carried out in the next tick, whose
    // cycle returns 2. Later ticks repeat the 2 until activate() clears it.
    EXPECT_EQ(tick(0.066), 2);
    EXPECT_EQ(tick(0.1), 2);
    net->activate(nullptr, nullptr);
    EXPECT_EQ(tick(0.133), 0);
}

TEST_F(Lifecycle, CloseAtAStopStartsWhatWaitsAndSendsNothing)
{
    listPdu(addPdu("A"));
    make();
    net->activate(nullptr, nullptr);
    tick(0.0);
    // The first tick leaves the PDU waiting on the start list, which is the state that close() has
    // to deal with here.
    ASSERT_EQ(dis->startList.count, 1);
    const int sent = dis->transfers;
    testing::internal::CaptureStdout();
    net->close(9);  // the quit closes the sockets only
    EXPECT_EQ(dis->startList.count, 1);
    // Code 8 moves the waiting PDU from the start list to the cycle list and prints the flush
    // line, yet calls no transfer. Code 9 above left the list as it was.
    net->close(8);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Closing DIS connection - Flushing messages\n");
    EXPECT_EQ(dis->startList.count, 0);
    EXPECT_TRUE(dis->cycleList.contains(pdu("A")));
    EXPECT_EQ(dis->transfers, sent);
    testing::internal::CaptureStdout();
    // The start list is empty by now, so neither value of closeAtStop brings the flush line back.
    for (int closeAtStop : {0, 1}) {
        definitions.socketList.closeAtStop = static_cast<int16_t>(closeAtStop);
        net->close(8);  // nothing waits: no line
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(Lifecycle, EmptyTablesBuildNothingAndARemovedEntityReachesTheComponents)
{
    // With no class added, classTable() answers null, and the build has to accept that as an empty
    // table.
    make();
    EXPECT_EQ(net->componentCount(), 0);
    auto other = std::make_unique<Net>();
    other->attach(std::unique_ptr<Ov_DisMgr>(new DisMgr), std::unique_ptr<Ov_CigiMgr>(new CigiMgr),
                  std::unique_ptr<Ov_ClientMgr>(new ClientMgr));
    auto* d = static_cast<DisMgr*>(other->disMgr.get());
    PduRep* p = addPdu("A");
    d->tables.addClass(p->id, p->name);
    // This id has no record in the definitions. The component is still made and counted, but it
    // never gets its network pointer.
    d->tables.addClass(999, "NoSuchDefinition");
    other->buildFrom(&definitions);
    EXPECT_EQ(other->componentCount(), 2);
    auto* orphan = d->findById(999);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->network, nullptr);
    journal().clear();
    // The recording components ignore the entity they are handed, so null is enough to show that
    // the call arrives.
    other->entityRemoved(nullptr);
    EXPECT_EQ(count("A removed"), 1);
    other->activate(nullptr, nullptr);
    // Without a network, activation must return without queueing the component or following the
    // null pointer.
    orphan->activate(nullptr, nullptr);
    EXPECT_FALSE(d->startList.contains(orphan));
}

// ---- dispatch ----

class Dispatch : public NetFixture {
protected:
    // The order matters: the tables take the ids and points of finished definitions, make() reads
    // the tables, and recordOffers() needs the points that exist after activation. The journal is
    // cleared last, so a test starts without the lines of the set-up.
    void SetUp() override
    {
        NetFixture::SetUp();
        for (BaseObj* d : std::initializer_list<BaseObj*>{addPdu("D"), addPacket("C"), addClient("M")})
            listensToAll(d);
        listClass(dis, definitions.pduList.at(0), 55);
        listClass(cigi, definitions.packetList.find("C"), 127);
        listClass(mqtt, definitions.clientList.find("M"), 165);
        auto* fed = new FedRep("F");
        std::snprintf(fed->eventName, sizeof fed->eventName, "*");
        definitions.fedList.records.add(fed);
        fedTable.addClass(7, "F");
        // The network keeps a pointer into the vector of fedTable. The table therefore has to be a
        // member that outlives this method, and adding a class afterwards could move the storage
        // and leave the pointer dangling.
        net->fedItems.classes = fedTable.classTable();
        net->fedItems.factory = [](int id) -> Ov_FedItem* { return new RecordingFed(id); };
        make();
        net->activate(nullptr, nullptr);
        recordOffers(dis);
        recordOffers(cigi);
        recordOffers(mqtt);
        journal().clear();
    }
    std::vector<std::string> offer(const char* names, int kind)
    {
        journal().clear();
        Ov_Event* e = new Ov_Event(names, 0, nullptr, nullptr);
        net->dispatchEvent(e, kind);
        e->release();
        // The points refuse what they are offered, so one event cannot start a component and
        // change the outcome of the next offer.
        return only({"fed event a,b", "accepts 27 a", "accepts 27 b", "accepts 26 a", "accepts 26 b", "accepts 30 a",
                     "accepts 30 b"});
    }
    Tables fedTable;
};

TEST_F(Dispatch, TargetKindsReachTheirReceiversNamesLastToFirst)
{
    using V = std::vector<std::string>;
    // A federate item gets the whole event once for each name it matches.
    const V all = {"fed event a,b", "accepts 27 b", "accepts 26 b", "accepts 30 b",
                   "fed event a,b", "accepts 27 a", "accepts 26 a", "accepts 30 a"};
    struct Row {
        int kind;
        V want;
    };
    const std::vector<Row> rows = {
        {0, all},
        {8, all},
        {9, {}},  // the sockets: none in this build
        {10, {"fed event a,b", "fed event a,b"}},
        {26, {"accepts 26 b", "accepts 26 a"}},
        {27, {"accepts 27 b", "accepts 27 a"}},
        {28, {}},
        {30, {"accepts 30 b", "accepts 30 a"}},
        {31, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(offer("a,b", r.kind), r.want);
    }
    // Even the target that reached everything above delivers nothing once the network has ended.
    net->deactivate(2);
    EXPECT_EQ(offer("a,b", 0), V{});
}

TEST_F(Dispatch, ManagersReRaiseOnTheirComponentsOnlyForOtherKinds)
{
    // The DIS manager raises on its PDU with target 8, which comes back through the
    // network to every manager; the MQTT manager never raises on its clients.
    journal().clear();
    // The CIGI line is the proof of the way round: the DIS manager does not know the CIGI points,
    // so the event can reach them just through the network.
    dis->raiseEvent("a", 0, nullptr, 8);
    EXPECT_EQ(count("accepts 26 a"), 1);
    journal().clear();
    mqtt->raiseEvent("a", 0, nullptr, 8);
    EXPECT_EQ(count("accepts 26 a"), 0);
    EXPECT_EQ(count("accepts 30 a"), 1);
    journal().clear();
    // Target 27 is the DIS manager's own kind, so the event stays with its points and is not
    // raised again on the PDU.
    dis->raiseEvent("a", 0, nullptr, 27);
    EXPECT_EQ(count("accepts 26 a"), 0);
}

// ---- component ends ----

class Ends : public NetFixture {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        PduRep* a = listPdu(addPdu("A"));
        listPdu(addPdu("B"));
        PduRep* watcher = listPdu(addPdu("W"));
        listensToAll(watcher);
        // A's arrow carries both effects of an end: the event "done", seen by the listening point
        // of W, and the target B, seen on the start list. Both are set before make().
        ReactRep& react = a->arrow->react;
        react.kind = 34;
        react.setName("done");
        react.type = 27;
        a->arrow->target = definitions.pduList.find("B");
        listClass(mqtt, addClient("M"), 165);
        make();
        net->activate(nullptr, nullptr);
        recordOffers(dis);
    }
    struct Outcome {
        int code;
        bool reacted;
        bool successor;
    };
    Outcome end(Ov_Base* c, int code)
    {
        journal().clear();
        // B may still wait here from the activation or from an earlier row, and would then pass
        // for a successor started by this end.
        dis->startList.clear(0);
        const int r = c->deactivate(code);
        return {r, count("accepts 27 done") > 0, dis->startList.contains(pdu("B")) != 0};
    }
};

TEST_F(Ends, ReactionUnlessKillSuccessorUnlessAbortEndOfBranchAborts)
{
    struct Row {
        int code;
        Outcome want;
    };
    // Code 1 gives reaction and successor, code 2 keeps the reaction but starts nothing, and code
    // 5 suppresses both. The code itself comes back unchanged while the arrow has a target.
    for (const Row& r : std::vector<Row>{{1, {1, true, true}}, {2, {2, true, false}}, {5, {5, false, false}}}) {
        SCOPED_TRACE(r.code);
        const Outcome got = end(pdu("A"), r.code);
        EXPECT_EQ(got.code, r.want.code);
        EXPECT_EQ(got.reacted, r.want.reacted);
        EXPECT_EQ(got.successor, r.want.successor);
    }
    PduRep* a = definitions.pduList.find("A") ? static_cast<PduRep*>(definitions.pduList.find("A")) : nullptr;
    a->arrow->target = nullptr;
    // Without a target the kind of arrow end decides: an end of branch raises code 1 to 2, while a
    // plain missing target leaves it at 1.
    a->arrow->endKind = kArrowEndOfBranch;
    EXPECT_EQ(end(pdu("A"), 1).code, 2);
    a->arrow->endKind = kArrowNoTarget;
    EXPECT_EQ(end(pdu("A"), 1).code, 1);
}

TEST_F(Ends, MqttClientsEndPlainlyAndAlwaysTakeARandomPhase)
{
    // The fixed source makes the drawn phase predictable: the counter must hold exactly this 5.
    // The source is put back to null right after start(), ahead of the checks.
    randSetSource([] { return 5; });
    auto* m = static_cast<Client*>(mqtt->findByName("M"));
    ASSERT_NE(m, nullptr);
    m->definition->cycleRate.rate = 473364000.0f;  // "On Event": a client still draws its phase
    journal().clear();
    m->activate(nullptr, nullptr);
    m->start();
    randSetSource(nullptr);
    EXPECT_EQ(m->counter, 5);
    EXPECT_EQ(journal().back(), "M 111");
    EXPECT_EQ(m->deactivate(2), 2);
    EXPECT_FALSE(mqtt->cycleList.contains(m));
}

TEST_F(Ends, AReceivedPduIsBuiltDisabledAndNeverActivated)
{
    auto other = std::make_unique<Net>();
    other->attach(std::unique_ptr<Ov_DisMgr>(new DisMgr), std::unique_ptr<Ov_CigiMgr>(new CigiMgr),
                  std::unique_ptr<Ov_ClientMgr>(new ClientMgr));
    auto* d = static_cast<DisMgr*>(other->disMgr.get());
    PduRep* r = addPdu("Received");
    // Direction 1 marks the PDU as received. The build turns that into disabled = 1, and
    // activate() has to leave both the flag and the start list alone.
    r->direction = 1;
    d->tables.addClass(r->id, r->name);
    other->buildFrom(&definitions);
    Ov_Base* c = d->findById(r->id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->disabled, 1);
    c->activate(nullptr, nullptr);
    EXPECT_EQ(c->disabled, 1);
    EXPECT_EQ(d->startList.count, 0);
}

}  // namespace
}  // namespace nettest
