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

// Holds three sockets, two PDU handlers and two PDU definitions, with the sender's arrow leading
// to the receiver. The counts in the tests below start from these numbers.
class FixtureNetworks : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillFixtureNetworks(nets);
        nets.link();
        sender = static_cast<PduRep*>(nets.findByName(55, "sEntityState"));
        receiver = static_cast<PduRep*>(nets.findByName(55, "rEntityState"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them.
        ASSERT_TRUE(sender && receiver);
    }

    // Declared before the networks so that the counter is installed when records ask for ids, and
    // is taken away after the networks are destroyed.
    IdCounter ids;
    Networks nets;
    PduRep* sender = nullptr;
    PduRep* receiver = nullptr;
};

}  // namespace

// The match respects case, and a name held by another kind does not count. A kind without a list,
// such as 14, gives null.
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
    // Kind 55 reaches furthest: handlers, their points, then the nested definitions. Kind 163 sees
    // definitions alone. A caller that looks up with 55 must therefore check the kind of the
    // record before casting it to a handler.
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
    // Any kind gives 5, the 3 sockets plus the 2 handlers. The 2 definitions live in a list nested
    // in the handlers' list and show up when asked for by their own kind.
    for (const Case& c : std::vector<Case>{{kAnyKind, 5}, {54, 3}, {55, 2}, {163, 2}, {162, 0}, {53, 0}, {2, 0}}) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(nets.count(c.kind), c.count);
    }
}

TEST_F(FixtureNetworks, InsertNumbersOwnsAndSorts)
{
    auto* first = new PduRep(0, 0, "aPdu");
    // A record has the id -1 until a list takes it; insert() draws the number from the installed
    // counter.
    ASSERT_EQ(first->id, -1);
    EXPECT_EQ(nets.insert(first), first);
    EXPECT_GT(first->id, 0);
    EXPECT_EQ(first->list, &nets.pduList);
    // The new name sorts ahead of "rEntityState" and "sEntityState", so the record must land at
    // index 0, not at the end.
    EXPECT_EQ(nets.pduList.at(0), first);
    // Inserting a listed record again answers the same pointer and adds no second entry, which is
    // why the count is 3 and not 4. A double entry would have the list own one record twice.
    EXPECT_EQ(nets.insert(first), first);
    EXPECT_EQ(nets.count(55), 3);

    auto* packet = new PacketDef(0, 0, "Pkt");
    EXPECT_EQ(nets.insert(packet), packet);
    EXPECT_EQ(nets.findByName(162, "Pkt"), packet);
    EXPECT_EQ(packet->list, &nets.packetList.definitions);

    // The list kept empty in this build takes no record; the caller keeps it.
    PduDef federate(0, 0, "Fed");
    // The record lives on the stack, so a list that took it would later free memory it does not
    // own. Null tells the caller that the record was refused and is still its own.
    federate.kind = 53;
    EXPECT_EQ(nets.insert(&federate), nullptr);
    EXPECT_EQ(nets.count(53), 0);
    // A kind no list holds is left alone.
    PduDef entity(0, 0, "E");
    entity.kind = 14;
    // Here the record itself comes back although nothing stored it, so a non-null answer alone
    // does not prove that a list took ownership.
    EXPECT_EQ(nets.insert(&entity), &entity);
    // The 5 of the fixture plus aPdu; the packet definition went to a nested list and is not
    // counted.
    EXPECT_EQ(nets.count(kAnyKind), 6);

    EXPECT_NE(nets.create(54, 5, 5, "New"), nullptr);
    EXPECT_NE(nets.create(162, 5, 5, "NewPkt"), nullptr);
    // The federates stay in their empty form; a union is refused by the type definitions.
    for (int kind : {53, 150, 163, 147, 14})
        EXPECT_EQ(nets.create(kind, 5, 5, "None"), nullptr) << kind;
}

TEST_F(FixtureNetworks, RemovedRecordsAreForgottenByTheOthers)
{
    // Without this link the checks after the removal would pass without showing anything.
    ASSERT_EQ(sender->arrow->target, receiver);
    EXPECT_EQ(nets.remove(receiver), 1);
    EXPECT_EQ(nets.count(55), 1);
    EXPECT_EQ(sender->arrow->target, nullptr);
    // The end kind has to change together with the pointer, or the arrow would still claim a
    // target while holding null.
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
    // The truck was never in a list, so the sockets can know it just by its name, which they keep
    // as text. Forgetting blanks that text and leaves the socket in place.
    nets.forget(&truck);
    EXPECT_STREQ(static_cast<SocketRep*>(nets.findByName(54, "Multicast"))->entityName, "");
}

