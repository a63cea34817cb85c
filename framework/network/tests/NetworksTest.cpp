// The container: lookups by kind, insertion, counting, removal, clearing, the shared
// object lists, renames, the database's name checks, and the lists kept empty.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "NetworkTestSupport.h"
#include "dbmodel/ArrowRep.h"
#include "dbmodel/PointRep.h"
#include "foundation/StringCopy.h"

using namespace nettest;

namespace {

class FixtureNetworks : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillFixtureNetworks(nets);
        nets.link();
        sender = static_cast<PduRep*>(nets.findByName(55, "sEntityState"));
        receiver = static_cast<PduRep*>(nets.findByName(55, "rEntityState"));
        ASSERT_TRUE(sender && receiver);
    }

    IdCounter ids;
    Networks nets;
    PduRep* sender = nullptr;
    PduRep* receiver = nullptr;
};

}  // namespace

TEST_F(FixtureNetworks, FindByNameIsExactAndStaysInTheListOfTheKind)
{
    EXPECT_EQ(nets.findByName(55, "sEntityState"), sender);
    EXPECT_EQ(nets.findByName(55, "sentitystate"), nullptr);
    EXPECT_EQ(nets.findByName(55, "FireDef"), nullptr);  // definitions are not handlers
    ASSERT_NE(nets.findByName(163, "FireDef"), nullptr);
    EXPECT_EQ(nets.findByName(163, "FireDef")->kind, 163);
    EXPECT_EQ(nets.findByName(54, "Raw"), nets.socketList.find("Raw"));
    EXPECT_EQ(nets.findByName(54, "sEntityState"), nullptr);
    EXPECT_EQ(nets.findByName(14, "Raw"), nullptr);
}

TEST_F(FixtureNetworks, FindByIdFollowsTheKindTable)
{
    BaseObj* raw = nets.findByName(54, "Raw");
    BaseObj* fire = nets.findByName(163, "FireDef");
    struct Case {
        const char* what;
        int kind;
        int id;
        const Base* found;
    };
    const std::vector<Case> cases = {
        {"socket", 54, raw->id, raw},
        {"handler", 55, sender->id, sender},
        {"handler's entry point", 55, sender->entryPoint->id, sender->entryPoint},
        {"definition through the handlers", 55, fire->id, fire},
        {"definition", 163, fire->id, fire},
        {"handler among the definitions", 163, sender->id, nullptr},
        {"handler among the sockets", 54, sender->id, nullptr},
        {"a point's own kind", 2, sender->entryPoint->id, nullptr},
        {"federates kept empty", 53, raw->id, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(nets.findById(c.kind, c.id), c.found);
    }
}

TEST_F(FixtureNetworks, CountOfAnyKindLeavesTheNestedListsOut)
{
    struct Case {
        int kind;
        int count;
    };
    for (const Case& c : std::vector<Case>{{kAnyKind, 5}, {54, 3}, {55, 2}, {163, 2}, {162, 0}, {53, 0}, {2, 0}}) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(nets.count(c.kind), c.count);
    }
}

TEST_F(FixtureNetworks, InsertNumbersOwnsAndSorts)
{
    auto* first = new PduRep(0, 0, "aPdu");
    ASSERT_EQ(first->id, -1);
    EXPECT_EQ(nets.insert(first), first);
    EXPECT_GT(first->id, 0);
    EXPECT_EQ(first->list, &nets.pduList);
    EXPECT_EQ(nets.pduList.at(0), first);
    EXPECT_EQ(nets.insert(first), first);
    EXPECT_EQ(nets.count(55), 3);

    auto* packet = new PacketDef(0, 0, "Pkt");
    EXPECT_EQ(nets.insert(packet), packet);
    EXPECT_EQ(nets.findByName(162, "Pkt"), packet);
    EXPECT_EQ(packet->list, &nets.packetList.definitions);

    // The lists kept empty in this build take no record; the caller keeps it.
    PduDef federate(0, 0, "Fed");
    federate.kind = 53;
    EXPECT_EQ(nets.insert(&federate), nullptr);
    EXPECT_EQ(nets.count(53), 0);
    // A kind no list holds is left alone.
    PduDef entity(0, 0, "E");
    entity.kind = 14;
    EXPECT_EQ(nets.insert(&entity), &entity);
    EXPECT_EQ(nets.count(kAnyKind), 6);

    EXPECT_NE(nets.create(54, 5, 5, "New"), nullptr);
    EXPECT_NE(nets.create(162, 5, 5, "NewPkt"), nullptr);
    for (int kind : {53, 125, 127, 146, 148, 149, 150, 165, 163, 14})
        EXPECT_EQ(nets.create(kind, 5, 5, "None"), nullptr) << kind;
}

