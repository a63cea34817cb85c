#include "os/LibraryHandle.h"

#include <dlfcn.h>

#include <cstdio>

void* osLibraryLoad(const char* path, char* error, int errorSize)
{
    if (error && errorSize > 0)
        error[0] = '\0';
    if (!path || !*path)
        return nullptr;
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle && error && errorSize > 0) {
        const char* why = dlerror();
        std::snprintf(error, static_cast<size_t>(errorSize), "%s", why ? why : "the library does not load");
    }
    return handle;
}

void* osLibrarySymbol(void* handle, const char* name)
{
    if (!handle || !name)
        return nullptr;
    dlerror();
    return dlsym(handle, name);
}

int osLibraryRelease(void* handle)
{
    if (!handle)
        return 0;
    return dlclose(handle) == 0 ? 1 : 0;
}
