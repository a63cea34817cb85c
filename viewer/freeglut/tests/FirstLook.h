#pragma once
// What a user first sees of an image generator: its screen captured as a PNG (kept beside
// the test's output for a look) and read back, and the painted regions of a frame found
// by colour.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace firstlook {

// A captured screen: 8-bit RGB rows from the top.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* at(int x, int y) const { return &rgb[3 * (std::size_t(y) * width + x)]; }
};

// Where a test keeps its frames: the build's test folder, named after the program and
// the test.
inline std::string framePath(const std::string& suffix)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::filesystem::path(ORV_PROGRAM_PATH).filename().string() + "_" + info->test_suite_name() +
                       "_" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    const std::filesystem::path folder = std::filesystem::path(ORV_BINARY_DIR) / "Testing" / "frames";
    std::filesystem::create_directories(folder);
    return (folder / (name + "_" + suffix + ".png")).string();
}

// The whole screen of the display into the PNG, read back: empty, or what went wrong. A
// busy server now and then refuses the grab: it is asked again, three times at most.
inline std::string capture(const std::string& display, const std::string& png, int width, int height, Frame& frame)
{
    const std::string raw = png + ".rgb", log = png + ".log";
    const std::string command = "unset LD_PRELOAD; import -display " + display + " -window root '" + png + "' > '" +
                                log + "' 2>&1 && convert '" + png + "' -depth 8 'rgb:" + raw + "' >> '" + log +
                                "' 2>&1";
    std::string error;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (std::system(command.c_str()) == 0) {
            std::ifstream in(raw, std::ios::binary);
            frame.rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            std::filesystem::remove(raw);
            frame.width = width;
            frame.height = height;
            if (frame.rgb.size() == std::size_t(width) * height * 3)
                return "";
            error = "a frame of " + std::to_string(frame.rgb.size()) + " bytes";
            continue;
        }
        std::ifstream in(log);
        error.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return error.empty() ? "no frame" : error;
}

using Paint = std::function<bool(const std::uint8_t* rgb)>;

// The demo models' paints as lit in a frame, and the whole-Earth image's ground and sea.
inline bool tankGreen(const std::uint8_t* p) { return p[1] >= p[0] + 20 && p[1] >= p[2] + 20; }
inline bool heloOrange(const std::uint8_t* p) { return p[0] >= p[1] + 40 && p[0] >= p[2] + 60; }
inline bool land(const std::uint8_t* p) { return p[1] >= p[2] + 25 && p[0] + p[1] > 60; }
inline bool sea(const std::uint8_t* p) { return p[0] < 30 && p[1] < 40 && p[2] >= 35; }

// A painted region: 8 by 8 cells holding at least 3 pixels of the paint, joined with
// their 8 neighbours, so that the faces and edges of one model make one region.
struct Region {
    int pixels = 0;
    double x = 0, y = 0;  // centre of its pixels
    std::set<std::pair<int, int>> cells;
};

constexpr int kCell = 8;

// The cells of the rectangle (x0, y0, width, height) holding the paint, with their counts.
inline std::vector<std::vector<int>> paintedCells(const Frame& f, const Paint& paint, int x0, int y0, int w, int h)
{
    std::vector<std::vector<int>> counts((h + kCell - 1) / kCell, std::vector<int>((w + kCell - 1) / kCell, 0));
    for (int y = y0; y < y0 + h && y < f.height; ++y)
        for (int x = x0; x < x0 + w && x < f.width; ++x)
            if (paint(f.at(x, y)))
                ++counts[(y - y0) / kCell][(x - x0) / kCell];
    return counts;
}

inline std::vector<Region> regions(const Frame& f, const Paint& paint, int x0, int y0, int w, int h)
{
    const std::vector<std::vector<int>> counts = paintedCells(f, paint, x0, y0, w, h);
    const int rows = int(counts.size()), cols = rows ? int(counts[0].size()) : 0;
    std::vector<std::vector<bool>> seen(rows, std::vector<bool>(cols, false));
    std::vector<Region> found;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (seen[r][c] || counts[r][c] < 3)
                continue;
            Region region;
            std::vector<std::pair<int, int>> todo{{r, c}};
            seen[r][c] = true;
            while (!todo.empty()) {
                const auto [cr, cc] = todo.back();
                todo.pop_back();
                region.cells.insert({cr, cc});
                region.pixels += counts[cr][cc];
                region.x += counts[cr][cc] * (x0 + cc * kCell + kCell / 2.0);
                region.y += counts[cr][cc] * (y0 + cr * kCell + kCell / 2.0);
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc) {
                        const int nr = cr + dr, nc = cc + dc;
                        if (nr >= 0 && nr < rows && nc >= 0 && nc < cols && !seen[nr][nc] && counts[nr][nc] >= 3) {
                            seen[nr][nc] = true;
                            todo.push_back({nr, nc});
                        }
                    }
            }
            region.x /= region.pixels;
            region.y /= region.pixels;
            found.push_back(std::move(region));
        }
    return found;
}

// The regions of at least `pixels` pixels.
inline std::vector<Region> regionsOf(const Frame& f, const Paint& paint, int pixels, int x0, int y0, int w, int h)
{
    std::vector<Region> all = regions(f, paint, x0, y0, w, h), kept;
    for (Region& r : all)
        if (r.pixels >= pixels)
            kept.push_back(std::move(r));
    return kept;
}

// Pixels of the rectangle holding the paint.
inline int paintedPixels(const Frame& f, const Paint& paint, int x0, int y0, int w, int h)
{
    int n = 0;
    for (int y = y0; y < y0 + h && y < f.height; ++y)
        for (int x = x0; x < x0 + w && x < f.width; ++x)
            n += paint(f.at(x, y)) ? 1 : 0;
    return n;
}

// Cells painted in one frame's regions and not in the other's.
inline int changedCells(const std::vector<Region>& a, const std::vector<Region>& b)
{
    std::set<std::pair<int, int>> ca, cb, diff;
    for (const Region& r : a)
        ca.insert(r.cells.begin(), r.cells.end());
    for (const Region& r : b)
        cb.insert(r.cells.begin(), r.cells.end());
    std::set_symmetric_difference(ca.begin(), ca.end(), cb.begin(), cb.end(), std::inserter(diff, diff.begin()));
    return int(diff.size());
}

}  // namespace firstlook
