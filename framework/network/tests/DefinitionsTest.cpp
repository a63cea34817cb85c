// The records of the DIS and socket lists: kind names, the follow-up arrow, user data,
// points, what a record forgets, renames, and the fields a write and a read keep.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NetworkTestSupport.h"
#include "dbmodel/ArrowRep.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/StringCopy.h"
#include "net/LocalAddress.h"

using namespace nettest;

namespace {

// Checks the DIS and socket records by themselves and inside their lists. Records are filled by
// hand or by the shared fixture, written to a string and read back, and link is then called where
// an arrow or a name has to be resolved. The write comes first because the expected text is often
// checked too, such as ports and ids stored as signed words. The helpers give a code block its own
// text and pass a record through a write and a read. The remaining tests cover copies, renames and
// what a record drops when another is deleted.
const char* text(const CodeBlock& block) { return block.text ? block.text : ""; }

// The old text is released before it is replaced, and borrowed is cleared because the block now
// owns the copy.
void setText(CodeBlock& block, const char* code)
{
    block.releaseText();
    block.text = strDup(code);
    block.borrowed = 0;
}

// Works for a type that has write and read with these arguments. It checks nothing itself, so the
// caller has to look at readDamaged.
template <class Record>
void roundTrip(Record& from, Record& to)
{
    const std::string written = writeToString([&](FILE* f) { from.write(f); });
    MemoryFile in(written);
    to.read(in.get(), kDbFormatVersion);
}

}  // namespace

TEST(PduKinds, NamesAndCodes)
{
    struct Name {
        int code;
        const char* name;
    };
    for (const Name& n : std::vector<Name>{
             {0, "Other"}, {1, "Entity_State"}, {46, "TSPI"}, {72, "Attribute"}, {73, "???"}, {-1, "???"}}) {
        SCOPED_TRACE(n.code);
        EXPECT_STREQ(PduRep::kindName(n.code), n.name);
    }
    struct Code {
        const char* name;
        int code;
    };
    for (const Code& c : std::vector<Code>{
             {"entity_state", 1}, {"Entity_State", 1}, {"OTHER", 0}, {"Attribute", 72}, {"Foo", -1}, {"", -1}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PduRep::kindByName(c.name), c.code);
    }
}

TEST(PduRecords, NewRecordsHoldTheirDefaults)
{
    IdCounter ids;
    PduRep pdu(30, 40, "");
    EXPECT_EQ(pdu.pduKind, 0);
    EXPECT_EQ(pdu.trigger, 0);
    EXPECT_EQ(pdu.trace, 1);
    EXPECT_EQ(pdu.isSent(), 1);
    EXPECT_EQ(pdu.homeX, 30);
    EXPECT_EQ(pdu.homeY, 40);
    // The arrow is made together with the record and starts out pointing back at it, with no
    // target.
    ASSERT_NE(pdu.arrow, nullptr);
    EXPECT_EQ(pdu.arrow->source, &pdu);
    EXPECT_EQ(pdu.arrow->ends.sourceAnchor, 5);
    EXPECT_EQ(pdu.arrow->target, nullptr);
    // Every PDU header says protocol version 6 and statistics are off until a file says
    // otherwise.
    DisSetup setup;
    EXPECT_EQ(setup.protocolVersion, 6);
    EXPECT_EQ(setup.statsSwitch, 0);
    EXPECT_STREQ(setup.address, "239.1.2.3");
    EXPECT_EQ(setup.port, 63000);
    EXPECT_EQ(setup.coordMode, kDisCoordToGeocentric);
}

