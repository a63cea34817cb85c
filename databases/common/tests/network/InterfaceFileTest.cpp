// The DDS, CIGI, MQTT and STANAG 4586 lists through the database loader: the editor's
// stream inline and split into side files, a CRLF copy, the runtime file, and what the
// link pass does to packets, messages and names.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "network/tests/NetworkTestSupport.h"
#include "dbmodel/ArrowRep.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/UsrInterface.h"

using namespace nettest;
namespace fs = std::filesystem;

namespace {

// EXPECT_STREQ treats null and an empty string as different, so a block without text is turned
// into "" first.
const char* text(const CodeBlock& block) { return block.text ? block.text : ""; }

// The fixture as every form of the file must give it after the link pass.
void expectInterfaces(Networks& nets)
{
    // A failed ASSERT in this function ends just these checks; the calling test goes on to its
    // next line.
    DdsList& dds = nets.ddsList;
    EXPECT_STREQ(text(dds.code), "// DDS settings\n");
    EXPECT_EQ(dds.disabled, 1);
    ASSERT_EQ(dds.count(), 2);
    DdsTopic* status = dds.at(0);  // sorted by name
    DdsTopic* track = dds.at(1);
    EXPECT_STREQ(status->name, "Status");
    // Track is the sent topic's neighbour in the sorted list, so a wrong order shows up here as
    // wrong values and not just wrong names.
    EXPECT_EQ(status->isSent(), 0);
    EXPECT_EQ(status->opt1, 4);
    EXPECT_STREQ(track->typeName, "TrackType");
    EXPECT_EQ(track->opt3, 2);
    EXPECT_EQ(track->w, 80);
    EXPECT_FLOAT_EQ(track->cycleRate.rate, 2.0f);
    ASSERT_EQ(dds.definitions.count(), 4);
    std::vector<int> subKinds;
    for (int i = 0; i < dds.definitions.count(); ++i)
        subKinds.push_back(dds.definitions.at(i)->subKind);
    // "Choice", "Mode", "Plain", "TrackType"
    EXPECT_EQ(subKinds, (std::vector<int>{150, 149, 0, 148}));
    EXPECT_EQ(dds.definitions.listWord, 2);

    PacketList& cigi = nets.packetList;
    EXPECT_EQ(cigi.multicast, 1);
    EXPECT_STREQ(cigi.address, "239.1.2.3");
    // A null answer means that checkAddress has no objection to the address.
    EXPECT_EQ(cigi.checkAddress(), nullptr);
    EXPECT_EQ(cigi.firstPort, 9100);
    EXPECT_EQ(cigi.secondPort, 9101);
    EXPECT_EQ(cigi.words[0], 1);
    EXPECT_EQ(cigi.words[3], 7);
    EXPECT_EQ(cigi.words[6], 0);
    EXPECT_EQ(cigi.words[9], 5);
    EXPECT_STREQ(text(cigi.code[1]), "cigiStart();\n");
    EXPECT_STREQ(cigi.variable.name, "ViewMode");
    EXPECT_STREQ(cigi.variable.extra1, "view.mode");
    EXPECT_STREQ(cigi.reference, "ViewRef");
    ASSERT_EQ(cigi.count(), 2);
    // The packets are sorted by name, so rView comes before sView; other tests here rely on index
    // 1 being sView.
    CigiPkt* reply = cigi.at(0);
    CigiPkt* view = cigi.at(1);
    EXPECT_STREQ(reply->name, "rView");
    EXPECT_STREQ(view->name, "sView");
    EXPECT_EQ(reply->isSent(), 0);
    EXPECT_EQ(reply->trace, 0);
    // The file has "View@control": the writer puts "@" for a space and the reader turns it back.
    // The STANAG text "Vehicle@link" is treated the same way.
    EXPECT_STREQ(view->label, "View control");
    EXPECT_STREQ(view->compactName, "ViewCtl");
    EXPECT_EQ(view->always, 1);
    EXPECT_STREQ(view->dataModel, "EntityState");
    EXPECT_STREQ(text(view->userCode), "void sView() { rView(); }\n");
    ASSERT_NE(view->arrow, nullptr);
    // The file names the target by name and kind; after the link pass the arrow holds the packet
    // itself.
    EXPECT_EQ(view->arrow->target, reply);
    // 0 stands after a successful link, in contrast to the 11 that a packet gets when its arrow's
    // target is not found.
    EXPECT_EQ(view->status, 0);
    ASSERT_NE(view->entryPoint, nullptr);
    EXPECT_EQ(view->entryPoint->owner, view);
    // User data is looked up in two steps, the group with the record's name and then the value,
    // which stays text even for a number such as 45.
    ASSERT_NE(view->getInterface(), nullptr);
    ASSERT_NE(view->getInterface()->getGroup("sView"), nullptr);
    EXPECT_STREQ(view->getInterface()->getGroup("sView")->getValue("Fov"), "45");
    EXPECT_EQ(reply->getInterface(), nullptr);
    // The search runs backwards along the arrow: given the reply, it finds the packet that points
    // to it.
    EXPECT_EQ(cigi.findByArrowTarget(reply), view);

    ClientList& mqtt = nets.clientList;
    EXPECT_STREQ(mqtt.host, "broker.local");
    EXPECT_EQ(mqtt.port, 1884);
    EXPECT_EQ(mqtt.keepAlive, 30);
    ASSERT_EQ(mqtt.count(), 2);
    ClientRep* commands = mqtt.at(0);
    ClientRep* sensors = mqtt.at(1);
    EXPECT_STREQ(commands->name, "Commands");
    EXPECT_EQ(commands->trigger, 1);
    EXPECT_EQ(commands->isSent(), 0);
    EXPECT_STREQ(sensors->topicPrefix, "plant/");
    EXPECT_STREQ(sensors->compactName, "Plantsensors");
    EXPECT_EQ(sensors->word3, 3);
    // The count is checked with ASSERT before the topics are read by index, so a short list ends
    // the checks and is not read past its end.
    ASSERT_EQ(sensors->topicCount(), 2);
    EXPECT_STREQ(sensors->topicAt(0)->name, "sensors/temp");
    EXPECT_STREQ(sensors->topicAt(1)->name, "sensors/wind");
    EXPECT_STREQ(text(sensors->topicAt(1)->code), ClientRep::receivedMessageTemplate());
    ASSERT_EQ(commands->topicCount(), 1);

    StnMsgList& stanag = nets.stnMsgList;
    EXPECT_EQ(stanag.port, 45200);
    EXPECT_EQ(stanag.flag, 1);
    EXPECT_EQ(stanag.randomId, 17);
    EXPECT_STREQ(stanag.mainText, "Vehicle link");
    ASSERT_EQ(stanag.definitions.size(), 2);
    // Unlike the packets and topics, the definitions are not sorted: VehicleId stays ahead of
    // Control, which would come first by name.
    StnDef* vehicle = stanag.definitions.at(0);  // in file order
    EXPECT_STREQ(vehicle->name, "VehicleId");
    EXPECT_EQ(vehicle->number, 20);
    EXPECT_STREQ(vehicle->shortCode, "VID");
    EXPECT_STREQ(vehicle->note, "Vehicle identification");
    ASSERT_EQ(vehicle->parameterCount(), 2);
    EXPECT_STREQ(vehicle->parameterAt(0)->name, "VehicleType");
    EXPECT_STREQ(vehicle->parameterAt(0)->text, "Type of the vehicle");
    EXPECT_STREQ(vehicle->parameterAt(1)->name, "Param~2");
    EXPECT_STREQ(vehicle->parameterAt(1)->label, "deg");
    EXPECT_FLOAT_EQ(vehicle->parameterAt(1)->factor, 0.5f);
    EXPECT_FLOAT_EQ(vehicle->parameterAt(1)->low, -999999.0f);
    EXPECT_EQ(stanag.definitions.at(1)->words[0], 9);
    // The number 42 belongs to the definition, not to its place in the list; it leads to the one
    // at index 1.
    EXPECT_EQ(stanag.definitions.findByNumber(42), stanag.definitions.at(1));
    ASSERT_EQ(stanag.count(), 2);
    StnMsg* identify = stanag.at(0);
    StnMsg* orphan = stanag.at(1);
    EXPECT_STREQ(identify->name, "Identify");
    EXPECT_STREQ(identify->compactName, "Idmsg");
    EXPECT_EQ(identify->definition, vehicle);
    // A message without a matching definition is kept with a null pointer, so users of definition
    // must test it.
    EXPECT_EQ(orphan->definition, nullptr);
    EXPECT_EQ(orphan->direction, 1);
    // The link pass keeps the messages' user data.
    ASSERT_NE(identify->getInterface(), nullptr);
    ASSERT_NE(identify->getInterface()->getGroup("Identify"), nullptr);
    EXPECT_STREQ(identify->getInterface()->getGroup("Identify")->getValue("Tail"), "A7");
    // The argument is a definition's number: 20 is VehicleId's, and Identify is the one message
    // linked to it.
    EXPECT_EQ(stanag.getObjList(20)->count, 1);
    EXPECT_EQ(stanag.getObjList(20)->items[0], identify);
}

std::string fixtureText() { return readAll(fixturePath("interfaces_687.db")); }

// Reads a database stream, links it and answers whether it read.
int readStream(Database& db, const std::string& bytes)
{
    MemoryFile in(bytes);
    const int ok = db.readDb(in.get(), nullptr);
    // Linking runs even after a failed read, but the answer is that of the read alone; failed
    // links show in the records and the log.
    db.link();
    return ok;
}

std::string inlineStream(Database& db)
{
    // The null folder keeps the lists inline in the one stream; given a folder, the writer puts
    // lists into side files.
    return writeToString([&](FILE* f) { db.writeDb(f, nullptr); });
}

}  // namespace

