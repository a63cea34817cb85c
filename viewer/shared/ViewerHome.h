#pragma once
// The viewer home folder and the files found under it.

#include <cstdio>
#include <string>

// `LUMBRA_DIR` when set (looked up on every call), else the built-in default home.
const char* getViewerHome();

// The built-in default home, a setting of the build.
const char* viewerDefaultHome();

// The fallback model: "sphere.flt" under the built-in default home, whatever
// `LUMBRA_DIR` says.
std::string fallbackModelPath();

// Opens a file named by a text that may come from a Windows file: as given first,
// then with every '\' turned into '/'.
FILE* viewerOpen(const char* path, const char* mode);

// The same separator rule for texts handed to the scene library's readers.
std::string viewerFilePath(const char* path);