TEST(PduRecords, ArrowLinksOnlyToAPduOfTheList)
{
    struct Case {
        const char* target;
        int linked;
    };
    // A socket and a DIS definition of the same database are not PDU handlers.
    for (const Case& c : std::vector<Case>{{"rEntityState", 1}, {"Missing", 0}, {"Server", 0}, {"FireDef", 0}}) {
        SCOPED_TRACE(c.target);
        // Each case gets a new database, because link changes the status and the arrow of the
        // handler.
        IdCounter ids;
        Networks nets;
        fillFixtureNetworks(nets);
        auto* sender = static_cast<PduRep*>(nets.findByName(55, "sEntityState"));
        // The fixture's target name is a heap copy, so it is freed before the new one takes its
        // place.
        sender->arrow->ends.freeTargetName();
        sender->arrow->ends.targetName = strDup(c.target);
        // Capturing has to start before link, which is what writes the message.
        LogCapture log;
        nets.link();
        if (c.linked) {
            EXPECT_EQ(sender->arrow->target, nets.findByName(55, c.target));
            EXPECT_EQ(sender->status, 0);
            EXPECT_EQ(log.text(), "");
        } else {
            EXPECT_EQ(sender->arrow->target, nullptr);
            EXPECT_EQ(sender->status, 11);
            EXPECT_EQ(log.text(), "Cannot link DIS PDU <sEntityState>!!\n");
        }
        // A handler whose arrow names nothing is not linked and not reported.
        EXPECT_EQ(static_cast<PduRep*>(nets.findByName(55, "rEntityState"))->status, 0);
    }
}

// A record whose own line gives another kind is still a record of its list: taken for an
// entry point, the arrow leading to it was saved with the record's id where its name
// belongs, and the next read linked that arrow to whichever record bore the id as a name.
namespace {

// Saves three records with an arrow from A to B, changes the kind in B's line of the text, and
// reads the result. The record must keep its list's own kind, and the arrow must still lead to B.
// List needs addNew, find, link and the body calls, and its records need an arrow and a kind.
template <class List>
void checkRecordKeepsItsKind(int ownKind)
{
    struct Row {
        const char* label;
        int kind;
    };
    for (const Row& row : std::vector<Row>{{"an entry point's", 2}, {"an exit point's", 3}, {"none", 0}}) {
        SCOPED_TRACE(row.label);
        IdCounter ids;
        List list;
        auto* a = list.addNew(10, 20, "A");
        auto* b = list.addNew(60, 20, "B");
        // The record named by B's id is there to be linked to wrongly.
        list.addNew(110, 20, std::to_string(b->id).c_str());
        a->arrow->setTarget(b, 0);
        std::string text = writeToString([&](FILE* f) { list.writeBody(f); });
        // This is how B's entry begins: its name on one line, then id and kind separated by tabs.
        // Only the kind is exchanged, so the id stays the one that the third record bears as its
        // name.
        const std::string own = "\nB\n" + std::to_string(b->id) + "\t" + std::to_string(ownKind) + "\t";
        const std::size_t at = text.find(own);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, own.size(), "\nB\n" + std::to_string(b->id) + "\t" + std::to_string(row.kind) + "\t");
        // The first round reads the altered text and saves it with the right kind. The second
        // reads that save, and from then on the text must no longer change.
        for (int save = 0; save < 2; ++save) {
            List back;
            {
                MemoryFile in(text);
                ASSERT_EQ(back.readBody(in.get(), kDbFormatVersion), 1);
            }
            back.link();
            auto* backB = static_cast<decltype(b)>(back.find("B"));
            ASSERT_NE(backB, nullptr);
            EXPECT_EQ(backB->kind, ownKind);
            EXPECT_EQ(static_cast<decltype(a)>(back.find("A"))->arrow->target, backB) << "save " << save;
            const std::string saved = writeToString([&](FILE* f) { back.writeBody(f); });
            if (save == 1) {
                EXPECT_EQ(saved, text);
            }
            text = saved;
        }
    }
}

}  // namespace

TEST(PduRecords, ARecordKeepsItsKindWhateverItsLineGives) { checkRecordKeepsItsKind<PduList>(PduRep::kKind); }

TEST(CigiPackets, ARecordKeepsItsKindWhateverItsLineGives) { checkRecordKeepsItsKind<PacketList>(CigiPkt::kKind); }

