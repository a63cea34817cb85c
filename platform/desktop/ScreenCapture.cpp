/*
 * Copies a part of the X screen into a BMP file. captureScreen and captureScreenRect open a
 * display of their own and pass a rectangle to capture, which reads the visible pixels into a
 * CapturedBitmap as 0xRRGGBB values; writeBitmapFile then turns these into a file. Failures travel
 * through g_captureError rather than return values: capture clears it first and succeeds only if
 * it is still null after the write.
 */
#include "desktop/ScreenCapture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "desktop/XErrorTrap.h"

namespace {

// Set by the first failing step of a capture (a later failing step overwrites it).
const char* g_captureError = nullptr;

// BMP layout: one accessor per field over the header bytes, little-endian.
constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
// Offsets count from the start of their own header, not from the start of the file.
constexpr int kOffType = 0, kOffFileSize = 2, kOffReserved1 = 6, kOffReserved2 = 8, kOffBits = 10;
constexpr int kOffInfoSize = 0, kOffWidth = 4, kOffHeight = 8, kOffPlanes = 12, kOffBitCount = 14, kOffCompression = 16,
              kOffImageSize = 20, kOffXPels = 24, kOffYPels = 28, kOffClrUsed = 32, kOffClrImportant = 36;
static_assert(kOffBits + 4 == kFileHeaderSize, "file header is 14 bytes");
static_assert(kOffClrImportant + 4 == kInfoHeaderSize, "information header is 40 bytes");

// Writes byte by byte, so the file is little-endian whatever the machine's own order is.
void put16(std::uint8_t* at, std::uint32_t v)
{
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* at, std::uint32_t v)
{
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
}

// Planes times bits per pixel, rounded up to a depth a BMP can hold.
int colourBits(int bitsPerPixel)
{
    if (bitsPerPixel <= 1)
        return 1;
    if (bitsPerPixel <= 4)
        return 4;
    if (bitsPerPixel <= 8)
        return 8;
    if (bitsPerPixel <= 16)
        return 16;
    if (bitsPerPixel <= 24)
        return 24;
    return 32;
}

// Counts the zero bits below the mask: 0xF800 gives 11. A zero mask gives 0 instead of looping
// forever.
int maskShift(unsigned long mask)
{
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// A channel of a pixel scaled to 8 bits.
std::uint32_t channel(unsigned long pixel, unsigned long mask)
{
    if (!mask)
        return 0;
    unsigned long v = (pixel & mask) >> maskShift(mask);
    unsigned long max = mask >> maskShift(mask);
    // Rounds to the nearest value. With mask 0xF800 the maximum is 31, so a channel of 16 becomes
    // (16 * 255 + 15) / 31 = 132, and 31 becomes exactly 255.
    return static_cast<std::uint32_t>(max == 255 ? v : (v * 255 + max / 2) / max);
}

// Takes a rectangle that may lie partly or wholly off the screen; the file always gets the full
// width and height asked for.
int capture(Display* display, int x, int y, int width, int height, const char* fileName)
{
    g_captureError = nullptr;
    if (width <= 0 || height <= 0) {
        g_captureError = "CreateBitmapInfoStruct error: GetObject";
        return 0;
    }
    const int screen = DefaultScreen(display);
    const int screenW = DisplayWidth(display, screen);
    const int screenH = DisplayHeight(display, screen);
    Visual* visual = DefaultVisual(display, screen);
    int depth = DefaultDepth(display, screen);

    CapturedBitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(static_cast<size_t>(width) * height, 0);
    bitmap.bitsPerPixel = depth;
    int formats = 0;
    // Depth and storage size differ, as with depth 24 kept in 32 bits. This value matters when no
    // part of the rectangle is on the screen and so no image supplies one.
    if (XPixmapFormatValues* list = XListPixmapFormats(display, &formats)) {
        for (int i = 0; i < formats; ++i)
            if (list[i].depth == depth)
                bitmap.bitsPerPixel = list[i].bits_per_pixel;
        XFree(list);
    }

    // Only the part on the screen is read; the rest stays black.
    const int ix = std::max(x, 0), iy = std::max(y, 0);
    // Added in 64 bits so that a large x plus width cannot overflow before it is clipped to the
    // screen.
    const int ex = static_cast<int>(std::min<long long>(static_cast<long long>(x) + width, screenW));
    const int ey = static_cast<int>(std::min<long long>(static_cast<long long>(y) + height, screenH));
    // An empty overlap skips the read and still writes a black picture.
    if (ix < ex && iy < ey) {
        xClearError();
        XImage* image = XGetImage(display, DefaultRootWindow(display), ix, iy, static_cast<unsigned>(ex - ix),
                                  static_cast<unsigned>(ey - iy), AllPlanes, ZPixmap);
        // Waits until the server has handled everything sent, so an error from the read has
        // arrived before it is tested.
        XSync(display, False);
        if (!image || xHadError()) {
            if (image)
                XDestroyImage(image);
            g_captureError = "CreateBMPFile error: GetDIBits";
            return 0;
        }
        bitmap.bitsPerPixel = image->bits_per_pixel;
        // An image may come without channel masks; the default visual's are used then.
        const unsigned long rm = image->red_mask ? image->red_mask : visual->red_mask;
        const unsigned long gm = image->green_mask ? image->green_mask : visual->green_mask;
        const unsigned long bm = image->blue_mask ? image->blue_mask : visual->blue_mask;
        for (int row = iy; row < ey; ++row) {
            for (int col = ix; col < ex; ++col) {
                unsigned long p = XGetPixel(image, col - ix, row - iy);
                // The target index counts from the rectangle's corner, the source index from the
                // clipped one. With x = -10, screen column 0 is column 0 of the image but column
                // 10 of the bitmap.
                bitmap.pixels[static_cast<size_t>(row - y) * width + (col - x)] =
                    channel(p, rm) << 16 | channel(p, gm) << 8 | channel(p, bm);
            }
        }
        XDestroyImage(image);
    }
    writeBitmapFile(fileName, bitmap);
    return g_captureError ? 0 : 1;
}

}  // namespace

// Reports failure only by setting g_captureError and does not clear it, so a caller that wants a
// result must clear it beforehand, as capture does.
void writeBitmapFile(const char* fileName, const CapturedBitmap& bitmap)
{
    const int bits = colourBits(bitmap.bitsPerPixel);
    if (bits < 16 || bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() < static_cast<size_t>(bitmap.width) * bitmap.height) {
        // Palette screens are not read here.
        g_captureError = "CreateBMPFile error: GetDIBits";
        return;
    }
    // Only 16-bit files get a colour table, of 65536 zeroed entries; 24 and 32 bits have none.
    const std::uint32_t colours = bits < 24 ? 1u << bits : 0;
    // BMP rows are padded to a multiple of 4 bytes. Three pixels of 24 bits are 72 bits: 72 + 31 =
    // 103, cut down to 96, which is 12 bytes, 9 of colour and 3 of padding.
    const std::uint32_t rowBytes = ((static_cast<std::uint32_t>(bitmap.width) * bits + 31) & ~31u) / 8;
    const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(bitmap.height);

    std::vector<std::uint8_t> bits_(imageSize, 0);
    for (int r = 0; r < bitmap.height; ++r) {
        // A positive height means the rows are stored bottom up, so row 0 of a three-row bitmap
        // goes to offset 2 * rowBytes.
        std::uint8_t* out = bits_.data() + static_cast<size_t>(bitmap.height - 1 - r) * rowBytes;
        for (int c = 0; c < bitmap.width; ++c) {
            const std::uint32_t p = bitmap.pixels[static_cast<size_t>(r) * bitmap.width + c];
            const std::uint8_t red = p >> 16 & 0xFF, green = p >> 8 & 0xFF, blue = p & 0xFF;
            if (bits == 16) {
                // Packs five bits per channel with the top bit left zero: red 255, green 128, blue
                // 8 become 31, 16, 1 and the value 0x7E01.
                put16(out, static_cast<std::uint32_t>((red >> 3) << 10 | (green >> 3) << 5 | blue >> 3));
                out += 2;
            } else {
                *out++ = blue;
                *out++ = green;
                *out++ = red;
                if (bits == 32)
                    *out++ = 0;
            }
        }
    }

    std::uint8_t fileHeader[kFileHeaderSize] = {};
    // The pixels start after both headers and the colour table, which has 4 bytes per entry: at 54
    // without a table.
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + colours * 4;
    // The letters "BM" in little-endian order.
    put16(fileHeader + kOffType, 0x4D42);
    put32(fileHeader + kOffFileSize, offset + imageSize);
    put16(fileHeader + kOffReserved1, 0);
    put16(fileHeader + kOffReserved2, 0);
    put32(fileHeader + kOffBits, offset);

    std::vector<std::uint8_t> info(kInfoHeaderSize + colours * 4, 0);
    put32(&info[kOffInfoSize], kInfoHeaderSize);
    put32(&info[kOffWidth], static_cast<std::uint32_t>(bitmap.width));
    put32(&info[kOffHeight], static_cast<std::uint32_t>(bitmap.height));
    put16(&info[kOffPlanes], 1);
    put16(&info[kOffBitCount], static_cast<std::uint32_t>(bits));
    put32(&info[kOffCompression], 0);
    put32(&info[kOffImageSize], imageSize);
    put32(&info[kOffXPels], 0);
    put32(&info[kOffYPels], 0);
    put32(&info[kOffClrUsed], colours);
    put32(&info[kOffClrImportant], 0);

    // A null or empty name counts as a file that cannot be opened.
    FILE* f = fileName && *fileName ? std::fopen(fileName, "wb") : nullptr;
    if (!f) {
        g_captureError = "CreateBMPFile error: CreateFile";
        return;
    }
    // A failed write does not stop the later ones, so the file is closed in every case and the
    // last failure is the one kept.
    if (std::fwrite(fileHeader, 1, sizeof fileHeader, f) != sizeof fileHeader)
        g_captureError = "CreateBMPFile error: WriteFile1";
    if (std::fwrite(info.data(), 1, info.size(), f) != info.size())
        g_captureError = "CreateBMPFile error: WriteFile2";
    if (std::fwrite(bits_.data(), 1, bits_.size(), f) != bits_.size())
        g_captureError = "CreateBMPFile error: WriteFile3";
    // Buffered data may reach the disk only now, so a failing close counts as a failed capture.
    if (std::fclose(f) != 0)
        g_captureError = "CreateBMPFile error: CloseHandle";
}

// Without a display the result is 0 and g_captureError stays null.
int captureScreen(const char* fileName)
{
    g_captureError = nullptr;
    Display* display = xOpenDisplay();
    if (!display)
        return 0;
    const int screen = DefaultScreen(display);
    int ok = capture(display, 0, 0, std::abs(DisplayWidth(display, screen)), std::abs(DisplayHeight(display, screen)),
                     fileName);
    xCloseDisplay(display);
    return ok;
}

// The corners may come in any order, and the larger coordinate is not included: x1 = 30 and x2 =
// 10 capture columns 10 to 29. Equal coordinates give a zero size, which capture refuses.
int captureScreenRect(int x1, int y1, int x2, int y2, const char* fileName)
{
    g_captureError = nullptr;
    Display* display = xOpenDisplay();
    if (!display)
        return 0;
    // Sizes in 64 bits: corners far apart must not overflow; no screen is that large.
    const long long w = std::llabs(static_cast<long long>(x2) - x1);
    const long long h = std::llabs(static_cast<long long>(y2) - y1);
    // The size test comes before the narrowing to int, and the comma expression sets the error
    // text and yields 0.
    int ok = w > 65535 || h > 65535 ? (g_captureError = "CreateBitmapInfoStruct error: GetObject", 0)
                                    : capture(display, std::min(x1, x2), std::min(y1, y2), static_cast<int>(w),
                                              static_cast<int>(h), fileName);
    xCloseDisplay(display);
    return ok;
}
