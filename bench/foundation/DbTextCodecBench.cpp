// Text blocks of code through the database codec against plain fwrite + fread of the
// same bytes: the ratio must stay flat with the size (one pass per translation, no
// quadratic closing-up) and a round trip allocates once (the block read).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/AllocCounter.h"
#include "foundation/DbTextCodec.h"

namespace {

// range(1): 0 plain code lines, 1 mostly empty lines.
std::string codeText(size_t size, bool mostlyEmpty)
{
    const std::string line = mostlyEmpty ? "x\n\n" : "    if (speed > 12.5) { brake(\"front\", 0.3); }\r\n";
    std::string text;
    while (text.size() < size)
        text += line;
    text.resize(size);
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    dbNormalizeText(buf.data());  // as a database holds it: writing it changes nothing more
    return buf.data();
}

void BM_DbTextRoundTrip(benchmark::State& state)
{
    const std::string text = codeText(static_cast<size_t>(state.range(0)), state.range(1) != 0);
    std::vector<char> work(text.begin(), text.end());
    work.push_back('\0');
    std::vector<char> backing(text.size() + 64);
    FILE* f = ::fmemopen(backing.data(), backing.size(), "w+");
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        std::rewind(f);
        dbWriteText(f, work.data());
        std::rewind(f);
        char* back = dbReadText(f);
        benchmark::DoNotOptimize(back);
        std::free(back);
    }
    bench::reportAllocs(state, start);
    std::fclose(f);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_DbTextRoundTrip_Baseline(benchmark::State& state)
{
    const std::string text = codeText(static_cast<size_t>(state.range(0)), state.range(1) != 0);
    std::vector<char> in(text.size() + 1);
    std::vector<char> backing(text.size() + 64);
    FILE* f = ::fmemopen(backing.data(), backing.size(), "w+");
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        std::rewind(f);
        std::fprintf(f, "%d\n", static_cast<int>(text.size()));
        std::fwrite(text.data(), 1, text.size(), f);
        std::rewind(f);
        int len = 0;
        if (std::fscanf(f, "%d\n", &len) == 1)
            in[std::fread(in.data(), 1, text.size(), f)] = '\0';
        benchmark::DoNotOptimize(in.data());
    }
    bench::reportAllocs(state, start);
    std::fclose(f);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int mostlyEmpty : {0, 1}) {
        for (int64_t size = 1 << 10; size < 1 << 20; size <<= 3)
            b->Args({size, mostlyEmpty});
        b->Args({1 << 20, mostlyEmpty});
    }
}

BENCHMARK(BM_DbTextRoundTrip)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DbTextRoundTrip_Baseline)->Apply(sizes)->Unit(benchmark::kMicrosecond);

}  // namespace
