// Old file versions of the CIGI, DDS, MQTT and STANAG 4586 lists, one hand-made fixture
// per gate, read into the values each layout carries.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NetworkTestSupport.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/UsrInterface.h"

using namespace nettest;

namespace {

// Builds the path from record and version: "cigisetup" and 390 give "legacy/cigisetup_390.txt".
// Each version in a loop therefore needs a fixture of that name.
std::string legacy(const char* what, int version)
{
    return "legacy/" + std::string(what) + "_" + std::to_string(version) + ".txt";
}

// Turns a null text into an empty one, so the string checks treat a block that was never read and
// an empty block alike.
const char* text(const CodeBlock& block) { return block.text ? block.text : ""; }

// Reads a fixture that starts with its version and ends with "END" through the reader.
void readLegacy(const std::string& file, const std::function<int(FILE*, int)>& read)
{
    // A failed ASSERT returns from this helper only. The calling test goes on and then also
    // reports the values its record still has from construction.
    FILE* in = fopen(fixturePath(file).c_str(), "r");
    ASSERT_NE(in, nullptr) << file;
    int v = 0;
    // The reader gets the version written in the file, not the one in the file name, so the two
    // must agree for a gate to be tested.
    ASSERT_EQ(fscanf(in, "%d\n", &v), 1) << file;
    EXPECT_EQ(read(in, v), 1) << file;
    // Room for the seven characters that "%7s" may store and the terminating zero. A reader that
    // took too little leaves another token here instead of END.
    char end[8] = {};
    EXPECT_EQ(fscanf(in, "%7s", end), 1) << file;
    EXPECT_STREQ(end, "END") << file << ": the reader stopped out of step";
    fclose(in);
}

// Fits records whose success shows in readDamaged() to the int result that readLegacy expects. The
// lambda holds the record by reference, so the record must outlive the returned function.
template <class Record>
std::function<int(FILE*, int)> recordReader(Record& record)
{
    return [&record](FILE* f, int v) {
        record.read(f, v);
        return record.readDamaged() ? 0 : 1;
    };
}

}  // namespace

TEST(LegacyGates, CigiSetup)
{
    // The versions stand mostly in pairs on both sides of a gate, such as 390 and 391, so moving a
    // gate by one makes a row fail.
    for (int v : {390, 391, 469, 470, 471, 473, 474, 479, 480, 499, 500, 505, 506, 515, 516, 517, 535, 536, 538, 539}) {
        SCOPED_TRACE(v);
        CigiSetup setup;
        readLegacy(legacy("cigisetup", v), [&](FILE* f, int version) { return setup.read(f, version); });
        const bool ports = v > 390;
        // The line of short words is not simply there from some version on: 480 to 499 have it,
        // 500 to 505 do not, and it is back from 506. A plain "from 480" test would misread 500
        // and 505.
        const bool shortLine = (v >= 480 && v <= 499) || v >= 506;
        EXPECT_STREQ(text(setup.code[1]), "c1();\n");
        EXPECT_STREQ(text(setup.code[2]), v >= 470 ? "c2();\n" : "");
        EXPECT_STREQ(text(setup.code[3]), v >= 470 ? "c3();\n" : "");
        EXPECT_EQ(setup.multicast, v >= 470 ? 1 : 0);
        // Where the file has no ports the values of a new CigiSetup must survive, here 8004 and
        // 8005; the same goes for the address below.
        EXPECT_EQ(setup.firstPort, ports ? 9001 : 8004);
        EXPECT_EQ(setup.secondPort, ports ? 9002 : 8005);
        EXPECT_EQ(setup.words[0], ports ? 7 : 0);
        EXPECT_EQ(setup.words[2], ports ? 44 : 33);
        EXPECT_STREQ(setup.address, ports ? "239.5.5.5" : "224.0.0.1");
        // The short words as each layout carries them; the rest keep their defaults.
        EXPECT_EQ(setup.words[3], shortLine ? 13 : 0);
        EXPECT_EQ(setup.words[5], shortLine ? 15 : 1);
        // Word 7 came one version before words 1, 4, 6 and 8: at 516 it reads 17 while those four
        // still have their defaults, and at 517 all five are read.
        EXPECT_EQ(setup.words[7], shortLine && v >= 516 ? 17 : 0);
        EXPECT_EQ(setup.words[1], shortLine && v >= 517 ? 11 : 0);
        EXPECT_EQ(setup.words[6], shortLine && v >= 517 ? 16 : 1);
        EXPECT_EQ(setup.words[4], shortLine && v >= 517 ? 14 : 2);
        EXPECT_EQ(setup.words[8], shortLine && v >= 517 ? 18 : 1);
        EXPECT_EQ(setup.words[9], v >= 539 ? 19 : 0);
        // The fourth block held another text up to 479 and from 500 to 505.
        const bool c4Kept = v >= 480 && !(v >= 500 && v <= 505);
        EXPECT_STREQ(text(setup.code[4]), c4Kept ? "c4();\n" : "");
        EXPECT_STREQ(text(setup.code[0]), v > 473 ? "c0();\n" : "");
        EXPECT_STREQ(setup.variable.name, v > 535 ? "Mode" : "");
        EXPECT_STREQ(setup.reference ? setup.reference : "", v > 535 ? "ref" : "");
        // Linking may replace word 3, so the value read from the file is checked before it. At 535
        // the 13 stays; at 536, where the variable and the reference are in the file, it becomes
        // 21.
        setup.link();
        EXPECT_EQ(setup.words[3], v > 535 ? 21 : (shortLine ? 13 : 0));
    }
}

