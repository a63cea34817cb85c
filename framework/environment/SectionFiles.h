#pragma once
// The paths of the mesh and wind files and the message of a file that stops.
#include <cstdio>
#include <string>

// folder/subfolder/name.ext, each part read with either separator.
std::string sideFilePath(const char* folder, const char* subfolder, const char* name, const char* extension);
// folder/name.rt.
std::string runtimeFilePath(const char* folder, const char* name);
// "Cannot load <path>: reading stopped in the <what> at byte N".
void reportStop(const char* path, const char* what, FILE* file);
