// Damaged and hostile network sections: counts past the end, cut settings and texts
// longer than their fields, read from memory as a fuzz harness reads them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "network/tests/NetworkTestSupport.h"

using namespace nettest;

namespace {

// The fixture's database stream, as the database writer puts it.
std::string fixtureStream()
{
    // The runtime file is loaded from a folder and written with a null folder, which puts the
    // lists inline in one stream. The damage can then be done in a string and read from memory.
    TempDir dir;
    writeFile(dir.path() / "dis.rt", readAll(fixturePath("dis_lan_687.rt")));
    Database db;
    IdCounter ids(db);
    EXPECT_EQ(db.loadRt(dir.str().c_str(), "dis"), 1);
    return writeToString([&](FILE* f) { db.writeDb(f, nullptr); });
}

// Changes the first match and no other, so the pattern must be long enough to hit the intended
// place.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    // A missing pattern fails the test but the text is returned unchanged; passing npos on to
    // replace would throw.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(DamagedInput, CountsPastTheEndAndCutSettingsStopTheLoad)
{
    const std::string stream = fixtureStream();
    // These positions belong to the undamaged stream. They are checked before use, since the cases
    // below calculate with them.
    const size_t sockets = stream.find("0\t12\t1\n3\n");
    const size_t dis = stream.find("239.2.3.4\n");
    const size_t pdus = stream.find("0\t1\n2\nXARROW");
    ASSERT_NE(sockets, std::string::npos);
    ASSERT_NE(dis, std::string::npos);
    ASSERT_NE(pdus, std::string::npos);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"more sockets than the file holds", replaced(stream, "0\t12\t1\n3\n", "0\t12\t1\n9\n").substr(0, dis - 400)},
        {"a hostile socket count", replaced(stream, "0\t12\t1\n3\n", "0\t12\t1\n2147483647\n")},
        {"a negative socket count", replaced(stream, "0\t12\t1\n3\n", "0\t12\t1\n-3\n")},
        {"more handlers than the file holds", replaced(stream, "0\t1\n2\nXARROW", "0\t1\n7\nXARROW")},
        {"settings cut after the address", stream.substr(0, dis + 10)},
        {"settings cut in a number line", stream.substr(0, dis + 16)},
        {"a list cut in its first line", stream.substr(0, sockets - 20)},
    };
    // A new database for each case, so nothing read before a stop reaches the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFile in(c.bytes);
        Database db;
        IdCounter ids(db);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(db.readDb(in.get(), nullptr), 0);
        const std::string out = ::testing::internal::GetCapturedStdout();
        // The message has to name the networks section; a stop somewhere else would mean that the
        // damage missed its place.
        EXPECT_NE(out.find("reading stopped in the networks"), std::string::npos) << out;
    }
}

TEST(DamagedInput, TextsLongerThanTheirFieldsAreCutAtTheirBounds)
{
    const std::string stream = fixtureStream();
    // Longer than the largest bound in both tables of this kind, 255, so each field must cut it.
    const std::string long300(300, '7');
    struct Case {
        const char* what;
        std::string from;
        // A function and not a pointer, because the record exists only after the stream of its
        // case has been read.
        std::function<const char*(Networks&)> field;
        // The number of characters expected to remain, without the terminating zero.
        size_t bound;
    };
    // The data model's pattern runs over several lines because "EntityState" also ends the name
    // "sEntityState", and the first match is the one replaced.
    const std::vector<Case> cases = {
        {"socket address", "239.0.0.5\n",
         [](Networks& n) { return static_cast<SocketRep*>(n.findByName(54, "Multicast"))->address; }, 19},
        {"socket events", "Go,Stop\n",
         [](Networks& n) { return static_cast<SocketRep*>(n.findByName(54, "Multicast"))->sendEvents; }, 79},
        {"served entity", "Truck\n",
         [](Networks& n) { return static_cast<SocketRep*>(n.findByName(54, "Multicast"))->entityName; }, 79},
        {"DIS address", "239.2.3.4\n", [](Networks& n) { return n.pduList.address; }, 15},
        {"handler label", "Entity@state@out\n",
         [](Networks& n) { return static_cast<PduRep*>(n.findByName(55, "sEntityState"))->label; }, 79},
        {"data model", "EntityState\n0\n***\n0\t0\t0\n***\n1\n",
         [](Networks& n) { return static_cast<PduRep*>(n.findByName(55, "sEntityState"))->dataModel; }, 79},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps the pattern from its first newline on, so just the first line grows. For the data
        // model, "EntityState" becomes 300 sevens and the lines "0", "***" and so on stay.
        const std::string rest = c.from.substr(c.from.find('\n'));
        MemoryFile in(replaced(stream, c.from, long300 + rest));
        Database db;
        IdCounter ids(db);
        // The load must succeed: the rest of an overlong line is dropped, or it would be taken for
        // the next field and shift those after it.
        ASSERT_EQ(db.readDb(in.get(), nullptr), 1);
        db.link();
        // The field's pointer leads into db, so it is copied into a string while db still exists.
        EXPECT_EQ(std::string(c.field(networksOf(db))), long300.substr(0, c.bound));
    }
}

