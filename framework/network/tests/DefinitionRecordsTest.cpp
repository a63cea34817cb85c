// The records of the DDS, CIGI, MQTT and STANAG 4586 lists: type definitions and IDL
// types, the CIGI address check and packet renames, topic editing, STANAG parameters,
// copies and numbered-name files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "NetworkTestSupport.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/RuntimeFileMode.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/Random.h"
#include "foundation/StringCopy.h"
#include "network/IdlType.h"

using namespace nettest;

namespace {

// Checks the definition records from the outside: a test builds a record with its own setters,
// writes it to a string, reads that text from a memory file into a second record and compares the
// two. Other tests clone records and look at what the copy owns, what it drops and that its id is
// -1. The helpers here turn a missing code text into an empty string and a client's topics into a
// list of names, so that whole values can be compared. Two tests change process-wide state, the
// runtime file mode and the random source, and put it back before they end.
const char* text(const CodeBlock& block) { return block.text ? block.text : ""; }

// The names are copied into strings, so a list taken earlier stays valid when topics are moved or
// removed.
std::vector<std::string> topicNames(const ClientRep& client)
{
    std::vector<std::string> names;
    for (int i = 0; i < client.topicCount(); ++i)
        names.push_back(client.topicAt(i)->name);
    return names;
}

}  // namespace

TEST(TypeDefinitions, EveryKindComesBackAsAPlainRecordOfItsSubKind)
{
    IdCounter ids;
    // A null or empty name makes the constructor use the default name of its kind: "Topic", "Enum"
    // or "Union".
    TopicType type(10, 20, nullptr);
    EXPECT_STREQ(type.name, "Topic");
    // The new* calls hand out a record that the definition does not hold yet. The unique_ptr owns
    // it until release passes it to the field list; a record that is not added is deleted here.
    std::unique_ptr<TopicField> field(type.newField());
    EXPECT_STREQ(field->name, "Field~1");
    type.fields.add(field.release());
    TopicEnum keys(0, 0, "");
    EXPECT_STREQ(keys.name, "Enum");
    std::unique_ptr<TopicKey> key(keys.newKey());
    EXPECT_STREQ(key->name, "Key~1");
    EXPECT_EQ(key->value, 0);
    TopicUnion cases(0, 0, nullptr);
    EXPECT_STREQ(cases.name, "Union");
    // Cases count from 1, whereas the value of a first key is 0.
    EXPECT_EQ(std::unique_ptr<TopicCase>(cases.newCase())->number, 1);

    MemoryFile in(writeToString([&](FILE* f) { type.write(f); }));
    // The file tells the kinds apart by subKind and not by C++ class, so a plain TopicStruct can
    // read what a TopicType wrote. Code that handles records from a file must therefore test
    // subKind, as a dynamic_cast to TopicType gives null.
    TopicStruct back(0, 0, "");
    back.read(in.get(), kDbFormatVersion);
    EXPECT_EQ(back.readDamaged(), 0);
    EXPECT_STREQ(back.name, "Topic");
    EXPECT_EQ(back.subKind, TopicStruct::kType);
    EXPECT_EQ(back.x, 10);
    // clone gives a plain TopicStruct as well, even though its source is a TopicType. The sub-kind
    // survives and the id does not.
    std::unique_ptr<Base> copy(type.clone());
    EXPECT_EQ(dynamic_cast<TopicType*>(copy.get()), nullptr);
    EXPECT_EQ(static_cast<TopicStruct*>(copy.get())->subKind, TopicStruct::kType);
    EXPECT_EQ(static_cast<TopicStruct*>(copy.get())->id, -1);
}

// Covers the two ways into the list. add turns a union down and returns null, while readBody
// accepts the same sub-kind from a file.
TEST(TypeDefinitions, AddRefusesAUnionThatTheReaderLists)
{
    IdCounter ids;
    TopicDef defs;
    TopicUnion choice(0, 0, "Choice");
    EXPECT_EQ(defs.add(&choice), nullptr);
    EXPECT_EQ(defs.count(), 0);
    EXPECT_EQ(choice.list, &defs);  // checked before it was refused

    // The union is put straight into the inner defs array, which goes round the check in add. That
    // is how the test gets a file body that holds a union.
    const std::string body = writeToString([&](FILE* f) {
        TopicDef written;
        auto* def = new TopicStruct(0, 0, "Choice");
        def->subKind = TopicStruct::kUnion;
        written.defs.add(def);
        written.writeBody(f);
    });
    MemoryFile in(body);
    ASSERT_EQ(defs.readBody(in.get(), kDbFormatVersion), 1);
    ASSERT_EQ(defs.count(), 1);
    EXPECT_EQ(defs.at(0)->subKind, TopicStruct::kUnion);
}

