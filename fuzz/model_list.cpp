// A model list file (".opf") that a terrain's OpenFlight member loads: text lines and
// raw little-endian blocks. A list that reads is written, the written list read into a new
// member with as many models and written again: the two writes are the same bytes.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "terrain/OpenFltLayer.h"

#include <filesystem>

namespace {

std::string listOf(const OpenFltLayer& layer)
{
    fuzz::OutputFile out;
    layer.writeList(out.get());
    return out.bytes();
}

// The list of the test models, written by the layer, beside the older lists of the
// seed list.
std::vector<fuzz::Seed> seeds()
{
    const std::filesystem::path fixtures = std::filesystem::path(ORV_SOURCE_DIR) / "framework/terrain/tests/fixtures";
    OpenFltLayer layer;
    for (const char* name : {"model_scene.flt", "model_square.flt"})
        layer.load((fixtures / name).string().c_str());
    return {{"models_120.opf", fuzz::bytesOf(listOf(layer))}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startHarness(seeds); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    OpenFltLayer layer;
    const int models = layer.readListBytes({data, size}, "input.opf");
    if (models <= 0)
        return 0;
    const std::string written = listOf(layer);
    OpenFltLayer again;
    const std::vector<std::uint8_t> bytes = fuzz::bytesOf(written);
    FUZZ_CHECK(again.readListBytes(bytes, "written.opf") == models, written);
    const std::string twice = listOf(again);
    FUZZ_CHECK(twice == written, written + "\n-- written again --\n" + twice);
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
