// The terrain section of a database file, read at the version its first line gives. A
// section that reads is saved in the current form, read again and saved again: the two
// saves are the same bytes, but for a terrain never measured (a section before version
// 500), whose reading at the current version derives the span and the line-of-sight step
// from the corners: from there on it saves as itself.
//
// Input: the version as a text line, then the section.

#include "FuzzSupport.h"
#include "Mutate.h"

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

std::string loadedAndSaved(const std::string& text)
{
    TerrainRep again;
    fuzz::InputFile in(fuzz::bytesOf(text));
    FUZZ_CHECK(again.load(in.get(), TerrainRep::kSectionVersion) == 1, text);
    return saved(again);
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
    const std::string once = saved(first);
    const std::string twice = loadedAndSaved(once);
    if (twice == once)
        return 0;
    // A terrain never measured (a section before version 500) gets its span and step at
    // the first reading at the current version: from there on it saves as itself.
    FUZZ_CHECK(first.span == 0, once + "\n-- saved again --\n" + twice);
    const std::string thrice = loadedAndSaved(twice);
    FUZZ_CHECK(thrice == twice, twice + "\n-- saved again --\n" + thrice);
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
