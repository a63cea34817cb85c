// The controller's run-time graphs: built from the generated graph classes and the
// database's graph definitions, reached by every object's curve look-up, and kept
// across a snapshot and its restore.

#include "rtc/tests/ControllerFixture.h"

#include "dbmodel/Database.h"
#include "foundation/IdCounter.h"
#include "logicdefs/GraphSection.h"
#include "simobjects/Ov_Scenario.h"

#include <cstring>
#include <vector>

namespace {

// The name is copied with strcpy, so it has to fit into e.name together with its terminating zero.
ClassEntry graphClass(int code, const char* name)
{
    ClassEntry e;
    e.valid = 1;
    e.code = code;
    std::strcpy(e.name, name);
    return e;
}

// The hook takes a bare pointer without a count, so the empty last entry marks the end. Missing
// has no graph in the database on purpose, to bring out the message for a class without a
// definition.
const ClassEntry kGraphClasses[] = {graphClass(5, "Speed"), graphClass(6, "Missing"), {}};

class ControllerGraphs : public ControllerTest {
protected:
    // The test database with a graph Speed (a curve set Alt of one line from (0, 0) to
    // (10, 100), and a chart Climb), and the graph classes Speed and Missing.
    void installGraphs()
    {
        installDatabase();
        // Records made below take their ids from this local counter, starting at 5000. The
        // previous counter has to be put back before the function returns, as the pointer would
        // otherwise outlive the variable.
        int counter = 5000;
        int* previous = idSetCounter(&counter);
        {
            Database db;
            ASSERT_EQ(db.loadRt((dir + "/rt").c_str(), "rtdemo"), 1);
            GraphList* graphs = databaseGraphs(&db);
            ASSERT_NE(graphs, nullptr);
            GraphRep* speed = graphs->newGraph("Speed");
            auto* alt = static_cast<CurvesRep*>(speed->newItem(CurvesRep::kKind, 0, 0, "Alt"));
            auto* line = new Curve(0);
            for (auto [x, y] : {std::pair{0.0f, 0.0f}, {10.0f, 100.0f}}) {
                auto* p = new CurvePoint;
                p->x = x;
                p->y = y;
                line->points.add(p);
            }
            alt->addCurve(line);
            speed->newItem(ChartRep::kKind, 0, 0, "Climb");
            // The graphs are saved over the database on disk, under the name it was loaded from. A
            // controller made afterwards loads them like any other content, which is why
            // installGraphs comes before make().
            ASSERT_EQ(db.saveRt((dir + "/rt").c_str(), "rtdemo"), 1);
        }
        idSetCounter(previous);
        hooks.graphClasses = kGraphClasses;
        hooks.newGraph = [](int code) { return new Ov_Graph(code); };
        hooks.newCurves = [](Ov_Graph*, int id) { return new Ov_Curves(id); };
        hooks.newChart = [](Ov_Graph*, Ov_Entity*, int code) { return new Ov_Chart(0, code); };
    }
    // Builds the payload of a snapshot or restore: the integer 4 in the first four bytes, then the
    // name. The copy stops at size - 5 characters, so the last byte stays zero and ends even a
    // name that is too long.
    static std::vector<unsigned char> request(const char* name)
    {
        std::vector<unsigned char> p(RtEvents::kPayloadSize, 0);
        const int id = 4;
        std::memcpy(p.data(), &id, 4);
        std::strncpy(reinterpret_cast<char*>(p.data()) + 4, name, p.size() - 5);
        return p;
    }
};

TEST_F(ControllerGraphs, TheStartBuildsTheGraphsThatEveryObjectReaches)
{
    installGraphs();
    const std::string snapDir = dir + "/snap";
    osMakeDirs(snapDir.c_str());
    ::setenv("ORVIST_SNAP_DIR", snapDir.c_str(), 1);
    Ov_RTC& r = make();
    r.opts.timeControl = 2;
    EXPECT_EQ(r.step(1.0 / 30), 2);
    // The graphs are there after this second step. That it returns 3 also shows that the class
    // without a definition does not stop the start.
    EXPECT_EQ(r.step(1.0 / 30), 3);

    ASSERT_NE(r.graphList(), nullptr);
    Ov_Graph* speed = r.graphList()->findGraph("Speed");
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(speed->definition, nullptr);
    EXPECT_STREQ(speed->definition->name, "Speed");
    EXPECT_NE(logText().find("Cannot initiate Graph (Missing)!\n"), std::string::npos) << logText();

    Ov_Scenario* scenario = r.currentScenario;
    ASSERT_NE(scenario, nullptr);
    Ov_Curves* alt = scenario->getCurves("Speed", "Alt");
    ASSERT_NE(alt, nullptr);
    // 5 lies halfway between the points at 0 and 10, so the value is half of 100.
    EXPECT_FLOAT_EQ(alt->valueAt(5.0f, 0.0f), 50.0f);
    EXPECT_EQ(scenario->getCurves("Speed", "Drag"), nullptr);

    const std::vector<unsigned char> mid = request("mid");
    ASSERT_EQ(r.snapshot(mid.data(), mid.size()), 1);
    // Moves the run on past the snapshot, so that the restore has something to take back.
    for (int i = 0; i < 5; ++i)
        r.step(1.0 / 30);
    ASSERT_EQ(r.restore(mid.data(), mid.size()), 1);
    ASSERT_NE(r.graphList(), nullptr);
    // Compared by pointer: a restore keeps the graph objects and does not build new ones, so
    // pointers that other objects hold to them stay valid.
    EXPECT_EQ(r.graphList()->findGraph("Speed"), speed);
    EXPECT_EQ(scenario->getCurves("Speed", "Alt"), alt);
}

TEST_F(ControllerGraphs, WithoutGraphClassesNoGraphListIsBuilt)
{
    installGraphs();
    // Only the class table is taken away. The Speed graph is still in the database, so the null
    // results below come from the missing classes and not from missing data.
    hooks.graphClasses = nullptr;
    Ov_RTC& r = make();
    r.opts.timeControl = 2;
    EXPECT_EQ(r.step(1.0 / 30), 2);
    EXPECT_EQ(r.step(1.0 / 30), 3) << logText();
    EXPECT_EQ(r.graphList(), nullptr);
    ASSERT_NE(r.currentScenario, nullptr);
    EXPECT_EQ(r.currentScenario->getCurves("Speed", "Alt"), nullptr);
}

}  // namespace
