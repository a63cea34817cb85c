// Old file versions, one hand-made fixture per gate, read into the values each layout
// carries; and the versions from which the container reads each list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NetworkTestSupport.h"
#include "foundation/DbTextCodec.h"

using namespace nettest;

namespace {

// Names the fixture by record and version, so "dissetup" and 650 give "legacy/dissetup_650.txt"; a
// new row in a gate table needs a file to match.
std::string legacy(const char* what, int version)
{
    return "legacy/" + std::string(what) + "_" + std::to_string(version) + ".txt";
}

// Lets a block without text compare equal to an empty string instead of handing a null pointer to
// the checks.
const char* text(const CodeBlock& block) { return block.text ? block.text : ""; }

}  // namespace

TEST(LegacyLayout, DisSetupGates)
{
    // The fields codes, numbers, origin and floats are switches that choose between a fixture
    // value and a default, while modeWord, coordMode and spare hold the expected value itself.
    struct Gate {
        int version;
        int codes;     // four blocks from 651; the single older one is dropped
        int numbers;   // address and header values from 653
        int modeWord;  // in the first line at 669 and 670, in the second from 671
        int coordMode;
        float spare;
        int origin;  // from 673
        int floats;  // from 679
    };
    // Neighbouring rows show what a version changes. From 674 to 675 only coordMode moves, from 4
    // to 1; from 672 to 673 the spare value and the origin appear together.
    const std::vector<Gate> gates = {
        {650, 0, 0, 0, 4, 0, 0, 0},   {651, 1, 0, 0, 4, 0, 0, 0},   {652, 1, 0, 0, 4, 0, 0, 0},
        {653, 1, 1, 0, 4, 0, 0, 0},   {668, 1, 1, 0, 4, 0, 0, 0},   {669, 1, 1, 5, 4, 0, 0, 0},
        {670, 1, 1, 5, 4, 0, 0, 0},   {671, 1, 1, 5, 4, 0, 0, 0},   {672, 1, 1, 5, 4, 0, 0, 0},
        {673, 1, 1, 5, 4, 2.5, 1, 0}, {674, 1, 1, 5, 4, 2.5, 1, 0}, {675, 1, 1, 5, 1, 2.5, 1, 0},
        {678, 1, 1, 5, 1, 2.5, 1, 0}, {679, 1, 1, 5, 1, 2.5, 1, 1},
    };
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.version);
        DisSetup setup;
        readFixture(legacy("dissetup", g.version), setup);
        // Written as 2, 3, 4, 1, read back into the same blocks.
        EXPECT_STREQ(text(setup.code1), g.codes ? "c1();\n" : "");
        EXPECT_STREQ(text(setup.code2), g.codes ? "c2();\n" : "");
        EXPECT_STREQ(text(setup.code3), g.codes ? "c3();\n" : "");
        EXPECT_STREQ(text(setup.code4), g.codes ? "c4();\n" : "");
        // At 652 the address and header values are those of a new DisSetup, such as port 63000. At
        // 653 all seven come from the file and differ from the defaults, so a skipped field is
        // noticed.
        EXPECT_STREQ(setup.address, g.numbers ? "239.9.9.9" : "239.1.2.3");
        EXPECT_EQ(setup.port, g.numbers ? 61000 : 63000);
        EXPECT_EQ(setup.protocolVersion, g.numbers ? 7 : 6);
        EXPECT_EQ(setup.site, g.numbers ? 11 : 123);
        EXPECT_EQ(setup.application, g.numbers ? 22 : 88);
        EXPECT_EQ(setup.exercise, g.numbers ? 3 : 1);
        EXPECT_EQ(setup.statsSwitch, g.numbers ? 1 : 0);
        // The word moved between lines at 671 but must give 5 on both sides, so this check also
        // guards against reading it from the wrong line.
        EXPECT_EQ(setup.modeWord, g.modeWord);
        EXPECT_EQ(setup.coordMode, g.coordMode);
        EXPECT_FLOAT_EQ(setup.spareReal, g.spare);
        EXPECT_DOUBLE_EQ(setup.origin.x, g.origin ? 43.5 : 0.0);
        EXPECT_EQ(setup.origin.zone, g.origin ? 31 : 24);
        EXPECT_EQ(setup.origin.letter, g.origin ? 'T' : 'N');
        EXPECT_EQ(setup.origin.ctype, 2);
        // The four limits came together with 679; each fixture value differs from its default, for
        // example 10 against 12 for the entity timeout.
        EXPECT_FLOAT_EQ(setup.entityTimeout, g.floats ? 10.0f : 12.0f);
        EXPECT_FLOAT_EQ(setup.positionThreshold, g.floats ? 2.0f : 1.0f);
        EXPECT_FLOAT_EQ(setup.orientationThreshold, g.floats ? 4.0f : 3.0f);
        EXPECT_FLOAT_EQ(setup.heartbeat, g.floats ? 6.0f : 5.0f);
    }
}