TEST_F(FixtureNetworks, RemovedRecordsAreForgottenByTheOthers)
{
    ASSERT_EQ(sender->arrow->target, receiver);
    EXPECT_EQ(nets.remove(receiver), 1);
    EXPECT_EQ(nets.count(55), 1);
    EXPECT_EQ(sender->arrow->target, nullptr);
    EXPECT_EQ(sender->arrow->endKind, kArrowNoTarget);

    // A point is deleted by the handler that holds it.
    EXPECT_EQ(nets.remove(sender->entryPoint), 0);
    EXPECT_EQ(sender->entryPoint, nullptr);

    EXPECT_EQ(nets.remove(nets.findByName(163, "FireDef")), 1);
    EXPECT_EQ(nets.count(163), 1);
    EXPECT_EQ(nets.remove(nets.findByName(54, "Raw")), 1);
    EXPECT_EQ(nets.count(54), 2);
    PduRep stranger(0, 0, "Stranger");
    EXPECT_EQ(nets.remove(&stranger), 0);

    // Forgetting an entity empties the sockets that serve it.
    PduDef truck(0, 0, "Truck");
    nets.forget(&truck);
    EXPECT_STREQ(static_cast<SocketRep*>(nets.findByName(54, "Multicast"))->entityName, "");
}

TEST_F(FixtureNetworks, ClearKeepsTheDisAddressAndPortAndFreesTheCode)
{
    nets.pduList.code1.text = strDup("init();");
    nets.clear();
    EXPECT_EQ(nets.count(kAnyKind), 0);
    EXPECT_EQ(nets.count(163), 0);
    EXPECT_STREQ(nets.pduList.address, "239.2.3.4");
    EXPECT_EQ(nets.pduList.port, 62001);
    EXPECT_EQ(nets.pduList.code1.text, nullptr);
    // Reset returns the HLA settings to their defaults; the DIS settings keep theirs.
    nets.fedList.settings.port = 1;
    nets.resetSettings();
    EXPECT_EQ(nets.fedList.settings.port, 8989);
    EXPECT_EQ(nets.pduList.port, 62001);
}

