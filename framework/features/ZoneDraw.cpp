// The drawing of a zone and of its shapes into a GL view, and the loading of the zone's
// current image as a texture.
#include <algorithm>
#include <string>

#include "dbmodel/GlView.h"
#include "dbmodel/TerrainLink.h"
#include "features/FeatureMgr.h"
#include "features/ShapeRep.h"
#include "features/ViewModes.h"
#include "features/ZoneRep.h"
#include "foundation/FileHelpers.h"
#include "foundation/Geometry2D.h"
#include "foundation/PathHelpers.h"

namespace {
// The screen factors of the map: k turns metres into screen units, ky adds the y
// factor, kz turns altitudes into screen heights.
struct ScreenFactors {
    float k = 1.0f, ky = 1.0f, kz = 1.0f;
};

// With a null map all three factors stay 1, so metres pass straight through as screen units. With
// scale 0.5, zoom 4, yFactor 1.5 and verticalFactor 3 the result is k = 2, ky = 3 and kz = 6.
ScreenFactors factorsOf(TerrainLink* map)
{
    ScreenFactors f;
    if (!map)
        return f;
    const TerrainViewValues v = map->viewValues();
    f.k = v.scale * v.zoom;
    f.ky = f.k * v.yFactor;
    f.kz = f.k * v.verticalFactor;
    return f;
}

// Without a map the plan coordinates themselves, narrowed to float, serve as screen coordinates,
// so callers need no null check.
Coord2D screenOf(TerrainLink* map, double x, double y)
{
    Coord2D s{static_cast<float>(x), static_cast<float>(y)};
    if (map)
        map->toScreenXY(x, y, &s.x, &s.y);
    return s;
}

// A point turned about a centre by an angle in the map plane.
Point2d turned(double x, double y, const WCoord& about, float angle)
{
    Point2d p{x, y};
    rotateAbout2D(p, about.x, about.y, angle);
    return p;
}

// The fill colour and the thin line of area fills, undone by the destructor.
class FillScope {
public:
    // The view must not be null. Each use sits in a block of its own that closes before the
    // outline is drawn, so the outline gets back the colour and line width set at the top of
    // ShapeRep::draw.
    FillScope(GlView* view, int rgb) : view_(view)
    {
        view_->pushColor(rgb, 1.0f);
        view_->pushLineWidth(1.0f);
    }
    ~FillScope()
    {
        view_->popLineWidth();
        view_->popColor();
    }
    // A copied scope would pop the colour and the line width a second time and unbalance the
    // view's stacks.
    FillScope(const FillScope&) = delete;
    FillScope& operator=(const FillScope&) = delete;

private:
    GlView* view_;
};
}  // namespace

// A circle takes the larger side as its radius, so 640 by 480 gives 640, while a rectangle takes
// both sides as they are. Polygons and segments keep their geometry.
void ShapeRep::fitToSize(float w, float h)
{
    if (type == Circle) {
        radius = std::max(w, h);
    } else if (type == Rectangle) {
        width = w;
        height = h;
    }
}

// Fills the screen points and their bounding box, but leaves screenValid alone; draw sets that
// flag after calling this.
void ShapeRep::projectPolygon(TerrainLink* map)
{
    if (numPoints > 0 && points && !screenPoints)
        screenPoints = new Coord2D[static_cast<std::size_t>(numPoints)];
    // The box starts inside out so that the first point replaces all four limits. With no points
    // it stays that way, with each minimum above its maximum.
    screenMinX = screenMinY = 1e9f;
    screenMaxX = screenMaxY = -1e9f;
    for (int i = 0; i < numPoints && points; ++i) {
        Coord2D& s = screenPoints[i];
        s = screenOf(map, points[i].x, points[i].y);
        screenMinX = std::min(screenMinX, s.x);
        screenMaxX = std::max(screenMaxX, s.x);
        screenMinY = std::min(screenMinY, s.y);
        screenMaxY = std::max(screenMaxY, s.y);
    }
}

