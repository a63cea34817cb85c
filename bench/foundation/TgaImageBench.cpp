// Decoding a TGA of n x n pixels against copying its pixel bytes: the ratio
// should stay flat in n (the decoder touches every byte once) with one
// allocation per decode.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/AllocCounter.h"
#include "foundation/TgaImage.h"

namespace {

// An n x n image of 32-bit pixels, uncompressed (type 2) or run-length encoded
// (type 10) in runs of 4 and raw packets of 4, alternating.
std::vector<std::uint8_t> makeTga(int n, int type)
{
    std::vector<std::uint8_t> f(18, 0);
    f[2] = static_cast<std::uint8_t>(type);
    f[12] = n & 0xFF;
    f[13] = static_cast<std::uint8_t>(n >> 8);
    f[14] = n & 0xFF;
    f[15] = static_cast<std::uint8_t>(n >> 8);
    f[16] = 32;
    const std::size_t pixels = std::size_t(n) * n;
    std::uint8_t px[4] = {1, 2, 3, 4};
    if (type == 2) {
        for (std::size_t i = 0; i < pixels; ++i) {
            px[0] = static_cast<std::uint8_t>(i);
            f.insert(f.end(), px, px + 4);
        }
        return f;
    }
    for (std::size_t done = 0; done < pixels; done += 4) {
        const bool run = (done / 4) % 2 == 0;
        f.push_back(run ? 0x83 : 0x03);
        for (int k = 0; k < (run ? 1 : 4); ++k) {
            px[1] = static_cast<std::uint8_t>(done + k);
            f.insert(f.end(), px, px + 4);
        }
    }
    return f;
}

void decode(benchmark::State& state, int type)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::uint8_t> file = makeTga(n, type);
    TgaImage image;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        if (image.decode(file) != 0)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.data);
    }
    bench::reportAllocs(state, start);
    state.SetBytesProcessed(state.iterations() * std::int64_t(n) * n * 4);
}

// The same number of pixel bytes copied into a fresh malloc'd buffer.
void copyPixels(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::size_t size = std::size_t(n) * n * 4;
    const std::vector<std::uint8_t> pixels(size, 7);
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        auto* out = static_cast<std::uint8_t*>(std::malloc(size));
        std::memcpy(out, pixels.data(), size);
        benchmark::DoNotOptimize(out);
        std::free(out);
    }
    bench::reportAllocs(state, start);
    state.SetBytesProcessed(state.iterations() * std::int64_t(size));
}

void BM_TgaDecodeRaw(benchmark::State& state) { decode(state, 2); }
void BM_TgaDecodeRaw_Baseline(benchmark::State& state) { copyPixels(state); }
void BM_TgaDecodeRle(benchmark::State& state) { decode(state, 10); }
void BM_TgaDecodeRle_Baseline(benchmark::State& state) { copyPixels(state); }

BENCHMARK(BM_TgaDecodeRaw)->RangeMultiplier(4)->Range(64, 2048);
BENCHMARK(BM_TgaDecodeRaw_Baseline)->RangeMultiplier(4)->Range(64, 2048);
BENCHMARK(BM_TgaDecodeRle)->RangeMultiplier(4)->Range(64, 2048);
BENCHMARK(BM_TgaDecodeRle_Baseline)->RangeMultiplier(4)->Range(64, 2048);

}  // namespace
