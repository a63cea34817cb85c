// The line-drawing files of a terrain: the wire-frame file (".wrf"), the frame file
// ("osgf") and the vertex arrays of a scene-graph ASCII model (".osg"). A file that
// reads is written and the written file must read again with as many records.
//
// Input: one byte choosing the format (its value modulo 3, in the order above), then
// the file.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "terrain/OsgFrameLayer.h"
#include "terrain/WFrameLayer.h"

namespace {

constexpr std::uint8_t kFormats = 3;

std::string wrfText(WFrameLayer& layer)
{
    fuzz::OutputFile out;
    layer.write(out.get());
    return out.bytes();
}

std::string frameText(OsgFrameLayer& layer)
{
    fuzz::OutputFile out;
    layer.write(out.get());
    return out.bytes();
}

fuzz::Seed behind(std::uint8_t format, const char* name, const std::string& text)
{
    std::vector<std::uint8_t> bytes{format};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return {name, bytes};
}

// A grid patch and a textured quadtree, a frame object in a local frame, and a small
// scene-graph model, written by the tree's writers or as the converter lays one out.
std::vector<fuzz::Seed> seeds()
{
    WFrameLayer frames;
    auto* grid = new WFramePatch("grid", &frames);
    grid->allocGrid(2, 3);
    grid->setCorners(WCoord(0, 0, 0, 0), WCoord(30, 20, 0, 0));
    grid->grid.table[1][2].z = 12;
    frames.patches.add(grid);
    auto* tree = new WFramePatch("tree", &frames);
    tree->buildTree(WCoord(0, 0, 4, 0), WCoord(60, 80, 8, 0), 50);
    tree->root->children[1]->texture.setPath("tiles/nw.png");
    frames.patches.add(tree);

    OsgFrameLayer drawings;
    auto* object = new OsgFrameObject("frame", &drawings);
    object->coordMode = kFrameLocal;
    object->origin = WCoord(45, 7, 0, 2);
    object->polylines.push_back({FramePoint{0, 0, 0}, FramePoint{10, 0, 0}, FramePoint{10, 10, 5}});
    drawings.objects.add(object);

    const std::string osg = "Geode {\n  Geometry {\n    VertexArray Vec3Array 3\n    {\n      0 0 1\n      4 0 2\n"
                            "      0 4 3\n    }\n  }\n}\n";
    return {behind(0, "frames.wrf", wrfText(frames)), behind(1, "drawings.osgf", frameText(drawings)),
            behind(2, "model.osg", osg)};
}

void readWrf(const std::string& bytes)
{
    WFrameLayer layer;
    {
        fuzz::InputFile in(fuzz::bytesOf(bytes));
        if (layer.load(in.get(), "input.wrf") <= 0 || layer.patches.count == 0)
            return;
    }
    const std::string written = wrfText(layer);
    WFrameLayer again;
    fuzz::InputFile in(fuzz::bytesOf(written));
    FUZZ_CHECK(again.load(in.get(), "written.wrf") == layer.patches.count, written);
}

void readFrames(const std::string& bytes)
{
    OsgFrameLayer layer;
    {
        fuzz::InputFile in(fuzz::bytesOf(bytes));
        if (layer.load(in.get(), "input.osgf") <= 0)
            return;
    }
    const std::string written = frameText(layer);
    OsgFrameLayer again;
    fuzz::InputFile in(fuzz::bytesOf(written));
    FUZZ_CHECK(again.load(in.get(), "written.osgf") == layer.objects.count, written);
}

void scanModel(const std::string& bytes)
{
    OsgFrameLayer layer;
    fuzz::InputFile in(fuzz::bytesOf(bytes));
    FUZZ_CHECK(layer.scanOsg(in.get(), "input") == 1, bytes);
    layer.splitLongSegments(1);
    const std::string written = frameText(layer);
    OsgFrameLayer again;
    fuzz::InputFile back(fuzz::bytesOf(written));
    FUZZ_CHECK(again.load(back.get(), "written.osgf") == 1, written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startHarness(seeds); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const fuzz::FreshProcess fresh;
    const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % kFormats) {
    case 0: readWrf(file); break;
    case 1: readFrames(file); break;
    default: scanModel(file); break;
    }
    return 0;
}

FUZZ_TEXT_MUTATOR(1)
