#include "terrain/TileLayer.h"

#include <string>

#include "foundation/DbTextCodec.h"
#include "terrain/SectionReader.h"
#include "terrain/TerrainRep.h"

namespace {

// The token of the tile service this system was delivered with.
constexpr const char* kDefaultAccessToken = "8305916";

std::string& accessToken()
{
    static std::string token;
    return token;
}

}  // namespace

TileLayer::TileLayer() { setAccessToken(kDefaultAccessToken); }

void TileLayer::setAccessToken(const char* text) { accessToken() = text ? text : ""; }

const char* TileLayer::getAccessToken() { return accessToken().c_str(); }

void TileLayer::clear()
{
    southWest = WCoord();
    northEast = WCoord();
}

void TileLayer::update(float, int)
{
    if (!terrain)
        return;
    const Coord2D sw = terrain->toScreen(southWest.x, southWest.y);
    const Coord2D ne = terrain->toScreen(northEast.x, northEast.y);
    screenSouthWest[0] = sw.x;
    screenSouthWest[1] = sw.y;
    screenNorthEast[0] = ne.x;
    screenNorthEast[1] = ne.y;
}

void TileLayer::copyTo(TileLayer& other) const
{
    other.kind = kind;
    other.startLevel = startLevel;
    other.pixelThreshold = pixelThreshold;
    other.freeHidden = freeHidden;
    other.wholeWorld = wholeWorld;
    other.savedInteger = savedInteger;
    other.enabled = enabled;
    other.elevation = elevation;
    other.southWest = southWest;
    other.northEast = northEast;
    other.provider = provider;
    other.style = style;
    other.displayFactor = displayFactor;
    other.tree = nullptr;
}

void TileLayer::writeSection(FILE* file) const
{
    std::fprintf(file, "%d\n", kSectionVersion);
    std::fprintf(file, "%d\t%d\t%d\t%d\n", enabled, savedInteger, pixelThreshold, kind);
    std::fprintf(file, "%d\t%d\n", provider, style);
    std::fprintf(file, "%d\t%f\n", elevation, displayFactor);
    dbWriteToken(file, getAccessToken());
    std::fprintf(file, "%d\t%d\n", freeHidden, wholeWorld);
    southWest.write(file);
    northEast.write(file);
}

int TileLayer::readSection(FILE* file, int v)
{
    SectionReader in(file);
    int section = 0;
    in.scan(1, "%d\n", &section);
    in.scan(4, "%d\t%d\t%d\t%d\n", &enabled, &savedInteger, &pixelThreshold, &kind);
    if (v > 461)
        in.scan(2, "%d\t%d\n", &provider, &style);
    if (v > 462) {
        if (section < 12)
            in.scan(1, "%d\n", &elevation);
        else
            in.scan(2, "%d\t%f\n", &elevation, &displayFactor);
        const char* token = in.token();
        if (in.ok())
            setAccessToken(token);
    }
    if (v > 463) {
        if (v < 565)
            in.scan(1, "%d\n", &freeHidden);
        else
            in.scan(2, "%d\t%d\n", &freeHidden, &wholeWorld);
    }
    in.coord(southWest);
    in.coord(northEast);
    return in.ok();
}