// Blanks are dropped inside the name as well as at its ends, so " Track  Type " becomes
// "TrackType". A longer name is cut to 79 characters.
TEST(TypeDefinitions, TopicTypeNamesLoseTheirBlanks)
{
    DdsTopic topic(0, 0, "T");
    topic.setTypeName(" Track  Type ");
    EXPECT_STREQ(topic.typeName, "TrackType");
    topic.setTypeName(std::string(200, 'x').c_str());
    EXPECT_EQ(std::strlen(topic.typeName), 79u);
}

TEST(TypeDefinitions, IdlTypeTable)
{
    EXPECT_STREQ(idlTypeName(50), "string");
    EXPECT_EQ(idlTypeIndex(50), 13);
    EXPECT_EQ(idlTypeCode(20), -1);
    EXPECT_EQ(idlTypeCode(-1), -1);
    EXPECT_STREQ(idlTypeName(13), "???");
    EXPECT_EQ(idlTypeIndex(13), -1);
    // Going from position to code and back must give the same position for 0 to 19, which also
    // proves that no two positions share a code. Position 20 is the first one past the end.
    for (int position = 0; position < 20; ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(idlTypeIndex(idlTypeCode(position)), position);
        EXPECT_STRNE(idlTypeName(idlTypeCode(position)), "???");
    }
    EXPECT_STREQ(idlTypeName(102), "union");
}

TEST(CigiSettings, AddressCheckFollowsTheCastMode)
{
    struct Case {
        const char* address;
        int multicast;
        const char* message;
    };
    const char* toMulticast = "CIGI: Multicast and IP are incompatible!";
    const char* toUnicast = "CIGI: Unicast and IP are incompatible!";
    // The multicast range of IPv4 runs from 224 to 239 in the first number, so 223 and 240 are its
    // nearest misses. 2390 shows that a first number which merely starts with 239 does not pass.
    // An empty address is accepted in unicast mode.
    for (const Case& c : std::vector<Case>{{"224.0.0.1", 0, toUnicast},
                                           {"239.1.2.3", 1, nullptr},
                                           {"240.1.2.3", 1, toMulticast},
                                           {"223.255.0.1", 1, toMulticast},
                                           {"10.0.0.1", 0, nullptr},
                                           {"2390.1.1.1", 1, toMulticast},
                                           {"", 0, nullptr}}) {
        SCOPED_TRACE(c.address);
        CigiSetup setup;
        usrCopyField(setup.address, sizeof setup.address, c.address);
        setup.multicast = c.multicast;
        // A null result means that address and mode fit together; otherwise the message itself is
        // the result.
        if (c.message)
            EXPECT_STREQ(setup.checkAddress(), c.message);
        else
            EXPECT_EQ(setup.checkAddress(), nullptr);
    }
    // A new setup is unicast on a multicast address.
    EXPECT_STREQ(CigiSetup().checkAddress(), toUnicast);
}

// The rename replaces the old name where "(" or "::" follows it, whatever stands before it. So
// preview() turns into presight(), while viewer::y stays, because "er" comes between the name and
// the colons. The user-data group named after the packet is renamed with it, and an empty new name
// is refused with 0.
TEST(CigiPackets, RenameRewritesCallsAndScopesOfTheOldName)
{
    IdCounter ids;
    CigiPkt packet(0, 0, "view");
    packet.userCode.text = strDup("view(); view::x = 1; preview(); viewer::y;\n");
    UsrInterface data(nullptr, "view");
    data.addGroup(new CInterface("view"));
    packet.setInterface(&data);
    EXPECT_EQ(packet.rename("sight", 0), 1);
    EXPECT_STREQ(packet.name, "sight");
    EXPECT_STREQ(text(packet.userCode), "sight(); sight::x = 1; presight(); viewer::y;\n");
    EXPECT_NE(packet.getInterface()->getGroup("sight"), nullptr);
    EXPECT_EQ(packet.rename("", 0), 0);
}

