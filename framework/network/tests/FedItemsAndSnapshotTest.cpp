// Federate items without any HLA connection, and the network through a snapshot.
#include "NetRuntimeSupport.h"

#include "hla/FedRep.h"
#include "simobjects/SnapshotStream.h"
#include "simobjects/UsrMessage.h"

namespace nettest {
namespace {

// Run state handed to the network through runContext(); at 2 discoveries are held back, and SetUp
// restores 2 so that no test inherits another's value.
int gRunState = 2;

struct Fed : Ov_FedItem {
    using Ov_FedItem::Ov_FedItem;
    void notify(int code, Ov_Value*) override
    {
        // One entry per call, such as "Obj1 111", which the tests count as a whole string.
        journal().push_back(std::string(itemName()) + " " + std::to_string(code));
    }
    int cycle() override { return 0; }
};

class FedItems : public NetFixture {
protected:
    // Definitions, class table and factory must be in place before make(), because the items are
    // looked up by name right after it.
    void SetUp() override
    {
        NetFixture::SetUp();
        gRunState = 2;
        runContext().runState = [] { return gRunState; };
        for (auto [name, kind] :
             {std::pair{"Obj1", 1}, std::pair{"Obj2", 1}, std::pair{"Int1", 0}, std::pair{"Int2", 0}}) {
            auto* d = new FedRep(name);
            // 1 marks the object items and 0 the interaction items, which decides how a discovery
            // binds.
            d->role = kind;
            definitions.fedList.records.add(d);
            table.addClass(static_cast<int>(table.classes.size()), name);
        }
        // This class has no FedRep behind it, so building its item has to fail with a message.
        table.addClass(99, "Missing");
        net->fedItems.classes = table.classTable();
        net->fedItems.factory = [](int id) -> Ov_FedItem* { return new Fed(id); };
        make();
        // All four share handle 42, so a discovery for 42 matches each of them and only the kind
        // tells them apart.
        for (const char* n : {"Obj1", "Obj2", "Int1", "Int2"})
            item(n)->addClassHandle(42);
    }
    Ov_FedItem* item(const char* name) { return net->fedItems.findByName(name); }
    // Dereferences the item unchecked, so pass only names that SetUp has built.
    FedRep* def(const char* name) { return item(name)->definition; }
    Tables table;
};

TEST_F(FedItems, BuildReportsAMissingDefinitionAndKeepsTheItemUnbound)
{
    // The four defined items plus "Missing", which stays in the list although it has no
    // definition.
    EXPECT_EQ(net->fedItems.count(), 5);
    EXPECT_EQ(controller.messages, (std::vector<std::string>{"HLA|Cannot build Federate (Missing)!\n"}));
    Ov_FedItem* orphan = net->fedItems.findById(99);
    ASSERT_NE(orphan, nullptr);
    // Activating the unbound item must neither crash nor put it on the start list.
    orphan->activate(nullptr, nullptr);
    EXPECT_FALSE(net->fedItems.startList.contains(orphan));
}

TEST_F(FedItems, DiscoveriesWhileIdleWaitForARunAndBindByClassKind)
{
    net->fedItems.discoverObject(42, 7, "HLAobjectRoot.Tank");
    net->fedItems.discoverInteraction(42, 8, "Fire");
    EXPECT_TRUE(def("Obj1")->instances.empty());
    for (int state : {3, 4, 6}) {
        SCOPED_TRACE(state);
        // Cleared on each pass, so an instance found below comes from this notify; the held
        // discoveries must therefore survive being bound.
        for (const char* n : {"Obj1", "Obj2", "Int1", "Int2"})
            def(n)->instances.clear();
        gRunState = state;
        net->notify(122, nullptr);
        ASSERT_NE(def("Obj1")->findInstance(7), nullptr);
        // The class path is cut down: "HLAobjectRoot.Tank" becomes "Tank".
        EXPECT_STREQ(def("Obj1")->findInstance(7)->name, "Tank");
        EXPECT_EQ(def("Obj2")->findInstance(7), nullptr);  // an object binds to one item
        EXPECT_NE(def("Int1")->findInstance(8), nullptr);  // an interaction to all
        EXPECT_NE(def("Int2")->findInstance(8), nullptr);
    }
    // The run state is still 6 here, so a new discovery would bind at once if the flag did not
    // refuse it.
    def("Int2")->noDiscovery = 1;
    def("Int2")->instances.clear();
    net->fedItems.discoverInteraction(42, 9, "Other");
    EXPECT_EQ(def("Int2")->findInstance(9), nullptr);
}

TEST_F(FedItems, HandlesUsersAndGuiRecords)
{
    Ov_FedItem* it = item("Obj1");
    // Neither the zero handle nor the repeated 42 is stored, so the list keeps the single entry
    // from SetUp.
    it->addClassHandle(0);
    it->addClassHandle(42);
    EXPECT_EQ(it->classHandles, (std::vector<int64_t>{42}));
    EXPECT_EQ(it->hasClassHandle(0), 0);

    it->addUser(nullptr);
    it->removeUser(nullptr);
    EXPECT_EQ(controller.messages.back(), "FedItem Obj1|Ov_FedItem::del(null)!");
    EXPECT_EQ(it->findUser("Nobody"), nullptr);  // no scenario

    // A code-53 record names the item; its records up to the end go to its user data.
    UsrRecordQueue queue;
    // The queue holds only what follows the naming record, which is passed in directly; the end
    // record is consumed too.
    queue.push(kUsrVariable, "12", "speed", "");
    queue.push(kUsrEnd, "", "", "");
    runContext().guiInterface = &queue;
    UsrRecord first(53, "Obj1", "", "");
    EXPECT_EQ(net->isFederateRecord(first.bytes.data()), 1);
    EXPECT_TRUE(queue.records.empty());
    UsrRecord unknown(53, "Nobody", "", "");
    EXPECT_EQ(net->isFederateRecord(unknown.bytes.data()), 0);
    UsrRecord other(16, "Obj1", "", "");
    EXPECT_EQ(net->isFederateRecord(other.bytes.data()), 0);
    // The queue is a local, so the shared pointer must be dropped before it goes out of scope.
    runContext().guiInterface = nullptr;
}

TEST_F(FedItems, InstancesTraceOnlyInTheHlaView)
{
    runContext().monitor = &controller;
    Ov_FedItem* it = item("Int1");
    it->addInstance(5, "Shot");
    EXPECT_TRUE(controller.traces.empty());
    runContext().monitorView = 1025;
    it->addInstance(6, "Shot2");
    EXPECT_EQ(it->removeInstance(6), 1);
    // A second removal finds nothing, returns 0 and leaves no trace; in the traces 1 stands for
    // adding and -1 for removing.
    EXPECT_EQ(it->removeInstance(6), 0);
    EXPECT_EQ(controller.traces, (std::vector<std::string>{"8 Int1 1 Shot2 6", "8 Int1 -1 Shot2 6"}));
    runContext().monitor = nullptr;
}

TEST_F(FedItems, InteractionItemsJoinTheCycleListObjectItemsDoNot)
{
    def("Int1")->rate = 1;
    net->activate(nullptr, nullptr);
    tick(0.0);
    EXPECT_TRUE(net->fedItems.cycleList.contains(item("Int1")));
    EXPECT_FALSE(net->fedItems.cycleList.contains(item("Obj1")));
    EXPECT_EQ(count("Obj1 111"), 2);  // the network's first run, then the start
}

// ---- snapshots ----

class Snapshots : public NetFixture {};

TEST_F(Snapshots, SaveLoadIntoAFreshNetworkAndRelink)
{
    PduRep* timed = addPdu("Timed");
    entryOf(timed)->trigger.switchA = kTriggerFixedTime;
    std::snprintf(entryOf(timed)->trigger.timeC, sizeof entryOf(timed)->trigger.timeC, "00:00:09");
    listPdu(timed);
    listPdu(addPdu("Cycled"));
    make();
    net->activate(nullptr, nullptr);
    tick(0.0);
    tick(0.033);
    tick(2.5);
    ASSERT_EQ(dis->timeList.count, 1);
    SnapshotStream s;
    // Set before saving so that the loaded network can be seen to take the flag over.
    net->stopped = 1;
    net->save(s);

    // The fresh network is built and activated as the controller's would be.
    auto fresh = std::make_unique<Net>();
    // The unique_ptr below takes ownership; d stays usable as long as fresh lives.
    auto* d = new DisMgr;
    d->tables = dis->tables;
    fresh->attach(std::unique_ptr<Ov_DisMgr>(d), std::unique_ptr<Ov_CigiMgr>(new CigiMgr),
                  std::unique_ptr<Ov_ClientMgr>(new ClientMgr));
    // Both networks are built from the same definitions, so ids match and relink() can find its
    // items.
    fresh->buildFrom(&definitions);
    fresh->activate(nullptr, nullptr);
    // Activation may have queued a timer of its own; emptying the list means the one found later
    // came from load().
    d->timeList.clear(0);
    s.pos = 0;
    fresh->load(s);
    EXPECT_FALSE(s.failed);
    fresh->relink();
    ASSERT_EQ(d->timeList.count, 1);
    Ov_Timer* record = d->timeList.items[0];
    // The owner must be the fresh network's item with that id, not the one in the saved network.
    EXPECT_EQ(record->owner, d->findById(entryOf(timed)->id));
    // The trigger text "00:00:09" gives nine seconds.
    EXPECT_FLOAT_EQ(record->deadline, 9.0f);
    EXPECT_TRUE(d->cycleList.contains(d->findById(definitions.pduList.find("Cycled")->id)));
    // The last tick before saving was at 2.5, whose whole second is 2.
    EXPECT_EQ(d->lastWholeSecond, 2);
    EXPECT_EQ(fresh->cycle(3.0), 0);  // a loaded "stopped" network does nothing
    EXPECT_EQ(d->transfers, 0);
}

}  // namespace
}  // namespace nettest