TEST(LegacyLayout, PduRecordGates)
{
    // Up to 653 the kind was a name, which is read and dropped.
    for (int version : {653, 654}) {
        SCOPED_TRACE(version);
        IdCounter ids;
        PduRep pdu(0, 0, "");
        readFixture(legacy("pdurep", version), pdu);
        EXPECT_EQ(pdu.readDamaged(), 0);
        EXPECT_STREQ(pdu.name, "sPdu");
        EXPECT_STREQ(pdu.label, "Label");
        // The old name is consumed but not translated, so a record of 653 ends with kind 0
        // whatever the name was, and 654 reads 1.
        EXPECT_EQ(pdu.pduKind, version > 653 ? 1 : 0);
        EXPECT_EQ(pdu.trigger, 0);
        EXPECT_EQ(pdu.always, 1);
        EXPECT_EQ(pdu.direction, 1);
        EXPECT_EQ(pdu.option, 3);
        EXPECT_EQ(pdu.trace, 0);
        EXPECT_EQ(pdu.homeX, 10);
        EXPECT_EQ(pdu.homeY, 20);
        EXPECT_FLOAT_EQ(pdu.cycleRate.rate, 6.0f);
        EXPECT_STREQ(pdu.dataModel, "EntityState");
        EXPECT_EQ(pdu.getInterface(), nullptr);
    }
    // Up to 650 the list has neither the definitions flag nor definitions and folders.
    for (int version : {650, 651}) {
        SCOPED_TRACE(version);
        IdCounter ids;
        PduList list;
        readFixture(legacy("pdulist", version), list);
        EXPECT_EQ(list.disabled, 2);
        ASSERT_EQ(list.count(), 1);
        EXPECT_EQ(list.at(0)->list, &list);
        EXPECT_EQ(list.at(0)->pduKind, 0);
        // The count is 0 for both versions, since the definitions part at 651 has no entries. What
        // the pair tests is that the reader expects that part at 651 and not at 650.
        EXPECT_EQ(list.definitions.count(), 0);
    }
}

