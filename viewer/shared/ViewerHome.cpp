#include "shared/ViewerHome.h"

#include <algorithm>
#include <cstdlib>

#ifndef LU_DEFAULT_HOME
#error "LU_DEFAULT_HOME is set by the build"
#endif

const char* viewerDefaultHome() { return LU_DEFAULT_HOME; }

const char* getViewerHome()
{
    const char* home = getenv("LUMBRA_DIR");
    return home ? home : viewerDefaultHome();
}

std::string fallbackModelPath() { return std::string(viewerDefaultHome()) + "/Data/OpenFlt/Models/sphere.flt"; }

std::string viewerFilePath(const char* path)
{
    std::string p = path ? path : "";
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

FILE* viewerOpen(const char* path, const char* mode)
{
    if (!path || !*path)
        return nullptr;
    FILE* f = fopen(path, mode);
    if (!f) {
        std::string slashed = viewerFilePath(path);
        if (slashed != path)
            f = fopen(slashed.c_str(), mode);
    }
    return f;
}
