// Event texts, construction order, list raises, counting and the recorded form.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RunTimeDoubles.h"
#include "simobjects/Ov_Event.h"

namespace {

struct ParseRow {
    const char* label;
    const char* text;
    // A null name makes the check compare with the first 31 characters of longName instead.
    const char* name;
    int kind;    // value kind afterwards
    int isReal;  // 1: payload is an f64, 0: an i32, -1: payload untouched
    double payload;
    const char* argText;  // kind 1001 only
    int listFlag;
};

TEST(EventText, ParseTable)
{
    const std::string longName(40, 'n');
    // The last row keeps a raw pointer into this string, so it must be built before the rows and
    // stay unchanged until the loop has read them all.
    const std::string longText = longName + " 7";
    const std::vector<ParseRow> rows = {
        {"bare word", "Go", "Go", 0, -1, 0, nullptr, 0},
        {"integer", "Go 12", "Go", 0, 0, 12, nullptr, 0},
        {"real", "Go 12.5", "Go", 0, 1, 12.5, nullptr, 0},
        {"real with zero fraction", "Go 3.0", "Go", 0, 1, 3.0, nullptr, 0},
        {"not a number", "Go fast", "Go", 1001, -1, 0, "fast", 0},
        {"list with argument", "a,b 3", "a,b", 0, 0, 3, nullptr, 1},
        {"argument cut at a comma", "Go a,b", "Go", 1001, -1, 0, "a", 1},
        {"leading blanks of the argument", "Go  \t 4", "Go", 0, 0, 4, nullptr, 0},
        {"negative real", "Go -2.5", "Go", 0, 1, -2.5, nullptr, 0},
        {"exponent", "Go 1e3", "Go", 0, 1, 1000, nullptr, 0},
        {"negative integer", "Go -7", "Go", 0, 0, -7, nullptr, 0},
        {"CR is not part of the argument", "Go 5\r\n", "Go", 0, 0, 5, nullptr, 0},
        {"blank then nothing", "Go ", "Go", 0, -1, 0, nullptr, 0},
        {"empty text", "", "", 0, -1, 0, nullptr, 0},
        {"long name cut to 31", longText.c_str(), nullptr, 0, 0, 7, nullptr, 0},
    };
    for (const ParseRow& row : rows) {
        SCOPED_TRACE(row.label);
        Ov_Event* e = new Ov_Event();
        // A marker that no row's text contains. After "Go" or "Go " it must still be there, which
        // shows that a text without an argument leaves the payload alone instead of zeroing it.
        e->value.setInt(-99);
        e->parse(row.text);
        EXPECT_STREQ(e->name, row.name ? row.name : longName.substr(0, 31).c_str());
        EXPECT_EQ(e->value.kind, row.kind);
        if (row.isReal == 1) {
            EXPECT_DOUBLE_EQ(e->value.asDouble(), row.payload);
        } else if (row.isReal == 0) {
            // The integer rows end with kind 0 just like the real ones, so the kind alone doesn't
            // tell the two apart. The payload has to be read back in the matching form.
            EXPECT_EQ(e->value.asInt(), static_cast<int>(row.payload));
        } else if (row.kind == 0) {
            // Rows of kind 1001 skip this check, as their payload is text and is compared through
            // argText below.
            EXPECT_EQ(e->value.asInt(), -99);
        }
        if (row.argText) {
            EXPECT_STREQ(e->value.text(), row.argText);
        }
        EXPECT_EQ(e->listFlag, row.listFlag);
        e->release();
    }
}

TEST(EventText, ConstructionOrderDecidesWhichValueWins)
{
    const int32_t nine = 9;
    Ov_Event* event = new Ov_Event("Go 5", 1003, &nine, nullptr);
    EXPECT_EQ(event->value.asInt(), 5);  // the text's argument wins
    event->release();

    // The same text and value as for the event above, with the opposite result: the 5 from the
    // text gives way to the 9 behind the pointer, and the kind stays 1003.
    Ov_Fact* fact = new Ov_Fact("Go 5", 1003, &nine, 0, nullptr);
    EXPECT_EQ(fact->value.kind, 1003);
    EXPECT_EQ(fact->value.asInt(), 9);  // the given value wins
    fact->release();

    // A text value of the constructor is replaced, not leaked, by a text argument.
    event = new Ov_Event("Go word", 1001, "given", nullptr);
    EXPECT_STREQ(event->value.text(), "word");
    event->release();
    fact = new Ov_Fact("Go word", 1001, "given", 3, nullptr);
    EXPECT_STREQ(fact->value.text(), "given");
    EXPECT_EQ(fact->validity, 3);
    fact->release();
}

TEST(EventText, FactsStartAgainFromTextAndAnotherValue)
{
    // Set before the facts are started, because reinit stamps the fact with the current simulation
    // time. 6.0 is exact as a float, so the comparison below can be an exact one.
    runContext().simTime = 6.0;
    Ov_Fact* other = new Ov_Fact("Src", 1001, "shared", 0, nullptr);
    Ov_Fact* fact = new Ov_Fact("Old 4", 9, nullptr);
    // Nothing of "Old 4" may survive: the name and list flag come from the new text, the value
    // from the other fact and the validity from the last argument.
    fact->reinit("New,Other", other, 30);
    EXPECT_STREQ(fact->name, "New,Other");
    EXPECT_EQ(fact->listFlag, 1);
    EXPECT_EQ(fact->validity, 30);
    EXPECT_EQ(fact->time, 6.0f);
    EXPECT_STREQ(fact->value.text(), "shared");
    EXPECT_NE(fact->value.pointer, other->value.pointer);  // its own copy, freed with it
    // Without another fact to take the value from, the copied text is dropped and the value goes
    // back to kind 0 with payload 0.
    fact->reinit("Plain", nullptr, 0);
    EXPECT_EQ(fact->value.kind, 0);
    EXPECT_EQ(fact->value.asInt(), 0);
    fact->release();
    other->release();
    // Kind 1003 copies the integer that data points to; the pointer stays unset.
    int32_t n = -12345;
    Ov_Value v;
    v.set(1003, &n);
    // Cleared after the set, so that reading -12345 below proves the integer was copied and not
    // read through the pointer later.
    n = 0;
    EXPECT_EQ(v.asInt(), -12345);
    EXPECT_EQ(v.pointer, nullptr);
    resetRunContext();
}

TEST(EventText, NamesOfAListEvent)
{
    Ov_Event* e = new Ov_Event("a,b,c 1", 0, nullptr, nullptr);
    int count = 0;
    // The array is only read while the event is alive and is not freed here. The argument is no
    // part of the last name, which is "c" and not "c 1".
    char** names = e->getNames(count);
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(names[0], "a");
    EXPECT_STREQ(names[2], "c");
    e->release();
    e = new Ov_Event("single", 0, nullptr, nullptr);
    names = e->getNames(count);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(names[0], "single");
    e->release();
}

TEST(EventCount, HoldersCountAndTheLastReleaseFrees)
{
    Ov_Event* e = new Ov_Event("x", 1001, "text", nullptr);
    e->retain();
    EXPECT_EQ(e->refcount, 2);
    e->release();
    EXPECT_EQ(e->refcount, 1);
    EXPECT_STREQ(e->value.text(), "text");
    // Far past 16 bits the count keeps counting.
    for (int i = 0; i < 70000; ++i)
        e->retain();
    // The first holder plus 70000 more. A 16-bit count would have wrapped to 70001 - 65536 = 4465,
    // and the releases below would have reached zero too early.
    EXPECT_EQ(e->refcount, 70001);
    for (int i = 0; i < 70000; ++i)
        e->release();
    EXPECT_EQ(e->refcount, 1);
    e->release();  // frees text and event (ASan would report a leak otherwise)
}

TEST(EventRecord, EncodesToEightyBytesAndNeverAdoptsAPointer)
{
    runContext().simTime = 12.5;
    Ov_Event* e = new Ov_Event("Speed 42", 0, nullptr, nullptr);
    // Set by hand, since "Speed 42" has no comma to raise it. Otherwise the byte checked at offset
    // 58 would have nothing to show.
    e->listFlag = 1;
    uint8_t bytes[kEventRecordSize];
    e->encode(bytes);
    EXPECT_EQ(bytes[0], 42);
    // Building the string stops at the first zero byte, so the name must be terminated inside the
    // record. From offset 24 to the count at 56 there are 32 bytes, enough for 31 characters and
    // the terminator.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 24)), "Speed");
    EXPECT_EQ(bytes[56], 1);  // count
    EXPECT_EQ(bytes[58], 1);  // list flag
    float t;
    std::memcpy(&t, bytes + 72, 4);
    EXPECT_EQ(t, 12.5f);
    Ov_Event* back = new Ov_Event();
    back->decode(bytes);
    EXPECT_STREQ(back->name, "Speed");
    EXPECT_EQ(back->value.asInt(), 42);
    EXPECT_EQ(back->time, 12.5f);
    EXPECT_EQ(back->refcount, 1);
    back->release();
    e->release();

    Ov_Event* text = new Ov_Event("Go word", 0, nullptr, nullptr);
    text->encode(bytes);
    Ov_Event* dropped = new Ov_Event();
    // The encoded event still owns "word" here. If decoding took over a pointer from the bytes,
    // both releases below would free the same text.
    dropped->decode(bytes);
    EXPECT_EQ(dropped->value.kind, 0);
    EXPECT_EQ(dropped->value.pointer, nullptr);
    dropped->release();
    text->release();
    resetRunContext();
}

// raiseEventList ---------------------------------------------------------------

struct ListRaise : ::testing::Test {
    void SetUp() override
    {
        resetRunContext();
        // The delivery log is shared by the tests, and several of them check its size or read it
        // by index, so each starts with it empty.
        deliveries().clear();
        obj.scenario = &scenario;
    }
    void TearDown() override
    {
        // A kept event is held by the scenario's count alone once its raise is over, so this
        // release is the one that gives it up.
        for (Ov_Event* e : scenario.kept)
            e->release();
    }
    TestDef def{18, "Comp"};
    TestDef scnDef{17, "Scn"};
    RecScenario scenario{&scnDef};
    TestObj obj{&def, 18};
    Ov_Target toScenario{0, nullptr};
};

TEST_F(ListRaise, DeliversLastNameFirstEachWithItsOwnCount)
{
    obj.raiseEventList("a,b,c", 0, nullptr, &toScenario, nullptr);
    const std::vector<Delivery> want = {{"scenario", "c", 0, 1}, {"scenario", "b", 0, 1}, {"scenario", "a", 0, 1}};
    EXPECT_EQ(deliveries(), want);
}

TEST_F(ListRaise, EachNameMayCarryItsOwnArgumentAndTheSourceDefaultsToTheDefinition)
{
    scenario.keep = true;
    // The list is split at the commas before the arguments are read, so "a 1" and "b 2.5" each
    // carry their own value. As the last name goes first, kept[0] is "b" and kept[1] is "a".
    obj.raiseEventList("a 1,b 2.5", 0, nullptr, &toScenario, nullptr);
    ASSERT_EQ(scenario.kept.size(), 2u);
    EXPECT_STREQ(scenario.kept[0]->name, "b");
    EXPECT_DOUBLE_EQ(scenario.kept[0]->value.asDouble(), 2.5);
    EXPECT_EQ(scenario.kept[1]->value.asInt(), 1);
    EXPECT_EQ(scenario.kept[1]->source, &def);
    // Kept events survive their raise with the receiver's count alone.
    EXPECT_EQ(scenario.kept[0]->refcount, 1);
}

TEST_F(ListRaise, EventsNotKeptGoBackToTheFreeList)
{
    // All three must exist at the same time. Creating and releasing them one by one could reuse a
    // single event and leave fewer than three on the free list for the raise.
    Ov_Event* warm[3] = {new Ov_Event(), new Ov_Event(), new Ov_Event()};
    for (Ov_Event* e : warm)
        e->release();
    const int before = eventFreeListSize();
    obj.raiseEventList("a,b,c", 1001, "payload", &toScenario, nullptr);
    // Three events are taken for the names and three come back. With keep set, the scenario holds
    // on to them and the list stays three shorter.
    EXPECT_EQ(eventFreeListSize(), before);
    scenario.keep = true;
    obj.raiseEventList("a,b,c", 0, nullptr, &toScenario, nullptr);
    EXPECT_EQ(eventFreeListSize(), before - 3);
}

TEST_F(ListRaise, AtMost255NamesAndAnEmptySplitRaisesNothing)
{
    std::string text;
    for (int i = 0; i < 300; ++i)
        text.append(i ? "," : "").append("n").append(std::to_string(i));
    // Of n0 to n299 the first 255 are used, so the surplus is cut at the end of the text. Delivery
    // runs backwards from n254 to n0.
    obj.raiseEventList(text.c_str(), 0, nullptr, &toScenario, nullptr);
    ASSERT_EQ(deliveries().size(), 255u);
    EXPECT_EQ(deliveries().front().name, "n254");
    EXPECT_EQ(deliveries().back().name, "n0");
    deliveries().clear();
    obj.raiseEventList(",,,", 0, nullptr, &toScenario, nullptr);
    EXPECT_TRUE(deliveries().empty());
}

TEST_F(ListRaise, ValueEventsAndReactions)
{
    obj.raiseEventValue("Speed", 2.25, 7, nullptr);
    // Switched on only after "Speed" was raised, so that "Gear" is the first and only event kept.
    scenario.keep = true;
    obj.raiseEventValue("Gear", 3, 7, nullptr);
    ASSERT_EQ(scenario.kept.size(), 1u);
    EXPECT_EQ(scenario.kept[0]->value.asInt(), 3);

    ReactRep none(0, "");
    EXPECT_EQ(obj.raiseReaction(&none, 0, nullptr), 0);
    ReactRep event(34, "r1,r2");
    // With type 0 the reaction's name is raised as an event list, which is why "r2" comes before
    // "r1" in the log.
    event.type = 0;
    EXPECT_EQ(obj.raiseReaction(&event, 0, nullptr), 1);
    ReactRep fact(35, "Seen");
    fact.type = 7;
    // This number ends up as the validity of the stored fact, not as its value. The value is the
    // object handed to raiseReactionWith, held as a pointer under kind 1004.
    fact.FctObj::value = 4;
    EXPECT_EQ(obj.raiseReactionWith(&fact, &obj), 1);
    Ov_Fact* stored = scenario.facts.findFact("Seen");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->validity, 4);
    EXPECT_EQ(stored->value.kind, 1004);
    EXPECT_EQ(stored->value.pointer, &obj);
    EXPECT_EQ(stored->source, &fact);
    // The log runs across all raises of this test in order. The reaction with the empty name added
    // nothing between "Gear" and "r2".
    const std::vector<std::string> names = {deliveries()[0].name, deliveries()[1].name, deliveries()[2].name,
                                            deliveries()[3].name};
    EXPECT_EQ(names, (std::vector<std::string>{"Speed", "Gear", "r2", "r1"}));
}

}  // namespace
