// The foreign elevation files the elevation layer imports: DTED cells (".dt0" to
// ".dt5") and USGS DEM files (".dem"). A cell that reads is looked up at its corners and
// centre; a DEM that reads becomes a grid whose every cell is in its table.
//
// Input: one byte choosing the format (even DTED, odd DEM), then the file.

#include "FuzzSupport.h"

#include "terrain/DtedHeader.h"
#include "terrain/ElevLayer.h"

#include <cstring>
#include <filesystem>

namespace {

// A DTED cell of 3 x 2 posts made field by field, and the small DEM files of the
// terrain tests, each behind the byte of its format.
std::vector<fuzz::Seed> seeds()
{
    std::vector<std::uint8_t> cell(1 + kDtedHeaderSize, ' ');
    cell[0] = 0;
    const auto put = [&](std::size_t at, const char* text) { std::memcpy(&cell[1 + at], text, std::strlen(text)); };
    put(0, "UHL1");
    put(kDtedLonOrigin, "0060000E");
    put(kDtedLatOrigin, "0450000N");
    put(kDtedLonInterval, "03000300");
    put(kDtedLatLines, "00030002");
    for (int profile = 0; profile < 2; ++profile) {
        cell.insert(cell.end(), kDtedRecordHead, 0xAA);
        for (const std::uint8_t b : {0x80, 0xC8, 0xFF, 0x38, 0x00, 0xC8})
            cell.push_back(b);
        cell.insert(cell.end(), kDtedRecordTail, 0x55);
    }
    std::vector<fuzz::Seed> out{{"cell.dt0", cell}};
    const std::filesystem::path fixtures = std::filesystem::path(ORV_SOURCE_DIR) / "framework/terrain/tests/fixtures";
    for (const auto& entry : std::filesystem::directory_iterator(fixtures))
        if (entry.path().extension() == ".dem") {
            std::vector<std::uint8_t> bytes{1};
            const std::vector<std::uint8_t> body = fuzz::fileBytes(entry.path().string());
            bytes.insert(bytes.end(), body.begin(), body.end());
            out.push_back({entry.path().filename().string(), bytes});
        }
    return out;
}

void readDted(const std::uint8_t* data, std::size_t size)
{
    ElevLayer layer;
    auto* grid = new ElevGrid(nullptr, &layer);
    if (!grid->readDtedBytes(data, size, "input.dt0") || !layer.grids.add(grid)) {
        delete grid;
        return;
    }
    FUZZ_CHECK(grid->cells.rows == grid->rows && grid->cells.columns == grid->columns, grid->name);
    FUZZ_CHECK(std::strlen(grid->name) < sizeof grid->name, "");
    layer.recomputeBounds();
    for (int k = 0; k < 4; ++k)
        layer.altitudeAt(grid->corners[k]);
}

void readDem(const std::uint8_t* data, std::size_t size)
{
    ElevLayer layer;
    if (layer.importDemBytes(data, size, nullptr) != 1)
        return;
    FUZZ_CHECK(layer.grids.count == 1, "");
    const ElevGrid& grid = *layer.grids.items[0];
    FUZZ_CHECK(grid.cells.rows == grid.rows && grid.cells.columns == grid.columns, "");
    FUZZ_CHECK(static_cast<std::size_t>(grid.rows) * static_cast<std::size_t>(grid.columns) <= size,
               "a grid larger than its file");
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
    if (data[0] % 2 == 0)
        readDted(data + 1, size - 1);
    else
        readDem(data + 1, size - 1);
    return 0;
}
