// The files of the terrain's layers that a database names: the elevation file (".elev"),
// the image set (".map"), the vector map (".vgm"), the coastlines (".cst") and the
// navigation charts (".nav"). A file that reads is written and the written file must
// read again.
//
// Input: one byte choosing the format (its value modulo 5, in the order above), then
// the file.

#include "FuzzSupport.h"

#include "terrain/CoastLayer.h"
#include "terrain/ElevLayer.h"
#include "terrain/MapLayer.h"
#include "terrain/NavChartLayer.h"
#include "terrain/SvgLayer.h"

#include <filesystem>

namespace {

constexpr const char* kExtensions[] = {".elev", ".map", ".vgm", ".cst", ".nav"};
constexpr std::uint8_t kFormats = 5;

std::string coastText(CoastLayer& layer)
{
    fuzz::OutputFile out;
    layer.write(out.get(), 1);
    return out.bytes();
}

std::string chartText(const NavChartLayer& layer)
{
    fuzz::OutputFile out;
    layer.write(out.get());
    return out.bytes();
}

// The layer files of the terrain tests, each behind the byte of its format, and the
// files of an empty coastline and chart layer (the tests write theirs by hand).
std::vector<fuzz::Seed> seeds()
{
    std::vector<fuzz::Seed> out;
    CoastLayer coast;
    NavChartLayer charts;
    for (auto [format, text] : {std::pair<std::uint8_t, std::string>{3, coastText(coast)}, {4, chartText(charts)}}) {
        std::vector<std::uint8_t> bytes{format};
        bytes.insert(bytes.end(), text.begin(), text.end());
        out.push_back({std::string("empty") + kExtensions[format], bytes});
    }
    const std::filesystem::path fixtures = std::filesystem::path(ORV_SOURCE_DIR) / "framework/terrain/tests/fixtures";
    for (const auto& entry : std::filesystem::directory_iterator(fixtures))
        for (std::uint8_t format = 0; format < kFormats; ++format)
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

int readCoast(const std::string& bytes)
{
    CoastLayer layer;
    {
        fuzz::InputFile in(fuzz::bytesOf(bytes));
        if (!layer.load(in.get(), "input.cst"))
            return 0;
    }
    const std::string written = coastText(layer);
    CoastLayer again;
    fuzz::InputFile in(fuzz::bytesOf(written));
    FUZZ_CHECK(again.load(in.get(), "written.cst") == 1, written);
    return 1;
}

int readCharts(const std::string& bytes)
{
    NavChartLayer layer;
    {
        fuzz::InputFile in(fuzz::bytesOf(bytes));
        if (!layer.load(in.get(), "input.nav"))
            return 0;
    }
    const std::string written = chartText(layer);
    NavChartLayer again;
    fuzz::InputFile in(fuzz::bytesOf(written));
    FUZZ_CHECK(again.load(in.get(), "written.nav") == 1, written);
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
    switch (data[0] % kFormats) {
    case 0: readElev(file); break;
    case 1: readMap(file); break;
    case 2: readVgm(file); break;
    case 3: readCoast(file); break;
    default: readCharts(file); break;
    }
    return 0;
}
