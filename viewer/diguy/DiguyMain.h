#pragma once
// Start-up of the character image generator: the freeglut image generator's, with the
// character list in the application, its own window title, the character SDK started
// after "Running..." and the wrapped callbacks.

inline constexpr const char* kDiguyWindowTitle = "LUMBRA - Morvane - FreeGlut Engine + DI-GUY";

// Everything before the GLUT main loop: 0 when the loop may start, -1 or 1 as the
// freeglut program answers, 1 when the SDK does not start.
int diguyStart(int argc, char** argv);

int diguyMain(int argc, char** argv);