void ShapeRep::draw(GlView* v)
{
    if (!v)
        return;
    // The angle field itself is changed for the time of the drawing and put back on the last line.
    // This is why the cases below leave an empty shape with break: a return there would lose the
    // stored angle.
    const float savedAngle = angle;
    if (rotMode == 0)
        angle = 0;
    // In this mode the turning radius follows the present distance between the centre and the
    // turning point; in the others the stored radius is used.
    if (rotMode == 2)
        rotRadius = static_cast<float>(center.distance(rotCenter));

    // Selection wins over the zone's colour, and the shape's own colour counts only without a
    // zone. Red is in the low byte: 0x00FF8040 gives red 64/255, green 128/255 and blue 255/255.
    const int rgb = selected ? v->selectedOutlineColor : zone ? zone->color : color;
    float width_ = static_cast<float>(zone ? zone->lineWidth : lineWidth);
    if (selected)
        width_ += 1.0f;
    v->colorR = static_cast<float>(rgb & 0xFF) / 255.0f;
    v->colorG = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    v->colorB = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    v->lineWidth = width_ < 1e-7f ? 0.0f : width_;

    TerrainLink* map = mapView();
    const ScreenFactors f = factorsOf(map);
    const bool in3D = is3DView(v);
    // Tested after the angle was zeroed for mode 0. Only the 2D paths turn points here; the 3D
    // rectangle calls are handed the angle instead.
    const bool rotated2D = !in3D && rotMode != 0 && angle != 0;
    // Filling needs an owning zone, a nonzero fill mode and the view's own switch. A shape without
    // a zone is drawn as an outline only.
    const bool fill = zone && zone->fillMode != 0 && v->fillAreas;
    const int fillRgb = zone ? zone->fillColor : 0;

    switch (type) {
    case Circle: {
        const float r = radius * f.ky;
        if (r == 0)
            break;
        // Local copies, so the turned position below does not overwrite the shape's stored screen
        // position.
        float x = screenX, y = screenY, z = screenZ;
        if (rotated2D) {
            const WCoord at = *rotCenter.project(angle, 0, rotRadius);
            const Coord2D s = screenOf(map, at.x, at.y);
            x = s.x;
            y = s.y;
            z = static_cast<float>(at.z) * f.kz;
        }
        if (!in3D) {
            if (fill) {
                FillScope scope(v, fillRgb);
                v->fillCircle(x, y, r);
            }
            v->drawCircle(x, y, r);
        } else if (volume == 0) {
            if (fill) {
                FillScope scope(v, fillRgb);
                v->fillCircle3D(x, y, z, r + 1);
            }
            v->drawCircle3D(x, y, z, r + 1);
        } else if (volume == 1) {
            const float zb = bottom * f.kz, zt = top * f.kz;
            if (fill) {
                FillScope scope(v, fillRgb);
                v->drawSolidCylinder(x, y, zb, zt, r);
            }
            v->drawWireCylinder(x, y, zb, zt, r);
        } else if (volume == 2) {
            if (fill) {
                // A solid sphere keeps the outline colour; only the thin line is set.
                v->pushLineWidth(1.0f);
                v->drawSphere(x, y, z, r);
                v->popLineWidth();
            }
            v->drawWireSphere(x, y, z, r);
        }
        break;
    }
    case Rectangle: {
        const float ws = width * f.ky, hs = height * f.ky;
        if (ws == 0 || hs == 0)
            break;
        // The cast cuts towards zero, so 103.8 becomes 103 and -103.8 becomes -103.
        const float cx = static_cast<float>(static_cast<int>(screenX));
        const float cy = static_cast<float>(static_cast<int>(screenY));
        // A turned rectangle swings about its separate turning point, any other about its own
        // centre. The corners made from this pivot are used by the 2D branch alone.
        const float px = rotated2D ? static_cast<float>(static_cast<int>(rotScreenX)) : cx;
        const float py = rotated2D ? static_cast<float>(static_cast<int>(rotScreenY)) : cy;
        // The corners run round the edge, as the quad calls take them: centre (100, 50) with sides
        // 40 and 20 gives (80, 40), (120, 40), (120, 60) and (80, 60).
        const float xs[4] = {cx - ws / 2, cx + ws / 2, cx + ws / 2, cx - ws / 2};
        const float ys[4] = {cy - hs / 2, cy - hs / 2, cy + hs / 2, cy + hs / 2};
        Coord2D c[4];
        for (int i = 0; i < 4; ++i)
            c[i] = *geoRotate2f(px, py, angle, xs[i], ys[i]);
        if (!in3D) {
            const TextureRef* image = zone && zone->textured ? zone->currentTexture() : nullptr;
            // A textured zone shows its image in place of both the fill and the outline. If it has
            // no current image, the quad is still drawn, with texture 0.
            if (zone && zone->textured) {
                v->drawTexturedQuad(c[0], c[1], c[2], c[3], image ? image->texture : 0, 1, 0);
                break;
            }
            if (fill) {
                FillScope scope(v, fillRgb);
                v->fillQuad(c[0], c[1], c[2], c[3]);
            }
            v->drawQuad(c[0], c[1], c[2], c[3], 0);
        } else if (volume == 0) {
            if (fill) {
                FillScope scope(v, fillRgb);
                v->fillRotatedRect(cx, cy, 1.0f, ws, hs, angle);
            }
            v->drawRect(cx, cy, ws, hs, angle);
        } else if (volume == 1) {
            const float zb = static_cast<float>(static_cast<int>(bottom * f.kz));
            // The box calls take a height above zb, not the altitude of the top as the cylinder
            // calls do.
            const float h = static_cast<float>(static_cast<int>((top - bottom) * f.kz));
            if (fill) {
                FillScope scope(v, fillRgb);
                v->fillBoxSides(cx, cy, zb, ws, hs, h, angle);
            }
            v->drawBoxRotated(cx, cy, zb, ws, hs, h, angle);
        }
        break;
    }
    case Polygon: {
        if (rotated2D && screenPoints && points)
            for (int i = 0; i < numPoints; ++i) {
                const Point2d p = turned(points[i].x, points[i].y, rotCenter, angle);
                screenPoints[i] = screenOf(map, p.x, p.y);
            }
        // The projected points are kept between draws and made again only while screenValid is 0,
        // so whatever changes the points or the map view has to clear that flag.
        if (!screenValid) {
            projectPolygon(map);
            screenValid = 1;
        }
        if (!screenPoints)
            break;
        // The scope ends with each call, so the polyline that follows is drawn in the outline
        // colour. Without filling the call does nothing.
        auto fillAt = [&](float z) {
            if (!fill)
                return;
            FillScope scope(v, fillRgb);
            if (concave)
                v->fillConcavePolygon(numPoints, screenPoints, z);
            else
                v->fillPolygon(numPoints, screenPoints, z);
        };
        if (!in3D) {
            fillAt(0);
            v->drawPolyline(numPoints, screenPoints, 0, 1);
        } else if (volume == 0) {
            fillAt(1.0f);
            v->drawPolyline(numPoints, screenPoints, 1.0f, 1);
        } else if (volume == 1) {
            // A polygon with volume is shown as two flat faces, one just above the bottom and one
            // at the top, with no side walls.
            const float zb = static_cast<float>(static_cast<int>(bottom * f.kz));
            const float zt = static_cast<float>(static_cast<int>(top * f.kz));
            fillAt(zb + 1);
            v->drawPolyline(numPoints, screenPoints, zb + 1, 1);
            fillAt(zt);
            v->drawPolyline(numPoints, screenPoints, zt, 1);
        }
        break;
    }
    // The ends are separate owned points that may still be null, as in a new shape, and then
    // nothing is drawn.
    case Segment: {
        if (!from || !to)
            break;
        Point2d a{from->x, from->y}, b{to->x, to->y};
        if (rotated2D) {
            a = turned(a.x, a.y, rotCenter, angle);
            b = turned(b.x, b.y, rotCenter, angle);
        }
        const Coord2D sa = screenOf(map, a.x, a.y), sb = screenOf(map, b.x, b.y);
        const auto x1 = static_cast<float>(static_cast<int>(sa.x)), y1 = static_cast<float>(static_cast<int>(sa.y));
        const auto x2 = static_cast<float>(static_cast<int>(sb.x)), y2 = static_cast<float>(static_cast<int>(sb.y));
        if (!in3D)
            v->drawLine(x1, y1, x2, y2);
        else
            v->drawLine3D(x1, y1, static_cast<float>(from->z + 1.0), x2, y2, static_cast<float>(to->z + 1.0));
        break;
    }
    default: break;
    }
    angle = savedAngle;
}

