// Image files named by a hostile database: the TGA decoder and the JPEG, PNG and GIF size
// probes, each given the same bytes through its in-memory entry.

#include "FuzzSupport.h"

#include "foundation/ImageSize.h"
#include "foundation/TgaImage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::writeSeedsWhenAsked([] { return std::vector<fuzz::Seed>{}; });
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
    return 0;
}
