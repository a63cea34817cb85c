/*
 * Holds a box of wind as a stack of layers, each a grid of wind points that the area owns.
 * buildLayers fills the grid from the area's own values and readRecord fills it from a file; both
 * empty the area first. windAt then answers with the point nearest to a position. World positions
 * are the source of the screen values, so moves and rebuilding end in project, which refreshes the
 * points and then the frame.
 */
#include "environment/WindArea.h"

#include <cmath>

#include "dbmodel/TerrainLink.h"
#include "environment/ReadLimits.h"
#include "foundation/Geometry3D.h"
#include "foundation/IdCounter.h"
#include "foundation/IntRange.h"

namespace {

// The arrow's tip is offset from the screen position, so its length is in screen units and does
// not grow with the zoom.
void projectPoint(TerrainLink* ground, WindPoint* point, int length)
{
    const Coord3D screen = ground->worldToScreen(point->position.x, point->position.y, point->position.z);
    point->screenX = screen.x;
    point->screenY = screen.y;
    point->screenZ = screen.z;
    const Coord3D arrow = *geoMove3f(screen, point->direction, 0, static_cast<float>(length));
    point->arrowX = arrow.x;
    point->arrowY = arrow.y;
    point->arrowZ = arrow.z;
}

// The grid side of an extent, rounded half up, tested in floating point before the
// conversion; -1 past the limit or for no number.
int sideOf(int extent, float cellSize)
{
    const float quotient = extent / cellSize;
    // Both tests are negated so that a quotient that is not a number fails them too. A cell size
    // of 0 therefore gives -1 for whatever extent. Otherwise an extent of 105 with cells of 10
    // gives 10.5 and rounds to 11.
    if (!(quotient < kWindLayerLimit + 0.5f) || !(quotient > -2.0e9f))
        return -1;
    return roundHalfUp(quotient);
}

}  // namespace

// No points exist yet; buildLayers makes them. The cell size is a tenth of the mean side, so 200
// by 100 gives cells of 15, and the layer step starts as the full height.
WindArea::WindArea(const WCoord& at, int w, int h, WindMgr* owner)
    : WindRep(kWindAreaKind, nullptr, owner), origin(at), width(w), height(h)
{
    cellSize = static_cast<float>(width + height) / 20;
    layerStep = top - bottom;
    updateFrame();
}

WindArea::~WindArea() { deletePoints(); }

void WindArea::deletePoints()
{
    // Points go first, while the layer tables that lead to them still stand.
    forEachPoint([](WindPoint* point) { delete point; });
    layers.clear(1);
}

void WindArea::clear()
{
    deletePoints();
    Base::clear();
}

Base* WindArea::clone()
{
    auto* copy = new WindArea(origin, width, height, manager);
    copyTo(copy);
    return copy;
}

// A deep copy: the target gets its own layers and points, and what it held before is deleted.
// Empty places in a table stay empty.
void WindArea::copyTo(WindArea* target) const
{
    if (!target || target == this)
        return;
    WindRep::copyTo(target);
    target->origin = origin;
    target->width = width;
    target->height = height;
    target->cellSize = cellSize;
    // The copy must not share the source's id; check gives it a fresh one.
    target->id = -1;
    target->deletePoints();
    for (int i = 0; i < layers.count; ++i) {
        const WindLayer* from = layers.items[i];
        auto* to = new WindLayer;
        if (from->rows > 0 && from->columns > 0 && to->alloc(from->rows, from->columns))
            for (int j = 0; j < from->rows; ++j)
                for (int k = 0; k < from->columns; ++k)
                    if (from->table[j][k])
                        to->table[j][k] = new WindPoint(*from->table[j][k]);
        if (!target->layers.add(to)) {
            delete to;
            break;
        }
    }
}

int WindArea::check()
{
    if (id == -1)
        id = idNext();
    return 1;
}

void WindArea::resetValues()
{
    forEachPoint([](WindPoint* point) { point->resetValues(); });
}

// The layers are all built or read with the same rows and columns, so the first one speaks for the
// rest: 2 layers of 3 by 4 make 24. For the same reason columnsOf and rowsOf ignore their
// argument.
int WindArea::pointCount() const
{
    if (layers.count == 0)
        return 0;
    return layers.count * layers.items[0]->rows * layers.items[0]->columns;
}

int WindArea::columnsOf(int) const { return layers.count ? layers.items[0]->columns : 0; }

