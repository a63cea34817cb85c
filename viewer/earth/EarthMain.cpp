/*
 * Runs the globe program from start to end: earthMain starts it, steps until the viewer is done,
 * then clears up. The start ties the core application to the globe by binding the globe as the
 * placement of its entities. The viewer and the argument storage live at file level, as later
 * steps and the scene library still use them.
 */
#include "EarthMain.h"

#include <cstdio>

#include <osg/ArgumentParser>

#include "core/ImageGenerator.h"
#include "shared/ViewerDatabase.h"
#include "shared/ViewerHome.h"
#include "core/rtApp.h"
#include "foundation/StringHelpers.h"
#include "rtGlobe.h"

namespace {
osg::ref_ptr<osgViewer::CompositeViewer> viewer;
// The scene library keeps pointers into its argument vector.
std::vector<std::string> argumentTexts;
std::vector<char*> argumentPointers;
int argumentCount = 0;
}  // namespace

std::string earthFilePath(const char* home, const char* earthFile)
{
    return std::string(home ? home : "") + "/Data/OsgEarth/Config/" + (earthFile ? earthFile : "");
}

// The command line's second entry gives way to the earth file: {"ig", "demo", "--x"} becomes
// {"ig", earthPath, "--x"}. Null entries become empty strings.
std::vector<std::string> sceneArguments(int argc, char** argv, const std::string& earthPath)
{
    std::vector<std::string> list;
    list.push_back(argc > 0 && argv[0] ? argv[0] : "lu_osgearth");
    list.push_back(earthPath);
    for (int i = 2; i < argc; ++i)
        list.push_back(argv[i] ? argv[i] : "");
    return list;
}

osgViewer::CompositeViewer* earthViewer() { return viewer.get(); }

int earthStart(int argc, char** argv)
{
    // Line buffering makes each line appear at once even when stdout is a pipe; it has to be set
    // before anything is printed.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    openLog();

    if (!loadChosenDatabase(argc, argv))
        return -1;
    luDatabase& database = theDatabase();

    const std::string earthPath = earthFilePath(getViewerHome(), database.earth.earthFile);
    argumentTexts = sceneArguments(argc, argv, earthPath);
    argumentPointers.clear();
    // These point into the strings' own buffers, so argumentTexts must not change while the parser
    // or the library uses them.
    for (std::string& a : argumentTexts)
        argumentPointers.push_back(a.data());
    // The closing null of an argument vector, not included in argumentCount.
    argumentPointers.push_back(nullptr);
    argumentCount = static_cast<int>(argumentTexts.size());

    rtApp& app = theApp();
    app.init(&database);
    rtGlobe& globe = theGlobe();
    globe.bind(&database);
    app.entities.bindPlacement(&globe);
    globe.buildRoot(&database);

    osg::ArgumentParser parser(&argumentCount, argumentPointers.data());
    viewer = new osgViewer::CompositeViewer(parser);
    osg::ArgumentParser parserCopy(parser);
    if (!globe.setupViewer(&database, viewer.get(), parserCopy)) {
        reportNoWindow();
        viewer = nullptr;
        return 1;
    }
    return 0;
}

bool earthStep()
{
    if (!viewer || viewer->done())
        return false;
    // The tick comes first, so the frame draws the state of this pass.
    theApp().tick();
    viewer->frame();
    return !viewer->done();
}

void earthStop()
{
    rtApp& app = theApp();
    // Entities go while the globe is still bound as their placement; only then is it unbound.
    app.entities.clear();
    app.entities.entities.clear(1);
    app.entities.bindPlacement(nullptr);
    if (viewer)
        viewer->setDone(true);
    viewer = nullptr;
    // The reference lets the closed handle be nulled in place, so a second call finds no log to
    // close.
    if (FILE*& log = theLog()) {
        fclose(log);
        log = nullptr;
    }
}

int earthMain(int argc, char** argv)
{
    const int result = earthStart(argc, argv);
    if (result != 0)
        return result;
    printf("Running...\n");
    fflush(stdout);
    theApp().start();
    while (earthStep()) {
    }
    earthStop();
    return 0;
}