// The list holds the source, but the clone belongs to no list, hence the unique_ptr. User data is
// duplicated and its owner pointer set to the clone; sharing it would leave two records with one
// block. The user code is left out on purpose of the expected values: its text is null in the
// copy.
TEST(CigiPackets, CopyKeepsFieldsAndUserDataButNoCode)
{
    IdCounter ids;
    PacketList list;
    CigiPkt* source = list.addNew(10, 20, "sView");
    source->setLabel("Label");
    source->direction = 1;
    source->userCode.text = strDup("code();\n");
    UsrInterface data(nullptr, "sView");
    data.addGroup(new CInterface("sView"));
    source->setInterface(&data);
    std::unique_ptr<CigiPkt> copy(static_cast<CigiPkt*>(source->clone()));
    EXPECT_STREQ(copy->name, "sView");
    EXPECT_STREQ(copy->label, "Label");
    EXPECT_EQ(copy->direction, 1);
    EXPECT_EQ(copy->homeX, 10);
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->userCode.text, nullptr);
    ASSERT_NE(copy->getInterface(), nullptr);
    EXPECT_NE(copy->getInterface(), source->getInterface());
    EXPECT_EQ(copy->getInterface()->owner, copy.get());
}

TEST(MqttClients, TopicPrefixes)
{
    struct Case {
        const char* given;
        const char* stored;
    };
    // Leading slashes are all removed and one is added at the end if none is there. Trailing
    // slashes already present are kept as they are, so "//a/b//" becomes "a/b//". An empty prefix
    // stays empty and does not become "/".
    for (const Case& c :
         std::vector<Case>{{"/plant", "plant/"}, {"plant/", "plant/"}, {"//a/b//", "a/b//"}, {"", ""}}) {
        SCOPED_TRACE(c.given);
        ClientRep client(0, 0, "Cli");
        client.setTopicPrefix(c.given);
        EXPECT_STREQ(client.topicPrefix, c.stored);
    }
    ClientRep client(0, 0, "Cli");
    // The closing slash counts towards the limit: of 200 letters 78 are kept and the slash takes
    // the last of the 79 places.
    client.setTopicPrefix(std::string(200, 'p').c_str());
    EXPECT_EQ(std::strlen(client.topicPrefix), 79u);
    EXPECT_EQ(client.topicPrefix[78], '/');
}

TEST(MqttClients, TopicsAreAddedOnceIgnoringCaseAndMovedWithinBounds)
{
    ClientRep client(0, 0, "Cli");
    // Outer slashes are cut off before the name is compared, and case is ignored, so
    // "SENSORS/TEMP" is the topic already held and addTopic returns 0.
    EXPECT_EQ(client.addTopic("/sensors/temp/"), 1);
    EXPECT_EQ(client.addTopic("SENSORS/TEMP"), 0);
    EXPECT_EQ(client.addTopic("wind"), 1);
    EXPECT_EQ(client.addTopic("rain"), 1);
    EXPECT_EQ(topicNames(client), (std::vector<std::string>{"sensors/temp", "wind", "rain"}));
    // A new topic's handler starts with the template, byte for byte.
    EXPECT_STREQ(text(client.topicAt(0)->code), "// Process here the received message\n"
                                                "// use: msg->payload (void*)\n"
                                                "// and: msg->payloadlen (int)\n"
                                                "\n");
    EXPECT_STREQ(ClientRep::receivedMessageTemplate(), text(client.topicAt(0)->code));

    // The pointers follow their topics, not their places. They must still name the same topics
    // after the moves below.
    MqttTopic* first = client.topicAt(0);
    MqttTopic* last = client.topicAt(2);
    // Moving the first topic up or the last one down changes nothing.
    client.moveTopicUp(first);
    client.moveTopicDown(last);
    EXPECT_EQ(topicNames(client), (std::vector<std::string>{"sensors/temp", "wind", "rain"}));
    // "sensors/temp" goes down one place, giving wind, sensors/temp, rain. Then "rain" goes up
    // one, giving wind, rain, sensors/temp.
    client.moveTopicDown(first);
    client.moveTopicUp(last);
    EXPECT_EQ(topicNames(client), (std::vector<std::string>{"wind", "rain", "sensors/temp"}));
    EXPECT_EQ(client.findTopic("RAIN"), last);

    // The removed topic is made the current one first, to show that removeTopic clears
    // currentTopic and leaves no pointer to a topic that has gone.
    client.currentTopic = last;
    EXPECT_EQ(client.removeTopic(last), 1);
    EXPECT_EQ(client.currentTopic, nullptr);
    EXPECT_EQ(topicNames(client), (std::vector<std::string>{"wind", "sensors/temp"}));
    MqttTopic stranger;
    EXPECT_EQ(client.removeTopic(&stranger), 0);

    // A topic name keeps 55 characters.
    EXPECT_EQ(client.addTopic(("/" + std::string(80, 't') + "/").c_str()), 1);
    EXPECT_EQ(std::strlen(client.topicAt(2)->name), 55u);
}

