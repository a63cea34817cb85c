// The earth file of the globe image generator: its XML text and the map, image layers and
// sky read from it.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "globe/EarthFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::writeSeedsWhenAsked([] { return std::vector<fuzz::Seed>{}; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    globe::EarthFile earth;
    if (!earth.readText(text, "maps/input.earth"))
        return 0;
    // Every layer kept names its image, resolved against the file's folder.
    for (const globe::EarthImageLayer& image : earth.images)
        FUZZ_CHECK(image.url.size() > 0 && image.url.find('\\') == std::string::npos, image.url);
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
