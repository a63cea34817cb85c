#pragma once
// The viewer home folder and the files found under it.

#include <cstdio>
#include <functional>
#include <string>

// `LUMBRA_DIR` when set (looked up on every call), else the built-in default home.
const char* getViewerHome();

// The built-in default home, a setting of the build.
const char* viewerDefaultHome();

// The fallback model: "sphere.flt" under the built-in default home, whatever
// `LUMBRA_DIR` says.
std::string fallbackModelPath();

// Opens a file named by a text that may come from a Windows file: as given first,
// then with every '\' turned into '/'; to read, when neither names a file, the one
// file of its folder whose name is the same ignoring case (viewerFindNoCase).
FILE* viewerOpen(const char* path, const char* mode);

// The path of the one entry in the folder of path (separators as viewerFilePath makes
// them) whose name equals path's file name ignoring case; empty when there is none, or
// more than one. The folder's own name is taken as given.
std::string viewerFindNoCase(const char* path);

// The same separator rule for texts handed to the scene library's readers.
std::string viewerFilePath(const char* path);

// Writes a whole file with `write`, under the same separator rule as viewerOpen: into a
// sibling ("<name>.part") first, which takes the file's place only once it is written
// and closed without error, so that a write failing part way (a full disk) leaves the
// stored file as it was. A file that is not a regular one (a device) is written in place.
// 1 when the file was written.
int viewerWriteFile(const char* path, const std::function<void(FILE*)>& write);
