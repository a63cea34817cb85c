// The network section through the database loader: the runtime file, the editor's split
// form with a side file per list, the lower libraries' empty form, and side files that
// do not open or name another place.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "network/tests/NetworkTestSupport.h"
#include "dbmodel/ArrowRep.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/UsrInterface.h"
#include "dbmodel/tests/EmptyNetworkSection.h"
#include "network/NetworkSection.h"

using namespace nettest;
namespace fs = std::filesystem;

namespace {

// The fixture as every form of the file must give it after the link pass.
void expectFixture(Networks& nets)
{
    // A failed ASSERT returns from this helper only. The calling test goes on, so its later checks
    // still run on whatever was loaded.
    SocketList& sockets = nets.socketList;
    ASSERT_EQ(sockets.count(), 3);
    EXPECT_EQ(sockets.closeAtStop, 0);
    EXPECT_EQ(sockets.ownSenderId, 12);
    EXPECT_EQ(sockets.filterOwn, 1);
    auto* multicast = static_cast<SocketRep*>(sockets.find("Multicast"));
    auto* raw = static_cast<SocketRep*>(sockets.find("Raw"));
    auto* server = static_cast<SocketRep*>(sockets.find("Server"));
    // find gives null for an unknown name and static_cast keeps it null, so all three are checked
    // before the first member is read.
    ASSERT_TRUE(multicast && raw && server);
    EXPECT_EQ(sockets.at(0), multicast);  // sorted by name
    EXPECT_EQ(server->transport, 0);
    EXPECT_EQ(server->role, 1);
    EXPECT_EQ(server->portNumber(), 5000);
    EXPECT_EQ(multicast->transport, 1);
    EXPECT_EQ(multicast->castMode, 1);
    EXPECT_EQ(multicast->portNumber(), 62040);
    EXPECT_STREQ(multicast->address, "239.0.0.5");
    EXPECT_STREQ(multicast->sendEvents, "Go,Stop");
    EXPECT_STREQ(multicast->entityName, "Truck");
    EXPECT_STREQ(multicast->configFile, "cfg\\multicast.cfg");  // as stored; opening converts
    EXPECT_FLOAT_EQ(multicast->cycleRate.rate, 3.0f);
    EXPECT_EQ(raw->framed, 0);
    EXPECT_EQ(raw->bindAny, 1);
    EXPECT_EQ(raw->reuseAddress, 1);
    EXPECT_EQ(server->framed, 1);
    EXPECT_EQ(server->hasConfigFile(), 0);

    PduList& pdus = nets.pduList;
    EXPECT_STREQ(pdus.address, "239.2.3.4");
    EXPECT_EQ(pdus.port, 62001);
    EXPECT_EQ(pdus.protocolVersion, 7);
    EXPECT_EQ(pdus.site, 5);
    EXPECT_EQ(pdus.application, 9);
    EXPECT_EQ(pdus.exercise, 2);
    EXPECT_EQ(pdus.statsSwitch, 1);
    EXPECT_EQ(pdus.coordMode, kDisCoordFlatToGeocentric);
    EXPECT_DOUBLE_EQ(pdus.origin.x, 48.5);
    EXPECT_EQ(pdus.origin.letter, 'U');
    EXPECT_FLOAT_EQ(pdus.heartbeat, 6.0f);
    ASSERT_EQ(pdus.count(), 2);
    PduRep* receiver = pdus.at(0);
    PduRep* sender = pdus.at(1);
    EXPECT_STREQ(receiver->name, "rEntityState");
    EXPECT_STREQ(sender->name, "sEntityState");
    EXPECT_EQ(sender->isSent(), 1);
    EXPECT_EQ(receiver->isSent(), 0);
    EXPECT_EQ(sender->pduKind, 1);
    EXPECT_STREQ(sender->dataModel, "EntityState");
    EXPECT_STREQ(sender->label, "Entity state out");
    EXPECT_EQ(sender->always, 1);
    // The arrow is compared by pointer. Its target has to be the very record found at index 0 of
    // this list, which shows that linking resolved it and did not just keep a name.
    ASSERT_NE(sender->arrow, nullptr);
    EXPECT_EQ(sender->arrow->target, receiver);
    EXPECT_EQ(sender->arrow->endKind, kArrowConnected);
    EXPECT_EQ(sender->status, 0);
    ASSERT_NE(sender->entryPoint, nullptr);
    EXPECT_EQ(sender->entryPoint->owner, sender);
    ASSERT_NE(sender->getInterface(), nullptr);
    EXPECT_EQ(sender->getInterface()->groupCount(), 1);
    ASSERT_NE(sender->getInterface()->getGroup("sEntityState"), nullptr);
    EXPECT_STREQ(sender->getInterface()->getGroup("sEntityState")->getValue("Rate"), "5");
    EXPECT_EQ(receiver->getInterface(), nullptr);
    // The count is asserted first because the two at() results below are read without a null
    // check.
    ASSERT_EQ(pdus.definitions.count(), 2);
    EXPECT_STREQ(pdus.definitions.at(0)->text, "Entity state record");
    EXPECT_EQ(pdus.definitions.at(1)->option, 3);
}

// Puts the fixture into the temporary folder as dbName plus ".rt", the name that loadRt looks for
// when it gets the folder and the bare dbName. The text comes back so that a test can compare a
// later save with it byte for byte.
std::string copyFixture(const TempDir& dir, const char* dbName)
{
    const std::string text = readAll(fixturePath("dis_lan_687.rt"));
    writeFile(dir.path() / (std::string(dbName) + ".rt"), text);
    return text;
}

// With a null folder writeDb puts the network lists into the one stream instead of side files. Two
// databases can then be compared in full through a single string, whichever form they were read
// from.
std::string inlineStream(Database& db)
{
    return writeToString([&](FILE* f) { db.writeDb(f, nullptr); });
}

}  // namespace

