// A snapshot restored into a running controller of the test database: the pointer table
// and the data stream as the two files hold them. A restore that does not read back
// whole must leave the run as it was; after one that does, the run is reset, so every
// input starts from the same run.
//
// Input: a little-endian 32-bit byte count of the pointer table (cut to what follows),
// the table, then the data stream.

#include "FuzzSupport.h"
#include "RunningController.h"

#include <filesystem>

namespace {

std::vector<std::uint8_t> joined(const fuzz::RunningController::Files& f)
{
    std::vector<std::uint8_t> out(4);
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(f.table.size() >> (8 * i));
    out.insert(out.end(), f.table.begin(), f.table.end());
    out.insert(out.end(), f.data.begin(), f.data.end());
    return out;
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
    std::size_t tableSize = 0;
    for (std::size_t i = 0; i < 4 && i < size; ++i)
        tableSize |= std::size_t{data[i]} << (8 * i);
    const std::size_t head = std::min<std::size_t>(size, 4);
    tableSize = std::min(tableSize, size - head);
    const std::span<const std::uint8_t> table(data + head, tableSize);
    const std::span<const std::uint8_t> stream(data + head + tableSize, size - head - tableSize);

    if (c.rtc().restoreBytes(stream, table) == 1) {
        c.reset();
        return 0;
    }
    FUZZ_CHECK(c.state() == c.baselineState(), "a restore that failed changed the run");
    return 0;
}
