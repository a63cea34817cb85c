#include "os/LibraryHandle.h"

#include <dlfcn.h>

int osLibraryRelease(void* handle)
{
    if (!handle)
        return 0;
    return dlclose(handle) == 0 ? 1 : 0;
}
