/*
 * Drives charts from creation through sampling, closing and reopening to deletion, and compares
 * the text they leave on disk. Each Charts fixture ties one entity and one definition to a chart
 * list, with a host that records popups, messages and searches. createChart() only sets a chart
 * up; its file is opened by the first setData() and closed by closeAll() or removeFile(). The
 * fixture takes its folder name from the running test, so it has to be created inside a test body.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "RunTimeDoubles.h"
#include "dbmodel/ChartRep.h"
#include "dbmodel/EntRep.h"
#include "simobjects/Ov_Chart.h"

namespace {
// Binary mode keeps line ends as they were written. A file that cannot be opened gives an empty
// text, just like an empty file, so existence is checked separately where it matters.
std::string fileText(const std::string& path)
{
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        for (int ch = fgetc(f); ch != EOF; ch = fgetc(f))
            text.push_back(static_cast<char>(ch));
        fclose(f);
    }
    return text;
}

// The controller and the generated code as charts see them, over a folder of the test.
struct Host : ChartHost {
    explicit Host(std::string folder_) : folder(std::move(folder_)) {}
    const char* dbFolder() override { return folder.c_str(); }
    const char* scenarioName() override { return "S1"; }
    Ov_Scenario* currentScenario() override { return nullptr; }
    // Counting first keeps a search for an unknown id from adding a null entry to the map.
    Ov_Entity* findEntityById(int id) override { return entities.count(id) ? entities[id] : nullptr; }
    void popupChart(int chartId, const char* chartName) override { popups.emplace_back(chartId, chartName); }
    void postMessage(const char* title, const char* text) override
    {
        messages.push_back(std::string(title) + "|" + text);
    }
    Ov_Chart* newChart(Ov_Graph*, Ov_Entity* entity, int code) override { return new Ov_Chart(entity->id, code); }
    // Notes what was asked and finds nothing, so a test can tell which lookups turn to the host.
    Ov_Base* findInGraphs(int kind, const char* name) override
    {
        asked.push_back(std::to_string(kind) + " " + name);
        return nullptr;
    }
    std::string folder;
    std::map<int, Ov_Entity*> entities;
    std::vector<std::pair<int, std::string>> popups;
    std::vector<std::string> messages;
    std::vector<std::string> asked;
};

// Builds a path but creates nothing, which lets the tests see the chart make its own folder. The
// random number keeps runs in parallel apart.
std::string testFolder()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return (std::filesystem::temp_directory_path() /
            ("simobjects_chart_" + std::string(info->name()) + "_" + std::to_string(std::random_device{}())))
        .string();
}

struct Charts {
    std::string folder = testFolder();
    // The host is built from the folder, so it must stay declared after it.
    Host host{folder + "/db"};
    TestDef entDef{14, "Plane"};
    RecEntity plane{&entDef, "plane"};
    ChartRep definition{0, 0, "alt"};
    Ov_ChartList list;
    Ov_Graph* graph = reinterpret_cast<Ov_Graph*>(&plane);  // only compared, never used
    Charts()
    {
        plane.id = 12;
        definition.id = 7;
        definition.xAxis.step = 10;
        list.host = &host;
        host.entities[12] = &plane;
    }
    ~Charts() { std::filesystem::remove_all(folder); }
    Ov_Chart* chart() { return list.findFor(12, "alt"); }
};
}  // namespace

TEST(Chart, SamplesAreThinnedByAThirdOfTheStep)
{
    struct Case {
        const char* name;
        int everySample;
        const char* text;
    };
    // A step of 10 gives a threshold of 3.33. After x = 0, the sample at 2 is too close and is
    // dropped, 3.4 is kept, and 4 is dropped for being just 0.6 further on. With everySample set,
    // the same four samples are written.
    const std::vector<Case> cases = {
        {"thinned", 0, "0.000000\t1.000000\t0.000000\n3.400000\t4.000000\t0.000000\n"},
        {"every sample", 1,
         "0.000000\t1.000000\t0.000000\n2.000000\t2.000000\t0.000000\n3.400000\t4.000000\t0.000000\n"
         "4.000000\t5.000000\t0.000000\n"},
    };
    for (const Case& c : cases) {
        Charts t;
        t.definition.everySample = c.everySample;
        ASSERT_EQ(t.list.createChart(&t.plane, &t.definition, t.graph), 1) << c.name;
        Ov_Chart* chart = t.chart();
        ASSERT_NE(chart, nullptr) << c.name;
        // The file name joins scenario, entity id and chart name, so charts of one name for
        // different entities do not share a file.
        EXPECT_EQ(chart->path(), t.folder + "/db/S1_12_alt.cht") << c.name;
        for (auto [x, y] : std::vector<std::pair<float, float>>{{0, 1}, {2, 2}, {3.4f, 4}, {4, 5}})
            chart->setData(x, y, 0);
        // The folder did not exist: it is made on the first sample.
        EXPECT_EQ(fileText(chart->path()), c.text) << c.name;
        // Four samples lead to one popup, because it belongs to the opening of the file.
        ASSERT_EQ(t.host.popups.size(), 1u) << c.name;
        EXPECT_EQ(t.host.popups[0], (std::pair<int, std::string>{7, "alt"})) << c.name;
    }
}

TEST(Chart, CloseLevelsReopenAndFiles)
{
    struct Case {
        const char* name;
        int level;
        bool closedAtStop;
        bool closedAtQuit;
    };
    // closeAll(n) closes the charts whose level is at most n. Level 8 closes at the first call, 9
    // at the second, and 10 stays open through both.
    const std::vector<Case> cases = {
        {"level 8", 8, true, true}, {"level 9", 9, false, true}, {"level 10", 10, false, false}};
    for (const Case& c : cases) {
        Charts t;
        t.definition.closeLevel = c.level;
        t.list.createChart(&t.plane, &t.definition, t.graph);
        Ov_Chart* chart = t.chart();
        chart->setData(1, 1, 1);
        t.list.closeAll(8);
        EXPECT_EQ(chart->file == nullptr, c.closedAtStop) << c.name;
        t.list.closeAll(9);
        EXPECT_EQ(chart->file == nullptr, c.closedAtQuit) << c.name;
        if (chart->file == nullptr) {
            EXPECT_EQ(chart->lastX, Ov_Chart::kClosedX) << c.name;
        }
    }

    Charts t;
    t.list.createChart(&t.plane, &t.definition, t.graph);
    Ov_Chart* chart = t.chart();
    // The two samples are 19 apart, above the threshold of 3.33, so both are in the file before
    // the reopening wipes them.
    chart->setData(1, 1, 1);
    chart->setData(20, 2, 2);
    t.list.closeAll(8);
    chart->setData(30, 3, 3);  // a reopen after a stop truncates
    EXPECT_EQ(fileText(chart->path()), "30.000000\t3.000000\t3.000000\n");
    EXPECT_EQ(t.host.popups.size(), 2u);  // once per opening
    // A new chart of the same pair deletes the old file.
    t.list.destroy();
    t.list.createChart(&t.plane, &t.definition, t.graph);
    EXPECT_FALSE(std::filesystem::exists(t.chart()->path()));
    t.chart()->setData(1, 1, 1);
    // The file is still open from the sample above, so removeFile() has to close it as well as
    // delete it.
    EXPECT_EQ(t.chart()->removeFile(), 0);
    EXPECT_EQ(t.chart()->file, nullptr);
    EXPECT_FALSE(std::filesystem::exists(t.chart()->path()));
}

TEST(Chart, AnUncreatableFolderIsReported)
{
    Charts t;
    // A plain file takes the place where a parent folder would be needed, so making the folder
    // fails whatever the user's rights are.
    FILE* blocker = fopen((t.folder + "_file").c_str(), "w");
    fclose(blocker);
    t.host.folder = t.folder + "_file/db";  // below a plain file: no folder can be made
    t.list.createChart(&t.plane, &t.definition, t.graph);
    t.chart()->setData(1, 1, 1);
    ASSERT_EQ(t.host.messages.size(), 1u);
    EXPECT_EQ(t.host.messages[0],
              "Ov_Chart alt|Ov_Chart::setData() Error:\ncannot create <" + t.folder + "_file/db/S1_12_alt.cht>!\n");
    // The popup waits for a successful opening, so a failed one shows the message alone.
    EXPECT_TRUE(t.host.popups.empty());
    // This file lies beside the fixture's folder and not in it, so the destructor does not remove
    // it.
    std::filesystem::remove(t.folder + "_file");
}

TEST(Chart, ListMakesOneChartPerEntityAndFindsIt)
{
    Charts t;
    EXPECT_EQ(t.list.createChart(&t.plane, &t.definition, t.graph), 1);
    // The result tells whether a chart was made: 0 for a repeated pair, a missing entity or a
    // missing graph.
    EXPECT_EQ(t.list.createChart(&t.plane, &t.definition, t.graph), 0);
    EXPECT_EQ(t.list.createChart(nullptr, &t.definition, t.graph), 0);
    EXPECT_EQ(t.list.createChart(&t.plane, &t.definition, nullptr), 0);
    EXPECT_EQ(t.list.charts.count, 1);
    // findFor() accepts a name with the graph in front and does not ask the host. findByName()
    // passes such a name on to the host, which accounts for the single entry in asked.
    EXPECT_EQ(t.list.findFor(12, "Graph1::alt"), t.chart());
    EXPECT_EQ(t.list.findFor(13, "alt"), nullptr);
    EXPECT_EQ(t.list.findById(7), t.chart());
    EXPECT_EQ(t.list.findByName("alt"), t.chart());
    EXPECT_EQ(t.list.findByName("Graph1::alt"), nullptr);
    EXPECT_EQ(t.host.asked, (std::vector<std::string>{"80 Graph1::alt"}));

    // From the definition: the entities found in the scenario, once each.
    Charts d;
    TestDef otherDef(14, "Other");
    RecEntity other(&otherDef, "other");
    other.id = 13;
    d.host.entities[13] = &other;
    for (int entityId : {12, 13, 99}) {
        auto* variable = new ChartVariable;
        variable->entityId = entityId;
        d.definition.variables.add(variable);
    }
    EntRep twelve(nullptr, 14, "E12");
    EntRep thirteen(nullptr, 14, "E13");
    twelve.id = 12;
    thirteen.id = 13;
    // Answers for kind 14 and the ids 12 and 13. Id 99 stays unknown, and createFor() takes its
    // variable out of the definition.
    auto lookup = [&](int kind, int wanted) -> Base* {
        return kind == 14 && wanted == 12 ? &twelve : kind == 14 && wanted == 13 ? &thirteen : nullptr;
    };
    d.list.createFor(lookup, d.graph, &d.definition);
    // The second call must add nothing, as both pairs already have a chart.
    d.list.createFor(lookup, d.graph, &d.definition);
    EXPECT_EQ(d.list.charts.count, 2);
    EXPECT_EQ(d.definition.variables.count, 2);  // 99 resolved to nothing
    d.definition.enabled = 0;
    // The list is emptied first, so a count of 0 afterwards shows that a disabled definition makes
    // no charts.
    d.list.destroy();
    d.list.createFor(lookup, d.graph, &d.definition);
    EXPECT_EQ(d.list.charts.count, 0);
}