int WindArea::rowsOf(int) const { return layers.count ? layers.items[0]->rows : 0; }

// Positions exactly on a border count as inside. The height is tested against bottom and top, not
// against the origin.
int WindArea::isOutside(double x, double y, double z) const
{
    return (x < origin.x || x > origin.x + width || y < origin.y || y > origin.y + height || z < bottom || z > top) ? 1
                                                                                                                    : 0;
}

void WindArea::moveBy(double dx, double dy, double dz)
{
    origin.x += dx;
    origin.y += dy;
    origin.z += dz;
    forEachPoint([=](WindPoint* point) {
        point->position.x += dx;
        point->position.y += dy;
        point->position.z += dz;
    });
    project();
}

void WindArea::moveToWorld(const WCoord& at) { moveBy(at.x - origin.x, at.y - origin.y, at.z - origin.z); }

void WindArea::moveTo(int x, int y)
{
    TerrainLink* ground = terrain();
    if (!ground)
        return;
    // A screen position has no height of its own, so 0 is passed for it.
    moveToWorld(ground->screenToWorld(x, y, 0));
}

void WindArea::project()
{
    if (TerrainLink* ground = terrain())
        forEachPoint(
            [ground](WindPoint* point) { projectPoint(ground, point, toIntInRange(point->speed * 100 / 100)); });
    updateFrame();
}

// Points stand in the middle of their cells and the origin is the first of them, so the frame
// begins half a cell before it. With 10 columns of 10 and an origin at 0 it runs from -5 to 95.
// Before there are layers, both corners fall on the same spot.
void WindArea::updateFrame()
{
    TerrainLink* ground = terrain();
    if (!ground)
        return;
    const float h = cellSize * 0.5f;
    const int c = columnsOf(0);
    const int r = rowsOf(0);
    ScreenPoint a, b;
    ground->toScreenXY(origin.x - h, origin.y - h, &a.x, &a.y);
    ground->toScreenXY(origin.x + c * cellSize - h, origin.y + r * cellSize - h, &b.x, &b.y);
    const float halfX = std::fabs(b.x - a.x) * 0.5f;
    const float halfY = std::fabs(b.y - a.y) * 0.5f;
    // The eight places run round the frame, corners at even indexes and middles of sides at odd
    // ones. Half the height is subtracted because screen y falls as world y rises.
    screenFrame[0] = a;
    screenFrame[1] = {a.x + halfX, a.y};
    screenFrame[2] = {b.x, a.y};
    screenFrame[3] = {b.x, a.y - halfY};
    screenFrame[4] = b;
    screenFrame[5] = {a.x + halfX, b.y};
    screenFrame[6] = {a.x, b.y};
    screenFrame[7] = {a.x, a.y - halfY};
    const TerrainViewValues view = ground->viewValues();
    const float factor = view.zoom * view.scale * view.verticalFactor;
    // Heights read from a file may lie beyond what a screen height can be.
    screenBottom = toIntInRange(bottom * factor);
    screenTop = toIntInRange(top * factor);
}

// Returns 0 when done, 1 for a negative layer count, 2 for an unusable width and 3 for an unusable
// height. The old points are deleted before these checks, so a failed call leaves the area without
// layers.
int WindArea::buildLayers()
{
    clear();
    const int n = layerCount();
    if (n < 0)
        return 1;
    const int columns = sideOf(width, cellSize);
    if (columns < 0 || columns > kWindLayerLimit)
        return 2;
    // The width is fitted to whole cells: 104 with cells of 10 becomes 10 columns and a width of
    // 100. The height is treated alike.
    width = toIntInRange(columns * cellSize);
    const int rows = sideOf(height, cellSize);
    if (rows < 0 || rows > kWindLayerLimit)
        return 3;
    height = toIntInRange(rows * cellSize);
    for (int i = 0; i < n; ++i) {
        auto* layer = new WindLayer;
        if (rows > 0 && columns > 0 && !layer->alloc(rows, columns)) {
            delete layer;
            break;
        }
        // Points lie at mid-height of their layer: with bottom 0 and a step of 100, layer 2 is at
        // 250.
        const double z = i * layerStep + bottom + layerStep * 0.5f;
        for (int j = 0; j < rows; ++j)
            for (int k = 0; k < columns; ++k) {
                const float x = static_cast<float>(origin.x) + k * cellSize;
                const float y = static_cast<float>(origin.y) + j * cellSize;
                auto* point = new WindPoint(WCoord(x, y, z, 0));
                // Whole-number divisions; only points that exist divide, so no side is 0.
                point->radius = static_cast<float>((width / columns + height / rows) / 2);
                point->direction = direction;
                point->speed = speed;
                point->temperature = temperatureAt(static_cast<float>(z));
                point->pressure = pressureAt(static_cast<float>(z));
                layer->table[j][k] = point;
            }
        if (!layers.add(layer)) {
            // Deleting a layer does not delete its points, so a layer that could not be added has
            // them removed one by one.
            for (int j = 0; j < layer->rows; ++j)
                for (int k = 0; k < layer->columns; ++k)
                    delete layer->table[j][k];
            delete layer;
            break;
        }
    }
    project();
    return 0;
}

