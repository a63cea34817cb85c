/*
 * Connects GLUT's callbacks to the application and its embedded viewer. Each idle call advances
 * the application, reads the game pad, updates the eye view and draws a frame, then asks for a
 * redisplay. Some keys choose the camera or end the program; the others, with mouse input, go into
 * the viewer window's event queue. exitViewer releases the viewer and window in a fixed order and
 * does not return.
 */
#include "core/GlutCallbacks.h"

#include <cstdlib>

#include <GL/freeglut.h>

#include "core/GamePad.h"
#include "core/ImageGenerator.h"
#include "core/rtApp.h"

namespace {
constexpr unsigned char kCtrlC = 3;
constexpr unsigned char kEscape = 27;
constexpr double kReshapeFarPlane = 4000;

// GLUT_INIT_STATE may be queried before glutInit, whereas freeglut stops the program on most other
// calls made that early.
bool glutRunning() { return glutGet(GLUT_INIT_STATE) != 0; }
void redisplay()
{
    if (glutRunning())
        glutPostRedisplay();
}
}  // namespace

void requestRedisplay() { redisplay(); }

void idleCallback()
{
    idleSteps();
    redisplay();
}

void idleSteps()
{
    rtApp& app = theApp();
    app.tick();
    // The pad is read before updateEye uses its axes, and the frame comes last so that it draws
    // the view just computed.
    if (gGamePad)
        gGamePad->update();
    // The eye view follows the game pad on every pass, as in the scene-graph viewer.
    if (app.scene.cameraMode == 2 && app.scene.eyeManipulator)
        app.scene.eyeManipulator->updateEye();
    if (app.scene.viewer)
        app.scene.viewer->frame(app.passTime);
}

void displayCallback()
{
    rtApp& app = theApp();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (app.scene.viewer)
        app.scene.viewer->frame();
    glutSwapBuffers();
}

void keyboardCallback(unsigned char key, int x, int y)
{
    (void)x;
    (void)y;
    rtApp& app = theApp();
    rtOsg& scene = app.scene;
    switch (key) {
    case kCtrlC:
    case kEscape:
    case 'q':
    // exitViewer never returns, so this case does not run on into the space key's.
    case 'Q': exitViewer();
    case ' ':
        scene.focusEntity = app.entities.next();
        scene.attachCamera(scene.focusEntity);
        return;
    case '1':
        // Unlike the space key, which steps to the next entity on each press, 1 and 2 keep the
        // current focus and ask for an entity when there is none.
        if (!scene.focusEntity)
            scene.focusEntity = app.entities.next();
        scene.attachCamera(scene.focusEntity);
        return;
    case '2':
        if (!scene.focusEntity)
            scene.focusEntity = app.entities.next();
        scene.eyeCamera(scene.focusEntity);
        return;
    case '3': scene.freeCamera(); return;
    case '4': return;
    case 'r':
        // The view itself turns back at the next updateEye, which in camera mode 2 comes with the
        // next idle pass.
        if (scene.eyeManipulator)
            scene.eyeManipulator->yawOffset = scene.eyeManipulator->pitchOffset = 0;
        return;
    default: break;
    }
    osg::ref_ptr<osgViewer::GraphicsWindow> window;
    if (!scene.window.lock(window))
        return;
    osgGA::EventQueue* queue = window->getEventQueue();
    queue->keyPress(key, queue->getTime());
    // GLUT reports key presses here but no releases, so the release is queued at once; otherwise
    // the viewer would take the key as held down.
    queue->keyRelease(key, queue->getTime());
}

void mouseCallback(int button, int state, int x, int y)
{
    osg::ref_ptr<osgViewer::GraphicsWindow> window;
    if (!theApp().scene.window.lock(window))
        return;
    // GLUT's left button arrives as the scene library's button 3, its right as 1.
    const unsigned int mapped = button == 0 ? 3u : button == 2 ? 1u : unsigned(button + 1);
    osgGA::EventQueue* queue = window->getEventQueue();
    // State 0 is GLUT_DOWN. The middle button, 1, arrives as 2.
    if (state == 0)
        queue->mouseButtonPress(float(x), float(y), mapped, queue->getTime());
    else
        queue->mouseButtonRelease(float(x), float(y), mapped, queue->getTime());
    redisplay();
}

void motionCallback(int x, int y)
{
    osg::ref_ptr<osgViewer::GraphicsWindow> window;
    if (!theApp().scene.window.lock(window))
        return;
    osgGA::EventQueue* queue = window->getEventQueue();
    queue->mouseMotion(float(x), float(y), queue->getTime());
    redisplay();
}

void reshapeCallback(int width, int height)
{
    rtOsg& scene = theApp().scene;
    osg::ref_ptr<osgViewer::GraphicsWindow> window;
    if (!scene.window.lock(window) || !scene.viewer)
        return;
    scene.viewer->getCamera()->setViewport(0, 0, width, height);
    scene.setPerspective(width, height, kReshapeFarPlane);
    redisplay();
}

void registerCallbacks(void (*idle)(), void (*display)())
{
    glutIdleFunc(idle);
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboardCallback);
    glutReshapeFunc(reshapeCallback);
    glutMouseFunc(mouseCallback);
    glutMotionFunc(motionCallback);
}

void exitViewer()
{
    // Stops further idle passes before the viewer they draw with is released.
    if (glutRunning())
        glutIdleFunc(nullptr);
    // A reference to the shared pointer, so clearing it below also clears it for other users of
    // theLog.
    FILE*& log = theLog();
    if (log) {
        fprintf(log, "Closing down...\n");
        fflush(log);
    }
    // The hook runs while the viewer and window still exist.
    if (theApp().exitHook)
        theApp().exitHook();
    rtOsg& scene = theApp().scene;
    scene.window = nullptr;
    scene.viewer = nullptr;
    // The window's GL context goes with it, so the driver frees its buffers.
    if (glutRunning() && glutGetWindow() != 0)
        glutDestroyWindow(glutGetWindow());
    if (log) {
        fflush(log);
        fclose(log);
        log = nullptr;
    }
    exit(0);
}
