// The window view's texture loader: the search for the file and the loader chosen by
// the extension.
#include <cctype>
#include <cstdio>
#include <string>

#include "display/BmpHeader.h"
#include "display/GlWindowView.h"
#include "foundation/FileHelpers.h"
#include "display/ImageTexture.h"
#include "foundation/PathHelpers.h"
#include "gl/GlDispatch.h"

namespace {

// The current-folder prefix of the platform.
constexpr const char* kHere = "./";

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// can hold for letters outside ASCII.
std::string lowered(const char* text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Returns 0 when the search or the choice of loader fails. The width and height are then left
// unwritten, so check the texture before using them.
unsigned GlWindowView::loadTexture(const char* path, int* width, int* height)
{
    unsigned texture = 0;
    return loadTextureFile(path, &texture, width, height) ? texture : 0;
}

// Tries the path as given, then the bare file name in the current folder, then the last folder of
// the path below the current one. For "data/icons/a.png" the tries are that path, "./a.png" and
// "./icons/a.png".
bool GlWindowView::loadTextureFile(const char* path, unsigned* texture, int* width, int* height)
{
    *texture = 0;
    if (!path || !*path)
        return false;
    std::string resolved = path;
    if (!fileExists(path)) {
        const std::string here = std::string(kHere) + pathFileName(path);
        if (fileExists(here.c_str())) {
            resolved = here;
        } else if (!pathHasDir(path)) {
            std::printf("Cannot find texture: %s\n", path);
            return false;
        } else {
            const std::string below = std::string(kHere) + pathLastName(pathDir(path)) + "/" + pathFileName(path);
            if (!fileExists(below.c_str())) {
                std::printf("Cannot find texture: %s\n", path);
                return false;
            }
            resolved = below;
        }
    }
    // The lower-case copy serves only the extension tests. The loaders get the resolved name in
    // its own case, because file systems may tell cases apart.
    const std::string lower = lowered(resolved.c_str());
    // Points into resolved, which must not change from here on.
    const char* file = resolved.c_str();
    const ImageSize* size = nullptr;
    // The extension is matched anywhere in the resolved path and the first branch that fits wins,
    // so "a.png.bmp" goes to the PNG loader.
    if (lower.find(".tga") != std::string::npos) {
        tgaReader->loadTexture(file, texture, 0);
        *width = static_cast<int>(tgaReader->width);
        *height = tgaReader->height;
        return true;
    }
    if (lower.find(".jpg") != std::string::npos || lower.find(".jpeg") != std::string::npos) {
        jpegTexture(jpegSizeRecord, file, texture);
        size = jpegSizeRecord;
    } else if (lower.find(".png") != std::string::npos) {
        pngTexture(pngSizeRecord, file, texture);
        size = pngSizeRecord;
    } else if (lower.find(".gif") != std::string::npos) {
        gifTexture(gifSizeRecord, file, texture);
        size = gifSizeRecord;
    } else if (lower.find(".bmp") != std::string::npos) {
        loadBmpTexture(bmpSizeRecord, file, texture);
        size = bmpSizeRecord;
    } else {
        return false;
    }
    *width = size->width;
    *height = size->height;
    return true;
}

int GlWindowView::loadBmpTexture(ImageSize* size, const char* path, unsigned* texture)
{
    bmpSize(size, path);
    *texture = imageTexture(path, 1);
    // Binding 0 would select GL's default texture, so a failed load leaves the current binding
    // alone.
    if (*texture)
        gl().glBindTexture(GL_TEXTURE_2D, *texture);
    return 1;
}

int GlWindowView::bmpSize(ImageSize* size, const char* path) { return bmpFileSize(size, path); }

void GlWindowView::deleteTexture(unsigned texture)
{
    if (texture)
        gl().glDeleteTextures(1, &texture);
}