// The five words get five different values, none of them a default checked above, so two words
// swapped between write and read would show. Of the two groups only "Pdu" comes back, as it has
// the record's name.
TEST(PduRecords, WriteAndReadKeepTheWordsInOrderAndOnlyTheRecordsGroup)
{
    IdCounter ids;
    PduRep pdu(0, 0, "Pdu");
    pdu.trigger = 2;
    pdu.always = 3;
    pdu.direction = 4;
    pdu.option = 5;
    pdu.trace = 6;
    setText(pdu.userCode, "send();\n");
    UsrInterface data(nullptr, "Pdu");
    for (const char* group : {"Other", "Pdu"})
        data.addGroup(new CInterface(group));
    data.getGroup("Pdu")->setVariable("Speed", "3");
    pdu.setInterface(&data);

    PduRep back(0, 0, "");
    roundTrip(pdu, back);
    EXPECT_EQ(back.readDamaged(), 0);
    EXPECT_EQ(back.trigger, 2);
    EXPECT_EQ(back.always, 3);
    EXPECT_EQ(back.direction, 4);
    EXPECT_EQ(back.option, 5);
    EXPECT_EQ(back.trace, 6);
    EXPECT_STREQ(text(back.userCode), "send();\n");
    ASSERT_NE(back.getInterface(), nullptr);
    EXPECT_EQ(back.getInterface()->groupCount(), 1);
    ASSERT_NE(back.getInterface()->getGroup("Pdu"), nullptr);
    EXPECT_STREQ(back.getInterface()->getGroup("Pdu")->getValue("Speed"), "3");
    EXPECT_EQ(back.getInterface()->owner, &back);
}

TEST(PduRecords, PointsForgetsAndCopies)
{
    IdCounter ids;
    PduRep pdu(100, 100, "Pdu");
    // w and h reach from the centre to the edge, so the box spans 80 to 120 across and 90 to 110
    // down.
    pdu.w = 20;
    pdu.h = 10;
    pdu.trigger = 1;  // no points for such a handler
    pdu.createPoint(2);
    pdu.createPoint(3);
    EXPECT_EQ(pdu.entryPoint, nullptr);
    EXPECT_EQ(pdu.exitPoint, nullptr);
    pdu.trigger = 0;
    pdu.createPoint(2);
    pdu.createPoint(3);
    ASSERT_TRUE(pdu.entryPoint && pdu.exitPoint);
    // The entry point lies left of and above the box, at (75, 50); the exit point mirrors it at
    // (125, 150).
    EXPECT_EQ(pdu.entryPoint->x, 100 - 20 - 5);
    EXPECT_EQ(pdu.entryPoint->y, 100 - 10 - 40);
    EXPECT_EQ(pdu.exitPoint->x, 100 + 20 + 5);
    EXPECT_EQ(pdu.exitPoint->y, 100 + 10 + 40);
    EXPECT_EQ(pdu.findByKindId(2, pdu.entryPoint->id), pdu.entryPoint);
    // Anchor 5 is the middle of the lower edge. Anchor 1 is the corner at (80, 90) and is hit up
    // to 10 away in both directions; at 11 there is no hit.
    EXPECT_EQ(pdu.hitAnchor(100, 110), 5);
    EXPECT_EQ(pdu.hitAnchor(80 - 10, 90 - 10), 1);
    EXPECT_EQ(pdu.hitAnchor(80 - 11, 90), -1);

    // Only the deletion of the data model it names empties the data-model name.
    pdu.setDataModel("EntityState");
    // The definition has the right name both times and just its kind changes: 18 is ignored, 40
    // empties the field. A check by name alone would fail the first half.
    PduDef other(0, 0, "EntityState");
    other.kind = 18;
    pdu.forget(&other);
    EXPECT_STREQ(pdu.dataModel, "EntityState");
    other.kind = 40;
    pdu.forget(&other);
    EXPECT_STREQ(pdu.dataModel, "");

    UsrInterface data(nullptr, "Pdu");
    data.addGroup(new CInterface("Pdu"));
    pdu.setInterface(&data);
    // The source gets an id first, so the -1 in the copy is proof that ids are not copied.
    pdu.assignId();
    PduRep copy(pdu);
    EXPECT_EQ(copy.id, -1);
    EXPECT_STREQ(copy.name, "Pdu");
    ASSERT_NE(copy.getInterface(), nullptr);
    EXPECT_NE(copy.getInterface(), pdu.getInterface());
    EXPECT_EQ(copy.getInterface()->owner, &copy);
}

