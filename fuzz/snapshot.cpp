// A snapshot restored into a running controller of the test database: the pointer table
// and the data stream as the two files hold them. A restore that does not read back
// whole must leave the run as it was; after one that does, the run is reset, so every
// input starts from the same run.
//
// Input: two parts (fuzz::splitParts), the pointer table and the data stream. Both are
// little-endian words: the mutator changes them as words (a count to 0, -1 or 2^31) and
// drops, duplicates and swaps them.

#include "FuzzSupport.h"
#include "Mutate.h"
#include "RunningController.h"

#include <filesystem>

namespace {

std::vector<std::uint8_t> joined(const fuzz::RunningController::Files& f) { return fuzz::joinParts({f.table, f.data}); }

std::vector<fuzz::Span> words(std::span<const std::uint8_t> bytes)
{
    std::vector<fuzz::Span> out;
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4)
        out.push_back({at, 4});
    return out;
}

void mutateFile(std::size_t, std::vector<std::uint8_t>& bytes, std::size_t maxSize, fuzz::Rng& rng)
{
    fuzz::mutateBinaryPart(bytes, maxSize, rng, words, fuzz::Order::Little);
}

std::vector<fuzz::Seed> seeds()
{
    fuzz::RunningController& c = fuzz::RunningController::instance();
    std::vector<fuzz::Seed> out{{"baseline", joined(c.baseline())}};
    for (int i = 0; i < 30; ++i)
        c.rtc().step(1.0 / 30);
    out.push_back({"one_second_on", joined(c.snapshot("later"))});
    const std::filesystem::path fixtures = std::filesystem::path(ORV_SOURCE_DIR) / "framework/rtc/tests/fixtures";
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        if (entry.path().extension() != ".srf")
            continue;
        std::filesystem::path table = entry.path();
        table.replace_extension(".ptr");
        out.push_back({"fixture_" + entry.path().stem().string(),
                       joined({fuzz::fileBytes(entry.path().string()), fuzz::fileBytes(table.string())})});
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceStdout();
    fuzz::writeSeedsWhenAsked(seeds);
    fuzz::RunningController::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    fuzz::RunningController& c = fuzz::RunningController::instance();
    const std::vector<std::vector<std::uint8_t>> parts = fuzz::splitParts({data, size}, 2);
    if (c.rtc().restoreBytes(parts[1], parts[0]) == 1) {
        c.reset();
        return 0;
    }
    FUZZ_CHECK(c.state() == c.baselineState(), "a restore that failed changed the run");
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    return fuzz::mutateParts(data, size, maxSize, seed, 2, mutateFile);
}
