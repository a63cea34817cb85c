#include "terrain/TileLayer.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "dbmodel/GlView.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/InstallFolders.h"
#include "foundation/PathHelpers.h"
#include "terrain/SectionReader.h"
#include "terrain/TerrainRep.h"
#include "terrain/TileMath.h"
#include "terrain/TileTree.h"

namespace {

// Unset until the first layer or a record gives one.
std::optional<std::string>& accessToken()
{
    static std::optional<std::string> token;
    return token;
}

constexpr double kRadToDeg = 180 / TileMath::kPi;

}  // namespace

TileLayer::TileLayer()
{
    if (!accessToken())
        setAccessToken(kDefaultAccessToken);
}

TileLayer::TileLayer(const TileLayer& other) : TileLayer() { copySettings(other); }

TileLayer::~TileLayer() { freeTree(); }

void TileLayer::setAccessToken(const char* text) { accessToken() = text ? text : ""; }

const char* TileLayer::getAccessToken()
{
    if (!accessToken())
        return kDefaultAccessToken;
    return accessToken()->c_str();
}

// Texts and folders ------------------------------------------------------------------------

const char* TileLayer::providerName() const { return provider == 0 ? "Bing" : ""; }

const char* TileLayer::styleLetter() const
{
    switch (style) {
    case 0: return "a";
    case 1: return "h";
    case 2:
    case 3: return "r";
    default: return "x";
    }
}

const char* TileLayer::styleSuffix() const { return style == 3 ? "&shading=hill" : ""; }

std::string TileLayer::cacheFolder() const
{
    const char* install = getInstallDir();
    if (!install || !*install)
        return {};
    return std::string(install) + "/Data/Map/Servers/" + providerName() + "/" + styleLetter();
}

std::string TileLayer::levelFolder(int level) const
{
    const std::string folder = cacheFolder();
    return folder.empty() ? folder : folder + "/" + std::to_string(level);
}

std::string TileLayer::floorPath() const
{
    const std::string folder = cacheFolder();
    return folder.empty() ? folder : folder + "_floor.png";
}

// Life -------------------------------------------------------------------------------------

void TileLayer::freeTree()
{
    delete tree;
    tree = nullptr;
}

void TileLayer::clear()
{
    freeTree();
    southWest = WCoord();
    northEast = WCoord();
}

void TileLayer::copySettings(const TileLayer& from)
{
    kind = from.kind;
    startLevel = from.startLevel;
    pixelThreshold = from.pixelThreshold;
    freeHidden = from.freeHidden;
    wholeWorld = from.wholeWorld;
    savedInteger = from.savedInteger;
    enabled = from.enabled;
    elevation = from.elevation;
    southWest = from.southWest;
    northEast = from.northEast;
    provider = from.provider;
    style = from.style;
    displayFactor = from.displayFactor;
}

void TileLayer::copyTo(TileLayer& other) const
{
    other.freeTree();
    other.copySettings(*this);
    if (enabled)
        other.buildTree();
}

void TileLayer::update(float, int)
{
    if (enabled && tree) {
        tree->projectTree(tree->root());
        tree->refine();
        tree->markVisible();
    }
    if (!terrain)
        return;
    const Coord2D sw = terrain->toScreen(southWest.x, southWest.y);
    const Coord2D ne = terrain->toScreen(northEast.x, northEast.y);
    screenSouthWest[0] = sw.x;
    screenSouthWest[1] = sw.y;
    screenNorthEast[0] = ne.x;
    screenNorthEast[1] = ne.y;
}

void TileLayer::applyAfterLoad()
{
    if (enabled)
        buildTree();
    if (tree)
        tree->displayFactor = displayFactor;
    setBoundsFromTree();
}

void TileLayer::setBoundsFromTree()
{
    if (!tree || !tree->root())
        return;
    southWest = tree->root()->corners[TileNode::SouthWest];
    northEast = tree->root()->corners[TileNode::NorthEast];
}

void TileLayer::enable()
{
    enabled = 1;
    buildTree();
}

void TileLayer::disable()
{
    enabled = 0;
    clear();
}

void TileLayer::changeCacheSetting(std::int32_t& setting, int value)
{
    if (value == setting)
        return;
    setting = value;
    clear();
    if (enabled)
        buildTree();
}

void TileLayer::setProvider(int value) { changeCacheSetting(provider, value); }

void TileLayer::setStyle(int value) { changeCacheSetting(style, value); }