TEST_F(FixtureNetworks, ClearKeepsTheDisAddressAndPortAndFreesTheCode)
{
    // The text is a heap copy owned by the list. clear() has to free it and null the pointer, or
    // the next clear would free it again.
    nets.pduList.code1.text = strDup("init();");
    nets.clear();
    EXPECT_EQ(nets.count(kAnyKind), 0);
    EXPECT_EQ(nets.count(163), 0);
    EXPECT_STREQ(nets.pduList.address, "239.2.3.4");
    EXPECT_EQ(nets.pduList.port, 62001);
    EXPECT_EQ(nets.pduList.code1.text, nullptr);
    // Reset returns the HLA settings to their defaults; the DIS settings keep theirs.
    nets.fedList.settings.port = 1;
    // The two calls differ in reach: clear() drops records and code, resetSettings() restores the
    // federation settings, and neither touches the DIS address or port.
    nets.resetSettings();
    EXPECT_EQ(nets.fedList.settings.port, 8989);
    EXPECT_EQ(nets.pduList.port, 62001);
}

TEST_F(FixtureNetworks, ObjectListsAreSharedRefilledAndSorted)
{
    KArray<BaseObj>* all = nets.getObjList1();
    std::vector<std::string> names;
    // The names are copied out at once because the array is shared and the next call refills it.
    for (int i = 0; i < all->count; ++i)
        names.push_back(all->items[i]->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Multicast", "Raw", "Server", "rEntityState", "sEntityState"}));
    EXPECT_EQ(nets.getObjList2(kAnyKind), all);
    KArray<BaseObj>* sockets = nets.getObjList2(54);
    EXPECT_EQ(sockets->count, 3);
    EXPECT_EQ(nets.getObjList2(163), sockets);
    // The pointer is the one obtained for the sockets, but it now shows the 2 definitions. A
    // caller that needs two kinds at a time must copy the first result.
    EXPECT_EQ(sockets->count, 2);
    // A kind without a list gives an empty array, not null, so a loop over the result needs no
    // check.
    EXPECT_EQ(nets.getObjList2(14)->count, 0);
}

TEST_F(FixtureNetworks, RenameRefusesATakenName)
{
    EXPECT_EQ(nets.rename(55, "rEntityState", "sEntityState"), 0);
    // The record is renamed in place: the receiver pointer stays valid and shows the new name.
    EXPECT_EQ(nets.rename(55, "rEntityState", "xEntityState"), 1);
    EXPECT_STREQ(receiver->name, "xEntityState");
    // Nobody has the old name and the new one is free, so the answer is 1 without any record
    // changed. The 1 says that the name was not refused, not that something was renamed.
    EXPECT_EQ(nets.rename(55, "Nobody", "Other"), 1);
    EXPECT_EQ(nets.rename(163, "FireDef", "EntityStateDef"), 0);
    EXPECT_EQ(nets.rename(14, "a", "b"), 0);
}

TEST_F(FixtureNetworks, FederationItemsAndModelRecordsAreFoundRenamedAndRemovedByKind)
{
    // The tests above, which do not set these two flags, see the federation list refuse its
    // records. Both are set before the first record is added.
    nets.fedList.keepObjectModel = 1;
    nets.fedList.omt.keepRecords = 1;
    FedRep* item = nets.fedList.addNew(0, 0, "Sender");
    nets.fedList.addNew(0, 0, "Receiver");
    auto* colour = new OmtEnum(0, 0, "Colour");
    // The record goes straight into the model's list, not through insert(), so the test gives it
    // an id itself before looking it up by id.
    colour->assignId();
    nets.fedList.omt.add(colour);
    EXPECT_EQ(nets.findByName(53, "Sender"), item);
    EXPECT_EQ(nets.findByName(90, "Colour"), colour);
    EXPECT_EQ(nets.findByName(90, "Sender"), nullptr);
    EXPECT_EQ(nets.findById(90, colour->id), colour);
    EXPECT_EQ(nets.findById(90, item->id), nullptr);
    EXPECT_EQ(nets.count(90), 1);

    EXPECT_EQ(nets.rename(53, "Sender", "Receiver"), 0);
    EXPECT_EQ(nets.rename(53, "Sender", "Talker"), 1);
    EXPECT_STREQ(item->name, "Talker");
    EXPECT_EQ(nets.rename(90, "Colour", "Hue"), 1);
    EXPECT_EQ(nets.findByName(90, "Hue"), colour);
    // The check does not leave out the record being renamed, so its own current name counts as
    // taken.
    EXPECT_EQ(nets.rename(90, "Hue", "Hue"), 0);
    // The next save holds the new names.
    const std::string saved = writeToString([&](FILE* f) { nets.save(f, nullptr); });
    EXPECT_NE(saved.find("Talker"), std::string::npos);
    EXPECT_NE(saved.find("Hue"), std::string::npos);

    EXPECT_EQ(nets.remove(colour), 1);
    EXPECT_EQ(nets.findByName(90, "Hue"), nullptr);
    EXPECT_EQ(nets.remove(item), 1);
    EXPECT_EQ(nets.findByName(53, "Talker"), nullptr);
    // "Receiver" is left; the removals took the model record and the renamed item alone.
    EXPECT_EQ(nets.count(53), 1);
}

TEST(NetworkSection, TheDatabaseAsksTheNetworksWhetherANameIsTaken)
{
    Database db;
    // Records created below take their ids from the database's own counter. This object is
    // declared after the database, so the former counter is back before that one is destroyed.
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
    // Names are kept apart by kind: "Pkt" is taken among the definitions (162) but free among the
    // packets (127). Passing the socket as self leaves it out, so a record does not clash with its
    // own name.
    for (const Case& c : std::vector<Case>{{54, "Link", nullptr, 1},
                                           {54, "Link", socket, 0},
                                           {54, "link", nullptr, 0},
                                           {162, "Pkt", nullptr, 1},
                                           {127, "Pkt", nullptr, 0},
                                           {53, "Link", nullptr, 0}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.name);
        EXPECT_EQ(db.nameTaken(c.kind, c.name, c.self), c.taken);
    }
    // "Link" belongs to a socket, which is no obstacle for a packet definition.
    EXPECT_EQ(packet->isNameFree("Link"), 1);
    EXPECT_EQ(db.findByKindId(54, socket->id), socket);
    // The socket alone is counted, as the packet definition sits in a nested list.
    EXPECT_EQ(db.networks->countOfKind(kAnyKind), 1);
}

namespace {

// Holds two each of topics, packets, clients and STANAG messages, plus two message definitions and
// four type definitions in nested lists.
class InterfaceNetworks : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillInterfaceNetworks(nets);
        nets.link();
    }

    IdCounter ids;
    Networks nets;
};

}  // namespace

