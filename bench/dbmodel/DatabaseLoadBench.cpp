// Loading a runtime database file of one scenario with n entities (each with a plan
// point) against reading the same file line by line. With names in order the ratio
// stays flat as n grows: reading, linking and sorting ordered input are linear. With
// reversed names the entities' sort adds its n log n. A file of n scenarios without
// entities reads and writes what each scenario holds of its own (its terrain and lists).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/PlanPoint.h"
#include "dbmodel/tests/EmptyDefinitionSections.h"
#include "environment/EnvironmentSections.h"
#include "foundation/IdCounter.h"
#include "common/DatabaseSections.h"
#include "common/LineScan.h"

namespace {

// The files hold terrain sections, read as the programs read them.
const bool terrainInstalled = [] {
    installDatabaseSections();
    return true;
}();

// The files hold no logic, knowledge base, behaviour tree, graph or network definition:
// their sections are the empty forms, which this library's programs read without the
// definitions libraries.
const bool definitionSectionsInstalled = [] {
    dbtest::installEmptyDefinitionSections();
    installEnvironmentSections();
    return true;
}();

std::string folder()
{
    static const std::string dir = [] {
        auto p = std::filesystem::temp_directory_path() / ("dbload_bench_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(p);
        return p.string();
    }();
    return dir;
}

// Writes <folder>/<name>.rt once per size and order; answers the name.
std::string makeFile(int n, bool reversed)
{
    const std::string name = std::string(reversed ? "rev" : "ord") + std::to_string(n);
    if (std::filesystem::exists(folder() + "/" + name + ".rt"))
        return name;
    Database db;
    int* before = idSetCounter(&db.idCounter);
    auto* scenario = new ScnRep(&db);
    scenario->setName("Main");
    db.addScenario(scenario);
    for (int i = 0; i < n; ++i) {
        auto* entity = new EntRep(scenario, 14);
        char entityName[32];
        std::snprintf(entityName, sizeof entityName, "E%06d", reversed ? n - i : i);
        entity->setNameRaw(entityName, 0);
        entity->assignId();
        entity->addPlanPoint(new PlanPoint(static_cast<const char*>(nullptr)));
        scenario->entities.add(entity);
    }
    db.saveRt(folder().c_str(), name.c_str());
    idSetCounter(before);
    return name;
}

// Writes <folder>/scn<n>.rt once per size: n scenarios as made, without entities.
std::string makeScenariosFile(int n)
{
    const std::string name = "scn" + std::to_string(n);
    if (std::filesystem::exists(folder() + "/" + name + ".rt"))
        return name;
    Database db;
    int* before = idSetCounter(&db.idCounter);
    for (int i = 0; i < n; ++i) {
        auto* scenario = new ScnRep(&db);
        char scenarioName[32];
        std::snprintf(scenarioName, sizeof scenarioName, "S%06d", i);
        scenario->setName(scenarioName);
        db.addScenario(scenario);
    }
    db.saveRt(folder().c_str(), name.c_str());
    idSetCounter(before);
    return name;
}

void loadFile(benchmark::State& state, const std::string& name)
{
    for (auto _ : state) {
        Database db;
        int* before = idSetCounter(&db.idCounter);
        benchmark::DoNotOptimize(db.loadRt(folder().c_str(), name.c_str()));
        idSetCounter(before);
    }
    state.SetComplexityN(state.range(0));
}

void BM_LoadRt(benchmark::State& state) { loadFile(state, makeFile(static_cast<int>(state.range(0)), false)); }

void BM_LoadRtReversed(benchmark::State& state) { loadFile(state, makeFile(static_cast<int>(state.range(0)), true)); }

void BM_LoadRtScenarios(benchmark::State& state)
{
    loadFile(state, makeScenariosFile(static_cast<int>(state.range(0))));
}

// Saving the file of n scenarios loaded once, to a stream that keeps nothing.
void BM_SaveRtScenarios(benchmark::State& state)
{
    const std::string name = makeScenariosFile(static_cast<int>(state.range(0)));
    Database db;
    int* before = idSetCounter(&db.idCounter);
    db.loadRt(folder().c_str(), name.c_str());
    FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state)
        benchmark::DoNotOptimize(db.saveRt(sink));
    std::fclose(sink);
    idSetCounter(before);
    state.SetComplexityN(state.range(0));
}

void BM_LoadRt_Baseline(benchmark::State& state)
{
    const std::string name = makeFile(static_cast<int>(state.range(0)), false);
    const std::string path = folder() + "/" + name + ".rt";
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "r");
        const long lines = bench::countLines(f);
        std::fclose(f);
        benchmark::DoNotOptimize(lines);
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_LoadRt)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRt_Baseline)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRtReversed)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRtScenarios)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRtScenarios)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond);