TEST(MqttClients, PointsCopiesAndTheBrokerDefaults)
{
    IdCounter ids;
    ClientList list;
    ClientRep* client = list.addNew(0, 0, "Cli");
    // With trigger 1 a client takes no entry point. With trigger 0 it takes one, and asking for a
    // second returns 0.
    client->trigger = 1;
    EXPECT_EQ(client->createPoint(2), 0);
    EXPECT_EQ(client->entryPoint, nullptr);
    client->trigger = 0;
    EXPECT_EQ(client->createPoint(2), 1);
    EXPECT_EQ(client->createPoint(2), 0);
    client->addTopic("a");
    // Unlike a CIGI packet, a cloned client keeps its handler code. Topics and their text are
    // duplicated, so either client can be edited or deleted without touching the other.
    std::unique_ptr<ClientRep> copy(static_cast<ClientRep*>(client->clone()));
    ASSERT_EQ(copy->topicCount(), 1);
    EXPECT_NE(copy->topicAt(0), client->topicAt(0));
    EXPECT_NE(copy->topicAt(0)->code.text, client->topicAt(0)->code.text);
    EXPECT_STREQ(text(copy->topicAt(0)->code), ClientRep::receivedMessageTemplate());
    EXPECT_EQ(copy->id, -1);

    ClientList fresh;
    const std::string body = writeToString([&](FILE* f) { fresh.writeBody(f); });
    ClientList back;
    // A value that no new list has, so the 0 found later must have come from the file.
    back.disabled = 9;
    MemoryFile in(body);
    ASSERT_EQ(back.readBody(in.get(), kDbFormatVersion), 1);
    EXPECT_STREQ(back.clientId, "ovsMQTT");
    EXPECT_STREQ(back.host, "localhost");
    EXPECT_EQ(back.port, 1883);
    EXPECT_EQ(back.keepAlive, 60);
    EXPECT_EQ(back.connectWords[0], 1);
    EXPECT_EQ(back.connectWords[1], 0);
    EXPECT_EQ(back.disabled, 0);
}

// The number is one more than the count of parameters held: with two added, the third is "Param~3"
// with codes 3 and 4. newParameter does not add the record, so the count stays 2, and two calls
// without an add between them would give the same number.
TEST(StanagDefinitions, NewParameterIsNumberedAfterTheParametersHeld)
{
    StnDef def(nullptr, 0, 0, "Def");
    def.parameters.add(def.newParameter());
    def.parameters.add(def.newParameter());
    std::unique_ptr<StnParam> third(def.newParameter());
    EXPECT_STREQ(third->name, "Param~3");
    EXPECT_EQ(third->code1, 3);
    EXPECT_EQ(third->code2, 4);
    EXPECT_EQ(third->code3, 0);
    EXPECT_EQ(third->text, nullptr);
    EXPECT_STREQ(third->label, "");
    EXPECT_FLOAT_EQ(third->low, -999999.0f);
    EXPECT_FLOAT_EQ(third->high, 999999.0f);
    EXPECT_FLOAT_EQ(third->factor, 1.0f);
    EXPECT_EQ(def.parameterCount(), 2);
}

TEST(StanagDefinitions, ParametersSortByNameOrFirstCode)
{
    StnDef def(nullptr, 0, 0, "Def");
    // The codes are a = 9, b = 1 and c = 5, so order by name is "abc" and order by first code is
    // "bca". The parameters go in as b, c, a, which already is the code order; sorting by name
    // first gives the second sort something to do.
    for (const char* name : {"b", "c", "a"}) {
        StnParam* p = def.newParameter();
        usrCopyField(p->name, sizeof p->name, name);
        p->code1 = static_cast<int16_t>(name[0] == 'a' ? 9 : name[0] == 'b' ? 1 : 5);
        def.parameters.add(p);
    }
    auto order = [&] {
        std::string names;
        for (int i = 0; i < def.parameterCount(); ++i)
            names += def.parameterAt(i)->name;
        return names;
    };
    EXPECT_EQ(def.sortParameters(0), 2);
    EXPECT_EQ(order(), "abc");
    def.sortParameters(1);
    EXPECT_EQ(order(), "bca");
    // An unknown sort key leaves the order as it is.
    def.sortParameters(7);
    EXPECT_EQ(order(), "bca");
}

