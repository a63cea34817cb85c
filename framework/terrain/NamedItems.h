#pragma once
// Lookups by name in a layer's list of named items (patches, frame objects), and the
// file name a layer saves to under its own extension.
#include <cstring>
#include <string>

#include "foundation/Array.h"

// The index of the first item whose name is the text, else -1.
template <class T>
int namedIndex(const Array<T>& items, const char* text)
{
    for (int i = 0; text && i < items.count; ++i)
        if (std::strcmp(items.items[i]->name, text) == 0)
            return i;
    return -1;
}

template <class T>
T* namedFind(const Array<T>& items, const char* text)
{
    const int at = namedIndex(items, text);
    return at < 0 ? nullptr : items.items[at];
}

// The path with '/' separators and the extension (without its point), which replaces
// another one unless the path has it already in any case.
std::string pathWithOwnExtension(const char* path, const char* extension);
// The extension of the path's file name in lower case, without its point; "" for none.
std::string lowerExtensionOf(const std::string& path);