TEST(LegacyGates, CigiPacket)
{
    // From 529 to 533 each step adds one thing: the home position at 530, the data model at 531,
    // separate user code at 532 and the interface at 533.
    for (int v : {455, 456, 467, 468, 471, 472, 473, 529, 530, 531, 532, 533}) {
        SCOPED_TRACE(v);
        IdCounter ids;
        CigiPkt packet(0, 0, "");
        readLegacy(legacy("cigipkt", v), recordReader(packet));
        EXPECT_STREQ(packet.name, "sPkt");
        EXPECT_STREQ(packet.label, "Label");
        EXPECT_STREQ(packet.compactName, v > 455 ? "CompactName" : "");
        // Before 468 the box is on the number line, from 468 in the record part.
        EXPECT_EQ(packet.x, 10);
        EXPECT_EQ(packet.h, 40);
        EXPECT_EQ(packet.trigger, 0);
        // At 471 and below the expected value is 0, and from 472 it is 1.
        EXPECT_EQ(packet.always, v >= 472 ? 1 : 0);
        EXPECT_EQ(packet.direction, 1);
        EXPECT_EQ(packet.option, 3);
        EXPECT_EQ(packet.trace, 0);
        EXPECT_EQ(packet.homeX, v >= 530 ? 11 : 0);
        EXPECT_EQ(packet.homeY, v >= 530 ? 22 : 0);
        EXPECT_FLOAT_EQ(packet.cycleRate.rate, 6.0f);
        EXPECT_STREQ(packet.dataModel, v > 530 ? "EntityState" : "");
        // Below 532 the third snippet held the code.
        EXPECT_STREQ(text(packet.userCode), v >= 532 ? "new();\n" : "old();\n");
        // The old text is moved, not copied: at 531 it is found in userCode and this snippet is
        // empty, while at 532 userCode has its own text and the old one stays here.
        EXPECT_STREQ(text(packet.snippet(3)), v >= 532 ? "old();\n" : "");
        EXPECT_EQ(packet.getInterface() != nullptr, v >= 533);
    }
}

TEST(LegacyGates, PacketList)
{
    for (int v : {468, 469, 522, 523, 533, 534, 543, 544}) {
        SCOPED_TRACE(v);
        IdCounter ids;
        PacketList list;
        readLegacy(legacy("packetlist", v), [&](FILE* f, int version) { return list.readBody(f, version); });
        EXPECT_EQ(list.disabled, 5);
        EXPECT_EQ(list.firstPort, 9001);
        ASSERT_EQ(list.count(), 1);
        CigiPkt* packet = list.at(0);
        // The back pointer is set while reading, before any link pass.
        EXPECT_EQ(packet->list, &list);
        // The definitions are in the file from 534, at 543 behind a list line of one number.
        EXPECT_EQ(list.definitions.listWord, v >= 534 ? 3 : 0);
        // Below 469 reading a packet also produces an entry point, so 468 must have one and 469
        // must not. Its owner stays null until link(), so code that runs between the two must not
        // follow it.
        if (v < 469) {
            ASSERT_NE(packet->entryPoint, nullptr);
            EXPECT_EQ(packet->entryPoint->owner, nullptr);  // the link pass sets it
            EXPECT_EQ(packet->entryPoint->x, -5);
            EXPECT_EQ(packet->entryPoint->y, -40);
            list.link();
            EXPECT_EQ(packet->entryPoint->owner, packet);
        } else {
            EXPECT_EQ(packet->entryPoint, nullptr);
        }
    }
}