// The blocks are written in the order 2, 3, 4, 1. Reading depends on the same order, so changing
// one side alone would put code into the wrong block.
TEST(DisSettings, WriteCodeBlocksInTheirOrderAndNumbersSigned)
{
    DisSetup setup;
    setText(setup.code1, "one");
    setText(setup.code2, "two");
    setText(setup.code3, "three");
    setText(setup.code4, "four");
    setup.site = -5;
    // 40000 does not fit a signed 16-bit word and becomes 40000 - 65536 = -25536, which is also
    // how it stands in the file.
    setup.application = static_cast<int16_t>(40000);
    const std::string written = writeToString([&](FILE* f) { setup.write(f); });
    EXPECT_LT(written.find("two"), written.find("three"));
    EXPECT_LT(written.find("three"), written.find("four"));
    EXPECT_LT(written.find("four"), written.find("one"));
    EXPECT_NE(written.find("63000\t6\t-5\t-25536\t1\t0\n"), std::string::npos) << written;
    DisSetup back;
    MemoryFile in(written);
    ASSERT_EQ(back.read(in.get(), kDbFormatVersion), 1);
    EXPECT_STREQ(text(back.code1), "one");
    EXPECT_STREQ(text(back.code4), "four");
    EXPECT_EQ(back.site, -5);
    EXPECT_EQ(back.application, static_cast<int16_t>(40000));
    // Freeing the code leaves the numeric settings alone.
    setup.freeCode();
    EXPECT_EQ(setup.code2.text, nullptr);
    EXPECT_EQ(setup.site, -5);
}

TEST(SocketRecords, NewDefinitionsHoldTheirDefaults)
{
    IdCounter ids;
    SocketRep socket(12, 34, "");
    EXPECT_STREQ(socket.name, "Skt");
    // The default address is that of the machine running the test, so it is compared with the call
    // and not with a fixed text.
    EXPECT_STREQ(socket.address, getLocalIp());
    EXPECT_EQ(socket.role, 0);
    EXPECT_EQ(socket.port, 50);
    EXPECT_EQ(socket.boxX, 12);
    EXPECT_EQ(socket.boxY, 34);
    EXPECT_EQ(socket.boxWidth, 100);
    EXPECT_EQ(socket.boxHeight, 40);
    EXPECT_EQ(socket.errorReports, 1);
    EXPECT_EQ(socket.monitor, 1);
    EXPECT_EQ(socket.framed, 1);
    EXPECT_EQ(socket.isEnabled(), 1);
    SocketList list;
    EXPECT_EQ(list.closeAtStop, 1);
    EXPECT_EQ(list.SocketDef::spare, 0);
}

TEST(SocketRecords, HighPortAndBlanksWriteReadAndLinkBack)
{
    IdCounter ids;
    Networks nets;
    auto* socket = static_cast<SocketRep*>(nets.create(54, 0, 0, "Sock"));
    socket->port = static_cast<int16_t>(62040);
    // Blanks are taken out of the address and of the event list, so neither can break the file's
    // lines into wrong fields.
    socket->setAddress("127. 0.0.1");
    socket->setSendEvents("a, b");
    socket->setConfigFile("");
    const std::string written = writeToString([&](FILE* f) { nets.socketList.writeBody(f); });
    // Files hold a port above 32767 as a negative number.
    EXPECT_NE(written.find("0\t0\t-3496\t0\n127.0.0.1\na,b\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\t1\n0\t0\n***\n"), std::string::npos) << "an empty config path is no file";
    Networks back;
    MemoryFile in(written);
    ASSERT_EQ(back.socketList.readBody(in.get(), kDbFormatVersion), 1);
    back.link();
    auto* read = static_cast<SocketRep*>(back.findByName(54, "Sock"));
    ASSERT_NE(read, nullptr);
    // portNumber turns the stored -3496 back into 62040. Code that needs the real port must use it
    // and not the raw field.
    EXPECT_EQ(read->portNumber(), 62040);
    EXPECT_STREQ(read->address, "127.0.0.1");
    EXPECT_STREQ(read->sendEvents, "a,b");
    EXPECT_EQ(read->hasConfigFile(), 0);
}

