#include "shared/ViewerHome.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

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

namespace {

// The stream's writes and its close, both without error.
int finish(FILE* f, const std::function<void(FILE*)>& write)
{
    write(f);
    const bool written = !ferror(f);
    return fclose(f) == 0 && written;
}

}  // namespace

int viewerWriteFile(const char* path, const std::function<void(FILE*)>& write)
{
    if (!path || !*path)
        return 0;
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const std::string& given : {std::string(path), viewerFilePath(path)}) {
        fs::path target(given);
        // A link keeps pointing at its file: the file is what is replaced.
        if (fs::is_symlink(target, ec)) {
            const fs::path real = fs::canonical(target, ec);
            if (!ec)
                target = real;
        }
        const fs::file_status status = fs::status(target, ec);
        if (fs::exists(status) && !fs::is_regular_file(status)) {
            FILE* f = fopen(target.c_str(), "w");
            if (f)
                return finish(f, write);
            continue;
        }
        const std::string part = target.string() + ".part";
        FILE* f = fopen(part.c_str(), "w");
        if (!f)
            continue;
        if (finish(f, write) && std::rename(part.c_str(), target.c_str()) == 0)
            return 1;
        std::remove(part.c_str());
        return 0;
    }
    return 0;
}
