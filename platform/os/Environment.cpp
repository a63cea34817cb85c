#include "os/Environment.h"

#include <cstdlib>

bool osSetEnv(const char* name, const char* value)
{
    if (!name || !*name || !value)
        return false;
    return ::setenv(name, value, 1) == 0;
}

bool osUnsetEnv(const char* name)
{
    if (!name || !*name)
        return false;
    return ::unsetenv(name) == 0;
}
