// An OpenFlight model file (".flt") that a terrain's OpenFlight member loads with the model
// its external reference names: both reading passes, the placement and the bounds of each.
// A model that loads keeps its polygons on vertices of the store, and the model list the
// member writes (every model's section) reads back into a member that writes the same
// bytes. The files are served from memory by the path the member opens them with, in a
// folder of their own, which holds nothing on the disk.
//
// Input: two parts (fuzz::splitParts), the model and the model its references name (held
// as "child.flt" beside it). The mutator changes one file at a time: its records (an
// opcode and a length, big-endian) dropped, duplicated and swapped, their fields as numbers.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "foundation/FileHelpers.h"
#include "terrain/OpenFltLayer.h"
#include "terrain/OpenFltModel.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// The folder the two files are served in: a path the disk does not hold.
const std::string g_folder = "/orv-fuzz-flt";
const std::string g_modelPath = g_folder + "/model.flt";
const std::string g_childPath = g_folder + "/child.flt";
std::vector<std::uint8_t> g_model;
std::vector<std::uint8_t> g_child;

// The streams of the served files: more than the files the member holds open at once.
fuzz::ServedStreams<4> g_streams;

// The two files open for reading as streams over their bytes; any other path in their
// folder is not found, without asking the disk; every other open goes to the disk.
FILE* servedOpen(const char* path, const char* mode)
{
    const std::string_view p(path);
    if (mode && mode[0] == 'r' && p.starts_with(g_folder + "/")) {
        const std::vector<std::uint8_t>* bytes = p == g_modelPath ? &g_model : p == g_childPath ? &g_child : nullptr;
        if (bytes)
            if (FILE* served = g_streams.open(*bytes))
                return served;
        errno = ENOENT;
        return nullptr;
    }
    return std::fopen(path, mode);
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
    FUZZ_CHECK(!fs::exists(g_folder), g_folder + " is on the disk: the served files would not be the ones read");
    fileSetOpenHook(servedOpen);
    return fuzz::startHarness(seeds);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    std::vector<std::vector<std::uint8_t>> parts = fuzz::splitParts({data, size}, 2);
    g_model = std::move(parts[0]);
    g_child = std::move(parts[1]);
    OpenFltLayer layer;
    if (!layer.load(g_modelPath.c_str()))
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
