#pragma once
// The freeglut frame loop of the image generator: every idle call is one pass of the
// real-time clock followed by a frame; keys, buttons and resizes go to the embedded
// viewer.

void displayCallback();
void idleCallback();
void keyboardCallback(unsigned char key, int x, int y);
void mouseCallback(int button, int state, int x, int y);
void motionCallback(int x, int y);
void reshapeCallback(int width, int height);

// Registers the callbacks (idle, display, keyboard, reshape, mouse, motion); a
// front-end may give its own idle and display callbacks.
void registerCallbacks(void (*idle)() = idleCallback, void (*display)() = displayCallback);

// The idle pass before the redisplay request: the clock's tick, the game pad, the eye
// view in mode 2, the viewer's frame with the pass time.
void idleSteps();
// Asks GLUT for a redisplay while its loop runs.
void requestRedisplay();

// Orderly end from the keyboard: the closing line in the log, the window and viewer
// released, exit status 0.
[[noreturn]] void exitViewer();