void TileLayer::setDisplayFactor(float value)
{
    displayFactor = value;
    if (tree)
        tree->displayFactor = value;
}

int TileLayer::applyElevation()
{
    if (tree)
        tree->setAltitudes(tree->root(), elevation);
    return elevation;
}

int TileLayer::refineToLevel(int level) { return tree ? tree->refineToLevel(level) : 0; }

int TileLayer::clearCache()
{
    const std::string folder = cacheFolder();
    if (!folder.empty()) {
        dirRemoveTree(folder.c_str());
        dirMake(folder.c_str());
    }
    clear();
    if (enabled)
        buildTree();
    return 1;
}

// Tree build -------------------------------------------------------------------------------

void TileLayer::buildTree()
{
    if (!tree) {
        if (wholeWorld) {
            tree = new TileTree(*this);
            buildWorld();
        } else if (terrain) {
            const WCoord centre = terrain->centre;
            const double size = std::max(terrain->width, terrain->height);
            startLevel = TileMath::levelForSize(size);
            auto first = std::make_unique<TileTree>(*this);
            first->setupNode(*first->root(), centre, startLevel);
            WCoord view[4];
            terrain->cornerPoints(view);
            const TileNode& r = *first->root();
            const bool inside =
                view[0].x > r.corners[TileNode::SouthWest].x && view[0].y > r.corners[TileNode::SouthWest].y &&
                view[1].x < r.corners[TileNode::NorthEast].x && view[1].y < r.corners[TileNode::NorthEast].y;
            if (inside) {
                tree = first.release();
            } else if (startLevel == 1) {
                tree = first.release();
                buildWorld();
            } else {
                buildBlock(std::move(first));
            }
        }
    }
    if (tree) {
        // Screen corners first: a tree just set up has none yet.
        tree->projectTree(tree->root());
        tree->refine();
        tree->markVisible();
    }
}

void TileLayer::buildBlock(std::unique_ptr<TileTree> first)
{
    tree = new TileTree(*this);
    TileNode& root = *tree->root();
    const int level = startLevel;
    const WCoord centre = terrain->centre;
    std::unique_ptr<TileNode> found = std::move(first->rootNode);
    const WCoord foundCentre = tree->nodeCenter(found.get());
    const double t = centre.headingToward(foundCentre) * kRadToDeg;
    constexpr double north = 0, east = TileMath::kPi / 2, south = TileMath::kPi, west = -TileMath::kPi / 2;
    auto& slot = root.children;
    // A neighbour of an already placed tile, one step away in the heading.
    auto place = [&](int to, int from, double heading) {
        const TileNode& at = *slot[from];
        const double step = heading == north || heading == south ? tree->northSouthStep(at) : tree->eastWestStep(at);
        const WCoord point = *tree->nodeCenter(&at).project(heading, 0, step);
        slot[to] = std::make_unique<TileNode>();
        tree->setupNode(*slot[to], point, level);
    };
    if (t >= 0 && t <= 90) {
        slot[TileNode::ChildNE] = std::move(found);
        place(TileNode::ChildSE, TileNode::ChildNE, south);
        place(TileNode::ChildSW, TileNode::ChildSE, west);
        place(TileNode::ChildNW, TileNode::ChildSW, north);
    } else if (t > 90) {
        slot[TileNode::ChildSE] = std::move(found);
        place(TileNode::ChildSW, TileNode::ChildSE, west);
        place(TileNode::ChildNW, TileNode::ChildSW, north);
        place(TileNode::ChildNE, TileNode::ChildNW, east);
    } else if (t >= -90) {
        slot[TileNode::ChildNW] = std::move(found);
        place(TileNode::ChildNE, TileNode::ChildNW, east);
        place(TileNode::ChildSE, TileNode::ChildNE, south);
        place(TileNode::ChildSW, TileNode::ChildSE, west);
    } else {
        slot[TileNode::ChildSW] = std::move(found);
        place(TileNode::ChildNW, TileNode::ChildSW, north);
        place(TileNode::ChildNE, TileNode::ChildNW, east);
        place(TileNode::ChildSE, TileNode::ChildNE, south);
    }
    root.corners[TileNode::SouthWest] = slot[TileNode::ChildSW]->corners[TileNode::SouthWest];
    root.corners[TileNode::NorthWest] = slot[TileNode::ChildNW]->corners[TileNode::NorthWest];
    root.corners[TileNode::NorthEast] = slot[TileNode::ChildNE]->corners[TileNode::NorthEast];
    root.corners[TileNode::SouthEast] = slot[TileNode::ChildSE]->corners[TileNode::SouthEast];
    root.level = static_cast<std::int16_t>(level);
    root.drawn = 1;
    tree->projectTree(&root);
}