// Compares all points and returns the nearest, or null when the position is outside or there are
// no points. On a tie the first one visited wins. The point still belongs to the area and is gone
// after the next clear or rebuild.
WindPoint* WindArea::windAt(const WCoord& at) const
{
    if (isOutside(at.x, at.y, at.z))
        return nullptr;
    WindPoint* best = nullptr;
    double nearest = 1000000000;
    const bool geodetic = at.ctype == 2;
    forEachPoint([&](WindPoint* point) {
        const WCoord& p = point->position;
        const double d = geodetic ? at.geoDistanceTo(p) : std::sqrt(at.squaredDistanceTo(p.x, p.y, p.z));
        if (d < nearest) {
            nearest = d;
            best = point;
        }
    });
    return best;
}

void WindArea::write(FILE* file)
{
    Base::write(file);
    origin.write(file);
    code.write(file);
    std::fprintf(file, "%d\t%d\t%f\t%f\t%f\t%f\t%d\t%d\t%d\n", width, height, top, bottom, cellSize, layerStep, option1,
                 option2, option3);
    std::fprintf(file, "%d\t%d\t%d\n", layers.count, columnsOf(0), rowsOf(0));
    // readRecord expects the points layer by layer, then by row, then by column, so they have to
    // be visited in that order here.
    forEachPoint([file](WindPoint* point) { point->write(file); });
    std::fprintf(file, "%f\t%f\t%f\t%f\n", speed, direction, temperature, pressure);
}

int WindArea::readRecord(FILE* file, int version)
{
    clear();
    Base::read(file, version);
    kind = kWindAreaKind;  // the record's class decides its kind, not the file
    if (!origin.read(file))
        return 0;
    code.read(file, version);
    int n = 0, columns = 0, rows = 0;
    if (std::fscanf(file, "%d\t%d\t%f\t%f\t%f\t%f\t%d\t%d\t%d\n", &width, &height, &top, &bottom, &cellSize, &layerStep,
                    &option1, &option2, &option3) != 9 ||
        std::fscanf(file, "%d\t%d\t%d\n", &n, &columns, &rows) != 3)
        return 0;
    // Counts are checked before anything is allocated from them. The product is formed in 64 bits,
    // since three counts multiplied could overflow an int, and the rest of the file must be long
    // enough to hold that many points.
    if (n < 0 || columns < 0 || rows < 0 || n > kWindLayerLimit || columns > kWindLayerLimit ||
        rows > kWindLayerLimit || !countFits(file, int64_t{n} * columns * rows, kMinWindPointBytes))
        return 0;
    for (int i = 0; i < n; ++i) {
        auto* layer = new WindLayer;
        // The layer is added before it is filled, and each point is put in its table before it is
        // read, so after a failure partway deletePoints still reaches them all.
        if (!layers.add(layer)) {
            delete layer;
            return 0;
        }
        // Layers without points are kept, so the number of layers still matches the record.
        if (rows == 0 || columns == 0)
            continue;
        if (!layer->alloc(rows, columns))
            return 0;
        for (int j = 0; j < rows; ++j)
            for (int k = 0; k < columns; ++k) {
                auto* point = new WindPoint;
                layer->table[j][k] = point;
                if (!point->read(file, version))
                    return 0;
            }
    }
    // Records up to version 301 end with the points; the area then keeps the speed, direction,
    // temperature and pressure it had.
    if (version > 301 && std::fscanf(file, "%f\t%f\t%f\t%f\n", &speed, &direction, &temperature, &pressure) != 4)
        return 0;
    return 1;
}
