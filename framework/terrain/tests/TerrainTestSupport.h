#pragma once
// Streams over text, fixtures, folders and the process-wide settings the terrain tests
// touch, each put back at the end of a test.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "dbmodel/GlView.h"
#include "terrain/TerrainRep.h"

namespace terraintest {

// A read stream over a copy of the bytes, as a fuzzing harness hands them.
class MemoryStream {
public:
    explicit MemoryStream(std::string text) : bytes(std::move(text))
    {
        file = fmemopen(bytes.empty() ? nullptr : bytes.data(), bytes.size(), "r");
        if (!file)
            file = std::tmpfile();  // fmemopen refuses a size of 0
    }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    ~MemoryStream() { std::fclose(file); }

    // Bytes not read yet.
    long left()
    {
        const long at = std::ftell(file);
        std::fseek(file, 0, SEEK_END);
        const long end = std::ftell(file);
        std::fseek(file, at, SEEK_SET);
        return end - at;
    }

    std::string bytes;
    FILE* file = nullptr;
};

template <class Writer>
std::string writeToString(Writer&& writer)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    FILE* file = open_memstream(&buffer, &size);
    writer(file);
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

inline std::string sectionOf(TerrainRep& terrain)
{
    return writeToString([&](FILE* f) { terrain.save(f); });
}

// Ground at one height over a box of flat metres: one generated grid of that cell size.
inline void giveElevGround(ElevLayer& elev, const WCoord& low, const WCoord& high, float height, float cellSize = 10)
{
    ASSERT_EQ(elev.addGeneratedGrid(low, high, cellSize), 1);
    elev.setGridHeights(height, elev.grids.count - 1);
    elev.recomputeBounds();
}

// Ground at one height over a box of flat metres from a wire frame: one grid patch.
inline void giveWFrameGround(WFrameLayer& layer, const WCoord& low, const WCoord& high, float height)
{
    auto* patch = new WFramePatch("ground", &layer);
    ASSERT_EQ(patch->allocGrid(2, 2), 1);
    patch->setCorners(low.convertedTo(0), high.convertedTo(0));
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            patch->grid.table[i][j].z = height;
    layer.patches.add(patch);
    layer.computeBounds();
}

// Ground at one height over a box of flat metres from an OpenFlight model: one square
// polygon.
inline OpenFltModel* giveModelGround(OpenFltLayer& layer, const WCoord& low, const WCoord& high, float height)
{
    auto* model = new OpenFltModel(&layer, layer.models.count);
    const WCoord a = low.convertedTo(0), b = high.convertedTo(0);
    FltPolygon square;
    square.count = 4;
    square.vertices = std::make_unique<FltVertex[]>(4);
    const double xs[4] = {a.x, b.x, b.x, a.x}, ys[4] = {a.y, a.y, b.y, b.y};
    for (int k = 0; k < 4; ++k) {
        square.vertices[k].x = xs[k];
        square.vertices[k].y = ys[k];
        square.vertices[k].z = height;
    }
    model->polygons.push_back(std::move(square));
    model->project();
    model->computeBounds();
    layer.models.add(model);
    layer.computeBounds();
    return model;
}

inline std::string fixturePath(const std::string& name) { return std::string(ORV_FIXTURES_DIR) + "/" + name; }

inline std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void spill(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string withCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// A folder of its own for the running test, removed at the end.
class TempDir {
public:
    TempDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               (std::string("terrain_") + info->name() + "_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() { std::filesystem::remove_all(path); }

    std::filesystem::path path;
};

// The process-wide map settings for one test, and back to none after it.
class MapSettingsScope {
public:
    explicit MapSettingsScope(GlMapSettings* settings) { TerrainRep::mapSettings = settings; }
    MapSettingsScope(const MapSettingsScope&) = delete;
    MapSettingsScope& operator=(const MapSettingsScope&) = delete;
    ~MapSettingsScope() { TerrainRep::mapSettings = nullptr; }
};

// Standard output of a peer, run without the sanitizer preload of the tests; the test
// fails when it exits non-zero.
inline std::string peer(const std::string& command)
{
    std::string out;
    FILE* p = ::popen(("unset LD_PRELOAD; " + command + " 2>&1").c_str(), "r");
    if (!p)
        return out;
    char buf[512];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    EXPECT_EQ(::pclose(p), 0) << command << "\n" << out;
    return out;
}

// The current folder for one test, and back after it.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder) : old(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    ~InFolder() { std::filesystem::current_path(old); }

private:
    std::filesystem::path old;
};

// Standard output of a call, which the readers' messages go to.
template <class Call>
std::string printedBy(Call&& call)
{
    ::testing::internal::CaptureStdout();
    call();
    return ::testing::internal::GetCapturedStdout();
}

}  // namespace terraintest