TEST(InterfaceFile, InlineStreamLoadsLinksAndSavesByteIdentical)
{
    const std::string fixture = fixtureText();
    Database db;
    IdCounter ids(db);
    ASSERT_EQ(readStream(db, fixture), 1);
    expectInterfaces(networksOf(db));
    // Saved after linking, so this also shows that resolved pointers are written back as the names
    // they came from.
    EXPECT_EQ(inlineStream(db), fixture);

    // The fixture is what the records' own setters and the writer make.
    Database made;
    // The second database draws from its own counter, so its records can get the same ids as those
    // in the file, which the byte comparison needs.
    IdCounter madeIds(made);
    fillInterfaceNetworks(networksOf(made));
    // Both draw from the shared generator when they are made; the file keeps its values.
    made.id = db.id;
    // 17 is the value in the fixture, checked in expectInterfaces as well; a value fresh from the
    // generator would spoil the comparison.
    networksOf(made).stnMsgList.randomId = 17;
    networksOf(made).fedList.entryCounter = networksOf(db).fedList.entryCounter;
    // Linked before it is written, as readStream does with the first database, so both are saved
    // in the same condition.
    made.link();
    EXPECT_EQ(inlineStream(made), fixture);
}

TEST(InterfaceFile, CrLfCopyReadsEqual)
{
    std::string crlf;
    for (char ch : fixtureText()) {
        // The carriage return goes in before the newline is copied, giving CR LF at each line end
        // and leaving the other characters alone.
        if (ch == '\n')
            crlf.push_back('\r');
        crlf.push_back(ch);
    }
    Database db;
    IdCounter ids(db);
    ASSERT_EQ(readStream(db, crlf), 1);
    expectInterfaces(networksOf(db));
    // Compared with the original and not with the CRLF copy: the carriage returns must be gone
    // from the names and texts, and the writer ends lines with a plain newline.
    EXPECT_EQ(inlineStream(db), fixtureText());
}

