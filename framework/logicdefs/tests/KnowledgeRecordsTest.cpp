// Knowledge, context and rule records: old file versions, the owners rules name, the
// order of contexts and rules, and the numbering of rules.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "KnowledgeTestSupport.h"
#include "dbmodel/Database.h"

using namespace lgtest;
using namespace kntest;

namespace {

// Reads one record from a fixture that starts with its version and ends with "END".
template <class Record>
void readFixture(const std::string& file, Record& record)
{
    FILE* in = fopen(fixturePath(file).c_str(), "r");
    ASSERT_NE(in, nullptr) << file;
    int v = 0;
    ASSERT_EQ(fscanf(in, "%d\n", &v), 1) << file;
    record.read(in, v);
    EXPECT_EQ(record.readDamaged(), 0) << file;
    char end[8] = {};
    EXPECT_EQ(fscanf(in, "%7s", end), 1) << file;
    EXPECT_STREQ(end, "END") << file << ": the reader stopped out of step";
    fclose(in);
}

// A context of the name holding one rule "walk"; no points, so the rule's owner line is
// the only one that names the context.
std::string contextWithRule(const char* name)
{
    CntxtRep context(0, 0, name);
    RuleRep* rule = context.newItem(30, "walk");
    rule->setPosition(10, 20);
    return writeToString([&](FILE* f) { context.write(f); });
}

}  // namespace

TEST(KnowledgeRecords, KnowledgeGates)
{
    struct Gate {
        int version;
        int disabled;  // the flag exists above 25
        int x, y;      // above 38 the record keeps its own place
        int hasUi;     // above 57
        int texts;     // above 65
    };
    const std::vector<Gate> gates = {
        {25, 0, 100, 100, 0, 0}, {26, 1, 100, 100, 0, 0}, {38, 1, 100, 100, 0, 0}, {39, 1, 250, 300, 0, 0},
        {57, 1, 250, 300, 0, 0}, {58, 1, 250, 300, 1, 0}, {65, 1, 250, 300, 1, 0}, {66, 1, 250, 300, 1, 1},
    };
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.version);
        IdCounter ids;
        KnowRep know;
        know.disabled = 7;  // a file without the flag leaves the record enabled
        readFixture("legacy/know_" + std::to_string(gate.version) + ".txt", know);
        EXPECT_STREQ(know.name, ("K" + std::to_string(gate.version)).c_str());
        EXPECT_EQ(know.headerWord, 3);
        EXPECT_EQ(know.disabled, gate.disabled);
        EXPECT_EQ(know.isEnabled(), gate.disabled ? 0 : 1);
        EXPECT_EQ(know.endReaction.kind, 34);
        EXPECT_STREQ(know.endReaction.eventName(), "Ended");
        EXPECT_EQ(know.x, gate.x);
        EXPECT_EQ(know.y, gate.y);
        EXPECT_EQ(know.userInterface->getGroup("Extra") != nullptr, gate.hasUi == 1);
        EXPECT_STREQ(know.userInterface->name, know.name);
        EXPECT_EQ(know.knowledge, &know);
        ASSERT_EQ(know.texts.count, gate.texts);
        if (gate.texts) {
            EXPECT_EQ(know.texts.items[0]->x, 40);
            EXPECT_EQ(know.texts.items[0]->knowledge, &know);
        }
    }
}

TEST(KnowledgeRecords, RulesBelow547AreNumberedAnew)
{
    struct Gate {
        int version;
        bool renumbered;
    };
    for (const Gate& gate : std::vector<Gate>{{546, true}, {547, false}}) {
        SCOPED_TRACE(gate.version);
        IdCounter ids(500);
        RuleRep rule;
        readFixture("legacy/rule_" + std::to_string(gate.version) + ".txt", rule);
        EXPECT_STREQ(rule.name, "check");
        EXPECT_EQ(rule.id, gate.renumbered ? 501 : 44);
        EXPECT_FLOAT_EQ(rule.value, 1.5f);
        EXPECT_EQ(rule.y, 40);
        EXPECT_EQ(rule.anchor.y, 65);
        EXPECT_EQ(rule.flag, 0);
        EXPECT_STREQ(rule.timeText, "00:00:09");
        EXPECT_STREQ(rule.pendingOwnerName(), "Patrol");
        EXPECT_STREQ(rule.blocks[0].getText(), "go()");
        EXPECT_STREQ(rule.blocks[2].getText(), "bool ok;");
    }
}

