#pragma once
// The paths of the mesh and wind files, the message of a file that stops, and the file
// forms the managers share.
#include <cstdio>
#include <string>

// folder/subfolder/name.ext, each part read with either separator.
std::string sideFilePath(const char* folder, const char* subfolder, const char* name, const char* extension);
// folder/name.rt.
std::string runtimeFilePath(const char* folder, const char* name);
// "Cannot load <path>: reading stopped in the <what> at byte N".
void reportStop(const char* path, const char* what, FILE* file);

// The file forms every manager has alike, over its `write(FILE*)`, `writeRt(FILE*)` and
// `readStream(FILE*)`: the side file (the version line, then the records), read back with
// the message of a file that stops, and the records appended to a runtime file.
template <class Manager>
int writeManagerFile(Manager& manager, const std::string& path, int version)
{
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return 0;
    std::fprintf(file, "%d\n", version);
    manager.write(file);
    return std::fclose(file) == 0;
}

template <class Manager>
int readManagerFile(Manager& manager, const std::string& path, const char* what)
{
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return 0;
    const int ok = manager.readStream(file);
    if (!ok)
        reportStop(path.c_str(), what, file);
    std::fclose(file);
    return ok;
}

template <class Manager>
int appendManagerRt(Manager& manager, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "ab+");
    if (!file)
        return 0;
    manager.writeRt(file);
    std::fflush(file);
    return std::fclose(file) == 0;
}