TEST(NetworkFile, RuntimeFileLoadsLinksAndSavesByteIdentical)
{
    TempDir dir;
    const std::string fixture = copyFixture(dir, "dis");
    Database db;
    IdCounter ids(db);
    ASSERT_EQ(db.loadRt(dir.str().c_str(), "dis"), 1);
    expectFixture(networksOf(db));
    ASSERT_EQ(db.saveRt(dir.str().c_str(), "again"), 1);
    // A load followed by a save has to give back every byte, so a field that the reader skips or
    // the writer formats differently shows up here even if expectFixture does not look at it.
    EXPECT_EQ(readAll(dir.path() / "again.rt"), fixture);

    // The fixture's networks are what the records' own setters and the writer make of them.
    Database made;
    IdCounter madeIds(made);
    fillFixtureNetworks(networksOf(made));
    // The STANAG list draws its random id when it is made; the file keeps the one it had.
    networksOf(made).stnMsgList.randomId = networksOf(db).stnMsgList.randomId;
    // The federation list numbers entries from a random start, which the file keeps too.
    networksOf(made).fedList.entryCounter = networksOf(db).fedList.entryCounter;
    // loadRt links on its own, as the arrow target in expectFixture shows. Records filled in by
    // code need the call before their text can be compared with a loaded database.
    made.link();
    // Only the network section is written, because the database made here holds nothing else of
    // the fixture and a comparison of the whole files would differ.
    auto section = [](Database& d) { return writeToString([&](FILE* f) { d.networks->write(f, nullptr); }); };
    EXPECT_EQ(section(made), section(db));
}

TEST(NetworkFile, CrLfCopyReadsEqual)
{
    TempDir dir;
    std::string text = copyFixture(dir, "lf");
    std::string crlf;
    for (char ch : text) {
        // A carriage return goes in front of each line feed, so "a\nb" becomes "a\r\nb" and no
        // other byte changes.
        if (ch == '\n')
            crlf.push_back('\r');
        crlf.push_back(ch);
    }
    writeFile(dir.path() / "crlf.rt", crlf);
    Database lf;
    IdCounter lfIds(lf);
    ASSERT_EQ(lf.loadRt(dir.str().c_str(), "lf"), 1);
    Database fromCrLf;
    IdCounter crlfIds(fromCrLf);
    ASSERT_EQ(fromCrLf.loadRt(dir.str().c_str(), "crlf"), 1);
    expectFixture(networksOf(fromCrLf));
    // The two loads are compared through their written form, so a carriage return left at the end
    // of any written string would show as a difference.
    EXPECT_EQ(inlineStream(fromCrLf), inlineStream(lf));
}