TEST(KnowledgeRecords, RuleOwnerAfterRelink)
{
    struct Case {
        const char* what;
        const char* ownerLine;  // replaces "Patrol\n29\n" in the rule
        bool owned;             // the context owns the rule after relink
        bool reported;          // one line in the log names the rule
    };
    const std::vector<Case> cases = {
        {"no owner", "NULL\n", false, false},
        {"the context's own name", "Patrol\n29\n", true, false},
        {"another name", "Other\n29\n", true, true},
        {"the context's name of another kind", "Patrol\n5\n", true, true},
        // The word that marks no owner, as the name of one: its kind follows.
        {"an owner named NULL", "NULL\n29\n", true, true},
        {"an owner named NULL of kind 0", "NULL\n0\n", true, true},
    };
    const std::string written = contextWithRule("Patrol");
    const size_t at = written.find("Patrol\n29\n");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(written.find("Patrol\n29\n", at + 1), std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = written;
        text.replace(at, 10, c.ownerLine);
        MemoryFile in(text);
        IdCounter ids;
        CntxtRep context(0, 0, "");
        context.read(in.get(), kDbFormatVersion);
        ASSERT_EQ(context.readDamaged(), 0);
        ASSERT_EQ(context.ruleCount(), 1);
        RuleRep* rule = context.ruleAt(0);
        const std::string log = captureLog([&] { context.relink(); });
        EXPECT_EQ(rule->owner, c.owned ? &context : nullptr);
        EXPECT_EQ(rule->pendingOwnerName(), nullptr);
        EXPECT_EQ(log.empty(), !c.reported) << log;
        if (c.reported) {
            EXPECT_NE(log.find("<walk>"), std::string::npos) << log;
            EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
        }
        // Written again, the rule names its owner or none.
        const std::string again = writeToString([&](FILE* f) { rule->write(f); });
        EXPECT_NE(again.find(c.owned ? "\nPatrol\n29\n" : "\nNULL\n"), std::string::npos) << again;
    }
}

// A context whose name is empty (written as the empty token) keeps its rule through a
// save and a load: the rule's owner line names it as a token, not as an empty line.
TEST(KnowledgeRecords, AContextWithoutANameKeepsItsRulesFromTheFirstSave)
{
    IdCounter ids;
    CntxtRep nameless(0, 0, "");
    nameless.setNameRaw("", 0);
    nameless.newItem(30, "walk");
    const std::string first = writeToString([&](FILE* f) { nameless.write(f); });
    std::string text = first;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        MemoryFile in(text);
        CntxtRep context(0, 0, "x");
        context.read(in.get(), kDbFormatVersion);
        ASSERT_EQ(context.readDamaged(), 0);
        EXPECT_STREQ(context.name, "");
        ASSERT_EQ(context.ruleCount(), 1);
        const std::string log = captureLog([&] { context.relink(); });
        EXPECT_EQ(context.ruleAt(0)->owner, &context);
        EXPECT_EQ(log, "");
        text = writeToString([&](FILE* f) { context.write(f); });
        EXPECT_EQ(text, first);
    }
}

TEST(KnowledgeRecords, ContextsReadInFileOrderAndRelinkSortsThemInCOrder)
{
    IdCounter ids;
    KnowRep source("K");
    // Appended past the sorting add, so the record holds them out of order.
    for (const char* name : {"b", "A", "a", "B"})
        source.contexts.contexts.add(new CntxtRep(0, 0, name));
    const std::string written = writeToString([&](FILE* f) { source.write(f); });
    MemoryFile in(written);
    KnowRep know;
    know.read(in.get(), kDbFormatVersion);
    ASSERT_EQ(know.readDamaged(), 0);
    auto names = [&] {
        std::string joined;
        for (int i = 0; i < know.contexts.count(); ++i)
            joined += std::string(know.contexts.at(i)->name) + " ";
        return joined;
    };
    EXPECT_EQ(names(), "b A a B ");
    know.relink();
    EXPECT_EQ(names(), "A B a b ");
    for (int i = 0; i < know.contexts.count(); ++i)
        EXPECT_EQ(know.contexts.at(i)->knowledge, &know);
}

TEST(KnowledgeRecords, NewRecordsHoldTheirDefaults)
{
    IdCounter ids;
    CntxtRep context(40, 50, "C");
    EXPECT_FLOAT_EQ(context.rate.rate, 15.0f);
    EXPECT_EQ(context.rate.active, 1);
    EXPECT_EQ(context.rate.phase, 0);
    EXPECT_EQ(context.rate.base, 30);
    EXPECT_EQ(context.arrow, nullptr);
    EXPECT_EQ(context.flagWord, 0);
    EXPECT_EQ(context.pointAnchor(2), 1);
    EXPECT_EQ(context.pointAnchor(3), 4);
    EXPECT_EQ(context.pointAnchor(5), -1);
    const std::string written = writeToString([&](FILE* f) { context.write(f); });
    EXPECT_EQ(written.rfind("1\t15.000000\t0\t30\nNULL\n40\t50\t0\t0\nNULL\nNULL\n", 0), 0u) << written;

    RuleRep rule;
    EXPECT_FLOAT_EQ(rule.value, 1.0f);
    EXPECT_EQ(rule.x, 0);
    EXPECT_EQ(rule.y, 0);
    EXPECT_EQ(rule.flag, 1);
    EXPECT_STREQ(rule.timeText, "00:00:00");
    EXPECT_EQ(rule.anchor.x, 600);
    EXPECT_EQ(rule.anchor.y, 25);
    EXPECT_EQ(rule.setPosition(5, 70), 95);
    Point2i second;
    rule.getAnchor(1, &second);
    EXPECT_EQ(second.x, 600);
    EXPECT_EQ(second.y, 95);
    EXPECT_EQ(rule.setPosition(5, INT_MAX), INT_MIN + 24) << "a row at the int's end wraps, as an int does";
    EXPECT_STREQ(RuleRep::displayText("a\r\nb\nc"), "a  b c");

    KnowRep know;
    EXPECT_STREQ(know.name, "Knw");
    EXPECT_EQ(know.x, 100);
    EXPECT_EQ(know.y, 100);
    EXPECT_EQ(know.knowledge, &know);
    EXPECT_STREQ(know.userInterface->name, "Knw");
}