TEST(StanagDefinitions, ACopyOwnsItsParametersAndNote)
{
    IdCounter ids;
    auto source = std::make_unique<StnDef>(nullptr, 0, 0, "Def");
    source->setNote("note");
    StnParam* p = source->newParameter();
    p->setText("parameter text");
    source->parameters.add(p);
    std::unique_ptr<StnDef> copy(static_cast<StnDef*>(source->clone()));
    StnDefList list;
    // The list gets a record that the unique_ptr still owns. It has to be taken out with removeAll
    // before the reset below, or the list would be left pointing at a deleted definition.
    list.add(source.get());
    StnDefList other;
    list.copyTo(other);
    list.defs.removeAll();
    source.reset();  // a shared parameter would now be freed memory
    ASSERT_EQ(copy->parameterCount(), 1);
    EXPECT_STREQ(copy->parameterAt(0)->text, "parameter text");
    EXPECT_STREQ(copy->note, "note");
    EXPECT_EQ(copy->id, -1);
    ASSERT_EQ(other.size(), 1);
    EXPECT_STREQ(other.at(0)->parameterAt(0)->text, "parameter text");
    // The copied definition must point to its new list and not to the one it was copied from.
    EXPECT_EQ(other.at(0)->list, &other);
}

TEST(StanagDefinitions, TheRuntimeFileCarriesNoDefinitions)
{
    IdCounter ids;
    StnDefList list;
    list.addNew(0, 0, "Def");
    list.listWord = 4;
    // The mode is global to the process. It is set back right after the write and before any
    // check, so the second write below and later tests produce the full form.
    setRuntimeFileMode(1);
    const std::string body = writeToString([&](FILE* f) { list.writeBody(f); });
    setRuntimeFileMode(0);
    // The 4 in the middle is listWord, which is still written although "Def" is not.
    EXPECT_EQ(body, "0\n4\n0\n");
    EXPECT_NE(writeToString([&](FILE* f) { list.writeBody(f); }).substr(0, 2), "0\n");
}