int TileLayer::buildWorld()
{
    if (!tree)
        return 0;
    tree->reset();
    tree->displayFactor = displayFactor;
    TileNode& root = *tree->root();
    const double corners[4][2] = {{-89, -179}, {89, -179}, {89, 179}, {-89, 179}};
    for (int k = 0; k < 4; ++k) {
        root.corners[k] = WCoord(corners[k][0], corners[k][1], 0, 2);
        root.corners[k].geoToFlat();
    }
    root.level = 0;
    root.drawn = 0;
    const double points[4][2] = {{60, -90}, {60, 90}, {-60, -90}, {-60, 90}};
    int result = 0;
    for (int i = 0; i < 4; ++i) {
        root.children[i] = std::make_unique<TileNode>();
        tree->setupNode(*root.children[i], WCoord(points[i][0], points[i][1], 0, 2), 1);
    }
    for (auto& child : root.children)
        result = tree->split(*child);
    tree->projectTree(&root);
    return result;
}

// Drawing ----------------------------------------------------------------------------------

void TileLayer::draw(GlView& glView)
{
    if (!tree || view != &glView)
        return;
    tree->forEachDrawn([&](TileNode& node) {
        tree->loadNodeTexture(node);
        if (!node.texture.texture)
            return;
        // The loader puts the image's bottom row at texture row 0: south.
        if (glView.mode == 0) {
            auto at = [&](int k) { return Coord2D{node.screen[k][0], node.screen[k][1]}; };
            glView.drawTexturedQuad(at(TileNode::SouthWest), at(TileNode::SouthEast), at(TileNode::NorthEast),
                                    at(TileNode::NorthWest), node.texture.texture, 0, 0);
        } else {
            auto at = [&](int k) { return Coord3D{node.screen[k][0], node.screen[k][1], node.screen[k][2]}; };
            glView.drawTexturedQuad3D(at(TileNode::SouthWest), at(TileNode::SouthEast), at(TileNode::NorthEast),
                                      at(TileNode::NorthWest), node.texture.texture, 0, 0);
        }
    });
}

// Section and file -------------------------------------------------------------------------

void TileLayer::writeSection(FILE* file) const
{
    dbWriteNumbers(file, {kSectionVersion});
    dbWriteNumbers(file, {enabled, savedInteger, pixelThreshold, kind});
    dbWriteNumbers(file, {provider, style});
    dbWriteValues(file, {elevation, displayFactor});
    dbWriteToken(file, getAccessToken());
    dbWriteNumbers(file, {freeHidden, wholeWorld});
    southWest.write(file);
    northEast.write(file);
}

int TileLayer::readSection(FILE* file, int v)
{
    freeTree();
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

int TileLayer::saveWmap(const char* path)
{
    if (!path || !*path)
        return 0;
    setBoundsFromTree();
    std::string target = path;
    if (target.find(".wmap") == std::string::npos)
        target += ".wmap";
    FILE* file = std::fopen(target.c_str(), "w");
    if (!file)
        return 0;
    writeSection(file);
    return std::fclose(file) == 0 ? 1 : 0;
}

int TileLayer::readWmap(FILE* file)
{
    // Read aside, so that a damaged file changes nothing.
    const std::string token = getAccessToken();
    TileLayer read;
    read.copySettings(*this);
    if (!read.readSection(file, TerrainRep::kSectionVersion)) {
        setAccessToken(token.c_str());
        return 0;
    }
    freeTree();
    copySettings(read);
    return 1;
}

int TileLayer::loadWmap(const char* path)
{
    if (!path || !*path)
        return 0;
    FILE* file = std::fopen(path, "r");
    if (!file) {
        const std::string inData = std::string(getDataDir()) + "/tile/" + pathFileName(path);
        file = std::fopen(inData.c_str(), "r");
    }
    if (!file) {
        const std::string here = std::string("./") + pathFileName(path);
        file = std::fopen(here.c_str(), "r");
    }
    if (!file)
        return 0;
    const int ok = readWmap(file);
    std::fclose(file);
    if (!ok) {
        std::printf("Cannot read the web-tile file %s\n", path);
        return 0;
    }
    applyAfterLoad();
    return 1;
}