TEST(NetworkFile, SplitFormWritesOneTokenPerListAndSideFilesThatReadBackEqual)
{
    TempDir dir;
    copyFixture(dir, "dis");
    Database db;
    IdCounter ids(db);
    ASSERT_EQ(db.loadRt(dir.str().c_str(), "dis"), 1);
    const fs::path folder = dir.path() / "split";
    fs::create_directories(folder);
    // The main file carries the name of its folder: split/split.db. The loadDb call below gets
    // only the parent folder and "split" and finds the file by that rule.
    FILE* out = fopen((folder / "split.db").c_str(), "w");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(db.writeDb(out, folder.c_str()), 1);
    // The stream has to be closed before the file is read back, or text still in its buffer would
    // be missing from the string.
    fclose(out);

    const std::string main = readAll(folder / "split.db");
    // The tokens are searched as one run of lines, which proves their order as well as their
    // presence. A reader takes the lists in this same order.
    EXPECT_NE(main.find("sockets.db\nfeditems.db\nPduReps.db\nstanag4586.db\ncigipkts.db\ndds.db\nmqtt.db\n"),
              std::string::npos);
    struct Side {
        const char* file;
        const char* head;
    };
    // Each side file starts with a number for its kind of list, a tab and the format version 687.
    for (const Side& s : std::vector<Side>{{"sockets.db", "54\t687\n"},
                                           {"feditems.db", "53\t687\n"},
                                           {"PduReps.db", "55\t687\n"},
                                           {"stanag4586.db", "125\t687\n"},
                                           {"cigipkts.db", "127\t687\n"},
                                           {"dds.db", "145\t687\n"},
                                           {"mqtt.db", "164\t687\n"}}) {
        SCOPED_TRACE(s.file);
        // The heads differ in length, 7 characters for "54\t687\n" and 8 for "125\t687\n", so the
        // length to compare is taken from the expected head.
        EXPECT_EQ(readAll(folder / s.file).substr(0, std::strlen(s.head)), s.head);
    }

    Database back;
    IdCounter backIds(back);
    ASSERT_EQ(back.loadDb(dir.str().c_str(), "split"), 1);
    expectFixture(networksOf(back));
    EXPECT_EQ(inlineStream(back), inlineStream(db));
}

TEST(NetworkFile, SideFileIsReadWithItsOwnVersion)
{
    TempDir dir;
    // Empty networks are enough here: saving them yields the tokens for the main stream and a
    // complete set of side files, one of which is then replaced by an older one.
    Networks written;
    FILE* tokens = tmpfile();
    written.save(tokens, dir.str().c_str());
    writeFile(dir.path() / "PduReps.db", readAll(fixturePath("PduReps_653.db")));
    // The stream stands at its end after the save. Rewinding is also what allows a switch from
    // writing to reading on the same FILE.
    rewind(tokens);
    Networks nets;
    // The version passed in is the current one, while PduReps.db says 653 in its own head. The old
    // layout is read correctly only if the head of the side file wins over the argument.
    ASSERT_EQ(nets.load(tokens, kDbFormatVersion, dir.str().c_str()), 1);
    fclose(tokens);
    ASSERT_EQ(nets.pduList.count(), 1);
    PduRep* old = nets.pduList.at(0);
    EXPECT_STREQ(old->name, "oldPdu");
    EXPECT_EQ(old->pduKind, 0);  // a 653 file names its kind, which is not taken over
    EXPECT_STREQ(nets.pduList.address, "239.7.7.7");
    EXPECT_EQ(nets.pduList.port, 62500);
    EXPECT_EQ(nets.pduList.coordMode, kDisCoordToGeocentric);
    EXPECT_FLOAT_EQ(nets.pduList.entityTimeout, 12.0f);
}

