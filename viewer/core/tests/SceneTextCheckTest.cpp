// Model files of the scene library's text forms are read only when whole: its readers crash
// or never return on some files cut short.

#include <string>

#include <osg/Geode>
#include <osg/Group>
#include <osg/Geometry>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/ModelCache.h"
#include "core/SceneTextCheck.h"

using coretest::readFile;
using coretest::TempDir;
using coretest::writeFile;

namespace {

// A named group over a quad (a geometry with its list of primitive sets, where a cut
// file crashed the reader); the name may hold what the writer must escape.
osg::ref_ptr<osg::Group> quadModel(const std::string& name)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->setName(name);
    osg::ref_ptr<osg::Geode> body = new osg::Geode;
    body->addDrawable(osg::createTexturedQuadGeometry(osg::Vec3(), osg::Vec3(1, 0, 0), osg::Vec3(0, 1, 0)));
    root->addChild(body);
    return root;
}

bool scannedWhole(const std::string& text)
{
    SceneTextScan scan;
    scan.feed(text);
    return scan.whole();
}

}  // namespace

// Every prefix of a file written by the scene library, in both text forms: whole only
// before the first block opens (a header the reader refuses by itself) and once the last
// one has closed. Fed a byte at a time, the answer is the same.
TEST(SceneTextCheck, OnlyTheWholeFileOfEachTextFormIsWhole)
{
    TempDir tmp;
    const std::string name = "a \"quoted\" {name}\\";
    for (const char* form : {"osgt", "osg"}) {
        SCOPED_TRACE(form);
        const std::string file = tmp / (std::string("box.") + form);
        ASSERT_TRUE(osgDB::writeNodeFile(*quadModel(name), file));
        osg::ref_ptr<osg::Node> back = osgDB::readRefNodeFile(file);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getName(), name) << "the writer's escapes are the ones the scan knows";
        const std::string text = readFile(file);
        const std::size_t first = text.find('{'), last = text.rfind('}');
        ASSERT_NE(first, std::string::npos);
        SceneTextScan bytewise;
        for (std::size_t n = 0; n <= text.size(); ++n) {
            const bool want = n <= first || n > last;
            ASSERT_EQ(scannedWhole(text.substr(0, n)), want) << "prefix of " << n << " bytes";
            ASSERT_EQ(bytewise.whole(), want) << "prefix of " << n << " bytes, a byte at a time";
            if (n < text.size())
                bytewise.feed({text.data() + n, 1});
        }
    }
}

// A cut-short or misclosed file of a text form is refused with a message, and the reader
// never sees it; the whole file, and files of other forms, are read as before.
TEST(SceneTextCheck, ACutFileIsRefusedBeforeTheReaderGetsIt)
{
    TempDir tmp;
    ASSERT_TRUE(osgDB::writeNodeFile(*quadModel("tank"), tmp / "whole.osgt"));
    ASSERT_TRUE(osgDB::writeNodeFile(*quadModel("tank"), tmp / "whole.osgb"));
    const std::string text = readFile(tmp / "whole.osgt");
    const std::size_t quoted = text.find("\"tank") + 3;
    const std::size_t list = text.find("PrimitiveSetList");
    ASSERT_NE(list, std::string::npos);
    const struct Row {
        const char* name;
        std::string bytes;
        bool read;
    } rows[] = {
        {"whole.osgt", text, true},
        {"in a quoted text.osgt", text.substr(0, quoted), false},                      // the reader never returned
        {"after a list opens.osgt", text.substr(0, text.find('{', list) + 2), false},  // it crashed
        {"a block closed too soon.osgt", "}\n" + text, false},
        {"cut.OSGT", text.substr(0, text.size() / 2), false},
        {"cut.osg", "osg::Group {\n  name \"x\"\n", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string file = tmp / r.name;
        writeFile(file, r.bytes);
        testing::internal::CaptureStdout();
        osg::ref_ptr<osg::Node> node = readModelFile(file.c_str());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(node != nullptr, r.read);
        EXPECT_EQ(out, r.read ? "" : "Cannot read model file " + file + ": it is cut short\n");
    }
    EXPECT_TRUE(readModelFile((tmp / "whole.osgb").c_str()));
    EXPECT_EQ(sceneTextIsWhole(tmp / "none.osgt"), 1) << "a missing file is the reader's to tell";
}
