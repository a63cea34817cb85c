// An OpenFlight model file (".flt") that a terrain's OpenFlight member loads with the model
// its external reference names: both reading passes, the placement and the bounds of each.
// A model that loads keeps its polygons on vertices of the store, and the model list the
// member writes (every model's section) reads back into a member that writes the same
// bytes. The files lie in a folder in memory (/dev/shm), where the member looks for them.
//
// Input: two parts (fuzz::splitParts), the model and the model its references name (held
// as "child.flt" beside it). The mutator changes one file at a time: its records (an
// opcode and a length, big-endian) dropped, duplicated and swapped, their fields as numbers.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "terrain/OpenFltLayer.h"
#include "terrain/OpenFltModel.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path g_folder;

void put(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        fuzz::fail("a model file was not written", path.string());
}

std::string listOf(const OpenFltLayer& layer)
{
    fuzz::OutputFile out;
    layer.writeList(out.get());
    return out.bytes();
}

// The models of the terrain tests alone, and the committed pairs of a model whose external
// reference names "child.flt" with a child of polygons and one of a header only.
std::vector<fuzz::Seed> seeds()
{
    const fs::path fixtures = fs::path(ORV_SOURCE_DIR) / "framework/terrain/tests/fixtures";
    const fs::path pairs = fs::path(ORV_SOURCE_DIR) / "fuzz/seeds/openflight_model";
    auto bytes = [](const fs::path& p) { return fuzz::fileBytes(p.string()); };
    std::vector<fuzz::Seed> out;
    for (const char* name : {"model_scene.flt", "model_square.flt"})
        out.push_back({name, fuzz::joinParts({bytes(fixtures / name), {}})});
    for (const char* parent : {"parent_ref.flt", "scene_ref.flt"})
        for (const char* child : {"child_square.flt", "child_header.flt"})
            out.push_back(
                {std::string(parent) + "+" + child, fuzz::joinParts({bytes(pairs / parent), bytes(pairs / child)})});
    return out;
}

// The records of a file: an opcode and a length, big-endian, the length counting both.
std::vector<fuzz::Span> records(std::span<const std::uint8_t> bytes)
{
    std::vector<fuzz::Span> out;
    for (std::size_t at = 0; bytes.size() - at >= 4;) {
        const std::size_t length = std::size_t{bytes[at + 2]} << 8 | bytes[at + 3];
        if (length < 4 || length > bytes.size() - at)
            break;
        out.push_back({at, length});
        at += length;
    }
    return out;
}

void mutateFile(std::size_t, std::vector<std::uint8_t>& bytes, std::size_t maxSize, fuzz::Rng& rng)
{
    fuzz::mutateBinaryPart(bytes, maxSize, rng, records, fuzz::Order::Big);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_folder = fs::path("/dev/shm") / ("orv-fuzz-flt-" + std::to_string(::getpid()));
    fs::create_directories(g_folder);
    std::atexit([] { fs::remove_all(g_folder); });
    return fuzz::startHarness(seeds);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    const std::vector<std::vector<std::uint8_t>> parts = fuzz::splitParts({data, size}, 2);
    put(g_folder / "model.flt", parts[0]);
    put(g_folder / "child.flt", parts[1]);
    OpenFltLayer layer;
    if (!layer.load((g_folder / "model.flt").string().c_str()))
        return 0;
    for (int i = 0; i < layer.models.count; ++i)
        for (const FltPolygon& p : layer.models.items[i]->polygons)
            FUZZ_CHECK(p.count >= 0, "a negative vertex count");
    const std::string once = listOf(layer);
    OpenFltLayer again;
    const std::vector<std::uint8_t> bytes = fuzz::bytesOf(once);
    FUZZ_CHECK(again.readListBytes(bytes, "written.opf") == layer.models.count, once);
    const std::string twice = listOf(again);
    FUZZ_CHECK(twice == once, once + "\n-- written again --\n" + twice);
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    return fuzz::mutateParts(data, size, maxSize, seed, 2, mutateFile);
}
