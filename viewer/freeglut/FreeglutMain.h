#pragma once
// Start-up of the freeglut image generator: database, scene, window, application, then
// the GLUT main loop.

// The program's whole run: -1 when the viewer database does not load or no window can
// be made, 1 when the scene library's parser holds errors; otherwise the GLUT main loop
// runs until the program exits.
int freeglutMain(int argc, char** argv);

// The start-up up to the main loop; 0 when the loop may start, else main's result.
int freeglutStart(int argc, char** argv);
