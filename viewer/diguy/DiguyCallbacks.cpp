/*
 * Runs the frame loop as two passes over replaceable steps. The idle pass updates clock, pad and
 * eye, runs the viewer's frame, advances the characters and asks for a redisplay; the display pass
 * then draws between the SDK's cull-state hooks and swaps. Both look the scenario up anew and run
 * without the hooks or the update when it is null.
 */
#include "DiguyCallbacks.h"

#include <GL/freeglut.h>

#include "CharacterSdk.h"
#include "core/GamePad.h"
#include "core/GlutCallbacks.h"
#include "core/ImageGenerator.h"
#include "core/rtApp.h"
#include "diguy/diguy.h"

void DiguyFrameSteps::clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

void DiguyFrameSteps::draw()
{
    if (theApp().scene.viewer)
        theApp().scene.viewer->frame();
}

void DiguyFrameSteps::swap() { glutSwapBuffers(); }
void DiguyFrameSteps::tick() { theApp().tick(); }

void DiguyFrameSteps::pad()
{
    if (gGamePad)
        gGamePad->update();
}

// Runs before frame() in the idle pass, so that frame sees the eye's new place.
void DiguyFrameSteps::eyeStep()
{
    rtOsg& scene = theApp().scene;
    if (scene.cameraMode == 2 && scene.eyeManipulator)
        scene.eyeManipulator->updateEye();
}

void DiguyFrameSteps::frame()
{
    rtApp& app = theApp();
    if (app.scene.viewer)
        app.scene.viewer->frame(app.passTime);
}

float DiguyFrameSteps::passTime() { return theApp().passTime; }
void DiguyFrameSteps::redisplay() { requestRedisplay(); }

void diguyDisplayPass(DiguyFrameSteps& steps)
{
    diguyScenario* scenario = theDiguyScenario();
    steps.clear();
    if (scenario)
        scenario->pre_draw_cull_state_reset();
    steps.draw();
    if (scenario)
        scenario->post_draw_cull_state_save();
    // Swapped last, once the cull state has been saved.
    steps.swap();
}

void diguyIdlePass(DiguyFrameSteps& steps)
{
    steps.tick();
    steps.pad();
    steps.eyeStep();
    steps.frame();
    // The characters move by the time the viewer's frame was given.
    if (diguyScenario* scenario = theDiguyScenario())
        scenario->update(steps.passTime());
    steps.redisplay();
}

namespace {
DiguyFrameSteps realSteps;
}

void diguyDisplayCallback() { diguyDisplayPass(realSteps); }
void diguyIdleCallback() { diguyIdlePass(realSteps); }