TEST(SocketRecords, AnchorsForgetsAndCopies)
{
    IdCounter ids;
    SocketRep socket(0, 0, "Sock");
    // Array index 1 is reported as anchor 2, as hits count from 1. The reach is 10 in each
    // direction, so 110 hits and 111 does not.
    socket.anchors[1] = {100, 100};
    EXPECT_EQ(socket.hitAnchor(110, 90), 2);
    EXPECT_EQ(socket.hitAnchor(111, 100), -1);
    Point2i at{7, 7};
    // There is no anchor 5, so the point keeps its 7.
    socket.getAnchor(5, &at);
    EXPECT_EQ(at.x, 7);

    socket.setEntityName("Truck");
    // The name decides: deleting "Jeep" leaves the entity name, deleting "Truck" empties it.
    PduDef other(0, 0, "Jeep");
    socket.forget(&other);
    EXPECT_STREQ(socket.entityName, "Truck");
    PduDef truck(0, 0, "Truck");
    socket.forget(&truck);
    EXPECT_STREQ(socket.entityName, "");

    socket.setConfigFile("a.cfg");
    setText(socket.clientCode, "client();");
    socket.assignId();
    SocketRep copy(socket);
    EXPECT_EQ(copy.id, -1);
    EXPECT_STREQ(copy.name, "Sock");
    ASSERT_NE(copy.configFile, nullptr);
    // The path is duplicated, as two records sharing one pointer would both free it. The client
    // code is not carried over.
    EXPECT_NE(copy.configFile, socket.configFile);
    EXPECT_STREQ(copy.configFile, "a.cfg");
    EXPECT_EQ(copy.clientCode.text, nullptr);
}

// Needs a whole Database, since the name check runs through it. The third argument of nameTaken is
// the record to leave out, so a socket does not collide with itself, and names are compared within
// one kind: "A" is free for a handler.
TEST(SocketRecords, RenameChecksTheDatabaseAndRenamesTheCode)
{
    Database db;
    IdCounter ids(db);
    Networks& nets = networksOf(db);
    auto* a = static_cast<SocketRep*>(nets.create(54, 0, 0, "A"));
    auto* b = static_cast<SocketRep*>(nets.create(54, 0, 0, "B"));
    setText(b->clientCode, "B::run(); B();");
    EXPECT_EQ(db.nameTaken(54, "A", b), 1);
    EXPECT_EQ(db.nameTaken(54, "A", a), 0);
    EXPECT_EQ(db.nameTaken(55, "A", nullptr), 0);
    // Another socket's name is refused, and the code stays as it was.
    EXPECT_EQ(b->rename("A", 1), 0);
    EXPECT_STREQ(b->name, "B");
    EXPECT_STREQ(text(b->clientCode), "B::run(); B();");
    // The blank becomes an underscore before the name is stored, and the code gets the stored
    // form, C_d.
    EXPECT_EQ(b->rename("C d", 1), 1);
    EXPECT_STREQ(b->name, "C_d");
    EXPECT_STREQ(text(b->clientCode), "C_d::run(); C_d();");
    // The list's own rename: a taken name is refused, an unknown one changes nothing.
    EXPECT_EQ(nets.socketList.rename("A", "C_d"), 0);
    EXPECT_EQ(nets.socketList.rename("Nobody", "D"), 1);
    EXPECT_STREQ(a->name, "A");

    // A PDU handler is refused a name another handler of its list has.
    auto* first = static_cast<PduRep*>(nets.create(55, 0, 0, "First"));
    nets.create(55, 0, 0, "Second");
    // The second argument decides whether the name is checked: with 1 the duplicate is refused,
    // with 0 it is accepted and two handlers then share a name.
    EXPECT_EQ(first->rename("Second", 1), 0);
    EXPECT_EQ(first->rename("Second", 0), 1);
}

TEST(PduLists, FolderLinesAreWrittenBackAsRead)
{
    IdCounter ids;
    PduList list;
    std::string body = writeToString([&](FILE* f) { list.writeBody(f); });
    // An empty list ends with these two lines. They are replaced by numbers that differ from each
    // other and from 0, so a value lost or swapped on the way shows in the final comparison.
    ASSERT_EQ(body.substr(body.size() - 4), "0\n0\n");
    body.replace(body.size() - 4, 4, "2\n3\n");
    MemoryFile in(body);
    ASSERT_EQ(list.readBody(in.get(), kDbFormatVersion), 1);
    EXPECT_EQ(list.sentFolders.folders.count, 2);
    EXPECT_EQ(writeToString([&](FILE* f) { list.writeBody(f); }), body);
}
