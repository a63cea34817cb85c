/*
 * Puts the character list, window title and exit hook into the application before freeglutStart
 * runs, then starts the SDK on its scene. The main loop is entered only when both starts succeed.
 */
#include "DiguyMain.h"

#include <cstdio>
#include <memory>

#include <GL/freeglut.h>

#include "CharacterSdk.h"
#include "DiguyCallbacks.h"
#include "FreeglutMain.h"
#include "core/GlutCallbacks.h"
#include "core/ImageGenerator.h"
#include "core/rtApp.h"
#include "rtCharacterMgr.h"

int diguyStart(int argc, char** argv)
{
    rtApp& app = theApp();
    app.setCharacters(std::make_unique<rtCharacterMgr>(&app.entities));
    app.scene.windowTitle = kDiguyWindowTitle;
    app.exitHook = shutdownCharacterSdk;
    const int result = freeglutStart(argc, argv);
    if (result != 0)
        return result;
    printf("Running...\n");
    // Flushed so that the line is out before the SDK begins logging to stdout.
    fflush(stdout);
    if (!initCharacterSdk(app.scene))
        return 1;
    return 0;
}

int diguyMain(int argc, char** argv)
{
    const int result = diguyStart(argc, argv);
    if (result != 0)
        return result;
    registerCallbacks(diguyIdleCallback, diguyDisplayCallback);
    glutMainLoop();
    return 0;
}