TEST_F(InterfaceNetworks, InsertAndCreateListEveryKind)
{
    auto* message = new StnMsg(0, 0, "Alpha");
    EXPECT_EQ(nets.insert(message), message);
    EXPECT_GT(message->id, 0);
    EXPECT_EQ(message->list, &nets.stnMsgList);
    EXPECT_EQ(nets.stnMsgList.at(0), message);  // sorted by name
    auto* def = new StnDef(nullptr, 0, 0, "Aim");
    EXPECT_EQ(nets.insert(def), def);
    EXPECT_EQ(def->list, &nets.stnMsgList.definitions);
    // Two definitions were there before, so the new one stands at index 2 although "Aim" would
    // come first by name. Messages are sorted, definitions are not.
    EXPECT_EQ(nets.stnMsgList.definitions.at(2), def);  // definitions keep their order
    EXPECT_EQ(nets.findByName(126, "Aim"), def);
    EXPECT_EQ(nets.findById(126, def->id), def);

    struct Case {
        int kind;
        int listed;  // the kind its list counts it under
    };
    // Kinds 148 and 149 are created under their own numbers but kept among the type definitions,
    // so counts and lookups have to ask for 147.
    for (const Case& c : std::vector<Case>{{125, 125}, {127, 127}, {146, 146}, {148, 147}, {149, 147}, {165, 165}}) {
        SCOPED_TRACE(c.kind);
        const int before = nets.count(c.listed);
        // The kind is part of the name, so a lookup cannot find the record of an earlier row by
        // mistake.
        BaseObj* made = nets.create(c.kind, 5, 5, ("New" + std::to_string(c.kind)).c_str());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(nets.count(c.listed), before + 1);
        EXPECT_EQ(nets.findByName(c.listed, made->name), made);
        EXPECT_EQ(nets.findById(c.listed, made->id), made);
    }
    // Inserting a union leaves the type definitions as they were; the caller keeps it.
    TopicUnion choice(0, 0, "Other");
    const int types = nets.count(147);
    EXPECT_EQ(nets.insert(&choice), nullptr);
    EXPECT_EQ(nets.count(147), types);
}

