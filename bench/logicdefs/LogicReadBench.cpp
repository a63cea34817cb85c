// Reading a logic of n nodes of each kind its lists read (tasks, actions, choices,
// splitters and synchros, each named and in a group), as the logic section reads one,
// against scanning the same text line by line. The allocations of one read are reported
// beside its time: a node is made for its read without the arrows the read drops.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "common/AllocCounter.h"
#include "common/LineScan.h"
#include "foundation/IdCounter.h"
#include "logicdefs/LogkRep.h"

namespace {

// The text of the logic of n nodes a kind, made once per size.
const std::string& logicText(int n)
{
    static std::map<int, std::string> made;
    auto [at, fresh] = made.try_emplace(n);
    if (!fresh)
        return at->second;
    int ids = 0;
    int* before = idSetCounter(&ids);
    {
        LogkRep logic("Bench");
        for (int i = 0; i < n; ++i)
            for (NodeList* list : {static_cast<NodeList*>(&logic.tasks), static_cast<NodeList*>(&logic.actions),
                                   static_cast<NodeList*>(&logic.choices), static_cast<NodeList*>(&logic.splitters),
                                   static_cast<NodeList*>(&logic.synchros)}) {
                const std::string name = "N" + std::to_string(list->kind) + "_" + std::to_string(i);
                if (BaseObj* node = list->newRep(&logic, 10 * i, 20 * i, name.c_str()))
                    node->setDescription("Group 1");
            }
        char* buffer = nullptr;
        std::size_t size = 0;
        FILE* out = open_memstream(&buffer, &size);
        logic.write(out);
        std::fclose(out);
        at->second.assign(buffer, size);
        std::free(buffer);
    }
    idSetCounter(before);
    return at->second;
}

void BM_ReadLogic(benchmark::State& state)
{
    std::string text = logicText(static_cast<int>(state.range(0)));
    int ids = 0;
    int* before = idSetCounter(&ids);
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        LogkRep logic;
        FILE* in = fmemopen(text.data(), text.size(), "r");
        logic.read(in, kDbFormatVersion);
        std::fclose(in);
        benchmark::DoNotOptimize(logic.readDamaged());
    }
    bench::reportAllocs(state, start);
    idSetCounter(before);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadLogic)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMicrosecond);

void BM_ReadLogic_Baseline(benchmark::State& state)
{
    std::string text = logicText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FILE* in = fmemopen(text.data(), text.size(), "r");
        const long lines = bench::countLines(in);
        std::fclose(in);
        benchmark::DoNotOptimize(lines);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadLogic_Baseline)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMicrosecond);

}  // namespace
