/*
 * The setters drop the old text first, so a refused one leaves null, not the former value. The
 * type is always derived from the path: "a.png" gives "PNG".
 */
#include "foundation/TextureRef.h"

#include <cctype>
#include <cstdlib>

#include "foundation/PathHelpers.h"
#include "foundation/StringCopy.h"
#include "foundation/StringHelpers.h"

void TextureRef::setPath(const char* text)
{
    strFree(path);
    strFree(type);
    path = nullptr;
    type = nullptr;
    if (!text || !*text || !pathHasAnyExtension(text))
        return;
    path = strDup(text);
    type = strDup(pathExtension(text, 0));
    for (char* p = type; p && *p; ++p)
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}

void TextureRef::setName(const char* text)
{
    strFree(name);
    name = nullptr;
    if (text && *text && !strIsNumber(text))
        name = strDup(text);
}

void TextureRef::release()
{
    strFree(type);
    strFree(name);
    strFree(path);
    // Nulling the pointers lets the destructor run release again after an explicit call.
    type = name = path = nullptr;
}
