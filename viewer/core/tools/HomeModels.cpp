// Writes the model files of the build's viewer home from scene-library primitives of
// our own, and default.db naming the demo database:
//   viewer_home_models <home>
// The fallback sphere goes through the OpenFlight writer; the other models are .osgt.
// The terrain board is one metre a side: the demo database's layer scales and places it.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/MatrixTransform>
#include <osgDB/WriteFile>
#include <osgSim/DOFTransform>

#include "core/Terrain.h"
#include "foundation/DbTextCodec.h"
#include "foundation/WCoord.h"

namespace {

// Samples a latitude and longitude grid and joins neighbouring rows with triangles. The last
// column repeats the positions of the first at longitude 2 pi, so the index arithmetic needs no
// wrap. The defaults give 13 * 25 = 325 vertices. The indices are unsigned short, so (rings + 1) *
// (sectors + 1) must not pass 65536, and both counts must be above zero because they divide.
osg::ref_ptr<osg::Geode> sphere(float radius, const osg::Vec4& colour, int rings = 12, int sectors = 24)
{
    osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
    osg::ref_ptr<osg::Vec3Array> n = new osg::Vec3Array;
    for (int r = 0; r <= rings; ++r) {
        // Row 0 is the south pole at -pi/2, row 6 of 12 the equator, row 12 the north pole.
        const double lat = M_PI * (double(r) / rings - 0.5);
        for (int s = 0; s <= sectors; ++s) {
            const double lon = 2 * M_PI * double(s) / sectors;
            // The unit vector serves twice: scaled by the radius it is the position, unscaled it
            // is the normal.
            osg::Vec3 u(float(cos(lat) * cos(lon)), float(cos(lat) * sin(lon)), float(sin(lat)));
            v->push_back(u * radius);
            n->push_back(u);
        }
    }
    osg::ref_ptr<osg::DrawElementsUShort> tris = new osg::DrawElementsUShort(GL_TRIANGLES);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sectors; ++s) {
            // b is the vertex one row above a: with 24 sectors, r = 1 and s = 2 give a = 27 and b
            // = 52. Both triangles run counter-clockwise seen from outside. A pole row collapses
            // to one point, so there one triangle of each pair has no area.
            const unsigned short a = r * (sectors + 1) + s, b = a + sectors + 1;
            tris->push_back(a);
            tris->push_back(a + 1);
            tris->push_back(b + 1);
            tris->push_back(a);
            tris->push_back(b + 1);
            tris->push_back(b);
        }
    osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
    g->setVertexArray(v);
    g->setNormalArray(n, osg::Array::BIND_PER_VERTEX);
    osg::ref_ptr<osg::Vec4Array> c = new osg::Vec4Array;
    // BIND_OVERALL reads a single entry for the whole shape.
    c->push_back(colour);
    g->setColorArray(c, osg::Array::BIND_OVERALL);
    g->addPrimitiveSet(tris);
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(g);
    return geode;
}

