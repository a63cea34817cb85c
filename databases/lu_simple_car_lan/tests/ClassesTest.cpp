// The database's class tables and factories: every id of its tables found under its
// name and built by its factory, nothing built for a code outside them, and the speed
// the cars' logic sets.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Entity.h"
#include "Hooks.h"
#include "Logic.h"
#include "Models.h"
#include "Net.h"
#include "Routines.h"
#include "Scenario.h"
#include "foundation/Random.h"
#include "simobjects/CarDyn.h"
#include "simobjects/EntityMotion.h"
#include "simobjects/HeloDyn.h"
#include "simobjects/LandDyn.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/Ov_Chart.h"
#include "simobjects/Ov_Curves.h"
#include "simobjects/Ov_DataModel.h"
#include "simobjects/Ov_PlanPoint.h"

namespace {

struct Named {
    int code;
    const char* name;
};

// Puts the expected rows in the form classes() returns, so one comparison covers codes, names,
// count and order.
std::vector<std::pair<int, std::string>> listOf(std::initializer_list<Named> rows)
{
    std::vector<std::pair<int, std::string>> out;
    for (const Named& r : rows)
        out.emplace_back(r.code, r.name);
    return out;
}

// Copies rows up to the first whose valid is 0. A null table gives an empty list, so a model
// without components may return either null or a table holding just the end row. The name's length
// is capped at the size of its field, so a name that fills the field needs no terminator.
std::vector<std::pair<int, std::string>> classes(const ClassEntry* table)
{
    std::vector<std::pair<int, std::string>> out;
    for (; table && table->valid; ++table)
        out.emplace_back(table->code, std::string(table->name, strnlen(table->name, sizeof table->name)));
    return out;
}

TEST(Classes, EveryTableHoldsItsIdsUnderTheirNames)
{
    std::vector<std::pair<int, std::string>> scenarios;
    for (const ScenarioClass* s = getScenarioClasses(); s->valid; ++s)
        scenarios.emplace_back(s->classId, s->name);
    EXPECT_EQ(scenarios, listOf({{19, "Many_Cars"}, {2121, "Simple"}}));
    EXPECT_EQ(classes(modelClasses()), listOf({{2162, "Dynamic_Mdl"},
                                               {2174, "Others_Mdl"},
                                               {2179, "Sensors_Mdl"},
                                               {2185, "State_Mdl"},
                                               {2188, "Weapons_Mdl"}}));
    EXPECT_EQ(classes(logicClasses()), listOf({{2149, "Lgk"}}));
    EXPECT_EQ(classes(getGraphClasses()), listOf({{2193, "Sensors"}, {2195, "Test"}, {2198, "myGraphs"}}));
    EXPECT_EQ(classes(getSocketClasses()), listOf({{2200, "Entity_Cmd"}, {2201, "IG_Cmd"}}));

    struct Row {
        int model;
        std::vector<std::pair<int, std::string>> components, dataModels;
    };
    // Empty lists are expectations too: a model listed with {} must offer no classes of that sort.
    const Row rows[] = {
        {2162, listOf({{2164, "CarDyn"}, {2166, "HeloDyn"}, {2167, "LandDyn"}, {2168, "LinearDyn"}}), {}},
        {2174, listOf({{2178, "luEntProxy"}}), {}},
        {2179, {}, {}},
        {2185, listOf({{2186, "Export"}}), listOf({{2187, "PtfStatus"}})},
        {2188, {}, {}},
    };
    for (const Row& r : rows) {
        std::unique_ptr<Ov_Model> m(newModel(r.model));
        ASSERT_NE(m, nullptr) << r.model;
        EXPECT_EQ(m->id, r.model);
        EXPECT_EQ(classes(m->componentClasses()), r.components) << r.model;
        EXPECT_EQ(classes(m->dataModelClasses()), r.dataModels) << r.model;
        // Each component is built with its class code as id.
        for (const auto& [code, name] : r.components) {
            std::unique_ptr<Ov_Component> c(m->newComponent(code));
            ASSERT_NE(c, nullptr) << name;
            EXPECT_EQ(c->id, code) << name;
        }
        // 2165 lies between CarDyn (2164) and HeloDyn (2166), so a factory that accepted a range
        // of codes instead of the exact ones would fail here.
        EXPECT_EQ(std::unique_ptr<Ov_Component>(m->newComponent(2165)), nullptr) << r.model;
    }
    // Likewise 2176 lies between the model codes 2174 and 2179.
    EXPECT_EQ(std::unique_ptr<Ov_Model>(newModel(2176)), nullptr);
}

TEST(Classes, TheMotionComponentsAreTheirOwnDynamics)
{
    std::unique_ptr<Ov_Model> m(newModel(kDynamicModel));
    std::unique_ptr<Ov_Component> car(m->newComponent(kCarDynClass)), helo(m->newComponent(kHeloDynClass)),
        land(m->newComponent(kLandDynClass)), linear(m->newComponent(kLinearDynClass));
    // A dynamic_cast also succeeds for a derived class, so a match alone does not tell the types
    // apart. The two null checks below add that the land part is no CarDyn and the linear part no
    // LandDyn.
    EXPECT_NE(dynamic_cast<CarDyn*>(car.get()), nullptr);
    EXPECT_NE(dynamic_cast<HeloDyn*>(helo.get()), nullptr);
    EXPECT_NE(dynamic_cast<LandDyn*>(land.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CarDyn*>(land.get()), nullptr);
    EXPECT_NE(dynamic_cast<LinearDyn*>(linear.get()), nullptr);
    EXPECT_EQ(dynamic_cast<LandDyn*>(linear.get()), nullptr);
}

TEST(Classes, FactoriesAnswerTheirCodesOnly)
{
    for (int code : {kGoToRoutine, kWaitRoutine}) {
        std::unique_ptr<Ov_PlanPoint> r(newRoutine(code, nullptr));
        ASSERT_NE(r, nullptr) << code;
    }
    // For each factory a code that it must refuse is tried as well. Several of these belong to
    // another table, such as 2195, the graph "Test", given to the curves factory, and 2201, the
    // "IG_Cmd" socket, given to the data model factory.
    EXPECT_EQ(std::unique_ptr<Ov_PlanPoint>(newRoutine(2221, nullptr)), nullptr);
    for (int code : {2194, 2196, 2197})
        EXPECT_NE(std::unique_ptr<Ov_Curves>(newCurves(nullptr, code)), nullptr) << code;
    EXPECT_EQ(std::unique_ptr<Ov_Curves>(newCurves(nullptr, 2195)), nullptr);
    // Declared before the chart, which is given its address, so that it is destroyed after it.
    Ov_Entity owner(77);
    std::unique_ptr<Ov_Chart> chart(newChart(nullptr, &owner, 2199));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(std::unique_ptr<Ov_Chart>(newChart(nullptr, &owner, 2213)), nullptr);
    std::unique_ptr<Ov_DataModel> status(newDataModel(kPtfStatusClass));
    EXPECT_NE(dynamic_cast<PtfStatus*>(status.get()), nullptr);
    EXPECT_EQ(std::unique_ptr<Ov_DataModel>(newDataModel(2201)), nullptr);
    std::unique_ptr<Ov_Socket> cmd(newSocket(nullptr, kEntityCmdSocket)), ig(newSocket(nullptr, kIgCmdSocket));
    EXPECT_NE(dynamic_cast<Skt_Entity_Msg*>(cmd.get()), nullptr) << "the LAN entity sender under its own name";
    EXPECT_NE(dynamic_cast<Skt_IG_Cmd*>(ig.get()), nullptr);
    EXPECT_EQ(std::unique_ptr<Ov_Socket>(newSocket(nullptr, 2215)), nullptr);

    std::unique_ptr<Ov_Logic> lgk(newLogic(kCarLogic));
    ASSERT_NE(lgk, nullptr);
    EXPECT_EQ(std::unique_ptr<Ov_Logic>(newLogic(2163)), nullptr);
    for (int code : {kElevTask, kRollTask, kTurnTask}) {
        std::unique_ptr<Ov_Task> t(lgk->newTask(code));
        ASSERT_NE(t, nullptr) << code;
        EXPECT_EQ(t->id, code);
    }
    EXPECT_EQ(std::unique_ptr<Ov_Task>(lgk->newTask(2165)), nullptr);

    // Hides the database's Player class for the rest of this function; the loop below pairs a
    // scenario code with the player class expected from it.
    struct Player {
        int scenario, player;
    };
    for (const Player& p : {Player{kManyCarsScenario, kManyCarsPlayer}, Player{kSimpleScenario, kSimplePlayer}}) {
        Scenario s(p.scenario);
        std::unique_ptr<Ov_Entity> made(s.newPlayer(p.scenario));
        ASSERT_NE(made, nullptr) << p.scenario;
        EXPECT_EQ(made->id, p.player);
        EXPECT_EQ(made->type, kPlayerType);
    }
    // A scenario with an unknown id can be constructed; it just has no player to give.
    Scenario other(31);
    EXPECT_EQ(std::unique_ptr<Ov_Entity>(other.newPlayer(31)), nullptr);
}

TEST(Classes, TheHundredCarsAndTheSimpleCarRunTheLogicFromItsEntryPoint)
{
    // One entity of class 0 serves for all the lookups, because the class asked about is passed to
    // getPointTable.
    Entity e(0, kEntityType);
    std::set<int> cars;
    // Scans past the highest class in use to count the cars instead of assuming them. They are 20
    // + 21 * k for k from 0 to 99: 20, 41, 62 and so on up to 2099. One more step gives 2120,
    // which must not count as a car.
    for (int c = 0; c < 2400; ++c)
        if (isManyCarsClass(c))
            cars.insert(c);
    ASSERT_EQ(cars.size(), 100u);
    EXPECT_EQ(*cars.begin(), 20);
    EXPECT_EQ(*cars.rbegin(), 20 + 21 * 99);
    EXPECT_EQ(cars.count(41), 1u);
    EXPECT_EQ(cars.count(2120), 0u) << "the player class follows the last car";
    for (int c : {20, 41, 2099, kSimpleCarClass}) {
        const PointEntry* p = e.getPointTable(c);
        ASSERT_NE(p, nullptr) << c;
        EXPECT_EQ(p[0].valid, 1);
        // The class's own selection of "Lgk" and its entry.
        EXPECT_EQ(p[0].type, kTypeEntryPoint);
        // The ids follow from the car's class: for class 41 the selection of "Lgk" is 42 and its
        // entry point 43.
        EXPECT_EQ(p[0].id, c + 2);
        EXPECT_STREQ(p[0].name, "Lgk");
        EXPECT_EQ(p[0].kind, kTypeLogicBehavior);
        EXPECT_EQ(p[0].definitionId, c + 1);
        // The end row comes straight after, so the logic is entered at one point.
        EXPECT_EQ(p[1].valid, 0);
    }
    ASSERT_NE(e.getPointTable(kHelicopterClass), nullptr);
    EXPECT_EQ(e.getPointTable(kHelicopterClass)[0].valid, 0) << "the helicopter runs no logic";
    // An unknown class gives null, whereas a known class without logic, like the helicopter above,
    // gives a table that ends at once. 21 is the first car's selection of "Lgk", not an entity
    // class.
    EXPECT_EQ(e.getPointTable(21), nullptr);
    ::Player player(0, kPlayerType);
    for (int c : {kManyCarsPlayer, kSimplePlayer}) {
        ASSERT_NE(player.getPointTable(c), nullptr);
        EXPECT_EQ(player.getPointTable(c)[0].valid, 0);
    }
}

// Linear dynamics that keep every speed the logic commands.
struct RecordingDyn : LinearDyn {
    explicit RecordingDyn(EntityMotion* m) : LinearDyn(m) {}
    // Records the value before passing it on, so the list holds what the caller commanded,
    // whatever the base class then does with it.
    void setSpeed(double x) override
    {
        speeds.push_back(x);
        LinearDyn::setSpeed(x);
    }
    std::vector<double> speeds;
};

// An entity whose dynamics are the recording ones. The order of the members matters: dyn is built
// from the address of motion, and members are constructed in the order they are declared.
struct Driven : Ov_Entity {
    Driven() : Ov_Entity(20), motion(this, nullptr), dyn(&motion)
    {
        dyn.reset();
        // Drops anything that reset() recorded, so that the list starts with the first speed from
        // the logic.
        dyn.speeds.clear();
    }
    BasicDyn* getDyn() override { return &dyn; }
    EntityMotion motion;
    RecordingDyn dyn;
};

TEST(Classes, SetSpeedGivesTwoToSixInTheMotionsOwnUnit)
{
    Driven car;
    // One action and one draw per seed, all on the same car, so the speeds pile up in a single
    // list. The set compared below needs each of the five values to turn up at least once in the
    // sixty draws, and no other value.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        randSeed(seed);
        Lgk_ActDef act(kSetSpeedAction);
        act.entity = &car;
        EXPECT_EQ(act.cycle(), 1);
    }
    // Unit kind 9 is the motion model's own: the value arrives unconverted.
    EXPECT_EQ(std::set<double>(car.dyn.speeds.begin(), car.dyn.speeds.end()), (std::set<double>{2, 3, 4, 5, 6}));
    // The draw: 2 + (the generator's next value % 5).
    randSeed(9);
    // The generator is seeded with 9 twice: once to read the number it gives next, and again so
    // that cycle() draws that same number. A draw of 13, for example, would give 2 + 13 % 5 = 5.
    const int expected = 2 + randNext() % 5;
    randSeed(9);
    Lgk_ActDef act(kSetSpeedAction);
    act.entity = &car;
    act.cycle();
    EXPECT_EQ(car.dyn.speeds.back(), expected);
    Lgk_ActDef other(4091);
    other.entity = &car;
    // The count is taken first because the list already holds the earlier speeds.
    const size_t before = car.dyn.speeds.size();
    EXPECT_EQ(other.cycle(), 1);
    EXPECT_EQ(car.dyn.speeds.size(), before) << "another action code sets nothing";
}

}  // namespace
