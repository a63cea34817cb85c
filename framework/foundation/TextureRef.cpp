#include "foundation/TextureRef.h"

#include <cctype>
#include <cstdlib>

#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"

void TextureRef::setPath(const char* text)
{
    std::free(path);
    std::free(type);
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
    std::free(name);
    name = nullptr;
    if (text && *text && !strIsNumber(text))
        name = strDup(text);
}

void TextureRef::release()
{
    std::free(type);
    std::free(name);
    std::free(path);
    type = name = path = nullptr;
}