TEST_F(InterfaceNetworks, CountFindAndObjectListsCoverTheFourLists)
{
    // Topics 2, packets 2, clients 2, messages 2; nested definitions are not counted.
    EXPECT_EQ(nets.count(kAnyKind), 8);
    EXPECT_EQ(nets.count(126), 2);
    EXPECT_EQ(nets.count(147), 4);
    EXPECT_EQ(nets.getObjList1()->count, 8);
    EXPECT_EQ(nets.getObjList2(126)->count, 2);
    EXPECT_EQ(nets.getObjList2(147)->count, 4);
    auto* view = static_cast<CigiPkt*>(nets.findByName(127, "sView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(nets.findById(127, view->entryPoint->id), view->entryPoint);
    // Asked directly, the packet list finds a point under the point's own kind 2, while the
    // container, as tested above, answers null for that kind.
    EXPECT_EQ(nets.packetList.findByKindId(2, view->entryPoint->id), view->entryPoint);
    // A STANAG message's lookup by id finds definitions first.
    BaseObj* vehicle = nets.findByName(126, "VehicleId");
    // The lookup by id with 125 may answer a definition, while the lookup by name with 125 does
    // not. Code that casts the result of findById to a message must look at its kind first.
    EXPECT_EQ(nets.findById(125, vehicle->id), vehicle);
    EXPECT_EQ(nets.findByName(125, "VehicleId"), nullptr);
    EXPECT_EQ(nets.stnMsgList.findAny("VehicleId"), vehicle);
}

TEST_F(InterfaceNetworks, RemovedRecordsAreForgottenByTheOthers)
{
    auto* view = static_cast<CigiPkt*>(nets.findByName(127, "sView"));
    auto* reply = static_cast<CigiPkt*>(nets.findByName(127, "rView"));
    ASSERT_EQ(view->arrow->target, reply);
    EXPECT_EQ(nets.remove(reply), 1);
    EXPECT_EQ(view->arrow->target, nullptr);
    EXPECT_EQ(nets.count(127), 1);
    EXPECT_EQ(nets.remove(view->entryPoint), 0);
    EXPECT_EQ(view->entryPoint, nullptr);

    auto* sensors = static_cast<ClientRep*>(nets.findByName(165, "Sensors"));
    // The fixture gives this client no exit point to rely on, so one is created first; its removal
    // must null the client's pointer and leave the client listed.
    ASSERT_EQ(sensors->createPoint(3), 1);
    nets.remove(sensors->exitPoint);
    EXPECT_EQ(sensors->exitPoint, nullptr);
    EXPECT_EQ(nets.remove(sensors), 1);
    EXPECT_EQ(nets.count(165), 1);

    auto* vehicle = static_cast<StnDef*>(nets.findByName(126, "VehicleId"));
    auto* identify = static_cast<StnMsg*>(nets.findByName(125, "Identify"));
    ASSERT_EQ(identify->definition, vehicle);
    // forget() clears the references to the definition but does not remove it. The message stays
    // in its list with a null definition, so users of a message must expect null there.
    nets.forget(vehicle);
    EXPECT_EQ(identify->definition, nullptr);
    EXPECT_EQ(nets.remove(identify), 1);
    EXPECT_EQ(nets.count(125), 1);
    // The list's own command removes the last message by name, which brings the count from 1 to 0.
    nets.stnMsgList.command('}', "Orphan");
    EXPECT_EQ(nets.count(125), 0);

    EXPECT_EQ(nets.remove(nets.findByName(146, "Track")), 1);
    EXPECT_EQ(nets.remove(nets.findByName(147, "Mode")), 1);
    EXPECT_EQ(nets.count(146), 1);
    EXPECT_EQ(nets.count(147), 3);
}

TEST_F(InterfaceNetworks, RenameAndClear)
{
    EXPECT_EQ(nets.rename(127, "rView", "sView"), 0);
    EXPECT_EQ(nets.rename(127, "rView", "tView"), 1);
    EXPECT_NE(nets.findByName(127, "tView"), nullptr);
    EXPECT_EQ(nets.rename(165, "Commands", "Sensors"), 0);
    EXPECT_EQ(nets.rename(126, "Control", "VehicleId"), 0);
    // The old name exists and "Lost" is free, so this one succeeds among the refusals, which each
    // ask for the name of the other record in their list.
    EXPECT_EQ(nets.rename(125, "Orphan", "Lost"), 1);
    EXPECT_EQ(nets.rename(146, "Status", "Track"), 0);
    EXPECT_EQ(nets.rename(147, "Plain", "Simple"), 1);

    nets.clear();
    EXPECT_EQ(nets.count(kAnyKind), 0);
    // Nested definitions are not part of the total, so they need checks of their own.
    EXPECT_EQ(nets.count(126), 0);
    EXPECT_EQ(nets.count(147), 0);
    EXPECT_EQ(nets.packetList.code[1].text, nullptr);
    EXPECT_EQ(nets.clientList.port, 1884);  // the settings stay, their code goes
    EXPECT_STREQ(nets.packetList.address, "239.1.2.3");
}

TEST_F(InterfaceNetworks, ListCopiesOwnTheirRecords)
{
    StnMsgList stanag;
    nets.stnMsgList.copyTo(stanag);
    PacketList cigi;
    nets.packetList.copyTo(cigi);
    ClientList mqtt;
    nets.clientList.copyTo(mqtt);
    DdsList dds;
    nets.ddsList.copyTo(dds);
    // The source is emptied before the copies are read. A copy that shared records with it would
    // now point at freed memory.
    nets.clear();
    ASSERT_EQ(stanag.count(), 2);
    EXPECT_EQ(stanag.at(0)->list, &stanag);
    ASSERT_NE(stanag.at(0)->definition, nullptr);
    // The copied message must refer to the definition in its own list; a pointer carried over from
    // the source would have died with the clear.
    EXPECT_EQ(stanag.at(0)->definition->list, &stanag.definitions);
    EXPECT_STREQ(stanag.at(0)->definition->parameterAt(0)->text, "Type of the vehicle");
    ASSERT_EQ(cigi.count(), 2);
    EXPECT_EQ(cigi.at(1)->list, &cigi);
    ASSERT_EQ(mqtt.count(), 2);
    EXPECT_EQ(mqtt.at(1)->topicCount(), 2);
    EXPECT_EQ(dds.count(), 2);
    EXPECT_EQ(dds.definitions.count(), 4);
}

// A read adds its folders to those already there, so what a clear leaves is written back
// with the next file: a database read twice, or after another, grew its folder counts.
TEST_F(FixtureNetworks, AFileReadAgainIsWrittenBackWithItsOwnFolders)
{
    // Nine folder lists get one unnamed folder each, so a list that clear() forgets shows up as an
    // extra folder in the second file.
    for (FolderList* folders :
         {&nets.pduList.sentFolders, &nets.pduList.definitions.folders, &nets.fedList.folders,
          &nets.stnMsgList.folders2, &nets.stnMsgList.definitions.folders, &nets.packetList.receivedFolders,
          &nets.clientList.sentFolders, &nets.ddsList.receivedFolders, &nets.ddsList.definitions.folders})
        folders->folders.add(new VFolder(folders, ""));
    auto written = [](Networks& from) {
        std::FILE* f = std::tmpfile();
        from.save(f, nullptr);
        // The position after saving is the length of the file, so the string gets its size before
        // the rewind and one read fills it.
        std::string text(static_cast<std::size_t>(std::ftell(f)), '\0');
        std::rewind(f);
        EXPECT_EQ(std::fread(text.data(), 1, text.size(), f), text.size());
        std::fclose(f);
        return text;
    };
    const std::string first = written(nets);
    Networks again;
    // The second read goes into networks that already hold the first. It must replace their
    // content: a list that kept its folder would have two, and the written file would grow.
    for (int read = 0; read < 2; ++read) {
        // The stream is opened for reading, so the const text is not written to despite the cast.
        // It must stay alive until the stream is closed.
        std::FILE* f = fmemopen(const_cast<char*>(first.data()), first.size(), "r");
        ASSERT_EQ(again.load(f, 687, nullptr), 1) << read;
        std::fclose(f);
        again.link();
    }
    // The texts are compared byte by byte, so a folder count that is off by one is enough to fail.
    EXPECT_EQ(written(again), first);
}