TEST(StanagDefinitions, NumberedNameFiles)
{
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::pair<int, std::string>> entries;
    };
    // 2 + 509 = 511 characters, so the line itself is read whole and the cut to 127 characters
    // comes from the name field.
    const std::string line511 = "7 " + std::string(509, 'n');
    // The name ends at the 511th character: whole in the first line, cut in the second.
    const std::string nameAt511 = "8" + std::string(506, ' ') + "Name\n";
    // 1 + 507 + 4 = 512 characters, one too many, so the final "e" is lost. The rest of that line
    // must not turn up as an entry of its own, which the exact entry count checks.
    const std::string nameAt512 = "9" + std::string(507, ' ') + "Name\n";
    const std::vector<Case> cases = {
        {"two words joined", "12 Air Speed\n", {{12, "AirSpeed"}}},
        {"leading blanks and tabs", " \t 5 Name\n", {{5, "Name"}}},
        {"empty lines skipped", "\n\n3 A\n\n", {{3, "A"}}},
        {"CRLF", "4 Left Wing\r\n6 Tail\r\n", {{4, "LeftWing"}, {6, "Tail"}}},
        {"signed number", "-8 Back\n", {{-8, "Back"}}},
        {"no name", "9\n9 \t\n", {}},
        {"name cut to its field", line511, {{7, std::string(127, 'n')}}},
        {"a line of 511 characters", nameAt511 + nameAt512, {{8, "Name"}, {9, "Nam"}}},
        {"last line without line feed", "1 One\n2 Two", {{1, "One"}, {2, "Two"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFile in(c.file);
        DArray<NumberedName> names;
        StnDefList::readNumberedNames(in.get(), names);
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(names.count, static_cast<int>(c.entries.size()));
        for (int i = 0; i < names.count; ++i) {
            EXPECT_EQ(names.items[i]->number, c.entries[i].first);
            EXPECT_EQ(names.items[i]->name, c.entries[i].second);
        }
    }
    TempDir dir;
    writeFile(dir.path() / "names.txt", "1 One\n2 Two\n");
    StnDefList list;
    EXPECT_EQ(list.loadNumberedNames((dir.path() / "names.txt").c_str(), list.numberedNames[0]), 1);
    // A file that cannot be opened gives 0 and leaves the names loaded before in place, as the
    // count of 2 shows.
    EXPECT_EQ(list.loadNumberedNames((dir.path() / "missing.txt").c_str(), list.numberedNames[0]), 0);
    ASSERT_EQ(list.numberedNames[0].count, 2);
    EXPECT_STREQ(StnDefList::findNumberedName(2, list.numberedNames[0])->name, "Two");
    EXPECT_EQ(StnDefList::findNumberedName(3, list.numberedNames[0]), nullptr);
}

// Constructing a list draws exactly one number and keeps its remainder by 51, so the id lies
// between 0 and 50. The replaced source returns 100 and then 101, which gives 49 and 50. A further
// draw anywhere in construction would shift the sequence for whatever else uses the generator.
TEST(StanagMessages, EachListDrawsOneValueOfTheSharedGenerator)
{
    static int draws = 0;
    // draws is static, so the lambda can count without capturing anything.
    randSetSource([] { return 100 + draws++; });
    StnMsgList first;
    StnMsgList second;
    randSetSource(nullptr);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(first.randomId, 100 % 51);
    EXPECT_EQ(second.randomId, 101 % 51);
}

TEST(StanagMessages, ADefinitionNameWithABlankReadsBackWhole)
{
    struct Case {
        const char* name;
        const char* readBack;  // the token form turns blanks of every kind into one
    };
    for (const Case& c : {Case{"Def1", "Def1"}, Case{"De f1", "De f1"}, Case{"Tab\there", "Tab here"}}) {
        SCOPED_TRACE(c.name);
        StnMsg message(0, 0, "Msg");
        // The definition is held by name until it can be looked up, so the name has to survive the
        // file unchanged apart from the kind of its blanks.
        message.setPendingDefinition(c.name);
        const std::string written = writeToString([&](FILE* f) { message.write(f); });
        MemoryFile in(written);
        StnMsg back(0, 0, "");
        back.read(in.get(), kDbFormatVersion);
        ASSERT_EQ(back.readDamaged(), 0);
        // A blank that split the name in two would leave part of the record unread, so the file
        // must be at its end here.
        EXPECT_EQ(std::fgetc(in.get()), EOF) << "the record was read to its end";
        ASSERT_NE(back.pendingDefinition(), nullptr);
        EXPECT_STREQ(back.pendingDefinition(), c.readBack);
        // Writing the record again gives the same text, even for the name whose tab came back as a
        // blank.
        EXPECT_EQ(writeToString([&](FILE* f) { back.write(f); }), written);
    }
}

// The position is the top left corner, and the scaled box measures 80 by 42. Anchor 0 is the
// centre; 1 to 4 are left, top, right and bottom. The height is odd to show the rounding: half of
// 21 is 10, times 2 is 20, so the centre lies at 220, while the bottom uses the full 42 and lies
// at 242.
TEST(StanagMessages, AnchorsFollowTheBoxAndItsScale)
{
    StnMsg message(0, 0, "Msg");
    message.setPosition(100, 200);
    message.boxWidth = 40;
    message.boxHeight = 21;
    message.scale = 2.0f;
    struct Case {
        int number;
        int x, y;
    };
    for (const Case& c : std::vector<Case>{{0, 140, 220}, {1, 100, 220}, {2, 140, 200}, {3, 180, 220}, {4, 140, 242}}) {
        SCOPED_TRACE(c.number);
        Point2i at{-1, -1};
        message.getAnchor(c.number, &at);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
    // A number past the last anchor leaves the caller's point untouched, so callers must not
    // expect it to be filled.
    Point2i unchanged{-1, -1};
    message.getAnchor(5, &unchanged);
    EXPECT_EQ(unchanged.x, -1);
    // The hits are tested without the scale, the centre first.
    EXPECT_EQ(message.hitAnchor(120, 210), 0);
    // Without the scale the left anchor is at (100, 210), ten away from this point. The next point
    // lies near the bottom anchor at (120, 221).
    EXPECT_EQ(message.hitAnchor(90, 210), 1);
    EXPECT_EQ(message.hitAnchor(125, 225), 4);
    EXPECT_EQ(message.hitAnchor(300, 300), -1);
}
