// The files of the terrain's layers that a database names: the elevation file (".elev"),
// the image set (".map") and the vector map (".vgm"). A file that reads is written and
// the written file must read again.
//
// Input: one byte choosing the format (its value modulo 3, in the order above), then
// the file.

#include "FuzzSupport.h"

#include "terrain/ElevLayer.h"
#include "terrain/MapLayer.h"
#include "terrain/SvgLayer.h"

#include <filesystem>

namespace {

constexpr const char* kExtensions[] = {".elev", ".map", ".vgm"};

// The layer files of the terrain tests, each behind the byte of its format.
std::vector<fuzz::Seed> seeds()
{
    std::vector<fuzz::Seed> out;
    const std::filesystem::path fixtures = std::filesystem::path(ORV_SOURCE_DIR) / "framework/terrain/tests/fixtures";
    for (const auto& entry : std::filesystem::directory_iterator(fixtures))
        for (std::uint8_t format = 0; format < 3; ++format)
            if (entry.path().extension() == kExtensions[format]) {
                std::vector<std::uint8_t> bytes{format};
                const std::vector<std::uint8_t> body = fuzz::fileBytes(entry.path().string());
                bytes.insert(bytes.end(), body.begin(), body.end());
                out.push_back({entry.path().filename().string(), bytes});
            }
    return out;
}

int readElev(const std::string& bytes)
{
    ElevLayer layer;
    if (!layer.readElevBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), "input.elev"))
        return 0;
    fuzz::OutputFile out;
    const int grids = layer.writeElevTo(out.get());
    const std::string written = out.bytes();
    ElevLayer again;
    // A file of no grid declares 0, which is also the answer for a damaged one.
    if (grids > 0)
        FUZZ_CHECK(again.readElevBytes(reinterpret_cast<const unsigned char*>(written.data()), written.size(),
                                       "written.elev") == grids,
                   written);
    return 1;
}

int readMap(const std::string& bytes)
{
    MapLayer layer;
    {
        fuzz::InputFile in(fuzz::bytesOf(bytes));
        if (!layer.loadMapStream(in.get(), "input.map"))
            return 0;
    }
    fuzz::OutputFile out;
    layer.writeSection(out.get());
    const std::string written = out.bytes();
    MapLayer again;
    fuzz::InputFile in(fuzz::bytesOf(written));
    FUZZ_CHECK(again.loadMapStream(in.get(), "written.map") == 1, written);
    return 1;
}

int readVgm(const std::string& bytes)
{
    SvgLayer layer;
    {
        fuzz::InputFile in(fuzz::bytesOf(bytes));
        if (!layer.loadVgmStream(in.get(), "input.vgm", "input.vgm"))
            return 0;
    }
    fuzz::OutputFile out;
    layer.write(out.get());
    const std::string written = out.bytes();
    SvgLayer again;
    fuzz::InputFile in(fuzz::bytesOf(written));
    FUZZ_CHECK(again.loadVgmStream(in.get(), "written.vgm", "written.vgm") == 1, written);
    return 1;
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
    if (size == 0)
        return 0;
    const fuzz::FreshProcess fresh;
    const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0: readElev(file); break;
    case 1: readMap(file); break;
    default: readVgm(file); break;
    }
    return 0;
}