TEST(DamagedInput, InterfaceListCountsPastTheEndAndCutSettingsStopTheLoad)
{
    // This fixture is already an editor stream, so it needs no load and save before it is damaged.
    const std::string stream = readAll(fixturePath("interfaces_687.db"));
    const size_t ports = stream.find("9100\t9101");
    ASSERT_NE(ports, std::string::npos);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each pattern reaches into the text around its count, so that a bare "2" elsewhere is not
    // hit. The ports are "9100", a tab and "9101", nine bytes: ports + 6 leaves "9100", the tab
    // and a lone 9, while ports + 20 keeps both ports and ends 11 bytes after them.
    const std::vector<Case> cases = {
        {"more topics than the file holds", replaced(stream, "1\t1\n2\nNULL\nStatus", "1\t1\n2000000\nNULL\nStatus")},
        {"more packets than the file holds",
         replaced(stream, "ViewRef\n0\t1\n2\nXARROW", "ViewRef\n0\t1\n9999\nXARROW")},
        {"more parameters than the file holds",
         replaced(stream, "0\t0\t0\t0\n2\nVehicleType", "0\t0\t0\t0\n999999\nVehicleType")},
        {"more topics of a client than the file holds", replaced(stream, "Plantsensors\n2\n", "Plantsensors\n77777\n")},
        {"a negative message count", replaced(stream, "17\t1\t0\n2\nNULL\nIdentify", "17\t1\t0\n-2\nNULL\nIdentify")},
        {"CIGI settings cut in the port line", stream.substr(0, ports + 6)},
        {"CIGI settings cut after the ports", stream.substr(0, ports + 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFile in(c.bytes);
        Database db;
        IdCounter ids(db);
        ::testing::internal::CaptureStdout();
        // Large counts such as 2000000 must fail because the data runs out, and -2 must be refused
        // too, not taken for an empty list.
        EXPECT_EQ(db.readDb(in.get(), nullptr), 0);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("reading stopped in the networks"), std::string::npos) << out;
    }
}

TEST(DamagedInput, InterfaceTextsLongerThanTheirFieldsAreCutAtTheirBounds)
{
    const std::string stream = readAll(fixturePath("interfaces_687.db"));
    const std::string long300(300, '7');
    struct Case {
        const char* what;
        std::string from;
        std::function<const char*(Networks&)> field;
        size_t bound;
    };
    // Some patterns go on past the line that grows to pick the right place: "TrackType" is also
    // the name of a DDS definition, and the 80 behind it marks the topic's type name.
    const std::vector<Case> cases = {
        {"MQTT host", "broker.local\n", [](Networks& n) { return n.clientList.host; }, 51},
        {"MQTT client id", "ovsMQTT\n", [](Networks& n) { return n.clientList.clientId; }, 79},
        {"topic name", "sensors/wind\n",
         [](Networks& n) { return static_cast<ClientRep*>(n.findByName(165, "Sensors"))->topicAt(1)->name; }, 55},
        {"CIGI address", "239.1.2.3\n0\n", [](Networks& n) { return n.packetList.address; }, 19},
        {"packet label", "View@control\n",
         [](Networks& n) { return static_cast<CigiPkt*>(n.findByName(127, "sView"))->label; }, 79},
        {"STANAG text", "Vehicle@link\n", [](Networks& n) { return n.stnMsgList.mainText; }, 255},
        {"short code", "VID\n",
         [](Networks& n) { return static_cast<StnDef*>(n.findByName(126, "VehicleId"))->shortCode; }, 7},
        {"parameter label", "deg\n",
         [](Networks& n) { return static_cast<StnDef*>(n.findByName(126, "VehicleId"))->parameterAt(1)->label; }, 21},
        {"DDS type name", "TrackType\n80",
         [](Networks& n) { return static_cast<DdsTopic*>(n.findByName(146, "Track"))->typeName; }, 79},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // As above, the lines that follow in the pattern are kept, and they still have to be read
        // into their own fields.
        const std::string rest = c.from.substr(c.from.find('\n'));
        MemoryFile in(replaced(stream, c.from, long300 + rest));
        Database db;
        IdCounter ids(db);
        ASSERT_EQ(db.readDb(in.get(), nullptr), 1);
        db.link();
        EXPECT_EQ(std::string(c.field(networksOf(db))), long300.substr(0, c.bound));
    }
    // One line of 5000 bytes gives one entry, its name cut to the field.
    MemoryFile names("12 " + std::string(4997, 'n'));
    DArray<NumberedName> entries;
    StnDefList::readNumberedNames(names.get(), entries);
    // The name keeps 127 of its 4997 letters; the other 4870 must be skipped, not returned as
    // entries of their own.
    ASSERT_EQ(entries.count, 1);
    EXPECT_EQ(entries.items[0]->number, 12);
    EXPECT_EQ(std::string(entries.items[0]->name), std::string(127, 'n'));
}
