/*
 * Holds the primitives of one map rectangle, projects them to the screen and paints them. Map
 * coordinates are the lasting data; the stored screen points are derived from them by update, may
 * then be turned by rotate, and are read by draw, so update has to run after the points or the
 * view change. Flags, texture references and the terrain come from the owning layer, and without a
 * layer or terrain the projecting and drawing methods do nothing. Each primitive belongs to its
 * list, and copies of a tile get primitives of their own.
 */
#include "terrain/SvgTile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "dbmodel/GlView.h"
#include "foundation/Color.h"
#include "foundation/FileHelpers.h"
#include "foundation/Geometry2D.h"
#include "foundation/StringSearch.h"
#include "foundation/TextureRef.h"
#include "terrain/SvgLayer.h"
#include "terrain/TerrainRep.h"

namespace {

// The kinds whose screen points the tile keeps, in the order they are projected.
constexpr int kProjectedKinds[] = {7, 5, 6, 1, 0};

// A number in the C locale, blanks and a '+' before it accepted; 0 when none.
float parseNumber(const char*& at, const char* end)
{
    // std::from_chars accepts neither leading blanks nor a plus sign, so they are skipped here.
    while (at < end && (*at == ' ' || *at == '\t' || *at == '+'))
        ++at;
    float value = 0;
    const auto result = std::from_chars(at, end, value);
    // The position moves on only after a number was read; otherwise the result is 0.
    if (result.ec == std::errc())
        at = result.ptr;
    return value;
}

std::string slashed(std::string path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// Each call needs a matching popColor on the same view.
void pushWord(GlView& view, std::int32_t word)
{
    float r = 0, g = 0, b = 0;
    colorToFloats(word, &r, &g, &b);
    view.pushColor(r, g, b);
}

}  // namespace

SvgTile::SvgTile(SvgLayer* owner) : layer(owner)
{
    initLists();
    clear();
}

SvgTile::SvgTile(const SvgTile& other)
{
    initLists();
    other.copyTo(*this);
}

SvgTile::~SvgTile()
{
    clear();
    freeLists();
}

void SvgTile::initLists()
{
    for (DArray<SvgPrimitive>& list : lists)
        list.clear(1);
}

void SvgTile::clear()
{
    for (DArray<SvgPrimitive>& list : lists)
        list.clear(1);
}

void SvgTile::freeLists()
{
    for (int k = kLists - 1; k >= 0; --k)
        lists[k].reset(1);
}

void SvgTile::copyTo(SvgTile& other) const
{
    if (&other == this)
        return;
    other.clear();
    std::memcpy(other.name, name, sizeof name);
    std::memcpy(other.imageFolder, imageFolder, sizeof imageFolder);
    // The copy names the same layer as the source; a caller that moves it to another layer sets
    // the link itself.
    other.layer = layer;
    other.tileValue = tileValue;
    other.spare = spare;
    other.tileFactor = tileFactor;
    other.minCorner = minCorner;
    other.maxCorner = maxCorner;
    for (int k = 0; k < kLists; ++k)
        for (int i = 0; i < lists[k].count; ++i) {
            auto* copy = new SvgPrimitive(*lists[k].items[i]);
            if (!other.lists[k].add(copy))
                delete copy;
        }
}

template <class Visit>
void SvgTile::forEachScreenPoint(Visit&& visit)
{
    // The layer is used unchecked, so callers test it first. A kind whose flag is set is skipped
    // and keeps its old screen points.
    for (int kind : kProjectedKinds) {
        if (layer->listFlags[kind])
            continue;
        for (int i = 0; i < lists[kind].count; ++i) {
            SvgPrimitive& p = *lists[kind].items[i];
            if (kind == 7 || kind == 6) {
                visit(p.position, p.screenPosition);
            } else if (kind == 5) {
                visit(p.first, p.screenFirst);
                visit(p.second, p.screenSecond);
            } else {
                // The points may have changed in number since the last pass, and the two vectors
                // are indexed together.
                p.screenPoints.resize(p.points.size());
                for (std::size_t j = 0; j < p.points.size(); ++j)
                    visit(p.points[j], p.screenPoints[j]);
            }
        }
    }
}

void SvgTile::update(float)
{
    if (!layer || !layer->terrain)
        return;
    TerrainRep& t = *layer->terrain;
    forEachScreenPoint([&](const Coord2D& world, Coord2D& screen) { screen = t.toScreenPoint(world); });
}

void SvgTile::rotate(const WCoord& centre, float angle)
{
    if (!layer || !layer->terrain)
        return;
    const Coord3D c = layer->terrain->worldToScreen(centre);
    // The turn starts from the stored screen points, not the map points, so calls add up: 10 and
    // then 20 about the same centre make 30, until update projects afresh.
    forEachScreenPoint(
        [&](const Coord2D&, Coord2D& screen) { screen = *geoRotate2f(c.x, c.y, angle, screen.x, screen.y); });
}

void SvgTile::dropEmpty()
{
    // The tests differ by kind: a polygon goes only when it has neither outline nor fill, a
    // segment when either line field is 0, and a rectangle of 5 by 0 stays. Polylines are not
    // tested and stay, even without points.
    auto empty = [](int kind, const SvgPrimitive& p) {
        switch (kind) {
        case 7: return p.secondText.empty();
        case 5: return p.lineWidth == 0 || p.lineValue == 0;
        case 6: return p.fileName.empty();
        case 0: return p.lineWidth == 0 && p.fillFlag == 0;
        case 2:
        case 4: return p.size1 == 0 && p.size2 == 0;
        case 3: return p.size1 == 0;
        default: return false;
        }
    };
    for (int kind = 0; kind < kLists; ++kind)
        for (int i = lists[kind].count - 1; i >= 0; --i)
            if (empty(kind, *lists[kind].items[i]))
                lists[kind].removeAt(i, 1);
}

void SvgTile::resolveImages()
{
    if (!layer)
        return;
    for (int i = 0; i < lists[6].count; ++i) {
        SvgPrimitive& p = *lists[6].items[i];
        // References are shared by all tiles of the layer and matched on the file name without the
        // folder, so the first tile to find a name decides its path.
        if (layer->findTexture(p.fileName.c_str()))
            continue;
        // Folder "img" and file "a\b.png" give "img/a/b.png"; without a folder the file name is
        // the whole path.
        const std::string path =
            imageFolder[0] ? slashed(std::string(imageFolder) + "/" + p.fileName) : slashed(p.fileName);
        if (!fileExists(path.c_str())) {
            p.mark = 1;
            continue;
        }
        auto* ref = new TextureRef;
        ref->scale = 1.0f;
        ref->setName(p.fileName.c_str());
        ref->setPath(path.c_str());
        // The list owns the reference once it is added; if the add fails it is still ours to
        // delete.
        if (!layer->textures.add(ref))
            delete ref;
    }
}

int SvgTile::parsePoints(SvgPrimitive& primitive, const char* text)
{
    const char* at = text ? text : "";
    const char* end = at + std::strlen(at);
    // One comma per point makes this an upper limit, not the exact count: "1,2,3 4,5" has three
    // commas but gives two points, the 3 being passed over.
    const std::size_t n = static_cast<std::size_t>(std::count(at, end, ','));
    std::vector<Coord2D> read;
    read.reserve(n);
    // The corners must be set before parsing. With corner y values 0 and 100, "1,2 3,4" becomes
    // (1, 98) and (3, 96).
    const float mirror = static_cast<float>(maxCorner.y + minCorner.y);
    while (read.size() < n && at < end) {
        const char* comma = std::find(at, end, ',');
        if (comma == end)
            break;
        const float x = parseNumber(at, comma);
        at = comma + 1;
        const char* blank = std::find(at, end, ' ');
        const float y = parseNumber(at, blank);
        read.push_back(Coord2D{x, mirror - y});
        at = blank == end ? end : blank + 1;
    }
    // The old points are replaced even when the text is null or holds no point. The screen points
    // are zero until the next update.
    primitive.points = std::move(read);
    primitive.screenPoints.assign(primitive.points.size(), Coord2D{});
    return static_cast<int>(primitive.points.size());
}

int SvgTile::count(int list) const { return list >= 0 && list < kLists ? lists[list].count : 0; }

int SvgTile::totalCount() const
{
    int n = 0;
    for (const DArray<SvgPrimitive>& list : lists)
        n += list.count;
    return n;
}

double SvgTile::extentEastWest() const
{
    const WCoord low = minCorner.convertedTo(2);
    WCoord east = maxCorner.convertedTo(2);
    // With x made equal the distance runs along the low corner's edge, leaving only the change in
    // y and height.
    east.x = low.x;
    return low.geoDistanceTo(east);
}

double SvgTile::extentNorthSouth() const
{
    const WCoord low = minCorner.convertedTo(2);
    WCoord north = maxCorner.convertedTo(2);
    north.y = low.y;
    return low.geoDistanceTo(north);
}

int SvgTile::pick(float x, float y)
{
    if (layer && layer->terrain)
        layer->terrain->screenToWorld(static_cast<int>(x), static_cast<int>(y), 0);
    return 0;
}

// Drawing ---------------------------------------------------------------------------------

void SvgTile::draw(GlView& view)
{
    if (!layer || !layer->terrain)
        return;
    TerrainRep& t = *layer->terrain;
    // Fills are drawn with a line width set: a view draws no fill at width 0.
    auto fill = [&](const SvgPrimitive& p, auto&& paint) {
        // Only the value 1 fills; other values of the flag leave the shape open.
        if (p.fillFlag != 1)
            return;
        pushWord(view, p.fillWord);
        view.pushLineWidth(1.0f);
        paint();
        view.popLineWidth();
        view.popColor();
    };
    auto outline = [&](const SvgPrimitive& p, auto&& paint) {
        if (p.lineWidth <= 0)
            return;
        pushWord(view, p.lineWord);
        view.pushLineWidth(p.lineWidth);
        paint();
        view.popLineWidth();
        view.popColor();
    };
    auto corner = [&](const SvgPrimitive& p, float dx, float dy) {
        // The sum is made in double because a float near 20000000 cannot hold an added 1.
        return t.toScreen(double(p.position.x) + dx, double(p.position.y) + dy);
    };
    auto screenLength = [&](const SvgPrimitive& p, float length) {
        // The length is laid along map x from the position and both ends are projected, so 100 map
        // units at half a pixel per unit give 50. hypot keeps this right when that line is slanted
        // on the screen. The vertical radius of an ellipse is measured the same way.
        const Coord2D a = corner(p, 0, 0), b = corner(p, length, 0);
        return std::hypot(b.x - a.x, b.y - a.y);
    };

    // The lists are painted in a fixed order: polygons, rectangles, circles, ellipses, polylines,
    // segments, images, texts. Polygons, polylines, segments and texts use the screen points kept
    // by update; the others are projected here from their map position.
    for (int i = 0; i < lists[0].count; ++i) {
        const SvgPrimitive& p = *lists[0].items[i];
        const int n = static_cast<int>(p.screenPoints.size());
        fill(p, [&] { view.fillConcavePolygon(n, p.screenPoints.data(), 0); });
        outline(p, [&] { view.drawPolyline(n, p.screenPoints.data(), 0, 1); });
    }
    for (int i = 0; i < lists[2].count; ++i) {
        const SvgPrimitive& p = *lists[2].items[i];
        const Coord2D a = corner(p, 0, 0), b = corner(p, p.size1, p.size2);
        fill(p, [&] { view.fillRectXY(a.x, a.y, b.x, b.y); });
        outline(p, [&] { view.drawRectXY(a.x, a.y, b.x, b.y); });
    }
    for (int i = 0; i < lists[3].count; ++i) {
        const SvgPrimitive& p = *lists[3].items[i];
        const Coord2D c = corner(p, 0, 0);
        const float r = screenLength(p, p.size1);
        fill(p, [&] { view.fillCircle(c.x, c.y, r); });
        outline(p, [&] { view.drawCircle(c.x, c.y, r); });
    }
    for (int i = 0; i < lists[4].count; ++i) {
        const SvgPrimitive& p = *lists[4].items[i];
        const Coord2D c = corner(p, 0, 0);
        const float rx = screenLength(p, p.size1), ry = screenLength(p, p.size2);
        fill(p, [&] { view.fillEllipse(c.x, c.y, rx, ry); });
        outline(p, [&] { view.drawEllipse(c.x, c.y, rx, ry); });
    }
    for (int i = 0; i < lists[1].count; ++i) {
        const SvgPrimitive& p = *lists[1].items[i];
        const int n = static_cast<int>(p.screenPoints.size());
        fill(p, [&] { view.fillConcavePolygon(n, p.screenPoints.data(), 0); });
        outline(p, [&] { view.drawOpenPolyline(n, p.screenPoints.data()); });
    }
    for (int i = 0; i < lists[5].count; ++i) {
        const SvgPrimitive& p = *lists[5].items[i];
        outline(p, [&] { view.drawLine(p.screenFirst.x, p.screenFirst.y, p.screenSecond.x, p.screenSecond.y); });
    }
    for (int i = 0; i < lists[6].count; ++i) {
        const SvgPrimitive& p = *lists[6].items[i];
        TextureRef* ref = layer->findTexture(p.fileName.c_str());
        // There is no reference when the file was missing or resolveImages has not run, and the
        // image is left out.
        if (!ref)
            continue;
        // Loading waits until the first draw, where a view is at hand. The handle is kept in the
        // shared reference, so other primitives with this file name reuse it; while it is 0, each
        // draw tries again.
        if (!ref->texture)
            ref->texture = view.loadTexture(ref->path ? ref->path : "", &ref->width, &ref->height);
        if (ref->texture)
            view.drawTexturedRectXY(corner(p, 0, 0), corner(p, p.size1, p.size2), ref->texture, 1, 0);
    }
    for (int i = 0; i < lists[7].count; ++i) {
        const SvgPrimitive& p = *lists[7].items[i];
        if (p.secondText.empty())
            continue;
        // A text size of 0 means 12. The font lives for this one text and is freed below.
        GlFont* font = view.createGlFont(p.textSize ? p.textSize : 12);
        if (!font)
            continue;
        pushWord(view, p.lineWord);
        view.drawGlFontText(static_cast<int>(p.screenPosition.x), static_cast<int>(p.screenPosition.y), 0,
                            p.secondText.c_str(), font);
        view.popColor();
        view.freeGlFont(font);
    }
}
