#pragma once
// Start-up and loop of the globe image generator.

#include <string>
#include <vector>

#include <osgViewer/CompositeViewer>

// The earth file's path: <home>/Data/OsgEarth/Config/<file>.
std::string earthFilePath(const char* home, const char* earthFile);
// The scene library's arguments: the program, the earth file, then the command line's
// arguments from the second on.
std::vector<std::string> sceneArguments(int argc, char** argv, const std::string& earthPath);

// Log, database, application, globe and viewer up to the loop: 0 when the loop may
// start, else main's result.
int earthStart(int argc, char** argv);
// One pass of the loop: the application's tick, then a frame. False once the viewer is done.
bool earthStep();
osgViewer::CompositeViewer* earthViewer();
// The whole run: -1 when the database does not load, else 0 once the viewer is done.
int earthMain(int argc, char** argv);
// What the run leaves behind: entities, viewer, log.
void earthStop();
