#pragma once
// What the environment tests share: streams over text, the tree's test folder and file
// helpers, fixtures, and a terrain whose altitudes and screen conversions a test sets.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "dbmodel/TerrainLink.h"
#include "os/tests/TestFiles.h"

namespace envtest {

// Everything a writer prints, as one string.
template <class Writer>
std::string writeToString(Writer&& writer)
{
    FILE* file = std::tmpfile();
    writer(file);
    std::fflush(file);
    std::string text;
    std::rewind(file);
    for (int ch = std::fgetc(file); ch != EOF; ch = std::fgetc(file))
        text.push_back(static_cast<char>(ch));
    std::fclose(file);
    return text;
}

// The bytes of a text as a memory stream, as a fuzz harness hands them over; the stream
// owns a copy of the bytes.
class MemoryStream {
public:
    explicit MemoryStream(std::string bytes) : bytes_(std::move(bytes))
    {
        // fmemopen takes no empty buffer: an empty stream is an empty file.
        file_ = bytes_.empty() ? std::tmpfile() : fmemopen(bytes_.data(), bytes_.size(), "r");
    }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    ~MemoryStream()
    {
        if (file_)
            std::fclose(file_);
    }
    FILE* get() const { return file_; }
    long position() const { return std::ftell(file_); }

private:
    std::string bytes_;
    FILE* file_ = nullptr;
};

// Runs a peer tool's command line: its output, or "FAILED (status): output".
inline std::string runCommand(const std::string& command)
{
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return "cannot run " + command;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    const int status = pclose(pipe);
    return status == 0 ? out : "FAILED (" + std::to_string(status) + "): " + out;
}

inline std::string fixturePath(const std::string& name) { return std::string(ORV_FIXTURES_DIR) + "/" + name; }

using orvtest::TempDir;

inline std::string readAll(const std::string& path) { return orvtest::readFile(path); }

inline void writeText(const std::string& path, const std::string& text) { orvtest::writeFile(path, text); }

// A terrain whose altitude is a function of the point, with a screen that scales world
// metres by a factor and offsets them; it counts the altitude batches.
class TestTerrain : public TerrainLink {
public:
    std::function<float(float, float)> altitude = [](float, float) { return -9999999.0f; };
    float factor = 1.0f;  // zoom x scale x vertical factor of the view
    double offsetX = 0, offsetY = 0;
    int clips = 0, restores = 0;
    WCoord clipLow, clipHigh;

    void setOwners(Database*, ScnRep*) override {}
    int load(FILE*, int) override { return 1; }
    void save(FILE*) override {}
    int readReference(FILE*, int) override { return 1; }
    void resetAfterLoad() override {}
    void clearLayers() override {}
    TerrainLink* clone() override { return nullptr; }
    void setSize(int, int) override {}
    void updateLayers(int) override {}
    void setScaleFactor(float) override {}
    float getScale() override { return 1; }
    TerrainViewValues viewValues() const override
    {
        TerrainViewValues v;
        v.zoom = factor;
        return v;
    }
    GlView* glView() const override { return nullptr; }
    float getAltitude(const WCoord& p) override { return altitude(static_cast<float>(p.x), static_cast<float>(p.y)); }
    float getAltitudeAt(float x, float y) override { return altitude(x, y); }
    void clipModels(const WCoord& low, const WCoord& high) override
    {
        ++clips;
        clipLow = low;
        clipHigh = high;
    }
    void restoreModels() override { ++restores; }
    void surfaceQuery(void*, double, double*, double*) override {}
    Coord3D worldToScreen(double x, double y, double z) override
    {
        Coord3D p;
        p.x = static_cast<float>((x - offsetX) * factor);
        p.y = static_cast<float>((y - offsetY) * factor);
        p.z = static_cast<float>(z * factor);
        return p;
    }
    Coord2D toScreen(double x, double y) override
    {
        Coord2D p;
        p.x = static_cast<float>((x - offsetX) * factor);
        p.y = static_cast<float>((y - offsetY) * factor);
        return p;
    }
    void toScreenXY(double x, double y, float* sx, float* sy) override
    {
        *sx = static_cast<float>((x - offsetX) * factor);
        *sy = static_cast<float>((y - offsetY) * factor);
    }
    float screenX(double x) override { return static_cast<float>((x - offsetX) * factor); }
    WCoord screenToWorld(int sx, int sy, int sz) override
    {
        return WCoord(sx / factor + offsetX, sy / factor + offsetY, sz ? sz / factor : 0, 0);
    }
    void screenToWorld2D(float sx, float sy, double* x, double* y) override
    {
        *x = sx / factor + offsetX;
        *y = sy / factor + offsetY;
    }
    WCoord localToWorld(const WCoord& p, int) override { return p; }
    WCoord worldToLocal(const WCoord& p, int) override { return p; }
};

}  // namespace envtest
