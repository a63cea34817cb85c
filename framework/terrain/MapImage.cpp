/*
 * Ties one picture to four map corners: loads its texture through the view of its layer, projects
 * the corners to the screen and draws the result as a quad. update fills the screen corners, the
 * screen size and the cull flag, which hit testing, cullSmall and drawing then read, so it has to
 * run after the corners change. Textures are deleted through the layer's view, so the layer must
 * outlive its images. Copies take no texture handle and load their own when drawn.
 */
#include "terrain/MapImage.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "dbmodel/GlView.h"
#include "foundation/Color.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringCopy.h"
#include "terrain/MapLayer.h"
#include "terrain/RecordReader.h"
#include "terrain/TerrainRep.h"

namespace {

std::string blanksAsUnderscore(const char* text)
{
    // A null text counts as empty, since a std::string cannot be built from a null pointer.
    std::string out = text ? text : "";
    for (char& c : out)
        if (c == ' ')
            c = '_';
    return out;
}

}  // namespace

std::int16_t saturatedScreenSize(double length)
{
    // Negated so that a NaN length lands here too; converting NaN or 40000.0 to 16 bits would be
    // undefined.
    if (!(length < 32767.0))
        return 32767;
    return length > 0 ? static_cast<std::int16_t>(length) : 0;
}

MapImage::MapImage(const char* path, const char* imageName, float x, float y, MapLayer* owner) : layer(owner)
{
    texture.scale = 1.0f;
    setName(imageName);
    if (!path || !*path)
        return;
    std::string file = path;
    if (!fileExists(file.c_str()))
        file = std::string("./") + pathFileName(path);
    if (!fileExists(file.c_str())) {
        // The path stays unset here, and by that MapLayer::addImage knows the file was not found
        // and deletes the image.
        texture.setName("???");
        return;
    }
    setPath(file.c_str());
    setTextureName(pathBaseName(file.c_str()));
    releaseTexture();
    int w = 0, h = 0;
    if (layer && layer->view) {
        texture.texture = layer->view->loadTexture(file.c_str(), &w, &h);
        texture.width = w;
        texture.height = h;
        layer->textureFlag = 0;
    }
    // Added in double: in float, 16777216 + 1 is 16777216 again, and the image would lose a pixel
    // of its extent.
    setRect(x, y, static_cast<double>(x) + w, static_cast<double>(y) + h);
}

MapImage::~MapImage()
{
    releaseTexture();
    std::free(name);
}

void MapImage::setName(const char* text)
{
    // The old name is freed first, so text must not point into it. A null or empty text leaves the
    // image without a name.
    std::free(name);
    name = nullptr;
    if (text && *text)
        name = strDup(blanksAsUnderscore(text).c_str());
}

void MapImage::setTextureName(const char* text)
{
    // The temporary string lives until the call returns, so its pointer stays valid throughout.
    texture.setName(text && *text ? blanksAsUnderscore(text).c_str() : nullptr);
}

void MapImage::setPath(const char* path) { texture.setPath(path); }

void MapImage::releaseTexture()
{
    // Zero stands for no texture, so a second release deletes nothing.
    if (texture.texture && layer && layer->view)
        layer->view->deleteTexture(texture.texture);
    texture.texture = 0;
}

void MapImage::releaseTextureAndName()
{
    releaseTexture();
    std::free(name);
    name = nullptr;
}

void MapImage::reloadTexture()
{
    releaseTexture();
    if (!layer || !layer->view)
        return;
    // Only the texture and its pixel size are renewed. The corners stay, so a picture of another
    // size fills the same map area.
    texture.texture = layer->view->loadTexture(texture.path ? texture.path : "", &texture.width, &texture.height);
    layer->textureFlag = 0;
}

void MapImage::ensureTexture()
{
    if (!texture.texture && layer && layer->view)
        reloadTexture();
}

void MapImage::update(float)
{
    if (!layer || !layer->terrain)
        return;
    for (int k = 0; k < 4; ++k) {
        const Coord2D s = layer->terrain->toScreen(corners[k]);
        screen[k][0] = s.x;
        screen[k][1] = s.y;
        screen[k][2] = 0;
    }
    // The size is the south-west to north-east diagonal: corners at (0, 0) and (90, 120) give 150,
    // which is below the layer's default limit of 200 and culls the image. A negative limit turns
    // this cull off.
    const double dx = double(screen[NorthEast][0]) - screen[SouthWest][0];
    const double dy = double(screen[NorthEast][1]) - screen[SouthWest][1];
    screenSize = saturatedScreenSize(std::sqrt(dx * dx + dy * dy));
    culled = layer->sizeLimit >= 0 && screenSize < layer->sizeLimit ? 1 : 0;
}

