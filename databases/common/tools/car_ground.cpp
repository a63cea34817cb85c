// Writes the image generator's ground of a simple-car demo from its runtime database:
// the area the cars of "Many_Cars" drive over, at the heights of the scenario's terrain,
// with the circuit of each car paved on grass. The car logic turns a car a quarter to
// the right every four seconds, so it circles clockwise a square; its first turn comes
// before a whole side, so its start lies on the square's west side, about a third of the
// way down (the measured square is in CarCircuit.h).
// The area reaches as far as the free camera's home view (eye south of the centre of the
// ground, half its radius up, looking at the centre) needs to show every circuit below
// the heads-up display in a window of 16:9 or 5:4.
// Built once per car database, against that database's code.
// Usage: <program> <file.osgt>.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Viewport>
#include <osgDB/WriteFile>

#include "DemoDatabase.h"
#include "Hooks.h"
#include "common/CarCircuit.h"
#include "common/FrameworkSections.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ScnRep.h"
#include "foundation/IdCounter.h"
#include "terrain/TerrainRep.h"

namespace {

// The paving beyond the circuit of the fastest car.
constexpr double kPaving = 0.8;
constexpr double kPost = 10;  // the runtime's elevation cells
// The heads-up display's panel and logo at the top of the scene-graph viewer's window.
constexpr double kHudBand = 70;
constexpr double kCarHeight = 1.5;

struct Box {
    double x0, y0, x1, y1;
};

struct Ground {
    TerrainRep* terrain = nullptr;
    double at(double x, double y) const
    {
        return terrain && terrain->elev.hasData() ? terrain->elev.altitudeAt(WCoord(x, y, 0, 0)) : 0.0;
    }
};

// Every point inside the window of the home view of a ground spanning `area`.
bool framed(const std::vector<osg::Vec3d>& points, const Box& area, double zLow, double zHigh)
{
    const osg::Vec3d low(area.x0, area.y0, zLow), high(area.x1, area.y1, zHigh);
    const osg::Vec3d centre = (low + high) * 0.5;
    const double r = (high - low).length() * 0.5;
    const osg::Matrixd view = osg::Matrixd::lookAt({centre.x(), centre.y() - r, r / 2}, centre, {0, 0, 1});
    for (const auto& [w, h] : {std::pair{1600.0, 900.0}, std::pair{1280.0, 1024.0}}) {
        osg::ref_ptr<osg::Viewport> viewport = new osg::Viewport(0, 0, w, h);
        const osg::Matrixd m =
            view * osg::Matrixd::perspective(45, w / h, 0.5, 3 * r) * viewport->computeWindowMatrix();
        for (const osg::Vec3d& p : points) {
            const osg::Vec4d s = osg::Vec4d(p, 1) * m;
            if (s.w() <= 0)
                return false;
            const double x = s.x() / s.w(), y = s.y() / s.w();
            if (x < 0.02 * w || x > 0.98 * w || y < 0.03 * h || y > h - kHudBand)
                return false;
        }
    }
    return true;
}

// The smallest ground around the circuits whose home view frames them all.
Box groundArea(const std::vector<Box>& circuits, const Ground& ground, double& zLow, double& zHigh)
{
    Box all = circuits.front();
    for (const Box& c : circuits)
        all = {std::min(all.x0, c.x0), std::min(all.y0, c.y0), std::max(all.x1, c.x1), std::max(all.y1, c.y1)};
    std::vector<osg::Vec3d> corners;
    zLow = zHigh = ground.at(all.x0, all.y0);
    for (const Box& c : circuits)
        for (const auto& [x, y] : {std::pair{c.x0, c.y0}, {c.x1, c.y0}, {c.x0, c.y1}, {c.x1, c.y1}}) {
            const double z = ground.at(x, y);
            corners.emplace_back(x, y, z);
            corners.emplace_back(x, y, z + kCarHeight);
            zLow = std::min(zLow, z);
            zHigh = std::max(zHigh, z);
        }
    Box best = all;
    double bestRadius = -1;
    constexpr double kStep = 5, kMost = 400;
    for (double side = 0; side <= kMost; side += kStep)
        for (double north = 0; north <= kMost; north += kStep)
            for (double south = 0; south <= kMost; south += kStep) {
                const Box area{all.x0 - side, all.y0 - south, all.x1 + side, all.y1 + north};
                const double r = std::hypot(area.x1 - area.x0, area.y1 - area.y0);
                if (bestRadius >= 0 && r >= bestRadius)
                    break;
                if (framed(corners, area, zLow, zHigh)) {
                    best = area;
                    bestRadius = r;
                    break;
                }
            }
    return best;
}

// The lines of the mesh along one axis: the elevation posts and the circuits' edges.
std::vector<double> meshLines(double from, double to, const std::vector<double>& edges)
{
    std::set<double> lines{from, to};
    for (double v = std::ceil(from / kPost) * kPost; v < to; v += kPost)
        lines.insert(v);
    for (double e : edges)
        if (e > from && e < to)
            lines.insert(e);
    return {lines.begin(), lines.end()};
}

osg::ref_ptr<osg::Geode> carGround(const std::vector<Box>& circuits, const Ground& ground)
{
    double zLow = 0, zHigh = 0;
    const Box area = groundArea(circuits, ground, zLow, zHigh);
    std::vector<double> xEdges, yEdges;
    for (const Box& c : circuits) {
        xEdges.insert(xEdges.end(), {c.x0, c.x1});
        yEdges.insert(yEdges.end(), {c.y0, c.y1});
    }
    const std::vector<double> xs = meshLines(area.x0, area.x1, xEdges), ys = meshLines(area.y0, area.y1, yEdges);
    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
    osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array;
    for (double y : ys)
        for (double x : xs) {
            vertices->push_back(osg::Vec3(float(x), float(y), float(ground.at(x, y))));
            // The slope over a cell each way: the posts' whole metres would stripe a
            // finer one.
            const double dx = (ground.at(x + kPost, y) - ground.at(x - kPost, y)) / (2 * kPost);
            const double dy = (ground.at(x, y + kPost) - ground.at(x, y - kPost)) / (2 * kPost);
            osg::Vec3 n(float(-dx), float(-dy), 1);
            n.normalize();
            normals->push_back(n);
        }
    auto paved = [&](double x, double y) {
        return std::any_of(circuits.begin(), circuits.end(),
                           [&](const Box& c) { return x > c.x0 && x < c.x1 && y > c.y0 && y < c.y1; });
    };
    osg::ref_ptr<osg::DrawElementsUInt> grass = new osg::DrawElementsUInt(GL_QUADS);
    osg::ref_ptr<osg::DrawElementsUInt> road = new osg::DrawElementsUInt(GL_QUADS);
    const unsigned row = static_cast<unsigned>(xs.size());
    for (unsigned j = 0; j + 1 < ys.size(); ++j)
        for (unsigned i = 0; i + 1 < xs.size(); ++i) {
            const unsigned k = j * row + i;
            osg::DrawElementsUInt* set =
                paved((xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2) ? road.get() : grass.get();
            for (unsigned v : {k, k + 1, k + 1 + row, k + row})
                set->push_back(v);
        }
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->setName("ground");
    for (const auto& [set, colour] :
         {std::pair{grass, osg::Vec4(0.36f, 0.52f, 0.26f, 1)}, std::pair{road, osg::Vec4(0.55f, 0.55f, 0.53f, 1)}}) {
        osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
        geometry->setVertexArray(vertices);
        geometry->setNormalArray(normals, osg::Array::BIND_PER_VERTEX);
        osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array;
        colours->push_back(colour);
        geometry->setColorArray(colours, osg::Array::BIND_OVERALL);
        geometry->addPrimitiveSet(set);
        geode->addDrawable(geometry);
    }
    return geode;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.osgt>\n", argv[0]);
        return 2;
    }
    installFrameworkSections();
    databaseHooks();
    Database db;
    idSetCounter(&db.idCounter);
    buildDemoDatabase(db);
    ScnRep* cars = db.findScenario("Many_Cars");
    if (!cars || cars->entities.count == 0) {
        std::fprintf(stderr, "%s: no cars in \"Many_Cars\"\n", argv[0]);
        return 1;
    }
    Ground ground{dynamic_cast<TerrainRep*>(cars->terrain)};
    std::vector<Box> circuits;
    for (int i = 0; i < cars->entities.count; ++i) {
        EntRep* e = cars->entities.items[i];
        const double x = e->place().x(), y = e->place().y();
        circuits.push_back({x + carcircuit::kWest - kPaving, y + carcircuit::kSouth - kPaving,
                            x + carcircuit::kEast + kPaving, y + carcircuit::kNorth + kPaving});
    }
    const std::string file = argv[1];
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    if (!osgDB::writeNodeFile(*carGround(circuits, ground), file)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
        return 1;
    }
    return 0;
}
