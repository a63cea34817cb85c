#include "foundation/InstallFolders.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/ScratchPool.h"
#include "os/Environment.h"
#include "os/FileSystem.h"

namespace {

// Heap strings made once; plain pointers so that they are usable from static
// initialisers that run before main.
constinit char* g_installDir = nullptr;
constinit char* g_dataDir = nullptr;
constinit char* g_tarvikDir = nullptr;
constinit char* g_tarvikDataDir = nullptr;

char* heapCopy(const std::string& s)
{
    char* p = static_cast<char*>(std::malloc(s.size() + 1));
    if (p)
        std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

bool isEmpty(const char* s) { return !s || !*s; }

const char* cached(char*& cache, const std::string& value)
{
    std::free(cache);
    cache = heapCopy(value);
    return cache;
}

// Replaces the digit of every "<sep><from><sep>" by `to`.
char* replaceVersionFolder(char* text, char from, char to)
{
    for (char* p = text; *p; ++p) {
        auto isSep = [](char c) { return c == '/' || c == '\\'; };
        if (isSep(p[0]) && p[1] == from && isSep(p[2]))
            p[1] = to;
    }
    return text;
}

}  // namespace

const char* getInstallDir()
{
    if (!isEmpty(g_installDir))
        return g_installDir;
    const char* env = std::getenv("ORVIST_DIR");
    if (!env)
        return nullptr;
    std::string value = env;
    while (!value.empty() && value.back() == '/')
        value.pop_back();
    while (!value.empty() && value.back() == '\\')
        value.pop_back();
    // Later readers of the environment see the trimmed folder too; getenv's own text is
    // never written to.
    if (value.size() != std::strlen(env))
        osSetEnv("ORVIST_DIR", value.c_str());
    return cached(g_installDir, value);
}

const char* getDataDir()
{
    if (!isEmpty(g_dataDir))
        return g_dataDir;
    if (const char* env = std::getenv("ORVIST_DATA"))
        return cached(g_dataDir, env);
    const char* install = getInstallDir();
    if (!install)
        return "/Data";
    return cached(g_dataDir, std::string(install) + "/Data");
}

const char* getTarvikDir()
{
    if (!isEmpty(g_tarvikDir))
        return g_tarvikDir;
    const char* env = std::getenv("TARVIK_DIR");
    if (!env)
        return nullptr;
    return cached(g_tarvikDir, env);
}

const char* getTarvikDataDir()
{
    if (!isEmpty(g_tarvikDataDir))
        return g_tarvikDataDir;
    if (const char* env = std::getenv("TARVIK_DATA"))
        return cached(g_tarvikDataDir, env);
    const char* dir = getTarvikDir();
    if (!dir)
        return "/Data";
    return cached(g_tarvikDataDir, std::string(dir) + "/Data");
}

char* getModuleDir()
{
    std::string exe = osExecutablePath();
    size_t cut = exe.find_last_of("/\\");
    std::string dir = cut == std::string::npos ? exe : exe.substr(0, cut + 1);
    return strGetNew(static_cast<int>(dir.size()), dir.c_str());
}

char* pathUpgradeVersion(const char* path)
{
    if (!path)
        return nullptr;
    char* out = strGetNew(static_cast<int>(std::strlen(path)), path);
    replaceVersionFolder(out, '5', '7');
    return replaceVersionFolder(out, '6', '7');
}

char* pathUpgradeVersion6(const char* path)
{
    if (!path)
        return nullptr;
    return replaceVersionFolder(strGetNew(static_cast<int>(std::strlen(path)), path), '5', '6');
}

void releaseFolderCaches()
{
    for (char** cache : {&g_installDir, &g_dataDir, &g_tarvikDir, &g_tarvikDataDir}) {
        std::free(*cache);
        *cache = nullptr;
    }
}
