/*
 * Starts the image generator in a fixed order: the database is loaded first because the
 * application, the scene and the window are all given it. A failing step returns a nonzero code,
 * which freeglutMain passes on without registering callbacks or entering the main loop.
 */
#include "FreeglutMain.h"

#include <cstdio>
#include <iostream>

#include <GL/freeglut.h>
#include <osg/ArgumentParser>

#include "core/GamePad.h"
#include "core/GlutCallbacks.h"
#include "core/ImageGenerator.h"
#include "shared/ViewerDatabase.h"
#include "core/rtApp.h"

int freeglutStart(int argc, char** argv)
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
    // The window set-up gets a copy, so errors it records stay there: the check further down sees
    // those held by the first parser.
    osg::ArgumentParser windowArguments(arguments);
    if (!app.scene.setupWindow(&database, windowArguments)) {
        reportNoWindow();
        return -1;
    }
    app.scene.viewer->addSlave(app.scene.hudCamera.get(), false);

    app.start();
    gGamePad = new GamePad;

    arguments.reportRemainingOptionsAsUnrecognized();
    if (arguments.errors()) {
        arguments.writeErrorMessages(std::cout);
        return 1;
    }
    return 0;
}

int freeglutMain(int argc, char** argv)
{
    const int result = freeglutStart(argc, argv);
    if (result != 0)
        return result;
    printf("Running...\n");
    fflush(stdout);
    registerCallbacks();
    glutMainLoop();
    return 0;
}
