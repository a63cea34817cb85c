// The check that a file of the scene library's text forms is whole before its reader gets
// it: any bytes are scanned, in one piece or two, with the same answer; a file found whole
// is no longer whole with one more block opened, nor with a quoted text left open.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "core/SceneTextCheck.h"

#include <osg/Geode>
#include <osg/Group>
#include <osg/ShapeDrawable>
#include <osgDB/WriteFile>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

namespace {

// A small model in both text forms, written by the scene library: a named group (a name
// with a quote, a brace and a backslash in it) over a box.
std::vector<fuzz::Seed> seeds()
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->setName("a \"quoted\" {name}\\");
    osg::ref_ptr<osg::Geode> body = new osg::Geode;
    body->addDrawable(new osg::ShapeDrawable(new osg::Box(osg::Vec3(), 1)));
    root->addChild(body);
    std::vector<fuzz::Seed> out;
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    for (const char* name : {"box.osgt", "box.osg"}) {
        const std::string file = (folder / ("scene_text_seed_" + std::to_string(::getpid()) + name)).string();
        if (osgDB::writeNodeFile(*root, file))
            out.push_back({name, fuzz::fileBytes(file)});
        std::remove(file.c_str());
    }
    return out;
}

bool wholeIn(std::span<const char> first, std::span<const char> second)
{
    SceneTextScan scan;
    scan.feed(first);
    scan.feed(second);
    return scan.whole();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startHarness(seeds); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const char> text(reinterpret_cast<const char*>(data), size);
    SceneTextScan scan;
    scan.feed(text);
    const bool whole = scan.whole();
    const std::size_t cut = size ? data[0] % size : 0;
    FUZZ_CHECK(wholeIn(text.first(cut), text.subspan(cut)) == whole, std::string(text.data(), size));
    if (whole) {
        FUZZ_CHECK(!wholeIn(text, std::span<const char>("{", 1)), std::string(text.data(), size));
        FUZZ_CHECK(!wholeIn(text, std::span<const char>("\"", 1)), std::string(text.data(), size));
    }
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
