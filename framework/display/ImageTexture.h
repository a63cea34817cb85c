#pragma once
// Any image format SDL_image reads, uploaded as a 32-bit RGBA texture with its
// rows turned bottom-up as OpenGL wants them. A current OpenGL context is needed.

#include "foundation/ImageSize.h"

struct SDL_Surface;

// Texture name of the loaded image, 0 when it does not load (the SDL_image
// error is printed). With mipmaps the levels are built by GLU.
unsigned imageTexture(const char* path, int mipmaps);

// New surface of the same size and masks with the rows in reverse order; the
// caller frees it. Null when the surface cannot be made.
SDL_Surface* flipSurface(SDL_Surface* surface);

// Size probe (size left as it was when it fails), then imageTexture with
// mipmaps; the name goes to texture and stays bound. 1 when a texture was made.
int jpegTexture(ImageSize* size, const char* path, unsigned* texture);
int pngTexture(ImageSize* size, const char* path, unsigned* texture);
int gifTexture(ImageSize* size, const char* path, unsigned* texture);
