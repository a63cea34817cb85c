/*
 * Splits name:subname at the first colon; call strAfterColon before strCutAtColon, whose cut hides
 * the colon.
 */
#include "foundation/UserDataPath.h"

#include "foundation/ScratchPool.h"

#include <cstring>

const char* strCutAtColon(char* text)
{
    if (!text)
        return nullptr;
    char* colon = std::strchr(text, ':');
    if (!colon)
        return text;
    const int length = static_cast<int>(colon - text);
    // Copied before the cut; a leading colon gives an empty name.
    const char* name = strGetNew(length, text);
    *colon = 0;
    return name;
}

const char* strAfterColon(const char* text)
{
    if (!text)
        return nullptr;
    const char* colon = std::strchr(text, ':');
    return colon ? colon + 1 : text + std::strlen(text);
}