TEST(LegacyLayout, InterfaceDefinitionGates)
{
    struct Gate {
        const char* what;
        int version;
        // Null means that the text pointer itself must stay null, not become an empty string.
        const char* text;
    };
    // Before 660 a definition has the Base part and the code part without the BaseObj
    // lines; a packet definition has its text from 540, a PDU definition always.
    for (const Gate& g : std::vector<Gate>{{"pdudef", 659, "Some text"},
                                           {"pdudef", 660, "Some text"},
                                           {"packetdef", 539, nullptr},
                                           {"packetdef", 540, "Some text"}}) {
        SCOPED_TRACE(std::string(g.what) + " " + std::to_string(g.version));
        IdCounter ids;
        std::unique_ptr<InterfaceDef> def;
        // The second letter tells the two kinds apart: "pdudef" has 'd' and "packetdef" has 'a'. A
        // third kind added to the table would need a better test than this.
        if (g.what[1] == 'd')
            def = std::make_unique<PduDef>(0, 0, "");
        else
            def = std::make_unique<PacketDef>(0, 0, "");
        readFixture(legacy(g.what, g.version), *def);
        EXPECT_EQ(def->readDamaged(), 0);
        EXPECT_EQ(def->option, 4);
        EXPECT_EQ(def->w, 50);
        EXPECT_EQ(def->h, 60);
        EXPECT_EQ(def->x, 70);
        EXPECT_EQ(def->y, 80);
        if (g.text)
            EXPECT_STREQ(def->text, g.text);
        else
            EXPECT_EQ(def->text, nullptr);
    }
    // The CIGI definition list has its folder line from 525.
    for (int version : {524, 525}) {
        SCOPED_TRACE(version);
        IdCounter ids;
        PktDefList list;
        readFixture(legacy("pktdeflist", version), list);
        // The word after the folder line is the same for both versions, so a wrong gate would show
        // as a shifted value here.
        EXPECT_EQ(list.listWord, 3);
        ASSERT_EQ(list.count(), 1);
        EXPECT_STREQ(list.at(0)->name, "Pkt");
        EXPECT_EQ(list.at(0)->list, &list);
    }
}

TEST(LegacyLayout, SocketDefinitionGates)
{
    struct Gate {
        int version;
        int castMode;                       // from 304
        const char* entity;                 // from 34
        int errorReports, monitor, framed;  // line 6 by its rows
        int config;                         // with the sixth value of line 6
        int options;                        // line 7, from 560
        const char* client;
        const char* server;
    };
    // Below 685 a class prefix made from the socket name is rewritten on reading: "Sock_Sck::send"
    // becomes "Skt_Sock::send". From 685 the text is kept as it stands in the file.
    const char* renamed = "Skt_Sock::send();\n";
    const char* asWritten = "Sock_Sck::send();\n";
    const std::vector<Gate> gates = {
        {33, 0, "", 1, 1, 1, 0, 0, "", ""},
        {34, 0, "Truck", 1, 1, 1, 0, 0, "", ""},
        {303, 0, "Truck", 1, 1, 1, 0, 0, "", ""},
        {304, 2, "Truck", 1, 1, 1, 0, 0, "", ""},
        {350, 2, "Truck", 1, 1, 1, 0, 0, "", ""},
        {351, 2, "Truck", 0, 1, 1, 1, 0, "", ""},
        {353, 2, "Truck", 0, 1, 1, 1, 0, "", ""},
        {354, 2, "Truck", 0, 1, 0, 1, 0, "", ""},
        {369, 2, "Truck", 0, 1, 0, 1, 0, "", ""},
        {370, 2, "Truck", 1, 1, 1, 0, 0, "", ""},
        {380, 2, "Truck", 1, 1, 1, 0, 0, "", ""},
        {381, 2, "Truck", 0, 1, 1, 1, 0, "", ""},
        {383, 2, "Truck", 0, 1, 1, 1, 0, "", ""},
        {384, 2, "Truck", 0, 0, 1, 1, 0, "", ""},
        {411, 2, "Truck", 0, 0, 1, 1, 0, "", ""},
        {412, 2, "Truck", 0, 0, 0, 1, 0, "", ""},
        {499, 2, "Truck", 0, 0, 0, 1, 0, "legacy();\n", ""},
        {500, 2, "Truck", 0, 0, 0, 1, 0, renamed, "serve();\n"},
        {559, 2, "Truck", 0, 0, 0, 1, 0, renamed, "serve();\n"},
        {560, 2, "Truck", 0, 0, 0, 1, 1, renamed, "serve();\n"},
        {684, 2, "Truck", 0, 0, 0, 1, 1, renamed, "serve();\n"},
        {685, 2, "Truck", 0, 0, 0, 1, 1, asWritten, "serve();\n"},
    };
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.version);
        IdCounter ids;
        SocketRep socket(0, 0, "");
        readFixture(legacy("socketrep", g.version), socket);
        EXPECT_EQ(socket.readDamaged(), 0);
        EXPECT_STREQ(socket.name, "Sock");
        EXPECT_EQ(socket.transport, 1);
        EXPECT_EQ(socket.role, 0);
        EXPECT_EQ(socket.portNumber(), 62040);
        EXPECT_EQ(socket.castMode, g.castMode);
        EXPECT_STREQ(socket.address, "10.0.0.7");
        EXPECT_STREQ(socket.sendEvents, "Go,Stop");
        EXPECT_STREQ(socket.entityName, g.entity);
        EXPECT_EQ(socket.boxX, 10);
        EXPECT_EQ(socket.boxHeight, 50);
        EXPECT_EQ(socket.disabled, 1);
        EXPECT_EQ(socket.errorReports, g.errorReports);
        EXPECT_EQ(socket.monitor, g.monitor);
        EXPECT_EQ(socket.framed, g.framed);
        // The field may be null when no config name was read. The expected text contains one
        // backslash, written twice only for the compiler.
        EXPECT_STREQ(socket.configFile ? socket.configFile : "", g.config ? "cfg\\sock.cfg" : "");
        EXPECT_EQ(socket.bindAny, g.options);
        EXPECT_EQ(socket.reuseAddress, g.options);
        EXPECT_FLOAT_EQ(socket.cycleRate.rate, 6.0f);
        EXPECT_STREQ(text(socket.clientCode), g.client);
        EXPECT_STREQ(text(socket.serverCode), g.server);
        // The old place of the socket's code is left empty.
        EXPECT_STREQ(text(socket.snippet(3)), "");
    }
}