int MapImage::hitTest(float x, float y)
{
    // The two corners are ordered by fmin and fmax because screen y may run against map y. A miss
    // leaves selected alone, so MapLayer::pick clears the selection beforehand.
    const float* a = screen[SouthWest];
    const float* b = screen[NorthEast];
    const bool inX = x >= std::fmin(a[0], b[0]) && x <= std::fmax(a[0], b[0]);
    const bool inY = y >= std::fmin(a[1], b[1]) && y <= std::fmax(a[1], b[1]);
    if (!inX || !inY)
        return 0;
    selected = 1;
    return 1;
}

int MapImage::cullSmall()
{
    // Uses a fixed 70 in place of the layer's limit and writes the flag both ways, so it can lift
    // a cull set earlier by update or cullOutside.
    culled = screenSize < 70 ? 1 : 0;
    return culled;
}

int MapImage::cullOutside(const WCoord& a, const WCoord& b)
{
    if (hidden)
        return 1;
    const WCoord& sw = corners[SouthWest];
    const WCoord& ne = corners[NorthEast];
    // The box is brought into the image's coordinate type and then ordered, so a and b may be any
    // two opposite corners.
    WCoord lo = a.convertedTo(sw.ctype), hi = b.convertedTo(sw.ctype);
    if (lo.x > hi.x)
        std::swap(lo.x, hi.x);
    if (lo.y > hi.y)
        std::swap(lo.y, hi.y);
    // The last two tests form the other corners from the diagonal: (sw.x, ne.y) is north-west,
    // (ne.x, sw.y) south-east. With a box of 0..10 both ways, sw (5, -5) and ne (15, 5), the
    // north-west corner (5, 5) lies inside.
    const bool inside = sw.inBox(lo, hi) || ne.inBox(lo, hi) ||
                        (lo.x < sw.x && sw.x < hi.x && lo.y < ne.y && ne.y < hi.y) ||
                        (lo.y < sw.y && sw.y < hi.y && lo.x < ne.x && ne.x < hi.x);
    // culled is not cleared, so an earlier cull by size still stands.
    if (inside)
        return 0;
    culled = 1;
    return 1;
}

void MapImage::setRect(double x0, double y0, double x1, double y1)
{
    // Sets x and y only; each corner keeps its z and coordinate type.
    corners[SouthWest].x = x0;
    corners[SouthWest].y = y0;
    corners[NorthWest].x = x0;
    corners[NorthWest].y = y1;
    corners[NorthEast].x = x1;
    corners[NorthEast].y = y1;
    corners[SouthEast].x = x1;
    corners[SouthEast].y = y0;
}

void MapImage::setCorners(const WCoord& sw, const WCoord& nw, const WCoord& ne, const WCoord& se)
{
    corners[SouthWest] = sw;
    corners[NorthWest] = nw;
    corners[NorthEast] = ne;
    corners[SouthEast] = se;
}

void MapImage::moveBy(const WCoord& delta)
{
    const WCoord d = delta.convertedTo(corners[SouthWest].ctype);
    for (WCoord& c : corners) {
        c.x += d.x;
        c.y += d.y;
        c.z += d.z;
    }
}

void MapImage::resizeBy(const WCoord& delta)
{
    // The south-west corner is the anchor: a delta of (10, 5) turns (0, 0)-(100, 50) into (0,
    // 0)-(110, 55).
    const WCoord d = delta.convertedTo(corners[NorthEast].ctype);
    corners[NorthEast].x += d.x;
    corners[NorthEast].y += d.y;
    corners[NorthEast].z += d.z;
    corners[NorthWest].y += d.y;
    corners[SouthEast].x += d.x;
}

WCoord MapImage::center() const
{
    double z = 0;
    for (const WCoord& c : corners)
        z += c.z;
    return WCoord((corners[SouthWest].x + corners[SouthEast].x) / 2, (corners[SouthWest].y + corners[NorthWest].y) / 2,
                  z / 4, 0);
}

