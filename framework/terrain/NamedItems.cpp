/*
 * Settles the file name a layer saves under: pathWithOwnExtension unifies the separators first,
 * then asks lowerExtensionOf whether the wanted extension is already there.
 */
#include "terrain/NamedItems.h"

#include <cctype>

#include "foundation/PathHelpers.h"

std::string lowerExtensionOf(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last slash belongs to a folder, so "maps.d/coast" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::string pathWithOwnExtension(const char* path, const char* extension)
{
    std::string target = pathWithSlashes(path);
    // Only the path's side is lowered, so the extension must come in lower case.
    if (lowerExtensionOf(target) == extension)
        return target;
    const std::size_t dot = target.rfind('.');
    const std::size_t slash = target.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        target.erase(dot);
    return target + "." + extension;
}
