/*
 * Checks the records for events, facts, orders, code pairs, reactions and triggers in three ways.
 * Filled records are written, read into fresh ones and written again, and the two texts are
 * compared. Fixture files of older versions are read and their fields checked, each file opening
 * with its version number and closing with END, which shows where the reader stopped. The
 * remaining tests work on objects in memory: how names are normalised, how lists find, sort and
 * remove, and what a copy shares with its source.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/CodePair.h"
#include "dbmodel/EventList.h"
#include "dbmodel/FactList.h"
#include "dbmodel/FctObj.h"
#include "dbmodel/OrderList.h"
#include "dbmodel/ReactRep.h"
#include "dbmodel/TriggerRep.h"
#include "foundation/StringCopy.h"

using namespace dbtest;

TEST(EventNames, NormalisedWithoutTouchingTheCallersText)
{
    // The semicolon turns into a comma, outer blanks go, and the two blanks between c and d become
    // one.
    const char* given = "  a;b,  c  d  ";
    EvtObj event(given);
    EXPECT_STREQ(event.name, "a,b,c d") << "no blank is left after a comma";
    EXPECT_STREQ(given, "  a;b,  c  d  ");
    EvtObj spaced;
    // Blanks after a comma go, while the one before it stays; the tab at the end counts as outer
    // space.
    spaced.setName(" x ,  y\t");
    EXPECT_STREQ(spaced.name, "x ,y");
    const std::string forty(40, 'e');
    spaced.setName(forty.c_str());
    // A name keeps at most 31 characters.
    EXPECT_EQ(std::string(spaced.name), std::string(31, 'e'));
    spaced.setName("go    now");
    EXPECT_STREQ(spaced.name, "go now") << "a run of blanks is one blank, so a name read back stays as it is";
    // Null is accepted and gives an empty name, not a null one.
    spaced.setName(nullptr);
    EXPECT_STREQ(spaced.name, "");
    EXPECT_EQ(event.type, 6);
}

// A name stored is a name that stores as itself, so that it reads back from a save as it
// was: runs of blanks after a comma, and a blank where the name is cut, go at once.
TEST(EventNames, AStoredNameStoresAsItself)
{
    struct Case {
        const char* given;
        const char* stored;
    };
    // The name ending in 1234 shows the cut: it has 30 characters before its blank, so a cut at 31
    // would leave that blank at the end, and it is dropped as well. In the row with a tab after
    // the comma, neither the tab nor the blank behind it is removed.
    const std::vector<Case> cases = {
        {",;  old(  x", ",,old( x"},
        {"a ,   b", "a ,b"},
        {"a,\t b", "a,\t b"},
        {"abcdefghijklmnopqrstuvwxyz1234 x", "abcdefghijklmnopqrstuvwxyz1234"},
        {";;;;;;;;;;;;;;;;;;;;;;;;;;   old(  old();", ",,,,,,,,,,,,,,,,,,,,,,,,,,old("},
        // What a save writes for no name, which reads back as none.
        {"***", ""},
        {" ***\t", ""},
    };
    for (const Case& c : cases) {
        EvtObj event(c.given);
        EXPECT_STREQ(event.name, c.stored) << c.given;
        // Copied first because setName overwrites event.name, so the argument must not point into
        // that same buffer.
        const std::string once = event.name;
        event.setName(once.c_str());
        EXPECT_EQ(std::string(event.name), once) << c.given;
    }
}

namespace {
// One row of the round-trip table. The record types have no common base here, so each row hides
// its type behind two functions that deal in text.
struct RoundTrip {
    const char* label;
    std::function<std::string()> writeFilled;        // writes a filled record
    std::function<std::string(FILE*)> readAndWrite;  // reads into a fresh record, writes it again
};

template <class T>
std::function<std::string(FILE*)> rewrite()
{
    // The record is created inside the lambda, so every call starts from a default object and
    // nothing can be left over from the one that was written.
    return [](FILE* in) {
        T record;
        record.read(in, kDbFormatVersion);
        return writeToString([&](FILE* f) { record.write(f); });
    };
}
}  // namespace

TEST(EventRecords, RoundTripsAt687AreByteIdentical)
{
    // Rows mix set and missing values on purpose of coverage: an event without code, an order with
    // null text, target and parameters, and a pair in which one block has just text and the other
    // just a name.
    const std::vector<RoundTrip> cases = {
        {"EventList",
         [] {
             EventList list;
             list.setEvent("On Hit", "x = 1;");
             list.setEvent("Arrive", nullptr);
             list.events.items[0]->value = 4;
             return writeToString([&](FILE* f) { list.write(f); });
         },
         rewrite<EventList>()},
        {"FactList",
         [] {
             FactList list;
             list.setFact("speed high", 1, 42, 3);
             list.setFact("alarm", 0, 9, 2);
             list.facts.items[0]->setTypeText(5, "some text");
             return writeToString([&](FILE* f) { list.write(f); });
         },
         rewrite<FactList>()},
        {"OrderList",
         [] {
             OrderList list;
             list.setOrder("Go to", "Move", 1, 2, "Target A", "speed=3", 0, 1);
             list.setOrder("-", nullptr, 0, 0, nullptr, nullptr, 1, 1);
             return writeToString([&](FILE* f) { list.write(f); });
         },
         rewrite<OrderList>()},
        {"CodePair",
         [] {
             CodePair pair;
             pair.first.text = strDup("first();");
             pair.second.name = strDup("Second");
             return writeToString([&](FILE* f) { pair.write(f); });
         },
         rewrite<CodePair>()},
        {"ReactRep",
         [] {
             ReactRep react(34, "Contact lost");
             react.x = 12;
             react.y = -3;
             react.value = 8;
             react.setTypeText(4, "why");
             return writeToString([&](FILE* f) { react.write(f); });
         },
         rewrite<ReactRep>()},
        {"TriggerRep",
         [] {
             TriggerRep trigger;
             trigger.switchA = 1;
             trigger.selector = 2;
             trigger.option = 5;
             strcpy(trigger.timeB, "00:01:30");
             trigger.setCondition("speed > 10");
             strcpy(trigger.name, "Trig");
             trigger.code2.name = strDup("Code2");
             return writeToString([&](FILE* f) { trigger.write(f); });
         },
         rewrite<TriggerRep>()},
    };
    for (const RoundTrip& c : cases) {
        const std::string first = c.writeFilled();
        FILE* in = streamOf(first);
        const std::string second = c.readAndWrite(in);
        // An empty word means that the stream is used up. Without this check a reader that stops
        // early could still produce an equal second text.
        EXPECT_EQ(readRecordWord(in), "") << c.label << ": the reader left bytes behind";
        fclose(in);
        // This compares two outputs of the same writer, so a field that write leaves out would go
        // unnoticed; the tests that check single fields cover that side.
        EXPECT_EQ(first, second) << c.label;
    }
}

TEST(EventRecords, FactKeepsItsFieldsAndNamesItselfTwice)
{
    FactList list;
    list.setFact("hot", 1, 42, 3);
    list.facts.items[0]->setTypeText(3, "why not");
    const std::string text = writeToString([&](FILE* f) { list.write(f); });
    // The lines are the count 1, a line that opens with the type 3, the text, the name, the value
    // 42 and the name once more. The blank in "why not" is written as @ and comes back as a blank
    // below.
    EXPECT_EQ(text, "1\n3\t7\t0\nwhy@not\nhot\n42\nhot\n");
    FactList back;
    FILE* in = streamOf(text);
    back.read(in, kDbFormatVersion);
    fclose(in);
    // ASSERT and not EXPECT, because the lines below index the first item and must not run on an
    // empty list.
    ASSERT_EQ(back.facts.count, 1);
    EXPECT_STREQ(back.facts.items[0]->text, "why not");
    EXPECT_EQ(back.facts.items[0]->value, 42);
}

using dbtest::reads;
using Legacy = dbtest::LegacyFixture;

TEST(EventRecords, LegacyLayoutsReadIntoTheExpectedFields)
{
    // Many rows come in pairs on both sides of a layout change: a fact's flag is 0 at 537 and read
    // at 538, an order's text is null at 486 and read at 487, and the second block of a pair is
    // missing at 24 and present at 25. When a reader's version test is moved by one, one row of
    // such a pair fails.
    const std::vector<Legacy> fixtures = {
        {"facts_64.txt", reads<FactList>([](FactList& l) {
             ASSERT_EQ(l.facts.count, 2);
             EXPECT_STREQ(l.facts.items[0]->name, "FactA");
             EXPECT_EQ(l.facts.items[0]->type, 3);
             EXPECT_EQ(l.facts.items[0]->value, 7);
             EXPECT_EQ(l.facts.items[1]->type, 1);
         })},
        {"facts_65.txt", reads<FactList>([](FactList& l) { EXPECT_EQ(l.facts.items[0]->type, 2); })},
        {"facts_67.txt", reads<FactList>([](FactList& l) {
             EXPECT_EQ(l.facts.items[0]->type, 2);
             EXPECT_EQ(l.facts.items[0]->text, nullptr);
         })},
        {"facts_68.txt", reads<FactList>([](FactList& l) {
             EXPECT_EQ(l.facts.items[0]->type, 4);
             EXPECT_STREQ(l.facts.items[0]->text, "hello world");
             EXPECT_EQ(l.facts.items[0]->value, 9);
         })},
        {"facts_537.txt", reads<FactList>([](FactList& l) { EXPECT_EQ(l.facts.items[0]->flag, 0); })},
        {"facts_538.txt", reads<FactList>([](FactList& l) {
             EXPECT_EQ(l.facts.items[0]->flag, 2);
             EXPECT_EQ(l.facts.items[0]->value, 9);
         })},
        {"events_555.txt", reads<EventList>([](EventList& l) {
             ASSERT_EQ(l.events.count, 2);
             EXPECT_STREQ(l.events.items[0]->name, "Alpha");
             EXPECT_STREQ(l.events.items[1]->name, "OnHit");
             EXPECT_EQ(l.events.items[0]->text, nullptr);
         })},
        {"orders_49.txt", reads<OrderList>([](OrderList& l) { EXPECT_EQ(l.orders.count, 0); })},
        {"orders_486.txt", reads<OrderList>([](OrderList& l) {
             ASSERT_EQ(l.orders.count, 1);
             EXPECT_STREQ(l.orders.items[0]->name, "Go");
             EXPECT_EQ(l.orders.items[0]->text, nullptr);
             EXPECT_STREQ(l.orders.items[0]->target, "Target A");
             EXPECT_STREQ(l.orders.items[0]->parameters, "speed=3");
             EXPECT_EQ(l.orders.items[0]->numberB, 2);
         })},
        {"orders_487.txt", reads<OrderList>([](OrderList& l) {
             EXPECT_STREQ(l.orders.items[0]->text, "Say it");
             EXPECT_STREQ(l.orders.items[0]->target, "Target A");
         })},
        {"codepair_24.txt", reads<CodePair>([](CodePair& p) {
             EXPECT_STREQ(p.first.getText(), "abc");
             EXPECT_EQ(p.second.text, nullptr);
         })},
        {"codepair_25.txt", reads<CodePair>([](CodePair& p) { EXPECT_STREQ(p.second.getText(), "xyz"); })},
        {"react_25.txt", reads<ReactRep>([](ReactRep& r) {
             EXPECT_EQ(r.kind, 7);
             EXPECT_STREQ(r.eventName(), "Hit");
             EXPECT_EQ(r.type, 3);
             EXPECT_EQ(r.value, 5);
             EXPECT_EQ(r.x, 0);
         })},
        {"react_25_unnamed.txt", reads<ReactRep>([](ReactRep& r) {
             EXPECT_EQ(r.kind, 0);
             // A reaction of kind 0 ignores select, so the count stays at 0.
             r.select(1);
             EXPECT_EQ(r.selectCount, 0);
         })},
        {"trigger_70.txt", reads<TriggerRep>([](TriggerRep& t) {
             EXPECT_EQ(t.selector, 3);
             EXPECT_STREQ(t.name, "Trig70");
         })},
        {"trigger_71_b.txt", reads<TriggerRep>([](TriggerRep& t) {
             EXPECT_EQ(t.selector, 5);
             EXPECT_EQ(t.switchB, 1);
             EXPECT_STREQ(t.timeA, "00:00:00");
             EXPECT_STREQ(t.timeB, "12_00");
             EXPECT_STREQ(t.condition, "a>b");
             EXPECT_STREQ(t.name, "Trig");
         })},
        {"trigger_71_a.txt", reads<TriggerRep>([](TriggerRep& t) {
             EXPECT_EQ(t.selector, 3);
             EXPECT_EQ(t.condition, nullptr);
         })},
        {"trigger_72.txt", reads<TriggerRep>([](TriggerRep& t) {
             EXPECT_EQ(t.switchA, 1);
             EXPECT_EQ(t.selector, 2);
             EXPECT_EQ(t.switchC, 4);
             EXPECT_EQ(t.option, 0);
             EXPECT_STREQ(t.timeA, "01:00:00");
         })},
        {"trigger_104.txt", reads<TriggerRep>([](TriggerRep& t) { EXPECT_EQ(t.switchC, 4); })},
        {"trigger_105.txt", reads<TriggerRep>([](TriggerRep& t) {
             EXPECT_EQ(t.option, 5);
             EXPECT_STREQ(t.name, "Trig105");
         })},
    };
    for (const Legacy& fixture : fixtures) {
        // Adds the file name to failures reported inside readAndCheck, which does not know it.
        SCOPED_TRACE(fixture.file);
        FILE* in = fopen(fixturePath(fixture.file).c_str(), "r");
        // Ends the test on a missing file, before fscanf would be handed a null stream.
        ASSERT_NE(in, nullptr);
        int version = 0;
        // The newline in the format skips all white space after the number, so the reader starts
        // at the first character of the record.
        ASSERT_EQ(fscanf(in, "%d\n", &version), 1);
        fixture.readAndCheck(in, version);
        EXPECT_EQ(readRecordWord(in), "END") << "the reader stopped in the wrong place";
        fclose(in);
    }
}

TEST(EventRecords, OldEventListStopsAtACodeLengthTheFileCannotHold)
{
    struct Row {
        const char* file;
        std::vector<std::string> names;
    };
    // Events read before the bad length stay in the list: the file with a negative length still
    // yields "First", and the short one yields no event. The list has to remain usable in both
    // cases.
    for (const Row& row : std::vector<Row>{{"events_555_negative.txt", {"First"}}, {"events_555_short.txt", {}}}) {
        FILE* in = fopen(fixturePath(row.file).c_str(), "r");
        ASSERT_NE(in, nullptr) << row.file;
        int version = 0;
        ASSERT_EQ(fscanf(in, "%d\n", &version), 1);
        EventList list;
        list.read(in, version);
        fclose(in);
        std::vector<std::string> names;
        for (int i = 0; i < list.events.count; ++i)
            names.emplace_back(list.events.items[i]->name);
        EXPECT_EQ(names, row.names) << row.file;
    }
}

TEST(EventRecords, AnOldTypeWordAtTheIntLimitIsNotMovedUp)
{
    // The text holds the count, type, name, value and the name again. Adding one to the largest
    // int would overflow, which is undefined for signed numbers, so this type must come through
    // unchanged. The value 7 shows that the reader kept its place afterwards.
    FILE* in = streamOf("1\n2147483647\nFactA\n7\nFactA\n");
    FactList list;
    list.read(in, 64);
    fclose(in);
    ASSERT_EQ(list.facts.count, 1);
    EXPECT_EQ(list.facts.items[0]->type, 2147483647);
    EXPECT_EQ(list.facts.items[0]->value, 7);
}

TEST(EventLists, SetFindAndRemoveLeaveTheCallersTextAlone)
{
    EventList list;
    const char* given = "On Hit";
    list.setEvent(given, "code();");
    EXPECT_STREQ(given, "On Hit");
    // Event lookups ignore case and treat a blank as an underscore, the form in which the name is
    // stored.
    ASSERT_NE(list.find("on hit"), nullptr);
    EXPECT_STREQ(list.find("On Hit")->name, "On_Hit");
    EXPECT_EQ(list.find("On Hit")->text, nullptr) << "code set this way is not kept";
    list.addEvent("Arrive", nullptr);
    // Arrive was added second but stands first, so adding an event puts it in name order.
    EXPECT_STREQ(list.events.items[0]->name, "Arrive");
    list.removeEvent("ON HIT");
    EXPECT_EQ(list.events.count, 1);
    // An unknown event gives an empty string, so a caller needs no null check.
    EXPECT_STREQ(list.getEventCode("missing"), "");

    EventList copy;
    list.copyListTo(&copy);
    EXPECT_EQ(copy.events.count, 1);
    // The copy holds the event but has -1 as its id.
    EXPECT_EQ(copy.id, -1);

    FactList facts;
    facts.setFact("a b", 1, 3, 2);
    EXPECT_NE(facts.find("a b"), nullptr);
    EXPECT_EQ(facts.find("A_B"), nullptr) << "fact lookups are exact";
    // The blank in "a b" counts as an underscore, so this changes the existing fact and the count
    // stays 1. With 0 as the second argument the 5 is not stored and the value becomes 0, whereas
    // the type does change to 4.
    facts.setFact("a_b", 0, 5, 4);
    EXPECT_EQ(facts.facts.count, 1);
    EXPECT_EQ(facts.facts.items[0]->value, 0);
    FactList factCopy;
    facts.copyListTo(&factCopy);
    EXPECT_STREQ(factCopy.facts.items[0]->name, "a_b");
    EXPECT_EQ(factCopy.facts.items[0]->type, 4);
    // Removing takes the same blank form as finding, so "a b" removes the fact named a_b.
    facts.removeFact("a b");
    EXPECT_EQ(facts.facts.count, 0);
}

namespace {
// The order of the neighbour exchange the lists were sorted with before: neighbours swapped until
// none is out of order, which keeps equal names in the order they came.
template <class T, class NameOf>
std::vector<T*> exchangeOrder(const Array<T>& list, NameOf nameOf)
{
    // Copies the pointers, not the items, so the list itself keeps its order and the result can be
    // compared by identity.
    std::vector<T*> items(list.items, list.items + list.count);
    std::size_t i = 0;
    // Written as i + 1 < size because size - 1 would wrap around for an empty list.
    while (i + 1 < items.size()) {
        // Strictly greater: equal names are not swapped, which keeps their order and also lets the
        // loop end.
        if (std::strcoll(nameOf(items[i]), nameOf(items[i + 1])) > 0) {
            // The smaller item may also belong before its new left neighbour, so the walk goes one
            // step back. For b, c, a the swap gives b, a, c, and the step back then finds b and a,
            // giving a, b, c.
            std::swap(items[i], items[i + 1]);
            if (i > 0)
                --i;
        } else {
            ++i;
        }
    }
    return items;
}
}  // namespace

TEST(EventLists, SortedByNameAsTheNeighbourExchangeSortedThem)
{
    // Few names, so that most lists hold equal ones, and blocks without a name.
    const char* const names[] = {nullptr, "", "a", "b", "B", "a_1", "ab", "On_Hit", "a"};
    // A fixed seed gives the same lists on every run, so the round number in a failure message is
    // enough to find the case again.
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        // From 0 to 39 items, so empty lists and lists of one are covered too.
        const int count = static_cast<int>(rng() % 40);
        EventList events;
        FactList facts;
        for (int i = 0; i < count; ++i) {
            const char* name = names[rng() % std::size(names)];
            auto* block = new CodeBlock;
            block->name = name ? strDup(name) : nullptr;
            events.addBlock(block);
            // A fact takes "x" where the event block has no name, because factName passes the name
            // to strcoll without a null check.
            facts.facts.add(new FctObj(name ? name : "x"));
        }
        // Stands in for a missing name with an empty one, so a nameless block and one named ""
        // count as equal and must keep their order.
        const auto eventName = [](const CodeBlock* b) { return b->name ? b->name : ""; };
        const auto factName = [](const FctObj* f) { return f->name; };
        // Taken before the sort below, because the wanted order depends on the order in which
        // equal names stand now.
        const std::vector<CodeBlock*> wantEvents = exchangeOrder(events.events, eventName);
        const std::vector<FctObj*> wantFacts = exchangeOrder(facts.facts, factName);
        events.sortByName();
        facts.sortByName();
        // Compares pointers and not names, so two blocks both named "a" that changed places make
        // the test fail.
        EXPECT_EQ(std::vector<CodeBlock*>(events.events.items, events.events.items + count), wantEvents)
            << "round " << round;
        EXPECT_EQ(std::vector<FctObj*>(facts.facts.items, facts.facts.items + count), wantFacts) << "round " << round;
    }
}

TEST(OrderLists, SortOrdersAndTheDashOrder)
{
    OrderList list;
    list.addOrder(new OrderRep("B"));
    // Set before the next order is added, since adding is what puts the list in order.
    list.orders.items[0]->setText("X");
    list.addOrder(new OrderRep("A"));
    auto* c = new OrderRep("C");
    c->setText("W");
    list.addOrder(c);
    std::vector<std::string> names;
    for (int i = 0; i < list.orders.count; ++i)
        names.emplace_back(list.orders.items[i]->name);
    // The order follows the texts and not the names: C has W, B has X, and A, which has none,
    // comes last.
    EXPECT_EQ(names, (std::vector<std::string>{"C", "B", "A"}));

    OrderList dashes;
    // Added to the array directly, so the orders stand as given until sortOrders runs. None has a
    // text, and the names do not decide: Z stays ahead of A and the dash keeps its place between
    // them.
    dashes.orders.add(new OrderRep("Z"));
    dashes.orders.add(new OrderRep("-"));
    dashes.orders.add(new OrderRep("A"));
    dashes.sortOrders();
    EXPECT_STREQ(dashes.orders.items[1]->name, "-");
    EXPECT_STREQ(dashes.orders.items[0]->name, "Z");

    OrderRep spaced("two words");
    EXPECT_STREQ(spaced.name, "two_words");
    EXPECT_EQ(spaced.kind, 68);
    const std::string longTarget(300, 't');
    spaced.set("t", 1, 2, longTarget.c_str(), longTarget.c_str(), 0, 0);
    // Over-long texts are cut without an error, the target at 127 characters and the parameters at
    // 199.
    EXPECT_EQ(strlen(spaced.target), 127u);
    EXPECT_EQ(strlen(spaced.parameters), 199u);
    OrderRep copy(spaced);
    EXPECT_STREQ(copy.text, "t");
    // The copy has its own text buffer, so changing or destroying one order leaves the other's
    // text intact.
    EXPECT_NE(copy.text, spaced.text);
    EXPECT_EQ(copy.id, -1);
}

TEST(Reactions, CopyKeepsValuesAndDropsTheArrow)
{
    ReactRep source(34, "Hit");
    source.value = 11;
    source.x = 5;
    source.id = 9;
    ReactRep copy(source);
    EXPECT_EQ(copy.value, 11);
    EXPECT_EQ(copy.x, 5);
    // The id belongs to the source and is not taken over, unlike the value and the position.
    EXPECT_EQ(copy.id, -1);
    EXPECT_STREQ(copy.eventName(), "Hit");
    copy.value = 2;
    EXPECT_EQ(source.value, 11);
    // An empty name sets the kind to 0 as well. It happens in the copy alone; the source keeps 34.
    copy.setName("");
    EXPECT_EQ(copy.kind, 0);
    EXPECT_EQ(source.kind, 34);
}

// A reaction whose event name stores as none (blanks, the token a save writes for none)
// is of kind 0 at once, as it is read back from the save, and saves as it reads back.
TEST(Reactions, ANameStoredAsNoneIsNoReaction)
{
    for (const char* given : {"", "  \t", "***", " *** "}) {
        SCOPED_TRACE(std::string("[") + given + "]");
        ReactRep reaction(34, "Hit");
        reaction.setName(given);
        EXPECT_STREQ(reaction.eventName(), "");
        EXPECT_EQ(reaction.kind, 0);
        const std::string once = writeToString([&](FILE* f) { reaction.write(f); });
        FILE* in = streamOf(once);
        // Starts out named and of kind 34, so the checks below pass only if read really clears
        // both and does not merely leave defaults alone.
        ReactRep back(34, "Hit");
        back.read(in, kDbFormatVersion);
        fclose(in);
        EXPECT_EQ(back.kind, 0);
        EXPECT_EQ(writeToString([&](FILE* f) { back.write(f); }), once);
    }
}

TEST(Triggers, CopyMovesTheLinkAndOwnsItsCondition)
{
    TriggerRep source;
    // Just a target for the link pointer; its address is compared and its value plays no part.
    int owner = 0;
    source.link = &owner;
    source.setCondition("a == b");
    source.switchB = 1;
    TriggerRep copy;
    source.copyTo(&copy);
    EXPECT_EQ(copy.link, &owner);
    // The link has one holder at a time: copyTo gives it to the copy and clears it in the source,
    // so the source is changed by being copied.
    EXPECT_EQ(source.link, nullptr);
    // setCondition removes the blanks around the operator, and the copy receives that stored form.
    EXPECT_STREQ(copy.condition, "a==b");
    EXPECT_NE(copy.condition, source.condition);
    EXPECT_EQ(copy.switchB, 1);
    // With switchB set the trigger counts as timed; reset brings it back to untimed.
    EXPECT_EQ(copy.isUntimed(), 0);
    copy.reset();
    EXPECT_EQ(copy.isUntimed(), 1);
}