void ZoneRep::loadTexture(GlView* v, TextureRef* image)
{
    if (!v || !image)
        return;
    std::string path = image->path ? image->path : "";
    // A file missing at its stored place is looked for by name alone in the working directory:
    // "maps/north/plan.bmp" becomes "./plan.bmp".
    if (!fileExists(path.c_str()))
        path = std::string("./") + pathFileName(path.c_str());
    unsigned texture = 0;
    int w = 0, h = 0;
    if (!v->loadTextureFile(path.c_str(), &texture, &w, &h))
        texture = 0;
    image->texture = texture;
    if (texture) {
        image->width = w;
        image->height = h;
    }
    // A failed load turns texturing off for the whole zone. Otherwise draw would see texture 0 and
    // try the file again each time; now the shapes fall back to their normal fill and outline.
    if (!texture) {
        textured = 0;
        return;
    }
    // The image's pixel counts become the shapes' sizes, which draw then scales like any other
    // width, height or radius.
    if (fitShapesToTexture)
        for (int i = 0; i < shapes.count; ++i)
            shapes.items[i]->fitToSize(static_cast<float>(w), static_cast<float>(h));
    textured = 1;
    v->bindTextureForDraw(texture, 0);
}

void ZoneRep::draw(GlView* v)
{
    if (!v)
        return;
    // The scale, the view and the texture are brought up to date before the visibility test, so a
    // hidden zone has them too.
    if (TerrainLink* map = terrain())
        mapScale = map->getScale();
    view = v;
    if (textured) {
        TextureRef* image = currentTexture();
        if (image && image->texture == 0)
            loadTexture(v, image);
    }
    // Globe views ignore the visible flag and draw hidden zones as well.
    if (!isGlobeView(v) && !visible)
        return;
    // The stored value is a percentage: 40 becomes 0.4. It is set on the view for all shapes of
    // this zone and reset to 0 after the loop, so that it does not carry over to what is drawn
    // next.
    if (fillMode == 2)
        v->transparency = static_cast<float>(transparency) / 100.0f;
    for (int i = 0; i < shapes.count; ++i)
        shapes.items[i]->draw(v);
    v->transparency = 0;
}
