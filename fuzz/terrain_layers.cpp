// The files of the terrain's layers that a database names: the elevation file (".elev"),
// the image set (".map"), the vector map (".vgm"), the coastlines (".cst") and the
// navigation charts (".nav"). A file that reads is written, the written file read into a
// new layer and written again: the two writes are the same bytes. A file a layer refuses
// leaves it as it was: each kind's layer is held between inputs, loaded from a seed. An
// elevation layer may have its spikes removed before it is written, as the editor does.
//
// Input: one byte choosing the format (its value modulo 5, in the order above; for an
// elevation file, the next multiple of 5 removes the spikes), then the file.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "terrain/CoastLayer.h"
#include "terrain/ElevLayer.h"
#include "terrain/MapLayer.h"
#include "terrain/NavChartLayer.h"
#include "terrain/SvgLayer.h"

#include <filesystem>
#include <memory>
#include <type_traits>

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

// One layer kind: how a file is read into a layer and how the layer is written. A layer
// of each kind is held between inputs, loaded from a file of the seeds: a file it refuses
// must leave it as it was (the readers say so); after a file it takes, it is loaded again
// from the seed at the next input.
template <class Layer>
struct Surface {
    Surface(int (*reader)(Layer&, const std::string&), std::string (*writer)(Layer&)) : read(reader), write(writer) {}

    int (*read)(Layer&, const std::string&);
    std::string (*write)(Layer&);
    std::string prefill;
    std::unique_ptr<Layer> held;
    std::string heldWritten;

    // A file that reads is written, read into a new layer and written again: the same bytes.
    // `edit` is what an editor does to the layer before it is saved.
    void check(const std::string& bytes, void (*edit)(Layer&) = nullptr)
    {
        if (!held) {
            held = std::make_unique<Layer>();
            read(*held, prefill);
            heldWritten = write(*held);
        }
        const int ok = read(*held, bytes);
        if (!ok) {
            const std::string after = write(*held);
            FUZZ_CHECK(after == heldWritten || refusedEmpties(*held),
                       heldWritten + "\n-- after a refused file --\n" + after);
            if (after == heldWritten)
                return;
        }
        if (edit)
            edit(*held);
        const std::string once = write(*held);
        held.reset();
        Layer again;
        FUZZ_CHECK(read(again, once) == ok, once);
        const std::string twice = write(again);
        FUZZ_CHECK(twice == once, once + "\n-- written again --\n" + twice);
    }
    // Only an elevation file answers 0 for a whole file of no grid: it then holds none.
    static bool refusedEmpties(Layer& layer)
    {
        if constexpr (std::is_same_v<Layer, ElevLayer>)
            return layer.grids.count == 0;
        return false;
    }
};

int readElev(ElevLayer& layer, const std::string& bytes)
{
    return layer.readElevBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), "input.elev");
}

std::string writeElev(ElevLayer& layer)
{
    fuzz::OutputFile out;
    layer.writeElevTo(out.get());
    return out.bytes();
}

// The editor's spike removal on every grid, as a user runs it before a save.
void removeSpikes(ElevLayer& layer)
{
    for (int i = 0; i < layer.grids.count; ++i)
        layer.grids.items[i]->removeSpikes(10);
    layer.recomputeBounds();
}

int readMap(MapLayer& layer, const std::string& bytes)
{
    fuzz::InputFile in(fuzz::bytesOf(bytes));
    return layer.loadMapStream(in.get(), "input.map");
}

std::string writeMap(MapLayer& layer)
{
    fuzz::OutputFile out;
    layer.writeSection(out.get());
    return out.bytes();
}

int readVgm(SvgLayer& layer, const std::string& bytes)
{
    fuzz::InputFile in(fuzz::bytesOf(bytes));
    return layer.loadVgmStream(in.get(), "input.vgm", "input.vgm");
}

std::string writeVgm(SvgLayer& layer)
{
    fuzz::OutputFile out;
    layer.write(out.get());
    return out.bytes();
}

int readCoast(CoastLayer& layer, const std::string& bytes)
{
    fuzz::InputFile in(fuzz::bytesOf(bytes));
    return layer.load(in.get(), "input.cst");
}

int readCharts(NavChartLayer& layer, const std::string& bytes)
{
    fuzz::InputFile in(fuzz::bytesOf(bytes));
    return layer.load(in.get(), "input.nav");
}

std::string writeCharts(NavChartLayer& layer) { return chartText(layer); }

Surface<ElevLayer> g_elev{readElev, writeElev};
Surface<MapLayer> g_map{readMap, writeMap};
Surface<SvgLayer> g_vgm{readVgm, writeVgm};
Surface<CoastLayer> g_coast{readCoast, coastText};
Surface<NavChartLayer> g_charts{readCharts, writeCharts};

// The first fixture of each kind that reads is what its held layer is loaded from.
void choosePrefills(const std::vector<fuzz::Seed>& made)
{
    for (const fuzz::Seed& seed : made) {
        const std::string text(seed.bytes.begin() + 1, seed.bytes.end());
        switch (seed.bytes[0]) {
        case 0:
            if (g_elev.prefill.empty() &&
                ElevLayer().readElevBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size(), "") > 0)
                g_elev.prefill = text;
            break;
        case 1: {
            MapLayer l;
            if (g_map.prefill.empty() && readMap(l, text))
                g_map.prefill = text;
            break;
        }
        case 2: {
            SvgLayer l;
            if (g_vgm.prefill.empty() && readVgm(l, text))
                g_vgm.prefill = text;
            break;
        }
        case 3: {
            CoastLayer l;
            if (g_coast.prefill.empty() && readCoast(l, text))
                g_coast.prefill = text;
            break;
        }
        default: {
            NavChartLayer l;
            if (g_charts.prefill.empty() && readCharts(l, text))
                g_charts.prefill = text;
            break;
        }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::writeSeedsWhenAsked(seeds);
    choosePrefills(seeds());
    fuzz::resetProcessState();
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
    case 0: g_elev.check(file, data[0] / kFormats % 2 ? removeSpikes : nullptr); break;
    case 1: g_map.check(file); break;
    case 2: g_vgm.check(file); break;
    case 3: g_coast.check(file); break;
    default: g_charts.check(file); break;
    }
    return 0;
}

FUZZ_TEXT_MUTATOR(1)
