/*
 * Widens byte text into a single malloc'ed buffer, freeing the previous copy before it makes a new
 * one.
 */
#include "foundation/WideText.h"

#include <cstdlib>
#include <cstring>

namespace {
wchar_t* gWide = nullptr;
}

const wchar_t* toWide(const char* text)
{
    wideTextRelease();
    if (!text)
        return nullptr;
    const std::size_t n = std::strlen(text);
    gWide = static_cast<wchar_t*>(std::malloc((n + 1) * sizeof(wchar_t)));
    if (!gWide)
        return nullptr;
    // The unsigned char step keeps high bytes positive: 0xE9 becomes 0x00E9 instead of a
    // sign-extended value.
    for (std::size_t i = 0; i < n; ++i)
        gWide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    gWide[n] = 0;
    return gWide;
}

void wideTextRelease()
{
    std::free(gWide);
    gWide = nullptr;
}
