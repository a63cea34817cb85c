#pragma once
// What the web-tile tests share: an installation folder of the test's own (the tile
// cache lives below it), cached tiles written by hand, and the tile server of
// peers/tile_server.py started inside the test's network namespace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/InstallFolders.h"
#include "os/tests/TestFiles.h"
#include "os/tests/TestProgram.h"
#include "terrain/TileHttp.h"
#include "terrain/TileLayer.h"
#include "terrain/TileMath.h"

namespace tiletest {

// ORVIST_DIR at a fresh folder (with the given name below the test's folder) for the
// life of the object; the server settings back to their defaults afterwards.
class InstallDir {
public:
    explicit InstallDir(const std::string& name = "install") : path(dir / name)
    {
        std::filesystem::create_directories(path);
        setenv("ORVIST_DIR", path.c_str(), 1);
        releaseFolderCaches();
    }
    ~InstallDir()
    {
        unsetenv("ORVIST_DIR");
        releaseFolderCaches();
        TileHttp::settings() = TileHttp::Settings{};
    }
    InstallDir(const InstallDir&) = delete;
    InstallDir& operator=(const InstallDir&) = delete;

    orvtest::TempDir dir;
    std::string path;
};

// A tile file in the layer's cache, as a download would leave it.
inline std::string cacheTile(const TileLayer& layer, const std::string& key, const std::string& bytes = "tile")
{
    const std::string folder = layer.levelFolder(static_cast<int>(key.size()));
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + key + ".png";
    orvtest::writeFile(path, bytes);
    return path;
}

// The files below a folder, recursively (folders left out).
inline std::vector<std::string> filesBelow(const std::string& folder)
{
    std::vector<std::string> out;
    if (std::filesystem::exists(folder))
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
            if (e.is_regular_file())
                out.push_back(e.path().string());
    return out;
}

// The flat point at the centre of a tile.
inline WCoord tileCentre(const std::string& key)
{
    int x = 0, y = 0, level = 0;
    TileMath::quadKeyToTile(key, x, y, level);
    double lat = 0, lon = 0;
    TileMath::pixelToLatLong(std::int64_t{x} * 256 + 128, std::int64_t{y} * 256 + 128, level, lat, lon);
    WCoord p(lat, lon, 0, 2);
    p.geoToFlat();
    return p;
}

inline std::string peerScript() { return std::string(ORV_TESTS_DIR) + "/peers/tile_server.py"; }

// The tile server on 127.0.0.1:80 of the namespace the test runs in.
class TileServer {
public:
    explicit TileServer(std::vector<std::string> args)
        : program(ORV_PYTHON, withScript(std::move(args)), proctest::tool())
    {}
    bool ready() { return program.waitForOut("ready\n"); }
    // Connections the server has seen so far.
    int connections() const
    {
        int n = 0;
        for (std::size_t at = program.out().find("connection\n"); at != std::string::npos;
             at = program.out().find("connection\n", at + 1))
            ++n;
        return n;
    }
    // The n-th raw request (0-based) once the server has printed it; "" when it never does.
    std::string request(int n)
    {
        std::string found;
        program.waitUntil(
            [&] {
                std::size_t at = 0;
                for (int i = 0; i <= n; ++i) {
                    at = program.out().find("request ", at);
                    if (at == std::string::npos)
                        return false;
                    at += 8;
                }
                const std::size_t end = program.out().find('\n', at);
                if (end == std::string::npos)
                    return false;
                found = fromHex(program.out().substr(at, end - at));
                return true;
            },
            "for request " + std::to_string(n));
        return found;
    }
    proctest::TestProgram program;

private:
    static std::vector<std::string> withScript(std::vector<std::string> args)
    {
        args.insert(args.begin(), peerScript());
        return args;
    }
    static std::string fromHex(const std::string& hex)
    {
        std::string out;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        return out;
    }
};

}  // namespace tiletest
