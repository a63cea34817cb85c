#pragma once
// The program-wide objects of an image generator: the application (built first, so it
// is destroyed last), the viewer database and the log file.

#include <cstdio>
#include <string>

class rtApp;
class luDatabase;

rtApp& theApp();
luDatabase& theDatabase();

// The log "sim-out.txt" in the viewer home; null when it did not open.
FILE*& theLog();
std::string logPath();
// Opens the log for writing; false when it cannot be opened (the program runs on).
bool openLog();

// The viewer database of the command line: the name after "-f" (either case), else the
// one default.db names; then loaded. false when it does not load.
bool loadChosenDatabase(int argc, char** argv);

// The line an image generator that has no window ends with, naming the display DISPLAY
// gives (or saying there is none).
void reportNoWindow();
