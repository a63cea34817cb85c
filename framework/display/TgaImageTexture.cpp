// TgaImage's texture side: the decoded rows uploaded as OpenGL textures. It is built with
// the display library, beside the GL it calls; the decoding stays in the foundation.
#include "display/TgaImageTexture.h"

#include <GL/gl.h>

#include "foundation/TgaImage.h"

namespace {

void setFilter(int filter)
{
    GLint mag, min;
    switch (filter) {
    case 0:
        mag = GL_NEAREST;
        min = GL_NEAREST;
        break;
    case 1:
        mag = GL_LINEAR;
        min = GL_LINEAR;
        break;
    case 2:
        mag = GL_LINEAR;
        min = GL_LINEAR_MIPMAP_NEAREST;
        break;
    case 3:
        mag = GL_LINEAR;
        min = GL_LINEAR_MIPMAP_LINEAR;
        break;
    default: return;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
}

void defineLevel0(const TgaImage& image)
{
    // RGB rows of an odd width are not 4-byte aligned; the buffer is packed.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, image.bytesPerPixel, static_cast<GLsizei>(image.width), image.height, 0,
                 image.bytesPerPixel == 3 ? GL_RGB : GL_RGBA, GL_UNSIGNED_BYTE, image.data);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

}  // namespace

unsigned TgaImage::createTexture(int filter)
{
    if (!loaded)
        return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    upload(name, filter);
    return name;
}

void TgaImage::upload(unsigned texture, int filter) const
{
    if (!loaded)
        return;
    glBindTexture(GL_TEXTURE_2D, texture);
    // The mipmap filters need levels below 0; let the driver build them.
    if (filter == 2 || filter == 3)
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    defineLevel0(*this);
    setFilter(filter);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

int TgaImage::loadTexture(const char* path, unsigned* texture, int filter)
{
    const int code = load(path);
    if (code != kDone)
        return code;
    const unsigned name = createTexture(filter);
    if (texture)
        *texture = name;
    return kDone;
}

int TgaImage::loadInto(const char* path, unsigned texture, int filter)
{
    const int code = load(path);
    if (code == kDone)
        upload(texture, filter);
    return code;
}

int TgaImage::decodeTexture(std::span<const std::uint8_t> file, unsigned* texture, int filter)
{
    const int code = decode(file);
    if (code != kDone)
        return code;
    const unsigned name = createTexture(filter);
    if (texture)
        *texture = name;
    return kDone;
}

int TgaImage::decodeInto(std::span<const std::uint8_t> file, unsigned texture, int filter)
{
    const int code = decode(file);
    if (code == kDone)
        upload(texture, filter);
    return code;
}

void uploadImage(const TgaImage* image, unsigned texture)
{
    if (!image || !image->loaded)
        return;
    glBindTexture(GL_TEXTURE_2D, texture);
    defineLevel0(*image);
}

void updateImage(const TgaImage* image, unsigned texture)
{
    if (!image || !image->loaded)
        return;
    glBindTexture(GL_TEXTURE_2D, texture);
    // Read as many bytes per pixel as the buffer holds: RGBA over an RGB buffer
    // would read a third past its end.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(image->width), image->height,
                    image->bytesPerPixel == 3 ? GL_RGB : GL_RGBA, GL_UNSIGNED_BYTE, image->data);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}
