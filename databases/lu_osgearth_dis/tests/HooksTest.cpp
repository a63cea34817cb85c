// The hooks and tables through which the controller reaches the generated code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DisMgr.h"
#include "DisPdu_rEntityState.h"
#include "DisPdu_sEntityState.h"
#include "Entity.h"
#include "features/FeatureMgr.h"
#include "features/FeatureSet.h"
#include "features/ZoneMgr.h"
#include "EntityState.h"
#include "Hooks.h"
#include "Models.h"
#include "Net.h"
#include "Routines.h"
#include "Scenario.h"
#include "simobjects/Ov_Curves.h"
#include "simobjects/Ov_Graph.h"
#include "simobjects/Ov_Pattern.h"

namespace {

// A table ends at its first entry that is not valid, so each one needs such an end mark. A null
// table gives an empty list too, which means these comparisons cannot tell null from empty.
std::vector<std::string> rows(const ClassEntry* t)
{
    std::vector<std::string> out;
    for (; t && t->valid; ++t)
        out.push_back(std::to_string(t->code) + " " + t->name);
    return out;
}

TEST(Hooks, SizesOfThePoolAndTheChannels)
{
    EXPECT_EQ(getEntityPoolSize(), 500);
    // Channel names are case-sensitive, and an unknown or null name gives 0, not a default size.
    const struct {
        const char* name;
        int size;
    } cases[] = {{"sim", 50}, {"gui", 10}, {"Sim", 0}, {"GUI", 0}, {"", 0}, {nullptr, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(getChannelSizes(c.name), c.size) << (c.name ? c.name : "(null)");
}

TEST(Hooks, ClassTables)
{
    const ScenarioClass* s = getScenarioClasses();
    ASSERT_TRUE(s[0].valid);
    EXPECT_EQ(s[0].classId, 29);
    EXPECT_STREQ(s[0].name, "test_dis");
    EXPECT_FALSE(s[1].valid);
    // Comparing whole lists fixes the order of the entries as well as their codes and names, so
    // inserting a class in a table means updating the list here.
    EXPECT_EQ(rows(getDisPduClasses()), (std::vector<std::string>{"955 rEntityState", "958 sEntityState"}));
    EXPECT_EQ(rows(getGraphClasses()), (std::vector<std::string>{"82 Sensors", "84 Test"}));
    for (const ClassEntry* empty :
         {getBatchClasses(), getCigiPacketClasses(), getMqttClientClasses(), getPatternClasses(), getSocketClasses()})
        EXPECT_TRUE(rows(empty).empty());
    EXPECT_EQ(rows(modelClasses()), (std::vector<std::string>{"56 DIS_Mdl", "59 Dynamic_Mdl", "68 Others_Mdl",
                                                              "71 Sensors_Mdl", "76 State_Mdl", "79 Weapons_Mdl"}));
}

TEST(Hooks, ModelsListTheirPartsAndMakeOnlyThose)
{
    // The expected parts of each model. A row with two empty lists stands for a model that offers
    // neither components nor data models.
    const struct {
        int model;
        std::vector<std::string> components, dataModels;
    } cases[] = {
        {kDisModel, {}, {"304 EntityState"}},
        {kDynamicModel, {"63 LinearDyn", "64 NoDyn", "66 WingDyn"}, {}},
        {kOthersModel, {}, {}},
        {kSensorsModel, {}, {}},
        {kStateModel, {"77 Export"}, {"78 PtfStatus"}},
        {kWeaponsModel, {}, {}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<Ov_Model> m(newModel(c.model));
        ASSERT_NE(m, nullptr) << c.model;
        EXPECT_EQ(m->id, c.model);
        EXPECT_EQ(rows(m->componentClasses()), c.components) << c.model;
        EXPECT_EQ(rows(m->dataModelClasses()), c.dataModels) << c.model;
        EXPECT_TRUE(rows(m->simulinkClasses()).empty());
        EXPECT_TRUE(rows(m->glStudioClasses()).empty());
        // Every listed class is made, with its id; nothing else.
        for (const ClassEntry* e = m->componentClasses(); e->valid; ++e) {
            std::unique_ptr<Ov_Component> part(m->newComponent(e->code));
            ASSERT_NE(part, nullptr) << e->name;
            EXPECT_EQ(part->id, e->code);
        }
        // Codes close to real ones: 65 falls in the gap between components 64 and 66, and 305
        // follows data model 304. The unique_ptr frees a part that should not have been made, even
        // when the check fails.
        for (int other : {0, 65, 305, 77 + 100})
            EXPECT_EQ(std::unique_ptr<Ov_Component>(m->newComponent(other)), nullptr);
        EXPECT_EQ(std::unique_ptr<Ov_DataModel>(m->newDataModel(1)), nullptr);
    }
    // 57 lies between the listed models 56 and 59; a gap in the numbering gives null.
    EXPECT_EQ(newModel(57), nullptr);
    // This is the free function, which makes a data model without going through a model object.
    // The temporary unique_ptr keeps the object alive until the comparison is done.
    EXPECT_NE(dynamic_cast<EntityState*>(std::unique_ptr<Ov_DataModel>(newDataModel(304)).get()), nullptr);
    EXPECT_NE(dynamic_cast<PtfStatus*>(std::unique_ptr<Ov_DataModel>(newDataModel(78)).get()), nullptr);
    // 63 is a valid id, but of a component, so the data model factory must refuse it.
    EXPECT_EQ(newDataModel(63), nullptr);
}

TEST(Hooks, FactoriesMakeTheirIdsAndNullForOthers)
{
    // The valid ids run from 99 to 102; 98 and 103 test both edges of that range.
    const struct {
        int id;
        const char* routine;  // the class made, null for none
    } routines[] = {{99, "Wait"}, {100, "SensorOn"}, {101, "SensorOff"}, {102, "GoTo"}, {98, nullptr}, {103, nullptr}};
    for (const auto& c : routines) {
        std::unique_ptr<Ov_PlanPoint> r(newRoutine(c.id, nullptr));
        if (!c.routine) {
            EXPECT_EQ(r, nullptr) << c.id;
            continue;
        }
        ASSERT_NE(r, nullptr) << c.id;
        EXPECT_EQ(r->id, c.id);
        // The id alone would not reveal a factory that builds the wrong class and labels it
        // correctly, so the dynamic type is checked for each id too.
        const bool right =
            (c.id == 99 && dynamic_cast<Wait_Rtn*>(r.get())) || (c.id == 100 && dynamic_cast<SensorOn_Rtn*>(r.get())) ||
            (c.id == 101 && dynamic_cast<SensorOff_Rtn*>(r.get())) || (c.id == 102 && dynamic_cast<GoTo_Rtn*>(r.get()));
        EXPECT_TRUE(right) << c.routine;
    }

    // Scenarios, graphs and patterns of any id.
    for (int id : {29, 0, 7}) {
        std::unique_ptr<Ov_Scenario> s(newScenario(id));
        EXPECT_NE(dynamic_cast<Scenario*>(s.get()), nullptr);
        EXPECT_EQ(s->id, id);
        EXPECT_EQ(std::unique_ptr<Ov_Graph>(newGraph(id))->id, id);
        EXPECT_EQ(std::unique_ptr<Ov_Pattern>(newPattern(id))->id, id);
    }
    // The ids equal the character codes of the letters: 'S' is 83 and 'U' is 85. The lower-case
    // letters are other codes and give null.
    EXPECT_EQ(std::unique_ptr<Ov_Curves>(newCurves(nullptr, 'S'))->id, 83);
    EXPECT_EQ(std::unique_ptr<Ov_Curves>(newCurves(nullptr, 'U'))->id, 85);
    for (int code : {int('s'), int('u'), 0, int('X')})
        EXPECT_EQ(newCurves(nullptr, code), nullptr);

    // The DIS handlers on the network's DIS manager.
    std::unique_ptr<Ov_Network> net(newNetwork());
    auto* dis = dynamic_cast<DisMgr*>(net->disMgr.get());
    ASSERT_NE(dis, nullptr);
    std::unique_ptr<Ov_DisPdu> r(newDisPdu(net.get(), 955)), s(newDisPdu(net.get(), 958));
    ASSERT_NE(dynamic_cast<DisPdu_rEntityState*>(r.get()), nullptr);
    ASSERT_NE(dynamic_cast<DisPdu_sEntityState*>(s.get()), nullptr);
    EXPECT_EQ(static_cast<DisPdu_rEntityState*>(r.get())->disManager, dis);
    EXPECT_EQ(static_cast<DisPdu_sEntityState*>(s.get())->disManager, dis);
    // A new sending handler starts with nothing collected.
    EXPECT_EQ(static_cast<DisPdu_sEntityState*>(s.get())->collected.count, 0);
    EXPECT_EQ(r->id, 955);
    EXPECT_EQ(s->id, 958);
    // 956 lies between the two handler ids and belongs to neither.
    EXPECT_EQ(newDisPdu(net.get(), 956), nullptr);

    // The feature managers this program makes, each under its own name; names are exact.
    for (const char* n : {"Points", "Paths", "Trajectories", "Search_Patterns", "Special_Zones"}) {
        std::unique_ptr<FeatureMgr> made(newFeatureMgr(n));
        ASSERT_NE(made, nullptr) << n;
        EXPECT_STREQ(made->name, n);
    }
    for (const char* n : {"special_zones", "points", ""})
        EXPECT_EQ(newFeatureMgr(n), nullptr) << n;
    EXPECT_EQ(newFeatureMgr(nullptr), nullptr);
    std::unique_ptr<FeatureMgr> zones(newFeatureMgr("Special_Zones"));
    // Matching the name is not enough for this one: it has to be the ZoneMgr class itself.
    EXPECT_NE(dynamic_cast<ZoneMgr*>(zones.get()), nullptr);

    // The managers a scenario lacks are added, in their order; one it has is kept.
    FeatureSet set;
    // Putting "Paths" in first makes the set partly filled, so the call below has both something
    // to keep and something to add.
    set.addManager(newFeatureMgr("Paths"));
    FeatureMgr* paths = set.managers->items[0];
    createFeatureMgrs(&set);
    ASSERT_EQ(set.managers->count, 5);
    // The pointer is compared, not the name, so replacing the manager with a new one called
    // "Paths" would fail.
    EXPECT_EQ(set.managers->items[0], paths);
    const char* added[] = {"Points", "Trajectories", "Search_Patterns", "Special_Zones"};
    // The kept manager holds index 0, so the added ones start at 1. "Paths" is skipped and the
    // other four keep their relative order, for a total of five.
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(set.managers->items[i + 1]->name, added[i]);
}

TEST(Hooks, PointsTablesOfTheOwners)
{
    Entity e(1, kEntityType);
    Player p(2, kPlayerType);
    // A known id gives a table that exists but is empty, while an unknown id gives null. Callers
    // can tell the two apart, so both results are checked.
    for (int id : {30, 40, 49}) {
        const PointEntry* t = e.getPointTable(id);
        ASSERT_NE(t, nullptr) << id;
        EXPECT_EQ(t[0].valid, 0) << id;
    }
    for (int id : {29, 31, 39, 50})
        EXPECT_EQ(e.getPointTable(id), nullptr) << id;
    // Entity and Player answer to different ids: 39 is known to the player and null for the
    // entity, 30 the other way round.
    ASSERT_NE(p.getPointTable(39), nullptr);
    EXPECT_EQ(p.getPointTable(39)[0].valid, 0);
    EXPECT_EQ(p.getPointTable(30), nullptr);

    // Only the sending handler has a point: 959 is the point's own id and 958 the id of the class
    // it refers to. The second entry ends the table, so 955 does not appear.
    DisMgr dis{disPduTable()};
    const PointEntry* d = dis.getPoints();
    ASSERT_TRUE(d[0].valid);
    EXPECT_EQ(d[0].type, 2);
    EXPECT_EQ(d[0].id, 959);
    EXPECT_STREQ(d[0].name, "sEntityState");
    EXPECT_EQ(d[0].kind, 55);
    EXPECT_EQ(d[0].definitionId, 958);
    EXPECT_FALSE(d[1].valid);
    // The managers here are temporaries, so the table is read within the same expression, before
    // they are destroyed.
    EXPECT_FALSE(CigiMgr().getPoints()[0].valid);
    EXPECT_FALSE(ClientMgr().getPoints()[0].valid);

    // The points made take every event.
    std::unique_ptr<Ov_Point> ep(e.newPoint(2, 7, 15, 8)), pp(dis.newPoint(2, 959, 55, 958));
    EXPECT_NE(dynamic_cast<Ent_PntDef*>(ep.get()), nullptr);
    EXPECT_EQ(ep->accepts(nullptr), 1);
    EXPECT_EQ(pp->accepts(nullptr), 1);
}

TEST(Hooks, CommandLinesSelectTheScenario)
{
    // The name may follow an option written with a dash or a slash, or stand alone as the first
    // argument, with later ones ignored. An option without a name, an unknown option, or a first
    // word starting with a digit or a non-ASCII byte selects nothing.
    const struct {
        std::vector<const char*> args;
        const char* selected;
    } cases[] = {
        {{"-S", "test_dis"}, "test_dis"},
        {{"/s", "test_dis"}, "test_dis"},
        {{"/S", "test_dis"}, "test_dis"},
        {{"test_dis"}, "test_dis"},
        {{"test_dis", "more"}, "test_dis"},
        {{"1abc"}, nullptr},
        {{"-s"}, nullptr},
        {{"-x", "test_dis"}, nullptr},
        {{""}, nullptr},
        {{"\xe9t\xe9"}, nullptr},
        {{}, nullptr},
    };
    for (const auto& c : cases) {
        // Builds the array as main would receive it: program name first and a null pointer last.
        // The casts drop const from string literals, so scenarioArgument must not write through
        // argv.
        std::vector<char*> argv{const_cast<char*>("lu_osgearth_dis")};
        for (const char* a : c.args)
            argv.push_back(const_cast<char*>(a));
        argv.push_back(nullptr);
        // The closing null is not counted: "-S test_dis" makes four elements and a count of 3, and
        // the case without arguments gives 1.
        const char* got = scenarioArgument(static_cast<int>(argv.size()) - 1, argv.data());
        std::string line;
        for (const char* a : c.args)
            line += std::string(" ") + a;
        if (c.selected)
            EXPECT_STREQ(got, c.selected) << line;
        else
            EXPECT_EQ(got, nullptr) << line;
    }
}

// Each folder setting is fixed at its first call, so every case runs in a process of its own.
TEST(HooksDeathTest, FoldersReadTheEnvironmentOnce)
{
    // This style starts the test program afresh for each child instead of only forking. The
    // getters are called nowhere but in the child's statement, so no setting fixed earlier in this
    // test carries over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* variable;
        const char* (*get)();
        const char* builtIn;
    } settings[] = {{"ORVIST_RT_DIR", getRuntimeDir, LU_OSGEARTH_DIS_RT_DIR},
                    {"ORVIST_SNAP_DIR", getSnapshotDir, LU_OSGEARTH_DIS_SNAP_DIR}};
    for (const auto& s : settings) {
        // The child reads the folder, changes the variable and reads again, and exits with 0 only
        // if both results match. The first result is copied into a string, so the later setenv
        // cannot alter what is compared.
        auto expectAfter = [&](const char* value, const char* expected) {
            EXPECT_EXIT(
                {
                    if (value)
                        ::setenv(s.variable, value, 1);
                    else
                        ::unsetenv(s.variable);
                    const std::string first = s.get();
                    // A later change is not seen.
                    ::setenv(s.variable, "/elsewhere", 1);
                    std::exit(first == expected && std::string(s.get()) == expected ? 0 : 1);
                },
                ::testing::ExitedWithCode(0), "")
                << s.variable << "=" << (value ? value : "(unset)");
        };
        // With the variable unset, the getter falls back to the folder built into the program.
        expectAfter(nullptr, s.builtIn);
        expectAfter("", "");
        expectAfter("/data/runtime", "/data/runtime");
    }
    // The database folder is compared directly, in this process, because no environment variable
    // is listed for it.
    EXPECT_STREQ(getDbFolder(), LU_OSGEARTH_DIS_DB_FOLDER);
}

}  // namespace
