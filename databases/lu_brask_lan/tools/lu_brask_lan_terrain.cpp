// Writes the image generator's model of the Brask ground: one vertex per post of the
// runtime's elevation grid, at the height the same function gives, coloured by height
// and shaded in alternate squares of 250 m so that motion over it reads on screen.
// The model covers the part of the grid around the truck's loop and the jet's runway
// and climb: the free camera's home view of it (eye south of its centre, half its radius
// up) shows both entities for the first 20 s of "Basic" in a window of 16:9 or 5:4.
// Usage: lu_brask_lan_terrain <file.osgt>.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <osg/Geode>
#include <osg/Geometry>
#include <osgDB/WriteFile>

#include "BraskHeight.h"

namespace {

constexpr int kFirstI = kBraskModelFirstI, kLastI = kBraskModelLastI, kFirstJ = kBraskModelFirstJ,
              kLastJ = kBraskModelLastJ;

osg::Vec4 colourAt(int i, int j, double h)
{
    // Sand in the valleys to dry earth on the tops: never green, so that the entities'
    // painted models stand out against it.
    const float t = static_cast<float>(std::fmin(1.0, std::fmax(0.0, (h - 15) / 35)));
    osg::Vec4 c(0.72f - 0.16f * t, 0.62f - 0.18f * t, 0.45f - 0.13f * t, 1);
    if (((i / 10) + (j / 10)) % 2)
        c = osg::Vec4(c.r() * 0.85f, c.g() * 0.85f, c.b() * 0.85f, 1);
    return c;
}

osg::Vec3 normalAt(int i, int j)
{
    auto h = [](int a, int b) {
        a = a < 0 ? 0 : (a >= kBraskPosts ? kBraskPosts - 1 : a);
        b = b < 0 ? 0 : (b >= kBraskPosts ? kBraskPosts - 1 : b);
        return braskPostHeight(a, b);
    };
    const double dx = (h(i + 1, j) - h(i - 1, j)) / (2 * kBraskPostSpacing);
    const double dy = (h(i, j + 1) - h(i, j - 1)) / (2 * kBraskPostSpacing);
    osg::Vec3 n(static_cast<float>(-dx), static_cast<float>(-dy), 1);
    n.normalize();
    return n;
}

osg::ref_ptr<osg::Geode> braskGround()
{
    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
    osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array;
    osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array;
    for (int j = kFirstJ; j <= kLastJ; ++j)
        for (int i = kFirstI; i <= kLastI; ++i) {
            const double h = braskPostHeight(i, j);
            vertices->push_back(osg::Vec3(static_cast<float>(kBraskWest + i * kBraskPostSpacing),
                                          static_cast<float>(kBraskSouth + j * kBraskPostSpacing),
                                          static_cast<float>(h)));
            normals->push_back(normalAt(i, j));
            colours->push_back(colourAt(i, j, h));
        }
    osg::ref_ptr<osg::DrawElementsUInt> quads = new osg::DrawElementsUInt(GL_QUADS);
    constexpr unsigned kRow = kLastI - kFirstI + 1;
    for (unsigned j = 0; j < kLastJ - kFirstJ; ++j)
        for (unsigned i = 0; i + 1 < kRow; ++i) {
            const unsigned k = j * kRow + i;
            quads->push_back(k);
            quads->push_back(k + 1);
            quads->push_back(k + 1 + kRow);
            quads->push_back(k + kRow);
        }
    osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
    geometry->setVertexArray(vertices);
    geometry->setNormalArray(normals, osg::Array::BIND_PER_VERTEX);
    geometry->setColorArray(colours, osg::Array::BIND_PER_VERTEX);
    geometry->addPrimitiveSet(quads);
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->setName("brask");
    geode->addDrawable(geometry);
    return geode;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: lu_brask_lan_terrain <file.osgt>\n");
        return 2;
    }
    const std::string file = argv[1];
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    if (!osgDB::writeNodeFile(*braskGround(), file)) {
        std::fprintf(stderr, "lu_brask_lan_terrain: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}
