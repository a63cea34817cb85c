#pragma once
// The freeglut frame loop of the character image generator: the display pass wraps the
// viewer's frame in the SDK's cull-state hooks, the idle pass advances the SDK scenario
// after the viewer's frame.

// The steps of the two passes; the loop uses the real ones, tests their own.
class DiguyFrameSteps {
public:
    virtual ~DiguyFrameSteps() = default;
    virtual void clear();  // colour and depth buffers
    virtual void draw();   // the viewer's frame
    virtual void swap();
    virtual void tick();     // the application's clock
    virtual void pad();      // the game pad
    virtual void eyeStep();  // the eye view in camera mode 2
    virtual void frame();    // the viewer's frame with the pass time
    virtual float passTime();
    virtual void redisplay();
};

void diguyDisplayPass(DiguyFrameSteps& steps);
void diguyIdlePass(DiguyFrameSteps& steps);

// The GLUT callbacks: the passes on the real steps.
void diguyDisplayCallback();
void diguyIdleCallback();
