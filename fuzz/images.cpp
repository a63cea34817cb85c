// Image files named by a hostile database: the TGA decoder and the JPEG, PNG, GIF and BMP
// size probes, each given the same bytes through its in-memory entry.

#include "FuzzSupport.h"

#include "foundation/ImageSize.h"
#include "display/BmpHeader.h"
#include "foundation/TgaImage.h"

namespace {

// The headers of a bitmap with the information header (stored bottom-up and top-down) and
// with the old core header: the tests build theirs by hand.
std::vector<fuzz::Seed> seeds()
{
    auto put = [](std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto bitmap = [&](std::uint32_t header, std::int32_t width, std::int32_t height) {
        std::vector<std::uint8_t> b{'B', 'M'};
        put(b, 70, 4);
        put(b, 0, 4);
        put(b, 14 + header, 4);
        put(b, header, 4);
        const int field = header == 12 ? 2 : 4;
        put(b, static_cast<std::uint32_t>(width), field);
        put(b, static_cast<std::uint32_t>(height), field);
        put(b, 1, 2);
        put(b, 24, 2);
        while (b.size() < 14 + header)
            b.push_back(0);
        for (int i = 0; i < 16; ++i)
            b.push_back(static_cast<std::uint8_t>(i * 16));
        return b;
    };
    return {{"info.bmp", bitmap(40, 2, 2)}, {"topdown.bmp", bitmap(40, 3, -2)}, {"core.bmp", bitmap(12, 4, 1)}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::writeSeedsWhenAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TgaImage image;
    if (image.decode(std::span<const std::uint8_t>(data, size)) == TgaImage::kDone) {
        FUZZ_CHECK(image.data != nullptr, "");
        const std::size_t bytes = std::size_t{image.width} * static_cast<std::size_t>(image.height) *
                                  static_cast<std::size_t>(image.bytesPerPixel);
        volatile unsigned char last = image.data[bytes - 1];  // the whole picture is there
        (void)last;
    }
    ImageSize s;
    {
        fuzz::InputFile in(data, size);
        jpegSize(&s, in.get());
    }
    {
        fuzz::InputFile in(data, size);
        pngSize(&s, in.get());
    }
    {
        fuzz::InputFile in(data, size);
        gifSize(&s, in.get());
    }
    bmpHeaderSize(&s, std::span<const std::uint8_t>(data, size));
    return 0;
}
