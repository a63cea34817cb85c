#pragma once
// An icon catalogue: the image references of a catalogue list file, owned by the list
// (cleared entries are deleted). One entry per line, six tab-separated fields:
//   id  name  value  scale  (ignored word)  image path

#include <cstdio>

#include "foundation/Array.h"
#include "foundation/TextureRef.h"

class CatalogList : public DArray<TextureRef> {
public:
    // Longest name and path kept of a line; longer words are read whole and cut.
    static constexpr int kNameMax = 79;
    static constexpr int kPathMax = 255;

    // Empties the list, then reads the file: 1 when it opened (also when it held no usable
    // line), 0 when it did not (the list stays empty).
    int load(const char* path);
    // The same lines from an open stream, left open (the list is emptied first).
    void read(FILE* file);
};
