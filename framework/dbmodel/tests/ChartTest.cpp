/*
 * Checks that a chart keeps its axes, options and variables through a write and a read, and that a
 * list of charts sorts, finds, renames and copies them. A variable is saved as the id of its
 * entity and comes back without a pointer; linkVariables then fills the pointer through a lookup
 * supplied by the caller. Older layouts are put together as text and read under their version
 * number. What was read is written again where the present format is tested, and must give the
 * same text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LegacyNodeText.h"
#include "TestRecords.h"
#include "dbmodel/ChartRep.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/RecordWord.h"

using namespace dbtest;

namespace {
// Each axis takes a line of three numbers and a line with its label. The third number is the step,
// so the x axis reads back with 5.0.
std::string axesText() { return "0.0\t50.0\t5.0\nx\n0.0\t100.0\t10.0\ny\n0.0\t100.0\t10.0\nz\n"; }

// Puts the word "tail" behind the record. A caller that passes rest gets the next word in the
// stream, which is "tail" only if the record was consumed exactly.
std::unique_ptr<ChartRep> readChart(const std::string& text, int version, std::string* rest = nullptr)
{
    auto chart = std::make_unique<ChartRep>(0, 0, "");
    FILE* in = streamOf(text + "tail\n");
    chart->read(in, version);
    if (rest)
        *rest = readRecordWord(in);
    fclose(in);
    return chart;
}

std::vector<int> ids(const ChartRep& chart)
{
    std::vector<int> out;
    for (int i = 0; i < chart.variables.count; ++i)
        out.push_back(chart.variables.items[i]->entityId);
    return out;
}
}  // namespace

TEST(Chart, RecordRoundTripsAndKeepsUnresolvedVariables)
{
    IdCounter counter;
    EntRep first(nullptr, 14, "First");
    first.id = 11;
    EntRep second(nullptr, 14, "Second");
    second.id = 12;
    ChartRep chart(3, 4, "Alt");
    strcpy(chart.yAxis.label, "altitude m");
    chart.xAxis.step = 10;
    chart.everySample = 0;
    chart.enabled = 0;
    chart.closeLevel = 9;
    chart.spare = 6;
    EXPECT_EQ(chart.addVariable(&first), 1);
    // An entity already on the chart is refused with 0, which is why the text below counts three
    // variables and not four.
    EXPECT_EQ(chart.addVariable(&first), 0);
    EXPECT_EQ(chart.addVariable(&second), 1);
    auto* unresolved = new ChartVariable;
    unresolved->entityId = 40;
    chart.variables.add(unresolved);

    // Every variable is written: a load and a save without a run keeps them all.
    const std::string text = writeToString([&](FILE* f) { chart.write(f); });
    // The option line holds enabled, close level, spare and every sample in this order. The count
    // of variables follows, then one id to a line.
    EXPECT_NE(text.find("\n0\t9\t6\t0\n3\n11\n12\n40\n"), std::string::npos);
    std::string rest;
    auto back = readChart(text, kDbFormatVersion, &rest);
    EXPECT_EQ(rest, "tail");
    EXPECT_EQ(ids(*back), (std::vector<int>{11, 12, 40}));
    EXPECT_EQ(back->variables.items[0]->entity, nullptr);
    EXPECT_EQ(writeToString([&](FILE* f) { back->write(f); }), text);
    EXPECT_STREQ(back->yAxis.label, "altitude m");
    EXPECT_EQ(back->isEnabled(), 0);

    // Resolving drops what is not found and follows the entity's id.
    back->linkVariables([&](int kind, int wanted) -> Base* {
        // Entities are asked for by kind 14 and id. Id 40 finds nothing, so of 11, 12 and 40 only
        // the first two remain.
        if (kind != 14)
            return nullptr;
        return wanted == 11 ? &first : wanted == 12 ? &second : nullptr;
    });
    EXPECT_EQ(ids(*back), (std::vector<int>{11, 12}));
    EXPECT_EQ(back->variables.items[1]->entity, &second);
    back->forget(&first);
    EXPECT_EQ(ids(*back), (std::vector<int>{12}));
    EXPECT_EQ(back->removeVariableById(12), 1);
    // The variable of second has just been removed by its id, so there is nothing left to take
    // out.
    EXPECT_EQ(back->removeVariable(&second), 0);
}

// The rows lie on both sides of each change: enabled comes with 99, the close level with 106,
// every sample with 186. With 486 the spare word is put in before every sample, not after it. A
// column that a version lacks leaves its default, which is 1, 8, 0 and 1 in the order of the
// fields below.
TEST(Chart, OptionLineOfEachVersion)
{
    struct Case {
        const char* name;
        int version;
        const char* line;
        int enabled, closeLevel, spare, everySample;
    };
    const std::vector<Case> cases = {
        {"v98 none", 98, "", 1, 8, 0, 1},
        {"v99 enabled", 99, "0\n", 0, 8, 0, 1},
        {"v105 enabled", 105, "0\n", 0, 8, 0, 1},
        {"v106 and close level", 106, "0\t9\n", 0, 9, 0, 1},
        {"v150 and close level", 150, "0\t9\n", 0, 9, 0, 1},
        {"v185 and close level", 185, "0\t9\n", 0, 9, 0, 1},
        {"v186 and every sample", 186, "0\t9\t0\n", 0, 9, 0, 0},
        {"v485 and every sample", 485, "0\t9\t0\n", 0, 9, 0, 0},
        {"v486 with the spare word", 486, "0\t9\t7\t0\n", 0, 9, 7, 0},
        {"v486 CRLF", 486, "0\t9\t7\t0\r\n", 0, 9, 7, 0},
    };
    for (const Case& c : cases) {
        std::string rest;
        auto chart =
            readChart(legacyNodeText(c.version, "Old", 80) + axesText() + c.line + "2\n5\n6\n", c.version, &rest);
        EXPECT_EQ(chart->enabled, c.enabled) << c.name;
        EXPECT_EQ(chart->closeLevel, c.closeLevel) << c.name;
        EXPECT_EQ(chart->spare, c.spare) << c.name;
        EXPECT_EQ(chart->everySample, c.everySample) << c.name;
        // An option line read with a wrong number of columns would shift the count 2 and the ids 5
        // and 6 that follow it.
        EXPECT_EQ(ids(*chart), (std::vector<int>{5, 6})) << c.name;
        EXPECT_FLOAT_EQ(chart->xAxis.step, 5.0f) << c.name;
        EXPECT_STREQ(chart->name, "Old") << c.name;
        EXPECT_EQ(rest, "tail") << c.name;
    }
}

TEST(Chart, ListKeepsFileOrderCopiesAndCounts)
{
    IdCounter counter;
    TestObj graph(41, "Graph1");
    ChartList list;
    list.addNew(&graph, 0, 0, "Zed");
    ChartRep* alt = list.addNew(&graph, 0, 0, "alt");
    EXPECT_EQ(alt->hasGraph(), 1);
    EXPECT_STREQ(list.charts.items[0]->name, "Zed");  // sorted by name
    // Names are compared with their case, so "Alt" does not find "alt".
    EXPECT_EQ(list.countName("Alt"), 0);
    EXPECT_EQ(list.countName("alt"), 1);
    // The name is taken by the other chart, so the rename is refused and the chart stays "alt".
    EXPECT_EQ(list.rename("alt", "Zed"), 0);
    EXPECT_EQ(list.getAll(42), nullptr);
    std::unique_ptr<KArray<BaseObj>> all(list.getAll(80));
    EXPECT_EQ(all->count, 2);

    std::unique_ptr<ChartRep> copy(static_cast<ChartRep*>(alt->clone()));
    EXPECT_EQ(copy->id, -1);
    EXPECT_STREQ(copy->name, "alt");

    const std::string text = writeToString([&](FILE* f) {
        // The records are written against the sorted order. A reader that sorted them would put
        // "Zed" first, and the text written again would differ.
        fprintf(f, "2\n");
        list.charts.items[1]->write(f);
        list.charts.items[0]->write(f);
    });
    ChartList back;
    FILE* in = streamOf(text);
    back.read(in, kDbFormatVersion);
    fclose(in);
    ASSERT_EQ(back.charts.count, 2);
    EXPECT_STREQ(back.charts.items[0]->name, "alt");
    EXPECT_EQ(writeToString([&](FILE* f) { back.write(f); }), text);

    ChartList empty;
    in = streamOf("0\n");
    empty.read(in, kDbFormatVersion);
    fclose(in);
    EXPECT_EQ(empty.charts.count, 0);

    ChartList other;
    other.addNew(nullptr, 0, 0, "Old");
    list.copyTo(other);
    ASSERT_EQ(other.charts.count, 2);
    // The copy replaces the chart that was there, and the two that arrive are objects of their
    // own.
    EXPECT_EQ(other.find("Old"), nullptr);
    EXPECT_NE(other.charts.items[0], list.charts.items[0]);
}