TEST(InterfaceFile, SplitFormReadsBackEqual)
{
    TempDir dir;
    Database db;
    IdCounter ids(db);
    ASSERT_EQ(readStream(db, fixtureText()), 1);
    // loadDb is given the parent folder and the name "split" and looks for split/split.db, so the
    // folder must bear the name of the database.
    const fs::path folder = dir.path() / "split";
    fs::create_directories(folder);
    FILE* out = fopen((folder / "split.db").c_str(), "w");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(db.writeDb(out, folder.c_str()), 1);
    // Closing flushes the buffered text; without it the main file could be incomplete when it is
    // loaded below.
    fclose(out);
    for (const char* file : {"stanag4586.db", "cigipkts.db", "dds.db", "mqtt.db"}) {
        SCOPED_TRACE(file);
        const std::string side = readAll(folder / file);
        // Rules out a side file that holds little more than its first line.
        EXPECT_GT(side.size(), 200u);
        // The first line must end in a tab and 687. These are four characters, so with the first
        // newline at position 20 the match has to start at 16.
        EXPECT_EQ(side.find("\t687\n"), side.find('\n') - 4);
    }

    Database back;
    IdCounter backIds(back);
    ASSERT_EQ(back.loadDb(dir.str().c_str(), "split"), 1);
    expectInterfaces(networksOf(back));
    // Written inline again, the lists from the side files must come back in their old places to
    // give the original bytes.
    EXPECT_EQ(inlineStream(back), fixtureText());

    // A side file that does not open leaves its list empty and says so.
    fs::remove(folder / "mqtt.db");
    Database missing;
    IdCounter missingIds(missing);
    // In place before the load, which writes the message about the file it cannot open.
    LogCapture log;
    ::testing::internal::CaptureStdout();
    // A side file that is gone does not fail the load, so a caller that needs the list cannot rely
    // on the answer 1.
    ASSERT_EQ(missing.loadDb(dir.str().c_str(), "split"), 1);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.text(), "Cannot open network file <" + (folder / "mqtt.db").string() + ">!!\n");
    EXPECT_EQ(networksOf(missing).clientList.count(), 0);
    // The packets come from a side file of their own and are not touched by the loss of the other.
    EXPECT_EQ(networksOf(missing).packetList.count(), 2);
}

