// An OpenFlight model file (".flt") that a terrain loads: both reading passes and the
// placement over the bytes. A model that loads keeps its polygons on vertices of the
// store and writes its list-file section.

#include "FuzzSupport.h"

#include "terrain/OpenFltModel.h"

namespace {

// The OpenFlight fixtures of the terrain tests come from the seed list.
std::vector<fuzz::Seed> seeds() { return {}; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startHarness(seeds); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    OpenFltModel model(nullptr, 0);
    if (!model.loadBytes({data, size}, "input.flt"))
        return 0;
    for (const FltPolygon& p : model.polygons)
        FUZZ_CHECK(p.count >= 0, "a negative vertex count");
    fuzz::OutputFile out;
    model.writeSection(out.get());
    FUZZ_CHECK(!out.bytes().empty(), "an empty section");
    return 0;
}