float MapImage::viewScale() const
{
    if (!layer || !layer->terrain)
        return 1.0f;
    return layer->terrain->zoom * layer->terrain->scale;
}

void MapImage::resetAltitudes()
{
    for (WCoord& c : corners)
        c.z = -100;
    update(1.0f);
}

void MapImage::copyTo(MapImage& other) const
{
    // Must come before other.layer changes below, because the deletion goes through the view of
    // the layer other still belongs to.
    other.releaseTexture();
    other.setName(name);
    other.hidden = hidden;
    other.culled = culled;
    other.group = group;
    other.screenSize = screenSize;
    other.selected = selected;
    other.displayFactor = displayFactor;
    for (int i = 0; i < 4; ++i) {
        other.corners[i] = corners[i];
        for (int k = 0; k < 3; ++k)
            other.screen[i][k] = screen[i][k];
    }
    // The handle itself is left out: with one handle in two images, the first to release it would
    // take it from the other.
    other.texture.reserved1 = texture.reserved1;
    other.texture.reserved2 = texture.reserved2;
    other.texture.width = texture.width;
    other.texture.height = texture.height;
    other.texture.scale = texture.scale;
    other.texture.setPath(texture.path);
    other.texture.setName(texture.name);
    other.layer = layer;
}

MapImage* MapImage::clone(MapLayer* owner) const
{
    auto* copy = new MapImage(owner);
    copyTo(*copy);
    // copyTo has just set the source's layer, so the new owner is put in afterwards.
    copy->layer = owner;
    return copy;
}

MapImage* MapImage::wrapClone() const
{
    MapImage* copy = clone(layer);
    // Twice the flat x of longitude 180: one Earth circumference.
    const double east = 2 * WCoord(0, 180, 0, 2).convertedTo(0).x;
    for (WCoord& c : copy->corners)
        c.x += east;
    return copy;
}

// Image record ----------------------------------------------------------------------------

void MapImage::write(FILE* file) const
{
    // read takes the fields back in this order, so a change here needs a new record version and a
    // gate there.
    dbWriteToken(file, texture.name);
    dbWriteToken(file, texture.path);
    std::fprintf(file, "%d\t%d\n", hidden, group);
    dbWriteToken(file, name);
    for (const WCoord& c : corners)
        c.write(file);
}

int MapImage::read(RecordReader& in, int version)
{
    const std::string displayName = in.token();
    if (!in.ok())
        return 0;
    if (!displayName.empty())
        setTextureName(displayName.c_str());
    const std::string path = in.token();
    if (!in.ok())
        return 0;
    setPath(path.c_str());
    // Records up to 101 hold no group and those up to 102 no image name; a new image then keeps
    // group 0 and a null name.
    if (version <= 101)
        in.scan(1, "%hd\n", &hidden);
    else
        in.scan(2, "%hd\t%hd\n", &hidden, &group);
    if (version > 102) {
        const std::string imageName = in.token();
        if (in.ok())
            setName(imageName.c_str());
    }
    for (WCoord& c : corners)
        in.coord(c);
    return in.ok();
}

// Drawing ---------------------------------------------------------------------------------

void MapImage::drawOutline(GlView& view) const
{
    float r = 0, g = 0, b = 0;
    colorToFloats(selected ? view.selectedOutlineColor : view.outlineColor, &r, &g, &b);
    view.pushColor(r, g, b);
    view.pushLineWidth(1.0f);
    Coord3D p[4];
    for (int k = 0; k < 4; ++k)
        p[k] = Coord3D{screen[k][0], screen[k][1], screen[k][2]};
    view.drawQuadOutline(p[SouthWest], p[NorthWest], p[NorthEast], p[SouthEast]);
    view.popLineWidth();
    view.popColor();
}

void MapImage::drawTextured(GlView& view)
{
    if (culled)
        return;
    // Loading goes through the layer's own view, so drawing in another view does not start it.
    if (!texture.texture && layer && layer->view == &view)
        ensureTexture();
    if (!texture.texture)
        return;
    auto at = [this](int k) { return Coord2D{screen[k][0], screen[k][1]}; };
    // The loader puts the image's bottom row at texture row 0: south.
    view.drawTexturedQuad(at(SouthWest), at(SouthEast), at(NorthEast), at(NorthWest), texture.texture, 0, 0);
}
