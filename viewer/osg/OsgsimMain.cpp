/*
 * Starts the scene-graph image generator and runs its frame loop until the viewer is done.
 * osgsimStart loads the database, builds the scene root and opens the window; the HUD camera is
 * attached only after that, since a failed window set-up creates none. osgsimMain steps the loop
 * only after a result of 0 and closes the log once the loop ends.
 */
#include "OsgsimMain.h"

#include <cstdio>
#include <iostream>

#include <osg/ArgumentParser>

#include "core/GamePad.h"
#include "core/ImageGenerator.h"
#include "shared/ViewerDatabase.h"
#include "core/rtApp.h"

int osgsimStart(int argc, char** argv, const ContextFactory& makeContext)
{
    // Whole lines reach a console or a pipe as they are printed.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    openLog();
    if (!loadChosenDatabase(argc, argv))
        return -1;
    luDatabase& database = theDatabase();

    // The scene library sees the program name only: no argument reaches it.
    int parserCount = 1;
    osg::ArgumentParser arguments(&parserCount, argv);

    rtApp& app = theApp();
    app.init(&database);
    app.scene.buildRoot(&database, arguments);
    osg::ArgumentParser windowArguments(arguments);
    if (!setupViewerWindow(app.scene, &database, windowArguments, makeContext)) {
        reportNoWindow();
        return -1;
    }
    // With false the HUD camera draws its own children, not the viewer's scene.
    app.scene.viewer->addSlave(app.scene.hudCamera.get(), false);

    app.hudTopMargin = 0;
    app.start();
    // A pad put in place before the start is kept, as a test's fake one is.
    if (!gGamePad)
        gGamePad = new GamePad;

    arguments.reportRemainingOptionsAsUnrecognized();
    if (arguments.errors()) {
        arguments.writeErrorMessages(std::cout);
        return 1;
    }
    return 0;
}

void osgsimStep(rtApp& app)
{
    app.tick();
    if (gGamePad)
        gGamePad->update();
    // The eye view follows the game pad on every frame.
    if (app.scene.cameraMode == 2 && app.scene.eyeManipulator)
        app.scene.eyeManipulator->updateEye();
    app.scene.viewer->frame(app.passTime);
}

int osgsimMain(int argc, char** argv)
{
    const int result = osgsimStart(argc, argv);
    if (result != 0)
        return result;
    printf("Running...\n");
    rtApp& app = theApp();
    while (!app.scene.viewer->done())
        osgsimStep(app);
    // A reference, so the null below lands in the program's own pointer, not in a copy.
    FILE*& log = theLog();
    if (log) {
        fclose(log);
        log = nullptr;
    }
    return 0;
}