TEST(InterfaceFile, RuntimeFileLeavesTheStanagDefinitionsOut)
{
    TempDir dir;
    Database db;
    IdCounter ids(db);
    ASSERT_EQ(readStream(db, fixtureText()), 1);
    // Saved from a linked database in which Identify has its definition, so the null found below
    // comes from the runtime form and not from the input.
    ASSERT_EQ(db.saveRt(dir.str().c_str(), "rt"), 1);
    Database back;
    IdCounter backIds(back);
    ASSERT_EQ(back.loadRt(dir.str().c_str(), "rt"), 1);
    Networks& nets = networksOf(back);
    EXPECT_EQ(nets.stnMsgList.definitions.size(), 0);
    EXPECT_EQ(nets.stnMsgList.count(), 2);
    // Index 0 is Identify. With no definitions in the file the link pass has nothing to match, yet
    // the message itself is kept.
    EXPECT_EQ(nets.stnMsgList.at(0)->definition, nullptr);
    EXPECT_EQ(nets.packetList.count(), 2);
    // The DDS definitions do go into the runtime file, unlike the STANAG ones.
    EXPECT_EQ(nets.ddsList.definitions.count(), 4);
    // Without code texts, as every runtime file.
    EXPECT_EQ(nets.packetList.at(1)->userCode.text, nullptr);
}

TEST(InterfaceFile, UnknownArrowTargetMarksThePacketAndLogsOnce)
{
    std::string bytes = fixtureText();
    // The arrow's ends: its source, then its target.
    const std::string ends = "sView\n127\nrView\n127\n";
    // The four lines together identify the arrow; "rView" alone would also match the packet's own
    // name.
    const size_t at = bytes.find(ends);
    ASSERT_NE(at, std::string::npos);
    // nView is no packet's name and has the length of rView, so nothing but the reference changes.
    bytes.replace(at, ends.size(), "sView\n127\nnView\n127\n");
    LogCapture log;
    Database db;
    IdCounter ids(db);
    // An unresolved arrow is no reading error: the load still answers 1, and the failure shows in
    // the packet's status and the log.
    ASSERT_EQ(readStream(db, bytes), 1);
    CigiPkt* view = networksOf(db).packetList.at(1);
    EXPECT_EQ(view->status, 11);
    EXPECT_EQ(view->arrow->target, nullptr);
    // The complete log is compared, so a second message, from this packet or another record, would
    // fail the test.
    EXPECT_EQ(log.text(), "Cannot link CIGI Packet <sView>!!\n");
}

TEST(InterfaceFile, RenameWithTheCheckRefusesANameTakenInTheList)
{
    Database db;
    IdCounter ids(db);
    ASSERT_EQ(readStream(db, fixtureText()), 1);
    Networks& nets = networksOf(db);
    // A record to rename, a name that another record of its kind already has, and one that is not
    // in use.
    struct Case {
        int kind;
        const char* record;
        const char* taken;
        const char* free;
    };
    // One row for each kind of record, because each kind is checked against the names of its own
    // list.
    for (const Case& c : std::vector<Case>{{127, "rView", "sView", "tView"},
                                           {165, "Commands", "Sensors", "Orders"},
                                           {125, "Orphan", "Identify", "Lost"},
                                           {126, "Control", "VehicleId", "Steer"},
                                           {146, "Status", "Track", "State"},
                                           {147, "Plain", "Mode", "Simple"}}) {
        SCOPED_TRACE(c.record);
        BaseObj* record = nets.findByName(c.kind, c.record);
        ASSERT_NE(record, nullptr);
        // Asked first, to prove that the name is really in use; otherwise the refusal below could
        // have another cause.
        EXPECT_EQ(db.nameTaken(c.kind, c.taken, nullptr), 1);
        // The second argument 1 asks for the check. A refusal answers 0 and must leave the old
        // name in place.
        EXPECT_EQ(record->rename(c.taken, 1), 0);
        EXPECT_STREQ(record->name, c.record);
        // The same record is renamed again with a free name, which shows that the earlier refusal
        // left it usable.
        EXPECT_EQ(record->rename(c.free, 1), 1);
        EXPECT_STREQ(record->name, c.free);
    }
}
