// The foreign elevation files the elevation layer imports: DTED cells (".dt0" to
// ".dt5") and USGS DEM files (".dem"). A cell that reads is looked up at its corners and
// centre; a DEM that reads becomes a grid whose every cell is in its table. The layer an
// import made is then saved as the elevation file, which must read back into a layer
// that saves the same bytes. The file's bytes reach the readers as a file's content
// does, in a vector of their own (an empty file has no bytes at all).
//
// Input: one byte choosing the format (even DTED, odd DEM), then the file.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "terrain/DtedHeader.h"
#include "terrain/ElevLayer.h"

#include <algorithm>
#include <cstdlib>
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

std::string elevFile(ElevLayer& layer)
{
    fuzz::OutputFile out;
    layer.writeElevTo(out.get());
    return out.bytes();
}

// The import saved, read back and saved again: the same bytes.
void savedReadsBack(ElevLayer& layer)
{
    const std::string once = elevFile(layer);
    ElevLayer again;
    FUZZ_CHECK(again.readElevBytes(reinterpret_cast<const unsigned char*>(once.data()), once.size(), "saved.elev") ==
                   layer.grids.count,
               once);
    const std::string twice = elevFile(again);
    FUZZ_CHECK(twice == once, once + "\n-- saved again --\n" + twice);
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
    savedReadsBack(layer);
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
    savedReadsBack(layer);
}

// A DTED cell: its header, then one record a profile (head, the posts of its latitude
// count as read from the header, tail).
std::vector<fuzz::Span> dtedRecords(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kDtedHeaderSize)
        return {};
    std::vector<fuzz::Span> out{{0, kDtedHeaderSize}};
    const std::string lat(reinterpret_cast<const char*>(bytes.data()) + kDtedLatLines, 4);
    const std::size_t posts = std::strtoul(lat.c_str(), nullptr, 10);
    const std::size_t record = kDtedRecordHead + 2 * std::clamp<std::size_t>(posts, 1, 4096) + kDtedRecordTail;
    for (std::size_t at = kDtedHeaderSize; at + record <= bytes.size(); at += record)
        out.push_back({at, record});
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
    if (size == 0)
        return 0;
    const fuzz::FreshProcess fresh;
    const std::vector<std::uint8_t> file(data + 1, data + size);
    if (data[0] % 2 == 0)
        readDted(file.data(), file.size());
    else
        readDem(file.data(), file.size());
    return 0;
}

// A DTED cell's fields and profiles as numbers and records (big-endian posts); a DEM's
// text as numbers and lines.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    if (size > 0 && data[0] % 2 == 1)
        return fuzz::mutateText(data, size, maxSize, seed, 1);
    return fuzz::mutateBinary(data, size, maxSize, seed, dtedRecords, fuzz::Order::Big, 1);
}
