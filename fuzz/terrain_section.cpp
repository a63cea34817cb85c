// The terrain section of a database file, read at the version its first line gives. A
// section that reads is saved in the current form and read again: from that reading on
// (which derives the line-of-sight step from the corners) it saves as itself.
//
// Input: the version as a text line, then the section.

#include "FuzzSupport.h"

#include "terrain/TerrainRep.h"

#include <filesystem>
#include <regex>

namespace {

std::string saved(TerrainRep& terrain)
{
    fuzz::OutputFile out;
    terrain.save(out.get());
    return out.bytes();
}

// The hand-made sections of the terrain tests, each named after its version.
std::vector<fuzz::Seed> seeds()
{
    std::vector<fuzz::Seed> out;
    const std::filesystem::path fixtures = std::filesystem::path(ORV_SOURCE_DIR) / "framework/terrain/tests/fixtures";
    const std::regex name("section_([0-9]+).*");
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        std::smatch m;
        const std::string stem = entry.path().stem().string();
        if (!std::regex_match(stem, m, name))
            continue;
        std::vector<std::uint8_t> bytes = fuzz::bytesOf(m[1].str() + "\n");
        const std::vector<std::uint8_t> body = fuzz::fileBytes(entry.path().string());
        bytes.insert(bytes.end(), body.begin(), body.end());
        out.push_back({stem, bytes});
    }
    TerrainRep fresh;
    out.push_back({"new_terrain", fuzz::bytesOf(std::to_string(TerrainRep::kSectionVersion) + "\n" + saved(fresh))});
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::writeSeedsWhenAsked(seeds);
    fuzz::silenceStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    TerrainRep first;
    int ok = 0;
    {
        fuzz::InputFile in(data, size);
        int version = 0;
        ok = std::fscanf(in.get(), "%d\n", &version) == 1 && version >= 0 && version <= TerrainRep::kSectionVersion &&
             first.load(in.get(), version);
    }
    if (!ok)
        return 0;
    std::string previous = saved(first);
    for (int round = 0; round < 2; ++round) {
        TerrainRep again;
        {
            fuzz::InputFile in(fuzz::bytesOf(previous));
            FUZZ_CHECK(again.load(in.get(), TerrainRep::kSectionVersion) == 1, previous);
        }
        const std::string next = saved(again);
        if (round == 1)
            FUZZ_CHECK(next == previous, previous + "\n-- saved again --\n" + next);
        previous = next;
    }
    return 0;
}
