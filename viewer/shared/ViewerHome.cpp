/*
 * Finds the viewer home and opens or replaces files whose names may have Windows separators or
 * letter case. Reading tries the name as given, then with slashes, then a case-blind search of the
 * folder. Writing tries only the first two and normally goes through a temporary sibling that is
 * renamed over the target.
 */
#include "shared/ViewerHome.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/StringSearch.h"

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

std::string viewerFindNoCase(const char* path)
{
    namespace fs = std::filesystem;
    const fs::path given(viewerFilePath(path));
    const std::string name = given.filename().string();
    // A path ending in a separator has no file name to look for.
    if (name.empty())
        return {};
    std::error_code ec;
    const fs::path folder = given.has_parent_path() ? given.parent_path() : fs::path(".");
    std::string found;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (!strSameNoCase(it->path().filename().string().c_str(), name.c_str()) || it->is_directory(kind))
            continue;
        // The scan goes on after a match to notice a second one, so the result does not depend on
        // directory order.
        if (!found.empty())
            return {};  // two names that differ only in case: neither is the one meant
        // A bare name was searched in "."; only the file name is returned, so the result has no
        // folder either.
        found = (given.has_parent_path() ? it->path() : it->path().filename()).string();
    }
    return ec ? std::string() : found;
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
    // A name from a Windows user or file matches its file in any case there.
    if (!f && mode && *mode == 'r' && errno == ENOENT) {
        const std::string found = viewerFindNoCase(path);
        if (!found.empty())
            f = fopen(found.c_str(), mode);
    }
    return f;
}

namespace {

// The stream's writes and its close, both without error.
int finish(FILE* f, const std::function<void(FILE*)>& write)
{
    write(f);
    // The error flag must be read before the close ends the stream. The close counts as well,
    // because buffered data may reach the disk only then.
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
        // Renaming a sibling over a device would replace the device itself, so it is opened
        // directly.
        if (fs::exists(status) && !fs::is_regular_file(status)) {
            FILE* f = fopen(target.c_str(), "w");
            if (f)
                return finish(f, write);
            continue;
        }
        // "a.lmb" is written as "a.lmb.part" in the same folder, which keeps the rename within one
        // file system.
        const std::string part = target.string() + ".part";
        FILE* f = fopen(part.c_str(), "w");
        if (!f)
            continue;
        if (finish(f, write) && std::rename(part.c_str(), target.c_str()) == 0)
            return 1;
        // A failed write or rename removes the partial file and does not go on to the second
        // spelling.
        std::remove(part.c_str());
        return 0;
    }
    return 0;
}