TEST(NetworkFile, SideFilesThatDoNotOpenOrNameAnotherPlaceLeaveTheListEmptyAndSaySo)
{
    TempDir dir;
    const fs::path folder = dir.path() / "db";
    fs::create_directories(folder);
    {
        // The database that writes the files lives only in this block. The cases below work from
        // the token file and the side files alone.
        Database db;
        IdCounter ids(db);
        fillFixtureNetworks(networksOf(db));
        FILE* tokens = fopen((dir.path() / "tokens").c_str(), "w");
        networksOf(db).save(tokens, folder.c_str());
        fclose(tokens);
    }
    struct Case {
        const char* what;
        std::string from;  // the token replaced
        std::string to;
        std::string named;  // the file the line names
    };
    // A socket list outside the folder that must not be read.
    writeFile(dir.path() / "x", readAll(folder / "sockets.db"));
    // Each case swaps one token and states the path that the message must show. "../x" leads from
    // the folder to the socket list just copied to its parent, so an empty list proves a refusal
    // and not a missing file. In the last case the backslash of "sub\\x" shows up as a forward
    // slash in the message.
    const std::vector<Case> cases = {
        {"missing", "PduReps.db", "Missing.db", (folder / "Missing.db").string()},
        {"parent", "sockets.db", "../x", (folder / "../x").string()},
        {"separator", "sockets.db", "sub\\x", (folder / "sub/x").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = readAll(dir.path() / "tokens");
        text.replace(text.find(c.from), c.from.size(), c.to);
        MemoryFile in(text);
        LogCapture log;
        Networks nets;
        ::testing::internal::CaptureStdout();
        // A side file that does not open is no failure of the load: the result is still 1 and the
        // remaining lists are read. A file that opens but cannot be read gives 0, as the test of
        // damaged files shows.
        EXPECT_EQ(nets.load(in.get(), kDbFormatVersion, folder.c_str()), 1);
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string line = "Cannot open network file <" + c.named + ">!!\n";
        // The whole output is compared, not searched, so the message has to appear exactly once
        // and the other lists have to stay silent. The log gets the same line as the standard
        // output.
        EXPECT_EQ(out, line);
        EXPECT_EQ(log.text(), line);
        // Only the list whose token was replaced is empty. In the "parent" case that means 0
        // sockets but still the 2 PDUs of the fixture.
        const int pdus = c.from == "PduReps.db" ? 0 : 2;
        const int sockets = c.from == "sockets.db" ? 0 : 3;
        EXPECT_EQ(nets.pduList.count(), pdus);
        EXPECT_EQ(nets.socketList.count(), sockets);
    }
}

TEST(NetworkFile, LowerLibrariesEmptyFormIsTheFormOfADatabaseWithoutDefinitions)
{
    TempDir dir;
    // Null stands for the inline form and "split" for side files. The cast gives both elements the
    // type const char*, without which the braced list has no common type to loop over.
    for (const char* folder : {static_cast<const char*>(nullptr), "split"}) {
        SCOPED_TRACE(folder ? "split" : "inline");
        const fs::path side = dir.path() / (folder ? folder : "inline");
        fs::create_directories(side);
        const char* where = folder ? side.c_str() : nullptr;
        Database db;
        // The empty form writes the random id 0 that a fresh list draws by chance only.
        networksOf(db).stnMsgList.randomId = 0;
        // So does the federation list's entry counter, which starts at a random value.
        networksOf(db).fedList.entryCounter = 0;
        const std::string real = writeToString([&](FILE* f) { db.networks->write(f, where); });
        // The side files are read now because the lower section writes into the same folder below
        // and replaces them. Two of them stand for the set.
        const std::string realFiles = folder ? readAll(side / "feditems.db") + readAll(side / "mqtt.db") : "";

        dbtest::EmptyNetworkSection lower;
        MemoryFile in(real);
        ASSERT_EQ(lower.read(in.get(), kDbFormatVersion, where), 1);
        // What was read is written again and must not change, so a lower library can load and save
        // a database without touching its network text.
        EXPECT_EQ(writeToString([&](FILE* f) { lower.write(f, where); }), real);
        if (folder) {
            EXPECT_EQ(readAll(side / "feditems.db") + readAll(side / "mqtt.db"), realFiles);
        }

        // This one has read nothing, so its text comes from its own defaults and not from what it
        // kept of the input.
        dbtest::EmptyNetworkSection fresh;
        const std::string lowerText = writeToString([&](FILE* f) { fresh.write(f, where); });
        EXPECT_EQ(lowerText, real);
        MemoryFile back(lowerText);
        Networks nets;
        // The opposite direction: the full network code has to accept what the lower section
        // wrote.
        EXPECT_EQ(nets.load(back.get(), kDbFormatVersion, where), 1);
    }
}

TEST(NetworkFile, DamagedSideFilesFailTheLoadNamingTheFile)
{
    TempDir dir;
    Networks written;
    IdCounter ids;
    fillFixtureNetworks(written);
    FILE* tokens = tmpfile();
    written.save(tokens, dir.str().c_str());
    const std::string sockets = readAll(dir.path() / "sockets.db");
    struct Case {
        const char* what;
        std::string content;
    };
    // Three ways to spoil a file that opens: version 688, one above the current 687, over an
    // untouched body; no content at all; and a file cut at half its length. The first shows that
    // the version alone is enough to refuse it.
    for (const Case& c : std::vector<Case>{{"newer", "54\t688\n" + sockets.substr(sockets.find('\n') + 1)},
                                           {"no head", ""},
                                           {"cut", sockets.substr(0, sockets.size() / 2)}}) {
        SCOPED_TRACE(c.what);
        writeFile(dir.path() / "sockets.db", c.content);
        // The cases share one token stream and each load reads it from the start, so it is wound
        // back every time.
        rewind(tokens);
        // Fresh networks for each case keep records read before a failure out of the next one.
        Networks nets;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(nets.load(tokens, kDbFormatVersion, dir.str().c_str()), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "Cannot read network file <" + (dir.path() / "sockets.db").string() + ">!!\n");
    }
    fclose(tokens);
}

TEST(NetworkFile, FederationListSideFileRoundTripsAndRefusesAnotherKindOrANewerVersion)
{
    TempDir dir;
    IdCounter ids;
    Networks written;
    FedList& list = written.fedList;
    list.settings.port = 9100;
    list.userCode[6].append("finish();");
    FedRep* sender = list.addNew(10, 10, "Sender");
    // The code text contains quotation marks, so the round trip also covers how the writer and the
    // reader treat quotes inside a string.
    sender->addEntry("Tank", 0, "Tank")->code[2].append("\"speed\" = (double) spd;");
    sender->usedBy.push_back({5, 1, nullptr});
    list.omt.add(new OmtEnum(1, 2, "Colour"));
    FILE* tokens = tmpfile();
    written.save(tokens, dir.str().c_str());
    rewind(tokens);
    std::string mainText;
    // This loop runs the stream to its end. The rewind before each later load resets the position
    // and also clears the end-of-file mark.
    for (int c = fgetc(tokens); c != EOF; c = fgetc(tokens))
        mainText += static_cast<char>(c);
    EXPECT_NE(mainText.find("sockets.db\nfeditems.db\n"), std::string::npos);
    const fs::path side = dir.path() / "feditems.db";
    const std::string first = readAll(side);
    // Seven characters are the whole head: two digits, a tab, three digits and the line feed.
    EXPECT_EQ(first.substr(0, 7), "53\t687\n");

    // The editor's family keeps the object model, so a save writes what was read.
    std::string crlf;
    for (char c : first)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& content : {first, crlf}) {
        writeFile(side, content);
        rewind(tokens);
        NetworkSection back;
        ASSERT_EQ(back.read(tokens, kDbFormatVersion, dir.str().c_str()), 1);
        EXPECT_EQ(back.networks.fedList.count(), 1);
        EXPECT_EQ(back.networks.fedList.omt.records.size(), 1u);
        // The second save goes to a folder of its own, so the comparison cannot pass by reading
        // the input file again.
        TempDir again;
        FILE* more = tmpfile();
        back.write(more, again.str().c_str());
        fclose(more);
        // Both inputs are compared with the line feed text, so a file read with carriage returns
        // is written without them.
        EXPECT_EQ(readAll(again.path() / "feditems.db"), first);
    }

    const std::string body = first.substr(first.find('\n') + 1);
    // The body is intact in both cases and only the head is wrong: first 54, the number of the
    // socket list, then the right number 53 with version 688. Either one alone has to fail the
    // load.
    for (const std::string& head : {std::string("54\t687\n"), std::string("53\t688\n")}) {
        SCOPED_TRACE(head);
        writeFile(side, head + body);
        rewind(tokens);
        Networks nets;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(nets.load(tokens, kDbFormatVersion, dir.str().c_str()), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Cannot read network file <" + side.string() + ">!!\n");
    }
    fclose(tokens);
}

TEST(NetworkFile, TheOneFileFormKeepsTheObjectModelThatOnlyTheRuntimeFileDrops)
{
    TempDir dir;
    copyFixture(dir, "dis");
    Database db;
    IdCounter ids(db);
    ASSERT_EQ(db.loadRt(dir.str().c_str(), "dis"), 1);
    // Loading a runtime file leaves this at 0, yet writeDb below still writes the object model, as
    // the single record read back at the end shows.
    EXPECT_EQ(networksOf(db).fedList.keepObjectModel, 0);
    networksOf(db).fedList.omt.add(new OmtEnum(1, 2, "Colour"));
    const std::string once = writeToString([&](FILE* f) { db.writeDb(f, nullptr); });

    Database back;
    IdCounter backIds(back);
    MemoryFile in(once);
    ASSERT_EQ(back.readDb(in.get(), nullptr), 1);
    // Unlike loadRt, readDb on a stream leaves linking to the caller. Both passes run here before
    // the database is looked at or written again.
    back.link();
    back.postLink();
    EXPECT_EQ(networksOf(back).fedList.omt.records.size(), 1u);
    EXPECT_EQ(writeToString([&](FILE* f) { back.writeDb(f, nullptr); }), once);
}
