/*
 * Loads an image file and leaves it in OpenGL as a texture, passing through three surfaces: the
 * image as loaded, a 32-bit RGBA conversion and a copy with its rows reversed. The surfaces live
 * only until the upload is done, since OpenGL keeps its own copy of the pixels. The JPEG, PNG and
 * GIF entries share one helper and differ only in the probe that finds the size.
 */
#include "display/ImageTexture.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Red in the lowest byte, then green, blue and alpha, whatever the byte order.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
constexpr Uint32 kRed = 0x000000FF, kGreen = 0x0000FF00, kBlue = 0x00FF0000, kAlpha = 0xFF000000;
#else
constexpr Uint32 kRed = 0xFF000000, kGreen = 0x00FF0000, kBlue = 0x0000FF00, kAlpha = 0x000000FF;
#endif

// Copies the rows of from into to, last row first; both have the same size.
void copyRowsReversed(SDL_Surface* from, SDL_Surface* to)
{
    SDL_LockSurface(from);
    SDL_LockSurface(to);
    // Only the pixels are copied, not the padding, as the two pitches may differ: a 24-bit row 5
    // pixels wide has 15 bytes of pixels but may have a pitch of 16.
    const int rowBytes = from->w * from->format->BytesPerPixel;
    const auto* src = static_cast<const Uint8*>(from->pixels);
    auto* dst = static_cast<Uint8*>(to->pixels);
    for (int y = 0; y < from->h; ++y)
        std::memcpy(dst + y * to->pitch, src + (from->h - 1 - y) * from->pitch, static_cast<std::size_t>(rowBytes));
    SDL_UnlockSurface(to);
    SDL_UnlockSurface(from);
}

// The load does not depend on the probe: an image whose size is not found can still give a texture
// and a result of 1.
int probeAndLoad(int (*probe)(ImageSize*, const char*), ImageSize* size, const char* path, unsigned* texture)
{
    ImageSize found;
    if (probe(&found, path) && size)
        *size = found;
    const unsigned name = imageTexture(path, 1);
    if (texture)
        *texture = name;
    // After a failed load this binds 0, so the texture bound before does not stay current.
    glBindTexture(GL_TEXTURE_2D, name);
    return name != 0;
}

}  // namespace

SDL_Surface* flipSurface(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    const SDL_PixelFormat* f = surface->format;
    SDL_Surface* flipped = SDL_CreateRGBSurface(SDL_SWSURFACE, surface->w, surface->h, f->BitsPerPixel, f->Rmask,
                                                f->Gmask, f->Bmask, f->Amask);
    if (flipped)
        copyRowsReversed(surface, flipped);
    return flipped;
}

unsigned imageTexture(const char* path, int mipmaps)
{
    SDL_Surface* image = IMG_Load(path ? path : "");
    if (!image) {
        const std::string line = std::string("IMG_Load: ") + IMG_GetError() + "\n";
        std::puts(line.c_str());
        return 0;
    }
    // This single pixel is never drawn; it only supplies the pixel format for the conversion.
    SDL_Surface* model = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, kRed, kGreen, kBlue, kAlpha);
    SDL_Surface* rgba = model ? SDL_ConvertSurface(image, model->format, SDL_SWSURFACE) : nullptr;
    // flipSurface passes null through, so a failure in any step above skips the upload, reaches
    // the releases below and returns 0.
    SDL_Surface* flipped = flipSurface(rgba);
    GLuint name = 0;
    if (flipped) {
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        GLint alignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // 32-bit rows are always aligned
        if (mipmaps) {
            gluBuild2DMipmaps(GL_TEXTURE_2D, 4, flipped->w, flipped->h, GL_RGBA, GL_UNSIGNED_BYTE, flipped->pixels);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, 4, flipped->w, flipped->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped->pixels);
            // The default minifying filter expects mipmap levels, and with only level 0 loaded the
            // texture would be incomplete, so a plain filter must be set.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    }
    if (flipped)
        SDL_FreeSurface(flipped);
    if (rgba)
        SDL_FreeSurface(rgba);
    if (model)
        SDL_FreeSurface(model);
    SDL_FreeSurface(image);
    return name;
}

int jpegTexture(ImageSize* size, const char* path, unsigned* texture)
{
    return probeAndLoad(jpegSize, size, path, texture);
}
int pngTexture(ImageSize* size, const char* path, unsigned* texture)
{
    return probeAndLoad(pngSize, size, path, texture);
}
int gifTexture(ImageSize* size, const char* path, unsigned* texture)
{
    return probeAndLoad(gifSize, size, path, texture);
}