TEST(LegacyGates, DdsTopicsAndTypes)
{
    // Nothing expected here depends on the version: 659 and 660 lay the record out differently but
    // must give the same values.
    for (int v : {659, 660}) {
        SCOPED_TRACE(v);
        IdCounter ids;
        DdsTopic topic(0, 0, "");
        readLegacy(legacy("ddstopic", v), recordReader(topic));
        EXPECT_STREQ(topic.name, "Track");
        EXPECT_STREQ(topic.typeName, "MyType");
        EXPECT_EQ(topic.w, 50);
        EXPECT_EQ(topic.h, 60);
        EXPECT_EQ(topic.x, 70);
        EXPECT_EQ(topic.y, 80);
        EXPECT_EQ(topic.opt3, 9);
        EXPECT_EQ(topic.opt4, 4);
        EXPECT_EQ(topic.direction, 1);
        EXPECT_EQ(topic.opt1, 2);
        EXPECT_EQ(topic.opt2, 3);
        TopicStruct type(0, 0, "");
        readLegacy(legacy("topicstruct", v), recordReader(type));
        EXPECT_STREQ(type.name, "TrackType");
        EXPECT_EQ(type.subKind, TopicStruct::kType);
        EXPECT_EQ(type.y, 80);
    }
    // The type definitions have their folder line from 525, the DDS list its two from 524.
    for (int v : {524, 525}) {
        SCOPED_TRACE(v);
        IdCounter ids;
        TopicDef defs;
        readLegacy(legacy("topicdef", v), [&](FILE* f, int version) { return defs.readBody(f, version); });
        // The same values are expected on both sides of the gate. A folder line that is skipped or
        // wrongly expected shows up as shifted values or a missing END.
        EXPECT_EQ(defs.listWord, 3);
        ASSERT_EQ(defs.count(), 1);
        EXPECT_EQ(defs.at(0)->list, &defs);
    }
    for (int v : {523, 524, 543, 544}) {
        SCOPED_TRACE(v);
        IdCounter ids;
        DdsList list;
        readLegacy(legacy("ddslist", v), [&](FILE* f, int version) { return list.readBody(f, version); });
        EXPECT_STREQ(text(list.code), "dds();\n");
        EXPECT_EQ(list.disabled, 2);
        ASSERT_EQ(list.count(), 1);
        EXPECT_STREQ(list.at(0)->typeName, "MyType");
        // The DDS list contains a definition list of its own, which the same readBody call has to
        // fill.
        ASSERT_EQ(list.definitions.count(), 1);
        EXPECT_EQ(list.definitions.listWord, 3);
    }
}

TEST(LegacyGates, MqttClient)
{
    for (int v : {659, 660, 661, 666, 667}) {
        SCOPED_TRACE(v);
        IdCounter ids;
        ClientRep client(0, 0, "");
        readLegacy(legacy("clientrep", v), recordReader(client));
        EXPECT_STREQ(client.name, "Cli1");
        // Without a box in the file the coordinates stay 0, while homeX and homeY are read in all
        // five versions.
        EXPECT_EQ(client.x, v >= 667 ? 10 : 0);  // the box came with 667
        EXPECT_EQ(client.w, v >= 667 ? 30 : 0);
        EXPECT_FLOAT_EQ(client.cycleRate.rate, 6.0f);
        EXPECT_EQ(client.word1, 1);
        EXPECT_EQ(client.word2, 2);
        EXPECT_EQ(client.homeX, 11);
        EXPECT_EQ(client.homeY, 22);
        EXPECT_EQ(client.trigger, 0);
        // Words 3 and 4 both came with 661, but they lie apart in the record, so a gate missed at
        // one of them shifts the fields after it.
        EXPECT_EQ(client.word3, v >= 661 ? 7 : 0);
        EXPECT_EQ(client.direction, 1);
        EXPECT_EQ(client.option, 3);
        EXPECT_EQ(client.trace, 0);
        EXPECT_EQ(client.word4, v >= 661 ? 8 : 0);
        EXPECT_STREQ(client.topicPrefix, "a/b/");
        EXPECT_STREQ(client.compactName, "CN");
        // The reader takes a repeated topic as it is.
        ASSERT_EQ(client.topicCount(), 2);
        EXPECT_STREQ(client.topicAt(0)->name, "sensors/temp");
        EXPECT_STREQ(client.topicAt(1)->name, "sensors/temp");
        EXPECT_STREQ(text(client.topicAt(0)->code), "t();\n");
        // The two codes differ, which shows that the equal names were kept as two entries in file
        // order and not merged.
        EXPECT_STREQ(text(client.topicAt(1)->code), "u();\n");
    }
}

