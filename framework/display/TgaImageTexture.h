#pragma once
// The level-0 uploads of a decoded TGA image into a texture the caller names; each needs a
// current OpenGL context. TgaImage's own texture members are built beside them.
class TgaImage;

// Level 0 of texture from the image, without filters.
void uploadImage(const TgaImage* image, unsigned texture);
// Replaces the whole level-0 image of texture with the pixels (RGBA, or RGB for 3 bytes).
void updateImage(const TgaImage* image, unsigned texture);