TEST(LegacyLayout, SocketListGates)
{
    struct Gate {
        int version;
        int socketsOff;   // from 26
        // A list starts with 1 here, and the fixtures from 257 on carry a 0, so the change to 0
        // proves that the field was read.
        int closeAtStop;  // from 257
        int spare;        // from 431
        // In 430 and 431 the result is id 0 with the filter off. At 432 the number 1125 is an
        // ordinary id again, so it is kept and the filter is on.
        int ownSenderId;  // from 386; 1125 meant none below 432
        int filterOwn;
    };
    const std::vector<Gate> gates = {
        {25, 0, 1, 0, 0, 0},     {26, 1, 1, 0, 0, 0},  {256, 1, 1, 0, 0, 0}, {257, 1, 0, 0, 0, 0},
        {385, 1, 0, 0, 0, 0},    {386, 1, 0, 0, 7, 1}, {430, 1, 0, 0, 0, 0}, {431, 1, 0, 9, 0, 0},
        {432, 1, 0, 9, 1125, 1}, {557, 1, 0, 9, 7, 1}, {558, 1, 0, 9, 7, 1},
    };
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.version);
        SocketList list;
        // Set to values that no row expects. Even version 25, which has neither word in the file,
        // must end with both at 0.
        list.filterOwn = 4;  // the reader starts both words at 0
        list.ownSenderId = 4;
        readFixture(legacy("socketlist", g.version), list);
        EXPECT_EQ(list.socketsOff, g.socketsOff);
        EXPECT_EQ(list.closeAtStop, g.closeAtStop);
        // The qualified name picks the member inherited from SocketDef.
        EXPECT_EQ(list.SocketDef::spare, g.spare);
        EXPECT_EQ(list.ownSenderId, g.ownSenderId);
        EXPECT_EQ(list.filterOwn, g.filterOwn);
        // The fixtures carry list settings only, so a socket appearing here would mean that the
        // reader ran past them.
        EXPECT_EQ(list.count(), 0);
    }
}