TEST(LegacyGates, Stanag)
{
    for (int v : {339, 340}) {
        SCOPED_TRACE(v);
        IdCounter ids;
        StnDef def(nullptr, 0, 0, "");
        readLegacy(legacy("stndef", v), recordReader(def));
        EXPECT_STREQ(def.name, "Def1");
        EXPECT_STREQ(def.note, "A note");
        EXPECT_EQ(def.boxX, 1);
        EXPECT_EQ(def.boxHeight, 4);
        EXPECT_EQ(def.number, 42);
        EXPECT_STREQ(def.shortCode, v >= 340 ? "SC" : "");
        EXPECT_EQ(def.words[2], v >= 340 ? 7 : 0);
        // The accessor may return null, which is turned into an empty text here. Below 340 the
        // definition has no flagged name, and from 340 it is the definition's own.
        EXPECT_STREQ(def.flaggedName() ? def.flaggedName() : "", v >= 340 ? "Def1" : "");
        EXPECT_EQ(def.shortWords[3], v >= 340 ? 11 : 0);
        ASSERT_EQ(def.parameterCount(), 1);
        const StnParam* p = def.parameterAt(0);
        EXPECT_STREQ(p->name, "Alt");
        EXPECT_EQ(p->code1, 1);
        EXPECT_EQ(p->code3, 3);
        EXPECT_STREQ(p->text, "alt text");
        EXPECT_STREQ(p->label, v >= 340 ? "ft" : "");
        EXPECT_EQ(p->code4, v >= 340 ? 4 : 0);
        // The label, the fourth code and the factor of a parameter also start at 340; before that
        // they must read as empty and zero, not as leftovers from the next line.
        EXPECT_FLOAT_EQ(p->factor, v >= 340 ? 0.5f : 0.0f);
    }
    for (int v : {319, 320}) {
        SCOPED_TRACE(v);
        Stn4586 settings;
        readLegacy(legacy("stn4586", v), [&](FILE* f, int version) { return settings.read(f, version); });
        EXPECT_EQ(settings.number1, 5);
        EXPECT_EQ(settings.flag, 1);
        EXPECT_EQ(settings.port, v >= 320 ? 45200 : 45125);
        EXPECT_STREQ(settings.address, v >= 320 ? "239.9.9.9" : "238.255.60.20");
        EXPECT_STREQ(settings.mainText, "Main");
        // The texts are numbered from one and the arrays from zero, so "A4" is at index 3 and "B1"
        // at index 0.
        EXPECT_STREQ(settings.textsA[3], "A4");
        EXPECT_STREQ(settings.textsB[0], "B1");
    }
    // The folder lines of both lists came with 527; a list flag 7 reads back as 1.
    for (int v : {526, 527}) {
        SCOPED_TRACE(v);
        IdCounter ids;
        StnMsgList list;
        readLegacy(legacy("stnmsglist", v), [&](FILE* f, int version) { return list.readBody(f, version); });
        EXPECT_EQ(list.randomId, 7);
        EXPECT_EQ(list.flag, 1);
        EXPECT_EQ(list.definitions.listWord, 3);
        ASSERT_EQ(list.count(), 1);
        ASSERT_EQ(list.definitions.size(), 1);
        StnMsg* message = list.at(0);
        EXPECT_STREQ(message->compactName, "M1");
        EXPECT_EQ(message->number, 9);
        EXPECT_EQ(message->boxWidth, 50);
        EXPECT_EQ(message->direction, 1);
        // A message first keeps only the name of its definition. link() looks that name up in the
        // list's definitions and sets the pointer, so the pointer and the user count are checked
        // after it.
        EXPECT_STREQ(message->pendingDefinition(), "Def1");
        list.link();
        EXPECT_EQ(message->definition, list.definitions.at(0));
        EXPECT_EQ(list.countUsers(list.definitions.at(0)), 1);
    }
}
