#pragma once
// Start-up and loop of the scene-graph viewer image generator: the viewer's own window
// and frame loop instead of freeglut's, the HUD at the window's top.

#include "ViewerWindow.h"

class rtApp;

// The program's whole run: 0 when the viewer is done, -1 when the viewer database does
// not load or no window can be made, 1 when the scene library's parser holds errors.
int osgsimMain(int argc, char** argv);

// The start-up up to the loop; 0 when the loop may start, else main's result.
int osgsimStart(int argc, char** argv, const ContextFactory& makeContext = {});

// One pass of the loop: the clock, the game pad, the eye view in eye mode, a frame at
// the pass time.
void osgsimStep(rtApp& app);
