#pragma once
// An image reference: the record through which icons, zone textures and map layers name
// an image file and hold its loaded texture. Created zeroed; owns its three texts.

struct TextureRef {
    int reserved1 = 0;  // an icon catalogue entry's id (0 for an entity's own icon)
    int reserved2 = 0;  // a catalogue entry's value (low 16 bits: symbol parameter)
    int width = 0;      // pixel size, filled by the loader
    int height = 0;
    unsigned int texture = 0;  // GL texture name; 0 while nothing is loaded
    float scale = 0.0f;        // display factor; owners set 1.0 for an image from a file
    char* type = nullptr;      // the path's extension without its point, upper case
    char* name = nullptr;      // display name; never a pure number
    char* path = nullptr;      // the image file's path, copied unchanged

    TextureRef() = default;
    TextureRef(const TextureRef&) = delete;
    TextureRef& operator=(const TextureRef&) = delete;
    ~TextureRef() { release(); }

    // Frees path and type; a non-empty text with an extension becomes the path and its
    // upper-cased extension the type, anything else leaves both null.
    void setPath(const char* text);
    // Frees name; a non-empty text that is not a number becomes the name.
    void setName(const char* text);
    // Frees the three texts; sizes, scale and texture stay.
    void release();
};