// An axis-aligned box from min to max as six quads with face normals.
osg::ref_ptr<osg::Geode> box(const osg::Vec3& lo, const osg::Vec3& hi, const osg::Vec4& colour)
{
    osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
    osg::ref_ptr<osg::Vec3Array> n = new osg::Vec3Array;
    // Corners are not shared between faces, because each one needs a different normal in each of
    // its three faces. The calls below list their corners counter-clockwise seen from outside,
    // which holds only while lo is below hi on every axis.
    auto face = [&](osg::Vec3 a, osg::Vec3 b, osg::Vec3 c, osg::Vec3 d, osg::Vec3 normal) {
        for (const auto& p : {a, b, c, d}) {
            v->push_back(p);
            n->push_back(normal);
        }
    };
    const float x0 = lo.x(), y0 = lo.y(), z0 = lo.z(), x1 = hi.x(), y1 = hi.y(), z1 = hi.z();
    face({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {0, 0, -1});
    face({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {0, 0, 1});
    face({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0});
    face({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {0, 1, 0});
    face({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {-1, 0, 0});
    face({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {1, 0, 0});
    osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
    g->setVertexArray(v);
    g->setNormalArray(n, osg::Array::BIND_PER_VERTEX);
    osg::ref_ptr<osg::Vec4Array> c = new osg::Vec4Array;
    c->push_back(colour);
    g->setColorArray(c, osg::Array::BIND_OVERALL);
    // Six faces of four corners: the count has to follow the number of face calls above.
    g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 24));
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(g);
    return geode;
}

// The tank: hull; "upper" holding the "turret" group (its turret, the "antenna" and
// "hatch" groups and the "gun" degree-of-freedom transform).
osg::ref_ptr<osg::Node> tank()
{
    const osg::Vec4 green(0.25f, 0.4f, 0.2f, 1), dark(0.15f, 0.25f, 0.1f, 1);
    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->setName("tank");
    // Plain groups move nothing, so the hull, turret, antenna and hatch boxes share the tank's
    // coordinates: the hull ends at z = 1.2 where the turret starts, and the turret ends at 2.0
    // where the antenna and hatch start.
    root->addChild(box({-3.5f, -1.7f, 0}, {3.5f, 1.7f, 1.2f}, green));
    osg::ref_ptr<osg::Group> upper = new osg::Group;
    upper->setName("upper");
    osg::ref_ptr<osg::Group> turret = new osg::Group;
    turret->setName("turret");
    turret->addChild(box({-1.5f, -1.2f, 1.2f}, {1.5f, 1.2f, 2.0f}, dark));
    osg::ref_ptr<osg::Group> antenna = new osg::Group;
    antenna->setName("antenna");
    antenna->addChild(box({-1.0f, 0.8f, 2.0f}, {-0.9f, 0.9f, 3.0f}, dark));
    turret->addChild(antenna);
    osg::ref_ptr<osg::Group> hatch = new osg::Group;
    hatch->setName("hatch");
    hatch->addChild(box({-0.4f, -0.4f, 2.0f}, {0.4f, 0.4f, 2.1f}, green));
    turret->addChild(hatch);
    osg::ref_ptr<osgSim::DOFTransform> gun = new osgSim::DOFTransform;
    gun->setName("gun");
    gun->setInversePutMatrix(osg::Matrix::translate(-1.5f, 0, -1.6f));
    gun->setPutMatrix(osg::Matrix::translate(1.5f, 0, 1.6f));
    gun->addChild(box({0, -0.1f, -0.1f}, {4.0f, 0.1f, 0.1f}, dark));
    turret->addChild(gun);
    upper->addChild(turret);
    root->addChild(upper);
    return root;
}

// Painted orange: a grey airframe vanishes against the grey board and the sky.
osg::ref_ptr<osg::Node> helo()
{
    const osg::Vec4 paint(0.85f, 0.45f, 0.1f, 1);
    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->setName("helo");
    root->addChild(box({-2, -0.8f, 0}, {2, 0.8f, 1.6f}, paint));
    // Starts at x = 2, where the body ends, so the two boxes join without a gap.
    root->addChild(box({2, -0.15f, 0.8f}, {6, 0.15f, 1.2f}, paint));
    osg::ref_ptr<osg::Group> rotor = new osg::Group;
    rotor->setName("rotor");
    // Centred on the z axis, so a turn about that axis keeps the rotor over the body; its
    // underside at 1.8 clears the body's top at 1.6.
    rotor->addChild(box({-5, -0.2f, 1.8f}, {5, 0.2f, 1.9f}, {0.1f, 0.1f, 0.1f, 1}));
    root->addChild(rotor);
    return root;
}

// The file extension picks the scene library's writer, so the name passed in decides the format.
// Folders that already exist are no error; one that cannot be made throws instead of returning
// false.
bool write(const osg::Node& node, const std::string& file)
{
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    if (osgDB::writeNodeFile(node, file))
        return true;
    fprintf(stderr, "viewer_home_models: cannot write %s\n", file.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: viewer_home_models <home>\n");
        return 2;
    }
    const std::string home = argv[1];
    // The temporary ref_ptr lives until the end of the full expression, so the node outlasts the
    // write.
    bool ok = write(*sphere(1.0f, {0.9f, 0.9f, 0.9f, 1}), home + "/Data/OpenFlt/Models/sphere.flt");
    // The write stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, the first failure would skip the remaining models.
    ok = write(*tank(), home + "/Data/Models/tank.osgt") && ok;
    ok = write(*helo(), home + "/Data/Models/helo.osgt") && ok;
    ok = write(*box({-1, -1, 0}, {1, 1, 2}, {0.8f, 0.2f, 0.2f, 1}), home + "/Data/Models/box.osgt") && ok;
    ok =
        write(*box({-2.2f, -0.9f, 0}, {2.2f, 0.9f, 1.4f}, {0.2f, 0.3f, 0.8f, 1}), home + "/Data/Models/car.osgt") && ok;
    // Mid greys, so that the entities' white name labels read on every square.
    ok = write(*makeGroundGrid(WCoord(0, 0, 0, 0), 1, 1, {0.55f, 0.55f, 0.55f, 1}, {0.38f, 0.38f, 0.38f, 1}),
               home + "/Data/Terrain/board.osgt") &&
         ok;

    // Opened even when a model failed. The home folder exists by now, since the writes above made
    // the folders below it.
    FILE* f = fopen((home + "/default.db").c_str(), "w");
    if (!f) {
        fprintf(stderr, "viewer_home_models: cannot write %s/default.db\n", home.c_str());
        return 1;
    }
    // The home is prefixed as it was given, so a relative argument yields a relative database
    // path.
    dbWriteToken(f, (home + "/Data/Db/demo.lmb").c_str());
    fclose(f);
    return ok ? 0 : 1;
}