TEST_F(FixtureNetworks, ObjectListsAreSharedRefilledAndSorted)
{
    KArray<BaseObj>* all = nets.getObjList1();
    std::vector<std::string> names;
    for (int i = 0; i < all->count; ++i)
        names.push_back(all->items[i]->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Multicast", "Raw", "Server", "rEntityState", "sEntityState"}));
    EXPECT_EQ(nets.getObjList2(kAnyKind), all);
    KArray<BaseObj>* sockets = nets.getObjList2(54);
    EXPECT_EQ(sockets->count, 3);
    EXPECT_EQ(nets.getObjList2(163), sockets);
    EXPECT_EQ(sockets->count, 2);
    EXPECT_EQ(nets.getObjList2(14)->count, 0);
}

TEST_F(FixtureNetworks, RenameRefusesATakenName)
{
    EXPECT_EQ(nets.rename(55, "rEntityState", "sEntityState"), 0);
    EXPECT_EQ(nets.rename(55, "rEntityState", "xEntityState"), 1);
    EXPECT_STREQ(receiver->name, "xEntityState");
    EXPECT_EQ(nets.rename(55, "Nobody", "Other"), 1);
    EXPECT_EQ(nets.rename(163, "FireDef", "EntityStateDef"), 0);
    EXPECT_EQ(nets.rename(14, "a", "b"), 0);
}

TEST(NetworkSection, TheDatabaseAsksTheNetworksWhetherANameIsTaken)
{
    Database db;
    IdCounter ids(db);
    Networks& nets = networksOf(db);
    BaseObj* socket = nets.create(54, 0, 0, "Link");
    BaseObj* packet = nets.create(162, 0, 0, "Pkt");
    struct Case {
        int kind;
        const char* name;
        const Root* self;
        int taken;
    };
    for (const Case& c : std::vector<Case>{{54, "Link", nullptr, 1},
                                           {54, "Link", socket, 0},
                                           {54, "link", nullptr, 0},
                                           {162, "Pkt", nullptr, 1},
                                           {127, "Pkt", nullptr, 0},
                                           {53, "Link", nullptr, 0}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.name);
        EXPECT_EQ(db.nameTaken(c.kind, c.name, c.self), c.taken);
    }
    EXPECT_EQ(packet->isNameFree("Link"), 1);
    EXPECT_EQ(db.findByKindId(54, socket->id), socket);
    EXPECT_EQ(db.networks->countOfKind(kAnyKind), 1);
}

TEST(EmptyLists, ContentAndOtherVersionsAreRefusedNamingTheList)
{
    struct Case {
        const char* list;
        std::function<int(FILE*, int)> read;
        std::function<void(FILE*)> write;
        const char* countFollows;  // the line before the record count
        const char* records;
    };
    Networks nets;
    const std::vector<Case> cases = {
        {"HLA", [&](FILE* f, int v) { return nets.fedList.readBody(f, v); },
         [&](FILE* f) { nets.fedList.writeBody(f); }, "\t0\t0\t1\t1\n", "federation items"},
        {"STANAG-4586-MSG", [&](FILE* f, int v) { return nets.stnMsgList.readBody(f, v); },
         [&](FILE* f) { nets.stnMsgList.writeBody(f); }, "***\n0\t0\t0\n", "STANAG 4586 messages"},
        {"CIGI-MSG", [&](FILE* f, int v) { return nets.packetList.readBody(f, v); },
         [&](FILE* f) { nets.packetList.writeBody(f); }, "0\t1\n", "CIGI packets"},
        {"DDS", [&](FILE* f, int v) { return nets.ddsList.readBody(f, v); },
         [&](FILE* f) { nets.ddsList.writeBody(f); }, "0\t1\n", "DDS topics"},
        {"MQTT", [&](FILE* f, int v) { return nets.clientList.readBody(f, v); },
         [&](FILE* f) { nets.clientList.writeBody(f); }, "1883\t60\t1\t0\n0\n", "MQTT clients"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const std::string body = writeToString(c.write);
        {
            MemoryFile in(body);
            EXPECT_EQ(c.read(in.get(), kDbFormatVersion), 1);
            EXPECT_EQ(writeToString(c.write), body);
        }
        LogCapture log;
        {
            MemoryFile in(body);
            ::testing::internal::CaptureStdout();
            EXPECT_EQ(c.read(in.get(), 686), 0);
            const std::string line = std::string("Cannot read the list <") + c.list +
                                     "> of version 686: only version 687 can be read in this build\n";
            EXPECT_EQ(::testing::internal::GetCapturedStdout(), line);
            EXPECT_EQ(log.text(), line);
        }
        std::string full = body;
        const size_t at = full.find(std::string(c.countFollows) + "0\n");
        ASSERT_NE(at, std::string::npos) << body;
        full[at + std::strlen(c.countFollows)] = '1';
        MemoryFile in(full);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(c.read(in.get(), kDbFormatVersion), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string("Cannot read the ") + c.records + " of <" +
                                                                c.list +
                                                                ">: only an empty list can be read in this build\n");
    }
}