TEST(LegacyLayout, ContainerReadsEachListFromItsVersion)
{
    // In the split form every list is read with its side file's version, so the gates of
    // the database file show alone: the lists written with marks that a read keeps.
    TempDir dir;
    {
        // The inner scope ends this network and its id counter before the loads below begin; only
        // the side files in the directory are carried over.
        Networks marked;
        IdCounter ids;
        fillFixtureNetworks(marked);
        // Each mark differs from the default of its list, such as 7777 against 8989, so the later
        // checks can tell a list that was read from one that was passed over.
        marked.fedList.settings.port = 7777;
        marked.stnMsgList.port = 1234;
        marked.packetList.firstPort = 9000;
        marked.ddsList.disabled = 5;
        marked.clientList.port = 1999;
        // The main stream is thrown away, because each load below gets one built by hand; saving
        // is needed here only for the side files.
        FILE* tokens = tmpfile();
        marked.save(tokens, dir.str().c_str());
        fclose(tokens);
    }
    struct Gate {
        int version;
        int fed, pdu, stn, packet, dds, client;
    };
    // Each list starts at one version and stays: federates at 26, PDUs at 234, STANAG at 319, CIGI
    // at 392, DDS at 526 and MQTT at 658. The rows give the version before each start and the
    // start itself, with 300 as an extra point in between.
    const std::vector<Gate> gates = {
        {25, 0, 0, 0, 0, 0, 0},  {26, 1, 0, 0, 0, 0, 0},  {233, 1, 0, 0, 0, 0, 0}, {234, 1, 1, 0, 0, 0, 0},
        {300, 1, 1, 0, 0, 0, 0}, {318, 1, 1, 0, 0, 0, 0}, {319, 1, 1, 1, 0, 0, 0}, {391, 1, 1, 1, 0, 0, 0},
        {392, 1, 1, 1, 1, 0, 0}, {525, 1, 1, 1, 1, 0, 0}, {526, 1, 1, 1, 1, 1, 0}, {657, 1, 1, 1, 1, 1, 0},
        {658, 1, 1, 1, 1, 1, 1},
    };
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.version);
        // The sockets are read at every version in the table, even 25, so their name always comes
        // first.
        std::string stream = "sockets.db\n";
        const char* names[] = {"feditems.db", "PduReps.db", "stanag4586.db", "cigipkts.db", "dds.db", "mqtt.db"};
        // Runs parallel to names, and both follow the order in which the container asks for the
        // lists. Version 234 gives sockets.db, feditems.db, PduReps.db and END.
        const int* in[] = {&g.fed, &g.pdu, &g.stn, &g.packet, &g.dds, &g.client};
        for (int i = 0; i < 6; ++i)
            if (*in[i])
                stream += std::string(names[i]) + "\n";
        stream += "END\n";
        MemoryFile file(stream);
        IdCounter ids;
        Networks nets;
        ASSERT_EQ(nets.load(file.get(), g.version, dir.str().c_str()), 1);
        // The load must use up exactly the names in the stream. A list read too early would take
        // END for its file name, and one read too late would leave a name here.
        EXPECT_STREQ(dbReadToken(file.get()), "END");
        EXPECT_EQ(nets.socketList.count(), 3);
        // A list that is not read keeps the value it was constructed with, and that is no error:
        // load() still returns 1.
        EXPECT_EQ(nets.fedList.settings.port, g.fed ? 7777 : 8989);
        EXPECT_EQ(nets.pduList.count(), g.pdu ? 2 : 0);
        EXPECT_EQ(nets.stnMsgList.port, g.stn ? 1234 : 45125);
        EXPECT_EQ(nets.packetList.firstPort, g.packet ? 9000 : 8004);
        EXPECT_EQ(nets.ddsList.disabled, g.dds ? 5 : 0);
        EXPECT_EQ(nets.clientList.port, g.client ? 1999 : 1883);
    }
}
