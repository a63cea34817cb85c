/*
 * Builds file paths with forward slashes from parts in either style, and reports where reading
 * stopped.
 */
#include "environment/SectionFiles.h"

namespace {

// A null part counts as empty text.
std::string part(const char* text)
{
    std::string out = text ? text : "";
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

}  // namespace

std::string sideFilePath(const char* folder, const char* subfolder, const char* name, const char* extension)
{
    return part(folder) + "/" + part(subfolder) + "/" + part(name) + "." + extension;
}

std::string runtimeFilePath(const char* folder, const char* name) { return part(folder) + "/" + part(name) + ".rt"; }

void reportStop(const char* path, const char* what, FILE* file)
{
    // Without an open file the position is shown as -1.
    std::printf("Cannot load %s: reading stopped in the %s at byte %ld\n", path, what, file ? std::ftell(file) : -1L);
}
