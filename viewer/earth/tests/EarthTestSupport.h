#pragma once
// What the globe tests share: an X server of the test's own with a screen large enough
// for the fixed window, a temporary folder, a flat patch model, and the globe loaded
// from an earth file without a window.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <osg/Geode>
#include <osg/Geometry>
#include <osgDB/WriteFile>

#include "desktop/tests/TestDisplay.h"
#include "rtGlobe.h"
#include "os/tests/TestFiles.h"

namespace earthtest {

// An X server of the test's own, screen 0 of 2048 x 1024 x 24, the process's DISPLAY
// while it lives.
class OwnXServer : public xtest::PrivateXServer {
public:
    OwnXServer() : PrivateXServer(2048, 1024)
    {
        if (ok())
            use();
    }
};

using orvtest::TempDir;

// A flat square of side `size` metres in the local xy plane at z = 0, as a model file.
inline std::string writePatch(const TempDir& dir, const char* name, float size)
{
    osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
    osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
    const float h = size / 2;
    v->push_back(osg::Vec3(-h, -h, 0));
    v->push_back(osg::Vec3(h, -h, 0));
    v->push_back(osg::Vec3(h, h, 0));
    v->push_back(osg::Vec3(-h, h, 0));
    g->setVertexArray(v.get());
    g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(g.get());
    const std::string path = dir / name;
    osgDB::writeNodeFile(*geode, path);
    return path;
}

inline std::string homeEarth() { return std::string(LU_TEST_HOME) + "/Data/OsgEarth/Config/default.earth"; }

// The globe of an earth file with no window: root, map, references, switches, light.
inline bool loadGlobe(rtGlobe& globe, luDatabase* db, const std::string& earthPath)
{
    globe.buildRoot(db);
    std::vector<std::string> texts{"lu_osgearth", earthPath};
    std::vector<char*> argv{texts[0].data(), texts[1].data(), nullptr};
    int argc = 2;
    osg::ArgumentParser parser(&argc, argv.data());
    return globe.loadScene(db, parser, nullptr);
}

}  // namespace earthtest
