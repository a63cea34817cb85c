/*
 * Checks the viewer classes that makeViewer builds by kind number: how they read records of
 * different format versions, write them back, copy their settings and answer questions about
 * themselves. The largest test is driven by a table: each row gives a kind, a version and the text
 * that follows the common part, and a callback then inspects the viewer that was read. The
 * remaining tests cover the write and read round trip, defaults and setters, header snippets, main
 * loop ownership, assign and runtime file mode. The DELTA_ROOT variable and the runtime file mode
 * outlive a single viewer, so tests that depend on them set them first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/RecordWord.h"
#include "dbmodel/RuntimeFileMode.h"
#include "dbmodel/SceneGraphViewers.h"
#include "dbmodel/ViewerKinds.h"
#include "dbmodel/ViewerRep.h"
#include "os/Environment.h"

using namespace dbtest;

namespace {
// One code block as the reader of that version takes it.
std::string codeBlock(int v)
{
    // The newest format is tested first because a version such as 600 also satisfies the 546 check
    // below and would get the older layout.
    if (v >= 557)
        return "0\n***\n0\t0\t0\n***\n";
    if (v >= 546)
        return "0\n0\t0\t0\n***\n";
    // The zero is the length of the code text, so no text follows it.
    return "0\n";
}

// The common part of a viewer: kind, main file, code and, from 164 on, the source files.
std::string common(int kind, int v, const char* mainFile = "main.cpp")
{
    // The code block comes before the source files, and this order has to match the reader, which
    // takes the record strictly from front to back.
    std::string text = std::to_string(kind) + "\n" + mainFile + "\n" + codeBlock(v);
    // The list is a count followed by that many paths. At 163 the record goes straight from the
    // code block to the lines of the kind, at 164 the count 1 and one path come in between.
    if (v >= 164)
        text += "1\nC:\\Orv\\5\\src\\a.cpp\n";
    return text;
}

// Three lines shared by the osgearth rows. The 2 that opens the second line is what the 499 row
// expects in position.ctype.
const std::string kPosition = "1.000000\t2.000000\t3.000000\n2\t31\t78\n0.000000\n";

struct KindCase {
    // Shown by SCOPED_TRACE when a row fails. A version in the name is just a label; the version
    // field decides what is built and read.
    const char* name;
    int kind;
    int version;
    std::string lines;  // after the common part
    std::function<void(Viewer&)> check;
};

// The cast is unchecked, so T must be the class that makeViewer returns for the kind of the row. A
// wrong pair is undefined behaviour, not a failed test.
template <class T>
T& as(Viewer& v)
{
    return static_cast<T&>(v);
}
}  // namespace

// Rows come mostly in neighbouring versions around a format change, such as vega 552 and 553. The
// older row shows the default that remains when the line is absent, the newer one a stored value
// that differs from it: option is 1 without the line and 4 with it.
TEST(ViewerKinds, EveryGateReadsTheLinesItGates)
{
    // A Delta viewer builds its mapPath from this variable when it is constructed, and the
    // OsgSettings test sets it. With the variable present, the delta 164 row, which has no map
    // line, would show that path instead of the expected one.
    ASSERT_TRUE(osUnsetEnv("DELTA_ROOT"));
    const std::vector<KindCase> cases = {
        {"user", 1, 687, "C:\\Orv\\5\\u.cpp\n",
         [](Viewer& v) { EXPECT_STREQ(as<VwrUser>(v).userFile, "C:\\Orv\\7\\u.cpp"); }},
        {"vega 552", 3, 552, "a\nb\n", [](Viewer& v) { EXPECT_EQ(as<VwrVegaPrime>(v).option, 1); }},
        {"vega 553", 3, 553, "a\nb\n4\n", [](Viewer& v) { EXPECT_EQ(as<VwrVegaPrime>(v).option, 4); }},
        {"gearth 58", 4, 58, "C:\\Orv\\5\\out\n",
         [](Viewer& v) {
             EXPECT_STREQ(as<VwrGEarth>(v).outputDir, "C:\\Orv\\5\\out");  // not upgraded
             // Version 58 has no option line, so 3 is the value from construction. The next row
             // stores 5 to tell the two apart.
             EXPECT_EQ(as<VwrGEarth>(v).option, 3);
         }},
        {"gearth 59", 4, 59, "out\n5\n", [](Viewer& v) { EXPECT_EQ(as<VwrGEarth>(v).option, 5); }},
        {"gearth 60", 4, 60, "out\n5\n4\n<a/>",
         [](Viewer& v) { EXPECT_STREQ(as<VwrGEarth>(v).kmlText.getText(), "<a/>"); }},
        {"stk 131", 6, 131, "", [](Viewer& v) { EXPECT_STREQ(as<VwrSTK>(v).firstPath, ""); }},
        {"stk 132", 6, 132, "p1\n2\nx.cpp\ny.cpp\n",
         [](Viewer& v) {
             // Before 164 the common part holds no source files, and here the STK lines carry
             // their own list: the 2 after p1 is the count, x.cpp and y.cpp are the entries.
             EXPECT_STREQ(as<VwrSTK>(v).firstPath, "p1");
             EXPECT_STREQ(as<VwrSTK>(v).secondPath, "");
             EXPECT_EQ(v.sourceFiles.count, 23);  // 21 built in, then the two of the file
         }},
        {"stk 133", 6, 133, "p1\n0\n20.000000\t0.500000\nA\nB\n",
         [](Viewer& v) {
             auto& s = as<VwrSTK>(v);
             // The 0 after p1 is the count of source files, not the mode. The number for mode
             // appears in front of the rates in the 135 row, so here mode keeps its initial value.
             EXPECT_EQ(s.mode, 0);
             EXPECT_FLOAT_EQ(s.rateA, 20.0f);
             // Only two rates are stored at 133, so rateC stays at its default 1. The 224 row has
             // a third number and expects 3.
             EXPECT_FLOAT_EQ(s.rateC, 1.0f);
             EXPECT_STREQ(s.modeNameB, "B");
         }},
        {"stk 135", 6, 135, "p1\np2\n0\n1\t20.000000\t0.500000\nA\nB\n",
         [](Viewer& v) {
             // The second path now precedes the file count, so the 0 after p2 is an empty list and
             // the 1 that begins the next line is the mode.
             EXPECT_STREQ(as<VwrSTK>(v).secondPath, "p2");
             EXPECT_EQ(as<VwrSTK>(v).mode, 1);
             // For STK the answer depends on mode, which this row has just read as 1. Triton also
             // reads mode 1 below and still answers 0.
             EXPECT_EQ(v.ownsMainLoop(), 1);
         }},
        {"stk 224", 6, 224, "p1\np2\n1\t20.000000\t0.500000\t3.000000\nLongerThanNineteenChars\nB\n",
         [](Viewer& v) {
             EXPECT_FLOAT_EQ(as<VwrSTK>(v).rateC, 3.0f);
             // The name has 23 characters and 19 are kept. The reader must still consume the other
             // four, or they would be taken for the next name and the tail check would fail.
             EXPECT_STREQ(as<VwrSTK>(v).modeNameA, "LongerThanNineteenC");
         }},
        {"triton 322", 10, 322, "a\nb\n1\n",
         [](Viewer& v) {
             EXPECT_EQ(as<VwrTriton>(v).mode, 1);
             // The line holds a single number, which goes to mode, so option shows its default 1.
             // From 323 a second number on the same line replaces it.
             EXPECT_EQ(as<VwrTriton>(v).option, 1);
             EXPECT_EQ(v.ownsMainLoop(), 0);
         }},
        {"triton 323", 10, 323, "a\nb\n0\t7\n", [](Viewer& v) { EXPECT_EQ(as<VwrTriton>(v).option, 7); }},
        {"qt 324", 11, 324, "p\n",
         [](Viewer& v) {
             EXPECT_STREQ(as<VwrQt>(v).name, "");
             EXPECT_EQ(as<VwrQt>(v).openGl, 0);
         }},
        {"qt 325", 11, 325, "p\nQtName\n", [](Viewer& v) { EXPECT_STREQ(as<VwrQt>(v).name, "QtName"); }},
        {"qt 326", 11, 326, "p\nQtName\n1\n", [](Viewer& v) { EXPECT_EQ(as<VwrQt>(v).openGl, 1); }},
        {"simqt 341", 12, 341, "p\ndropped\n", [](Viewer& v) { EXPECT_EQ(as<VwrSimQt>(v).option, 0); }},
        {"simqt 350", 12, 350, "p\ndropped\n6\n", [](Viewer& v) { EXPECT_EQ(as<VwrSimQt>(v).option, 6); }},
        {"simqt 380", 12, 380, "C:\\Orv\\5\\p\n6\n",
         [](Viewer& v) {
             // Versions 341 and 350 have a line after the path that is read and thrown away. It is
             // gone at 380, so the 6 follows the path directly.
             EXPECT_EQ(as<VwrSimQt>(v).option, 6);
             // This path keeps its 5, whereas the userFile of the first row is changed from 5 to 7
             // while reading.
             EXPECT_STREQ(as<VwrSimQt>(v).path, "C:\\Orv\\5\\p");
         }},
        {"silver", 13, 687, "a\nb\n1\n", [](Viewer& v) { EXPECT_EQ(as<VwrSilverLining>(v).mode, 1); }},
        {"opengl 48", 2, 48, "0.500000\t0.250000\t1.000000\n",
         [](Viewer& v) {
             EXPECT_FLOAT_EQ(as<VwrOpenGl>(v).colorG, 0.25f);
             // No window size is stored at 48, so this is the default width.
             EXPECT_EQ(as<VwrOpenGl>(v).windowWidth, 800);
         }},
        {"opengl 90", 2, 90, "1.0\t1.0\t1.0\n640\n300\t200\n",
         [](Viewer& v) {
             // The 640 stands on a line of its own that must be consumed but not used; the width
             // comes from the line after it. The 95 and 96 rows pin down where that extra line
             // ends.
             EXPECT_EQ(as<VwrOpenGl>(v).windowWidth, 300);
             EXPECT_EQ(as<VwrOpenGl>(v).windowHeight, 200);
             // Flags are stored from 237 on. Until then they keep their initial 1, which is why
             // the 237 row stores zeros.
             EXPECT_EQ(as<VwrOpenGl>(v).flags[0], 1);
         }},
        {"opengl 236", 2, 236, "1.0\t1.0\t1.0\n300\t200\n", [](Viewer& v) { EXPECT_EQ(as<VwrOpenGl>(v).flags[1], 1); }},
        {"opengl 237", 2, 237, "1.0\t1.0\t1.0\n300\t200\n0\t0\n",
         [](Viewer& v) {
             EXPECT_EQ(as<VwrOpenGl>(v).flags[0], 0);
             EXPECT_EQ(as<VwrOpenGl>(v).flags[1], 0);
         }},
        {"opengl 390", 2, 390, "1.0\t1.0\t1.0\n300\t200\n0\t0\t1\n",
         [](Viewer& v) { EXPECT_EQ(as<VwrOpenGl>(v).flags[2], 1); }},
        {"opengl 574", 2, 574, "1.0\t1.0\t1.0\n1\t2\t3\t4\n0\t0\t1\t1\t0\t1\n",
         [](Viewer& v) {
             // The window line has grown from two numbers to four and now starts with windowX, and
             // the flags line has grown from three to six.
             EXPECT_EQ(as<VwrOpenGl>(v).windowX, 1);
             EXPECT_EQ(as<VwrOpenGl>(v).flags[5], 1);
         }},
        {"osg 89", 5, 89, "inc.h\nold\n1\t2\t3\t4\t9\t5\n6\t7\t9\t8\n",
         [](Viewer& v) {
             auto& o = as<VwrOSG>(v);
             // optionA is the sixth number of its line; the 9 before it does not end up here.
             EXPECT_EQ(o.optionA, 5);
             EXPECT_EQ(o.optionsC[1], 7);
             // In this older layout the third number of the line is skipped: 6, 7, 9, 8 gives 8
             // for optionsC[2], not 9.
             EXPECT_EQ(o.optionsC[2], 8);
             EXPECT_EQ(o.optionsD[1], 0);
         }},
        {"osg 280", 5, 280, "ov_osg.h\nold\n1\t2\t3\t4\t9\t5\n6\t7\t9\t8\n11\t12\n1\t2.0\t3.0\n",
         [](Viewer& v) {
             auto& o = as<VwrOSG>(v);
             // The old file names are replaced while reading, in the include line as well as in
             // the main file that the common part supplied.
             EXPECT_STREQ(o.includeFile, "ov_runtime_osg.h");
             EXPECT_STREQ(v.mainFile, "ov_runtime_osg.cpp");
             // The common part did contain one source file at this version, so the reader has
             // discarded it.
             EXPECT_EQ(v.sourceFiles.count, 0);
             EXPECT_EQ(o.optionsD[2], 12);
         }},
        {"osg 333", 5, 333, "i.h\n1\t2\t3\t4\t9\t5\n6\t7\t9\t8\n11\t12\t33\n1\t2.0\t3.0\t4.0\n1\t1\t1\t1\n",
         [](Viewer& v) {
             auto& o = as<VwrOSG>(v);
             EXPECT_EQ(o.osgVersion, 33);
             EXPECT_EQ(o.flags[0], 1);
             EXPECT_EQ(o.flags[4], 1);
             // The flags line has four numbers here, five at 336 and six at 345. A flag that the
             // line does not reach keeps its initial value, and that is 0 for flags[5].
             EXPECT_EQ(o.flags[5], 0);
         }},
        {"osg 347", 5, 347,
         "i.h\n1\t2\t3\t4\t9\t5\n1\t2\n6\t7\t9\t8\n1\t11\t12\t33\n5.0\t6.0\n1.0\t2.0\t3.0\n1.0\t2.0\t3.0\n"
         "0\t1\t1\t1\t1\t1\n0.5\t0.5\t0.5\t0.1\t50.0\t3\n",
         [](Viewer& v) {
             auto& o = as<VwrOSG>(v);
             EXPECT_EQ(o.optionsB[1], 2);
             EXPECT_EQ(o.optionsD[0], 1);
             EXPECT_FLOAT_EQ(o.distanceB, 6.0f);
             EXPECT_EQ(o.flags[5], 1);
             EXPECT_EQ(o.valuesF[0], 3);
             // The line ends after valuesF[0] at this version, so 12 is a default. The 411 row is
             // the first to store all three values.
             EXPECT_EQ(o.valuesF[1], 12);
         }},
        {"osg 672", 5, 672,
         "i.h\ncfg\n1\t2\t3\t4\t9\t5\n1\t2\t3\n6\t7\t8\nOther\n1\t11\t12\t35\n5.0\t6.0\n0\t1\t1\t1\t1\t1\n"
         "0.5\t0.5\t0.5\t0.1\t50.0\t3\t4\t5\n",
         [](Viewer& v) {
             auto& o = as<VwrOSG>(v);
             EXPECT_STREQ(o.getConfigName(), "cfg");
             EXPECT_STREQ(o.referencedName, "Other");
             // The unused third number has disappeared from this line by 672, so 6, 7, 8 maps
             // straight onto the three entries.
             EXPECT_EQ(o.optionsC[2], 8);
             EXPECT_EQ(o.valuesF[2], 5);
         }},
        {"osg 195", 5, 195, "i.h\nold\n1\t2\t3\t4\t9\t5\n6\t7\t9\t8\n11\n1\t2.0\t3.0\n",
         [](Viewer& v) {
             EXPECT_EQ(as<VwrOSG>(v).optionsD[1], 11);
             EXPECT_EQ(as<VwrOSG>(v).optionsD[2], 0);
         }},
        {"osg 328", 5, 328, "i.h\n1\t2\t3\t4\t9\t5\n6\t7\t9\t8\n11\t12\t32\n1\t2.0\t3.0\n",
         [](Viewer& v) {
             EXPECT_EQ(as<VwrOSG>(v).osgVersion, 32);
             // There is no flags line yet at 328, so this 1 is the initial value. The 336 row
             // stores 0 to prove that the flag is read.
             EXPECT_EQ(as<VwrOSG>(v).flags[0], 1);
         }},
        {"osg 336", 5, 336,
         "i.h\n1\t2\t3\t4\t9\t5\n6\t7\t9\t8\n11\t12\t33\n1\t2.0\t3.0\t4.0\n0\t1\t1\t1\t1\n"
         "0.5\t0.5\t0.5\t0.1\t50.0\t3\n",
         [](Viewer& v) {
             auto& o = as<VwrOSG>(v);
             EXPECT_EQ(o.flags[0], 0);
             EXPECT_EQ(o.flags[5], 0);
             EXPECT_FLOAT_EQ(o.colorR, 0.5f);
             EXPECT_FLOAT_EQ(o.distanceA, 200.0f);
         }},
        {"osg 345", 5, 345,
         "i.h\n1\t2\t3\t4\t9\t5\n6\t7\t9\t8\n1\t11\t12\t33\n1.0\t2.0\t3.0\n1.0\t2.0\t3.0\n"
         "0\t1\t1\t1\t1\t1\n0.5\t0.5\t0.5\t0.1\t50.0\t3\n",
         [](Viewer& v) {
             EXPECT_FLOAT_EQ(as<VwrOSG>(v).distanceA, 200.0f);
             EXPECT_EQ(as<VwrOSG>(v).flags[5], 1);
         }},
        {"osg 411", 5, 411,
         "i.h\n1\t2\t3\t4\t9\t5\n1\t2\t3\n6\t7\t9\t8\n1\t11\t12\t33\n5.0\t6.0\n1.0\t2.0\t3.0\n"
         "1.0\t2.0\t3.0\n0\t1\t1\t1\t1\t1\n0.5\t0.5\t0.5\t0.1\t50.0\t3\t4\t5\n",
         [](Viewer& v) { EXPECT_EQ(as<VwrOSG>(v).valuesF[2], 5); }},
        {"osg 500", 5, 500,
         "i.h\n1\t2\t3\t4\t9\t5\n1\t2\t3\n6\t7\t9\t8\n1\t11\t12\t33\n5.0\t6.0\n"
         "0\t1\t1\t1\t1\t1\n0.5\t0.5\t0.5\t0.1\t50.0\t3\t4\t5\n",
         [](Viewer& v) { EXPECT_EQ(as<VwrOSG>(v).valuesF[1], 4); }},
        {"osg 655", 5, 655,
         "i.h\n1\t2\t3\t4\t9\t5\n1\t2\t3\n6\t7\t9\t8\n1\t11\t12\t33\n5.0\t6.0\n"
         "0\t1\t1\t1\t1\t1\n0.5\t0.5\t0.5\t0.1\t50.0\t3\t4\t5\n",
         [](Viewer& v) { EXPECT_STREQ(as<VwrOSG>(v).getConfigName(), "default"); }},
        {"osg 656", 5, 656,
         "i.h\nDeFault\n1\t2\t3\t4\t9\t5\n1\t2\t3\n6\t7\t9\t8\n1\t11\t12\t33\n5.0\t6.0\n"
         "0\t1\t1\t1\t1\t1\n0.5\t0.5\t0.5\t0.1\t50.0\t3\t4\t5\n",
         [](Viewer& v) { EXPECT_EQ(as<VwrOSG>(v).configName, nullptr); }},
        {"delta 89", 7, 89, "a\nb\n1\t2\t3\t4\t5\t6\n7\t8\t9\t10\n",
         [](Viewer& v) {
             EXPECT_EQ(as<VwrDelta3D>(v).optionF, 10);
             // optionH has no line at 89; its number first shows up in the 164 row.
             EXPECT_EQ(as<VwrDelta3D>(v).optionH, 0);
         }},
        {"opengl 95", 2, 95, "1.0\t1.0\t1.0\n640\n300\t200\n",
         [](Viewer& v) { EXPECT_EQ(as<VwrOpenGl>(v).windowWidth, 300); }},
        {"opengl 96", 2, 96, "1.0\t1.0\t1.0\n300\t200\n",
         [](Viewer& v) { EXPECT_EQ(as<VwrOpenGl>(v).windowHeight, 200); }},
        {"source files before 164", 0, 163, "", [](Viewer& v) { EXPECT_EQ(v.sourceFiles.count, 0); }},
        {"source files from 164", 0, 164, "",
         [](Viewer& v) {
             ASSERT_EQ(v.sourceFiles.count, 1);
             EXPECT_STREQ(v.sourceFiles.items[0], "C:\\Orv\\5\\src\\a.cpp");  // kept as stored
             EXPECT_STREQ(v.mainFile, "main.cpp");
         }},
        {"delta 164", 7, 164, "a\nb\n1\t2\t3\t4\t5\t6\n7\t8\t9\t10\n11\n1\t2.0\t3.0\n",
         [](Viewer& v) {
             auto& d = as<VwrDelta3D>(v);
             EXPECT_STREQ(d.mapPath, "");
             EXPECT_EQ(d.optionH, 11);
         }},
        {"delta 200", 7, 200, "a\nb\nmap\n1\t2\t3\t4\t5\t6\n7\t8\t9\t10\n11\n1\t2.0\t3.0\n",
         [](Viewer& v) {
             auto& d = as<VwrDelta3D>(v);
             EXPECT_STREQ(d.mapPath, "map");
             // The single number 11 belongs to optionH. At 341 optionG is inserted in front of it,
             // so 12 and 11 go to optionG and optionH in that order.
             EXPECT_EQ(d.optionG, 0);
             EXPECT_EQ(d.optionH, 11);
         }},
        {"delta 341", 7, 341, "a\nb\nmap\n1\t2\t3\t4\t5\t6\n7\t8\t9\t10\n12\t11\n1.0\t2.0\t3.0\n1.0\t2.0\t3.0\n",
         [](Viewer& v) { EXPECT_EQ(as<VwrDelta3D>(v).optionG, 12); }},
        {"osgearth 499", 14, 499, "f\nn\n1\t1\n" + kPosition + "1\t2\t3\t4\n0\t1\t2\t99\n",
         [](Viewer& v) {
             auto& e = as<VwrOsgEarth>(v);
             EXPECT_EQ(e.flagB, 1);
             EXPECT_EQ(e.flagC, 1);
             EXPECT_EQ(e.optionD, 99);
             EXPECT_EQ(e.position.ctype, 2);
         }},
        {"osgearth 500", 14, 500,
         "f\nn\ns\n1\t0\t1\n" + kPosition + "1\t2\t3\t4\n0\t1\t2\t99\n1\t0\t0\t1\n5\t6\n7\t1.5\t2.5\t3.5\n",
         [](Viewer& v) {
             auto& e = as<VwrOsgEarth>(v);
             // flagB is the second of the three numbers 1, 0, 1, so a reader that kept the
             // two-number layout of 499 would get this wrong.
             EXPECT_EQ(e.flagB, 0);
             EXPECT_EQ(e.switches[3], 1);
             EXPECT_EQ(e.valueC, 7);
             EXPECT_FLOAT_EQ(e.vector[2], 3.5f);
         }},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the viewer, so it is destroyed after it and the pointer held by the
        // viewer stays valid.
        ViewerRep owner(0, 0, 0);
        std::unique_ptr<Viewer> viewer(makeViewer(c.kind, &owner));
        ASSERT_NE(viewer, nullptr);
        // OSG rows below 285 start from the old main file name, which gives the 280 row something
        // to rename.
        const bool oldOsg = c.kind == 5 && c.version < 285;
        // The word tail is a sentinel: a reader that takes too little or too much leaves the
        // stream somewhere else and the next word differs. The gearth 60 text has no line end
        // after it, so its stated length 4 must stop the reader exactly after the four characters
        // of the text.
        FILE* in = streamOf(common(c.kind, c.version, oldOsg ? "ov_osg.cpp" : "main.cpp") + c.lines + "tail\n");
        viewer->read(in, c.version);
        EXPECT_EQ(readRecordWord(in), "tail");
        fclose(in);
        c.check(*viewer);
    }
}

TEST(ViewerKinds, EveryKindWithAClassRoundTrips)
{
    for (int kind = 0; kind < kViewerKindCount; ++kind) {
        SCOPED_TRACE(kind);
        ViewerRep owner(0, 0, 0);
        std::unique_ptr<Viewer> viewer(makeViewer(kind, &owner));
        // The one number within the range that has no class. Callers of makeViewer have to be
        // ready for a null result here too, not just outside the range.
        if (kind == 8) {
            EXPECT_EQ(viewer, nullptr);
            continue;
        }
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->kind, kind);
        strcpy(viewer->mainFile, "main.cpp");
        // Some kinds already start with built-in files, so this entry is added to an empty list
        // for some and to a filled one for others.
        viewer->addSourceFile("src\\extra.cpp");
        const std::string text = writeToString([&](FILE* f) { viewer->write(f); });
        std::unique_ptr<Viewer> back(makeViewer(kind, &owner));
        FILE* in = streamOf(text);
        // write takes no version and always produces the current format, so its output has to be
        // read with the current version number.
        back->read(in, kDbFormatVersion);
        fclose(in);
        // Comparing the two texts covers whatever write emits without naming fields, but a field
        // that write leaves out would go unnoticed.
        EXPECT_EQ(writeToString([&](FILE* f) { back->write(f); }), text);
    }
    EXPECT_EQ(makeViewer(16, nullptr), nullptr);
    EXPECT_EQ(makeViewer(-1, nullptr), nullptr);
}

TEST(ViewerKinds, OsgSettings)
{
    // The third argument is the viewer kind, and ViewerRep creates the matching viewer itself. The
    // cast below relies on that 5.
    ViewerRep owner(0, 0, 5);
    auto& osg = *static_cast<VwrOSG*>(owner.viewer);
    osg.osgVersion = 33;
    EXPECT_NE(std::string(osg.headerSnippet()).find("#define _VOSG 33  // Viewer OpenSceneGraph\n"), std::string::npos);
    const std::string text = writeToString([&](FILE* f) { osg.write(f); });
    // The record gets 34 although osgVersion was set to 33 above: the header snippet follows the
    // field, the written record does not.
    EXPECT_NE(text.find("\n0\t0\t0\t34\n"), std::string::npos);

    for (const char* name : {"DEFAULT", ""}) {
        // A real name is set first, so a setter that ignored the next call would leave it behind
        // and fail the check.
        osg.setConfigName("mine");
        osg.setConfigName(name);
        // The default is represented by a null pointer, whatever the case of the name, and
        // getConfigName turns null back into a printable name. Code that uses configName directly
        // must expect null.
        EXPECT_EQ(osg.configName, nullptr);
        EXPECT_STREQ(osg.getConfigName(), "default");
    }
    osg.setReferencedName("Terrain");
    TestBase other(14, "Tank");
    // forget compares names, not addresses: the object called Tank leaves the reference alone,
    // while the later object called Terrain clears it without ever having been linked.
    osg.forget(&other);
    EXPECT_STREQ(osg.referencedName, "Terrain");
    TestBase terrain(14, "Terrain");
    osg.forget(&terrain);
    EXPECT_EQ(osg.referencedName, nullptr);

    // Must precede the construction of the viewer, since the path is put together at that point.
    ASSERT_TRUE(osSetEnv("DELTA_ROOT", "/opt/delta"));
    ViewerRep delta(0, 0, 7);
    EXPECT_STREQ(static_cast<VwrDelta3D*>(delta.viewer)->mapPath, "/opt/delta/examples/data/demoMap");
    ASSERT_EQ(delta.viewer->sourceFiles.count, 1);
    EXPECT_NE(std::string(delta.viewer->sourceFiles.items[0]).find("/runtime/delta3d/d3d_base.cpp"), std::string::npos);

    ViewerRep gl(0, 0, 2);
    // The lowest byte is red. 0x0000ff therefore gives red 255, scaled to 1.0, and blue 0.
    static_cast<VwrOpenGl*>(gl.viewer)->setColor(0x0000ff);
    EXPECT_FLOAT_EQ(static_cast<VwrOpenGl*>(gl.viewer)->colorR, 1.0f);
    EXPECT_FLOAT_EQ(static_cast<VwrOpenGl*>(gl.viewer)->colorB, 0.0f);
}

// The text is compared with its spacing and comments, so even a changed blank in a snippet fails.
// Kind 8 is absent because makeViewer returns null for it. The 34 for kind 5 is the initial
// osgVersion.
TEST(ViewerKinds, HeaderSnippetsAreByteExact)
{
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "#ifndef _VConsole // Viewer Console\n#define _VConsole\n#endif\n"},
        {1, "#ifndef _VUser // Viewer User\n#define _VUser\n#endif\n"},
        {2, "#ifndef _VOpenGL // Viewer OpenGL\n#define _VOpenGL\n#endif\n"},
        {3, "#ifndef _VVegaPrime // Viewer Vega-Prime\n#define _VVegaPrime\n#endif\n"},
        {4, "#ifndef _VGEarth // Viewer Google-Earth\n#define _VGEarth\n#endif\n"},
        {5, "#ifndef _VOSG\n#define _VOSG 34  // Viewer OpenSceneGraph\n#include \"ov_osg.h\"\n"
            "#include \"visual_effects.h\"\n#include \"sound_effects.h\"\n#endif\n"},
        {6, "#ifndef _VSTK  // Viewer STK\n#define _VSTK\n#endif\n"},
        {7, "#ifndef _VDelta3D  // Viewer Delta-3D\n#define _VDelta3D\n#endif\n"},
        {9, "#ifndef _VGLSTUDIO  // Viewer GL-Studio\n#define _VGLSTUDIO\n#endif\n"},
        {10, "#ifndef _VTRITON\n#define _VTRITON\n#include <Triton.h>\n#include <TritonDrawable.h>\n#endif\n"},
        {11, "#ifndef _VQT\n#define _VQT  // Viewer Qt\n#endif\n"},
        {12, "#ifndef _SIM_QT\n#define _SIM_QT  // May be used in Qt code\n#endif\n"},
        {13, "#ifndef _VSILVERLINING\n#define _VSILVERLINING\n#include <SilverLining.h>\n"
             "#include <SkyDrawable.h>\n#include <CloudsDrawable.h>\n#endif\n"},
        {14, "#ifndef _VOsgEarth  // Viewer OsgEarth\n#define _VOsgEarth\n#endif\n"},
        {15, "#ifndef _VTitan // Titan User\n#define _VTitan\n#endif\n"},
    };
    for (const auto& [kind, text] : cases) {
        std::unique_ptr<Viewer> viewer(makeViewer(kind, nullptr));
        EXPECT_STREQ(viewer->headerSnippet(), text) << kind;
    }
    // Built directly, as no kind in the table yields this class.
    VwrNVSG nvsg(nullptr);
    EXPECT_STREQ(nvsg.headerSnippet(), "#ifndef _VNVSG  // Viewer NVIDIA\n#define _VNVSG\n#endif\n");
    Viewer base(0, nullptr);
    EXPECT_STREQ(base.headerSnippet(), "");
}

TEST(ViewerKinds, MainLoopOwnership)
{
    TempDir dir;
    const std::string withMain = dir.str() + "/app.cpp";
    FILE* f = fopen(withMain.c_str(), "w");
    fputs("int WinMain(void) { return 0; }\n", f);
    // Closing flushes the text to disk; ownsMainLoop looks into the file by name and could
    // otherwise find it empty.
    fclose(f);
    VwrGlStudio studio(nullptr);
    strcpy(studio.mainFile, (dir.str() + "/missing.cpp").c_str());
    // A main file that cannot be opened counts as having no main loop, not as an error.
    EXPECT_EQ(studio.ownsMainLoop(), 0);
    strcpy(studio.mainFile, withMain.c_str());
    // The same object now answers 1, so the result is worked out from the current mainFile on each
    // call and not remembered.
    EXPECT_EQ(studio.ownsMainLoop(), 1);
    // These kinds answer without a main file or an owner. Kind 9 is left out because its answer
    // depends on the file, as shown above.
    const std::vector<std::pair<int, int>> owners = {{0, 0}, {2, 1}, {5, 0}, {11, 1}, {12, 1}, {13, 1}, {14, 0}};
    for (const auto& [kind, owns] : owners) {
        std::unique_ptr<Viewer> viewer(makeViewer(kind, nullptr));
        EXPECT_EQ(viewer->ownsMainLoop(), owns) << kind;
    }
}

TEST(ViewerKinds, AssignCopiesTheKindsOwnSettings)
{
    ViewerRep owner(0, 0, 5);
    VwrOSG source(&owner);
    source.setConfigName("night");
    source.setReferencedName("Terrain");
    source.osgVersion = 33;
    source.valuesF[2] = 9;
    source.addSourceFile("a.cpp");
    source.code.text = strDup("code");
    VwrOSG copy(nullptr);
    copy.assign(source);
    EXPECT_STREQ(copy.getConfigName(), "night");
    // The string is duplicated. With a shared pointer, changing or clearing the name in one viewer
    // would affect the other.
    EXPECT_NE(copy.referencedName, source.referencedName);
    EXPECT_EQ(copy.osgVersion, 33);
    EXPECT_EQ(copy.valuesF[2], 9);
    // assign takes over the owner as well, although the copy was built without one.
    EXPECT_EQ(copy.owner, &owner);
    EXPECT_EQ(copy.sourceFiles.count, 1);
    // The code text is deliberately not part of the copy, even though the source has some.
    EXPECT_EQ(copy.code.text, nullptr);

    VwrGEarth earth(nullptr);
    earth.kmlText.text = strDup("<a/>");
    strcpy(earth.outputDir, "out");
    VwrGEarth earthCopy(nullptr);
    // Filled beforehand so that the check can tell emptying from leaving the old text in place.
    earthCopy.kmlText.text = strDup("<old/>");
    earthCopy.assign(earth);
    EXPECT_STREQ(earthCopy.outputDir, "out");
    EXPECT_EQ(earthCopy.kmlText.text, nullptr);  // emptied, not copied

    VwrSTK stk(nullptr);
    stk.mode = 1;
    strcpy(stk.modeNameA, "Fast");
    VwrSTK stkCopy(nullptr);
    stkCopy.assign(stk);
    EXPECT_EQ(stkCopy.mode, 1);
    EXPECT_STREQ(stkCopy.modeNameA, "Fast");
    // Both viewers start with the 21 built-in files, so the count shows that assign does not
    // append one list to the other, which would give 42.
    EXPECT_EQ(stkCopy.sourceFiles.count, 21);
}

TEST(ViewerKinds, TheKmlTextIsWrittenWholeInRuntimeFiles)
{
    VwrGEarth earth(nullptr);
    earth.kmlText.text = strDup("<Folder/>");
    earth.code.text = strDup("user code");
    setRuntimeFileMode(1);
    const std::string text = writeToString([&](FILE* f) { earth.write(f); });
    // The mode is global. Left at 1, it would strip the code from whatever later tests write.
    setRuntimeFileMode(0);
    EXPECT_NE(text.find("<Folder/>"), std::string::npos);
    EXPECT_EQ(text.find("user code"), std::string::npos);  // the viewer's own code is stripped
    VwrGEarth back(nullptr);
    FILE* in = streamOf(text);
    // The stripped record must remain readable in normal mode, with the removed code not shifting
    // the lines that follow it.
    back.read(in, kDbFormatVersion);
    fclose(in);
    EXPECT_STREQ(back.kmlText.getText(), "<Folder/>");
}
