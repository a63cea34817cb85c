#pragma once
// What the globe tests share: an X server of the test's own with a screen large enough
// for the fixed window, a temporary folder, a flat patch model, and the globe loaded
// from an earth file without a window.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <osg/Geode>
#include <osg/Geometry>
#include <osgDB/WriteFile>

#include "rtGlobe.h"

namespace earthtest {

// Xvfb on a display it picks itself, screen 0 of 2048 x 1024 x 24, no resets.
class OwnXServer {
public:
    OwnXServer()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // The server and its keyboard compiler are no programs of ours: no sanitizer.
            unsetenv("LD_PRELOAD");
            const std::string fd = std::to_string(fds[1]);
            execl(XVFB_PATH, XVFB_PATH, "-displayfd", fd.c_str(), "-screen", "0", "2048x1024x24", "-noreset",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[32] = {};
        size_t got = 0;
        while (got < sizeof buf - 1) {
            const ssize_t n = read(fds[0], buf + got, sizeof buf - 1 - got);
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
            if (buf[got - 1] == '\n')
                break;
        }
        close(fds[0]);
        if (got > 0) {
            display_ = ":" + std::string(buf, buf[got - 1] == '\n' ? got - 1 : got);
            previous_ = getenv("DISPLAY") ? getenv("DISPLAY") : "";
            setenv("DISPLAY", display_.c_str(), 1);
        }
    }
    ~OwnXServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (!display_.empty())
            setenv("DISPLAY", previous_.c_str(), 1);
    }
    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_, previous_;
};

class TempDir {
public:
    TempDir()
    {
        path_ = std::filesystem::temp_directory_path() / ("earth_test_" + std::to_string(getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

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
