// Map points: their records at every level, the files they travel in, the point text
// and pass-data imports, drawing, KML, GUI messages, clones and the operations by name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

#include "MapFeatureSupport.h"
#include "rtc/tests/RtFixture.h"
#include "dbmodel/RuntimeFileMode.h"
#include "features/FeatureFilePath.h"
#include "features/FeatureSection.h"
#include "foundation/InstallFolders.h"
#include "rtc/RtEvents.h"

using namespace ftest;
using namespace mtest;

namespace {

// Catches what exportStream writes as a string, so a test can compare whole files byte for byte
// without touching the disk.
std::string exported(LocPointMgr& mgr, const char* extension)
{
    return written([&](FILE* f) { mgr.exportStream(f, extension); });
}

// Neither the index nor the type is checked. The tests make sure of the number of points before
// they call it.
LocPoint* at(LocPointMgr& mgr, int i) { return static_cast<LocPoint*>(mgr.features.items[i]); }

// The rows of a unicsv text by column name.
std::vector<std::map<std::string, std::string>> csvRows(const std::string& text)
{
    // The first line names the columns and each later line becomes a map from column name to
    // value. A line with fewer fields than the header simply lacks the last columns, and at() on
    // such a row throws.
    std::vector<std::map<std::string, std::string>> rows;
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> header;
    // A quote mark switches the quoted state and is dropped, and a comma splits only outside
    // quotes: "Tom, J",5 gives the two fields Tom, J and 5. Carriage returns are dropped too, so
    // files with either line ending read alike.
    auto split = [](const std::string& l) {
        std::vector<std::string> out;
        std::string field;
        bool quoted = false;
        for (char c : l) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                out.push_back(field), field.clear();
            else if (c != '\r')
                field += c;
        }
        // The last field has no comma behind it and is added here. An empty line therefore still
        // gives one empty field, which means the header can never stay empty after the first line.
        out.push_back(field);
        return out;
    };
    while (std::getline(in, line)) {
        if (header.empty()) {
            header = split(line);
            continue;
        }
        const std::vector<std::string> f = split(line);
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < header.size() && i < f.size(); ++i)
            row[header[i]] = f[i];
        rows.push_back(row);
    }
    return rows;
}

using Points = MapFixture<LocPointMgr>;

}  // namespace

// The four files hold the same two points written at different record levels. Values that differ
// between the levels are in the table; the ones all levels share are checked directly in the loop.
TEST_F(Points, RecordsOfEveryLevel)
{
    struct Row {
        const char* file;
        int16_t onGround;
        int32_t extraInt;
        float extraFloat, iconScale;
        int16_t scalesWithMap;
        int16_t visible;
    } rows[] = {
        {"points_147.pnt", 1, 0, 0, 1.0f, 0, 1},
        {"points_148.pnt", 0, 0, 0, 1.0f, 0, 1},
        {"points_243.pnt", 0, 0, 0, 1.0f, 0, 1},
        {"points_244.pnt", 0, 9, 1.5f, 2.5f, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        LocPointMgr points("Points", nullptr, nullptr);
        ASSERT_EQ(points.import(fixture(row.file).c_str(), nullptr), 2);
        LocPoint* mast = at(points, 0);
        LocPoint* tower = at(points, 1);
        EXPECT_STREQ(mast->name, "Mast");
        EXPECT_STREQ(tower->name, "Tower");
        // Exact comparison is fine for these numbers, as 1000.5, 2000.25 and 12.5 are sums of
        // powers of two and have no rounding error.
        EXPECT_EQ(mast->position.x, 1000.5);
        EXPECT_EQ(mast->position.y, 2000.25);
        EXPECT_EQ(mast->position.z, 30);
        EXPECT_EQ(mast->symbolSize, 12.5f);
        EXPECT_EQ(mast->onGround, row.onGround);
        EXPECT_EQ(mast->extraInt, row.extraInt);
        EXPECT_EQ(mast->extraFloat, row.extraFloat);
        EXPECT_EQ(mast->iconScale, row.iconScale);
        EXPECT_EQ(mast->iconScalesWithMap, row.scalesWithMap);
        EXPECT_EQ(mast->speedMode, 1);
        EXPECT_EQ(mast->speed, 3.5f);
        EXPECT_EQ(mast->arrivalTime, 60);
        EXPECT_EQ(mast->reachUnit, 0) << "7 is no unit";
        EXPECT_EQ(tower->reachUnit, 2);
        EXPECT_EQ(mast->reachDistance, 25.5f);
        EXPECT_EQ(mast->color, 255);
        EXPECT_EQ(mast->visible, row.visible);
        EXPECT_EQ(mast->icon, nullptr) << "\"NULL\" names no icon";
        // Of the four files only this one gives Tower an icon. The path is kept as written, the
        // extension is turned to capitals, the base name loses folder and extension, and the icon
        // takes over the scale of 2.5.
        if (std::string(row.file) == "points_244.pnt") {
            ASSERT_NE(tower->icon, nullptr);
            EXPECT_STREQ(tower->icon->path, "icons/tower.png");
            EXPECT_STREQ(tower->icon->extension, "PNG");
            EXPECT_STREQ(tower->icon->baseName, "tower");
            EXPECT_EQ(tower->icon->scale, 2.5f);
        } else {
            EXPECT_EQ(tower->icon, nullptr);
        }
    }
}

// An icon object does not promise a usable path. "noextension" leaves an icon whose path is null,
// while an empty string removes the icon altogether, so code that uses icons has to test both
// pointers.
TEST_F(Points, IconsNameTheirFiles)
{
    LocPoint p("P", mgr.get());
    p.setIcon("images/1234.jpg");
    ASSERT_NE(p.icon, nullptr);
    EXPECT_EQ(p.icon->baseName, nullptr) << "a number names nothing";
    EXPECT_STREQ(p.icon->extension, "JPG");
    p.setIcon("noextension");
    ASSERT_NE(p.icon, nullptr);
    EXPECT_EQ(p.icon->path, nullptr);
    p.setIcon("");
    EXPECT_EQ(p.icon, nullptr);

    // getInstallDir may answer null when no install folder is known. The expected path then starts
    // with an empty prefix, because building a std::string from null is not allowed.
    const char* install = getInstallDir();
    const std::string resource = std::string(install ? install : "") + "/Data/Resource";
    // Absolute paths come back unchanged, in the Unix form and in the drive-letter form. A
    // relative name that is found nowhere ends in the points folder under Data/Resource, so the
    // caller gets a path even if no file is there.
    EXPECT_EQ(pointIconFile("/abs/mast.png"), "/abs/mast.png");
    EXPECT_EQ(pointIconFile("C:\\icons\\mast.png"), "C:\\icons\\mast.png");
    EXPECT_EQ(pointIconFile("nowhere_to_be_found.png"), resource + "/points/nowhere_to_be_found.png");
}

// Takes the same points through the point file, the feature file and the runtime section. In each
// format the test reads what was written, writes it again and compares the bytes, so a field lost
// or changed on the way shows up as a difference.
TEST_F(Points, EveryFileRewritesTheSameBytes)
{
    ASSERT_EQ(mgr->import(fixture("points_244.pnt").c_str(), nullptr), 2);
    // This text serves the last check of the test: it must not appear in the runtime section.
    at(*mgr, 0)->codeBlock.append("go();");
    const std::string pnt = exported(*mgr, "pnt");
    // rfind with start 0 can match at the beginning only, so this asks whether the file starts
    // with these lines. The third one is the number of points, 2.
    EXPECT_EQ(pnt.rfind("301\n687\n2\n", 0), 0u) << pnt;
    {
        LocPointMgr back("Points", nullptr, nullptr);
        ASSERT_EQ(back.importBytes(pnt.data(), pnt.size(), "pnt"), 2);
        EXPECT_EQ(exported(back, "pnt"), pnt);
        EXPECT_STREQ(at(back, 1)->icon->path, "icons/tower.png");
        // A held name is replaced, not doubled.
        at(back, 0)->position.x = 1;
        // The second import meets points of the same names. It still returns 2, the points read,
        // while the count stays at 2 and Mast is back at 1000.5. The extension is given in
        // capitals here and is accepted all the same.
        ASSERT_EQ(back.importBytes(pnt.data(), pnt.size(), "PNT"), 2);
        EXPECT_EQ(back.features.count, 2);
        EXPECT_EQ(back.findPoint("Mast")->position.x, 1000.5);
    }
    // The feature file.
    ASSERT_EQ(mgr->writeFea("Abc", dir.str().c_str(), ""), 1);
    const std::string fea = orvtest::readFile(dir / "Points_Abc.fea");
    LocPointMgr fromFea("Points", nullptr, nullptr);
    ASSERT_EQ(fromFea.readFea("Abc", dir.str().c_str(), ""), 1);
    EXPECT_EQ(exported(fromFea, "pnt"), pnt);
    ASSERT_EQ(fromFea.writeFea("Def", dir.str().c_str(), ""), 1);
    // The two files have different names but equal bytes, so the name passed to writeFea must not
    // find its way into the contents.
    EXPECT_EQ(orvtest::readFile(dir / "Points_Def.fea"), fea);
    // The runtime file's section, through a set that makes its manager by the hook.
    FeatureSet set;
    // The set takes the manager over from the fixture. From here on mgr is null and must not be
    // used in this test.
    set.addManager(mgr.release());
    // This switch is global and outlives the call. It stays on for both writes, so that they are
    // made under the same rules, and is turned off again for the tests that follow in the same
    // process.
    setRuntimeFileMode(1);
    const std::string rt = written([&](FILE* f) { set.writeRt(f); });
    FeatureSet again;
    ASSERT_EQ(again.readRtBytes(rt.data(), rt.size()), 1);
    // The cast checks the class, not just the name: the set has to build a real LocPointMgr from
    // the section, or the point fields could not be written back.
    ASSERT_NE(dynamic_cast<LocPointMgr*>(again.findManagerByName("Points")), nullptr);
    EXPECT_EQ(written([&](FILE* f) { again.writeRt(f); }), rt);
    setRuntimeFileMode(0);
    EXPECT_EQ(rt.find("go();"), std::string::npos);
}

TEST_F(Points, PointText)
{
    ASSERT_EQ(mgr->import(fixture("points.txt").c_str(), nullptr), 2);
    ASSERT_EQ(mgr->features.count, 2);
    EXPECT_STREQ(at(*mgr, 1)->name, "Tower");
    EXPECT_EQ(at(*mgr, 1)->position.x, -50);
    EXPECT_EQ(at(*mgr, 1)->color, 65280);
    EXPECT_EQ(at(*mgr, 0)->position.y, 200.25);

    // A name already held moves that point, which keeps its id; nobody shares it.
    const int towerId = at(*mgr, 1)->id;
    // The header is matched without regard to case, and the blank after the comma is optional.
    const std::string moved = "locpoint,1\nTower,5,6,7,9\n";
    ASSERT_EQ(mgr->importBytes(moved.data(), moved.size(), "txt"), 1);
    ASSERT_EQ(mgr->features.count, 2);
    EXPECT_EQ(at(*mgr, 1)->position.x, 5);
    EXPECT_EQ(at(*mgr, 1)->id, towerId);
    EXPECT_NE(at(*mgr, 0)->id, at(*mgr, 1)->id);

    const std::string text = exported(*mgr, "txt");
    // A line holds the name, x, y and z with six decimals, and the colour. The header gives the
    // number of points held, and the points keep their order even though Tower was moved.
    EXPECT_EQ(text, "LocPoint, 2\nMast,100.500000,200.250000,3.000000,255\nTower,5.000000,6.000000,7.000000,9\n");
    LocPointMgr back("Points", nullptr, nullptr);
    ASSERT_EQ(back.importBytes(text.data(), text.size(), "txt"), 2);
    EXPECT_EQ(exported(back, "txt"), text);

    // The answer counts the lines read, held counts the points left in the manager. Two lines
    // named "A B" give 2 and 1, because the second moves the point made by the first. In the row
    // with the short line, C is well formed but comes after the stop and is not read.
    struct Row {
        const char* label;
        const char* text;
        int answer, held;
    } rows[] = {
        {"a header promising 5 over 2 lines", "LocPoint, 5\nA,1,2,3,4\nB,1,2,3,4\n", 2, 2},
        {"a name found as the point keeps it", "LocPoint, 2\nA B,1,2,3,4\nA B,5,6,7,8\n", 2, 1},
        {"names a saved file cannot tell apart", "LocPoint, 3\n\fA,1,2,3,4\n\vA,5,6,7,8\n@A,9,9,9,9\n", 3, 1},
        {"a short line ends the read", "LocPoint, 3\nA,1,2,3,4\nB,1,2\nC,1,2,3,4\n", 1, 1},
        {"another header", "Points, 2\nA,1,2,3,4\n", 0, 0},
        {"nothing", "", 0, 0},
    };
    for (const Row& row : rows) {
        LocPointMgr some("Points", nullptr, nullptr);
        EXPECT_EQ(some.importBytes(row.text, std::strlen(row.text), "txt"), row.answer) << row.label;
        EXPECT_EQ(some.features.count, row.held) << row.label;
        // Saved and read back, the points are the ones read.
        const std::string pnt = exported(some, "pnt");
        LocPointMgr back("Points", nullptr, nullptr);
        // Compared with held and not with answer, since lines that fell on the same name were
        // already merged before this save.
        EXPECT_EQ(back.importBytes(pnt.data(), pnt.size(), "pnt"), row.held) << row.label;
        EXPECT_EQ(exported(back, "pnt"), pnt) << row.label;
    }
}

// The import changes variables of points that exist; it makes no points. A line addresses a pair
// of points by a base name, with _1 and _2 at the end.
TEST_F(Points, PassData)
{
    // Ridge_2 is left without user data, and the other points start with the angle "0" and no side
    // or altitude. Whatever differs from that later was set by the import.
    for (const char* name : {"Gate_1", "Gate_2", "Ridge_1", "Ridge_2", "After_1", "Nobody_3"}) {
        auto* p = new LocPoint(name, mgr.get());
        if (std::strcmp(name, "Ridge_2") != 0) {
            p->userData = new UsrInterface(p, name);
            p->userData->useCount = 0;
            auto* group = new CInterface("PassData");
            group->setVariable("angle", "0");
            p->userData->addGroup(group);
        }
        mgr->add(p);
    }
    ASSERT_EQ(mgr->import(fixture("pass.stt").c_str(), nullptr), 3) << "the three-field line ends the read";
    // The expected angles of the gate pair lie half a turn apart, 170 and 170 - 180 = -10, and the
    // sides are opposite. After_1 and Nobody_3 keep the starting "0": the first belongs to a line
    // behind the stop, the second to no line at all.
    struct Row {
        const char* point;
        const char *angle, *side, *alt;
    } rows[] = {
        {"Gate_1", "170.0", "Left", "100.3"},  {"Gate_2", "-10.0", "Right", "200.0"},
        {"Ridge_1", "-170.0", "Right", "0.0"}, {"After_1", "0", nullptr, nullptr},
        {"Nobody_3", "0", nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.point);
        VFeature* p = mgr->findByName(row.point);
        ASSERT_NE(p, nullptr);
        UsrVariable* angle = p->getVariable("PassData", "angle");
        ASSERT_NE(angle, nullptr);
        EXPECT_STREQ(angle->value, row.angle);
        UsrVariable* side = p->getVariable("PassData", "side");
        UsrVariable* alt = p->getVariable("PassData", "alt");
        // A null side in the table marks a point that the import must leave alone. Not only has
        // its angle to stay "0", the side variable must not have been created either.
        if (!row.side) {
            EXPECT_EQ(side, nullptr);
            continue;
        }
        ASSERT_NE(side, nullptr);
        ASSERT_NE(alt, nullptr);
        EXPECT_STREQ(side->value, row.side);
        EXPECT_STREQ(alt->value, row.alt);
    }
    // A point without user data is passed over; the import does not create any for it.
    EXPECT_EQ(mgr->findByName("Ridge_2")->userData, nullptr);
    const std::string reverse = "Turn,-170,L,L\n";
    // No point is called Turn_1 or Turn_2, and the answer is still 1. It counts the lines read,
    // not the points changed.
    EXPECT_EQ(mgr->importBytes(reverse.data(), reverse.size(), "stt"), 1);
}

TEST_F(Points, FilesAndFolders)
{
    // The rules one by one: a name without extension gets the default one, its own extension is
    // kept with its case, an absolute name ignores the folder, and a null folder stands for
    // Shared/features in the data folder.
    EXPECT_EQ(featureFilePath("a", "/d", "pnt"), "/d/a.pnt");
    EXPECT_EQ(featureFilePath("a.TXT", "/d", "pnt"), "/d/a.TXT");
    EXPECT_EQ(featureFilePath("/x/a", "/d", "pth"), "/x/a.pth");
    EXPECT_EQ(featureFilePath("a", nullptr, "pth"), std::string(getDataDir()) + "/Shared/features/a.pth");

    mgr->add(new LocPoint("A", mgr.get()));
    EXPECT_EQ(mgr->exportFile("out", dir.str().c_str()), 1);
    EXPECT_TRUE(fileExists((dir / "out.pnt").c_str()));
    EXPECT_EQ(mgr->exportFile("out.TXT", dir.str().c_str()), 1);
    EXPECT_EQ(mgr->exportFile("out.stt", dir.str().c_str()), 0) << "no pass-data export";
    EXPECT_EQ(mgr->exportFile("/no/such/folder/out.pnt", nullptr), 0);
    LocPointMgr back("Points", nullptr, nullptr);
    // Without an extension the import looks for the .pnt file, so this reads out.pnt and not the
    // out.TXT beside it.
    EXPECT_EQ(back.import("out", dir.str().c_str()), 1);
    // This relies on a file system that tells upper from lower case. The format is recognised in
    // any case, but the name is used as given.
    EXPECT_EQ(back.import("out.txt", dir.str().c_str()), 0) << "the folder holds out.TXT only";
    EXPECT_EQ(back.import("out.TXT", dir.str().c_str()), 1);
    EXPECT_EQ(back.import("out.doc", dir.str().c_str()), 0);
    EXPECT_EQ(back.import("missing", dir.str().c_str()), 0);
    EXPECT_STREQ(mgr->importFilter(), "*.pnt;*.txt;*.stt");
    EXPECT_STREQ(mgr->exportFilter(), "*.pnt;*.txt");
}

// Cuts a good file at four places, from the first few bytes to 40 before the end. Every cut must
// give fewer than 2 points and one message with the position.
TEST_F(Points, DamagedRecordsStopWithOneLine)
{
    const std::string good = orvtest::readFile(fixture("points_244.pnt"));
    // The first value is written as size_t(3) because all entries of such a list must have the
    // same type.
    for (size_t cut : {size_t(3), good.size() / 3, good.size() / 2, good.size() - 40}) {
        const std::string text = good.substr(0, cut);
        LocPointMgr some("Points", nullptr, nullptr);
        testing::internal::CaptureStdout();
        const int n = some.importBytes(text.data(), text.size(), "pnt");
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_LT(n, 2) << cut;
        // The answer equals the number of points held, so a point that was only partly read is not
        // left in the manager.
        EXPECT_EQ(some.features.count, n);
        EXPECT_NE(out.find("Cannot read the point file: reading stopped at byte"), std::string::npos) << out;
    }
}

// New points stand on the ground, so the terrain decides their height. With onGround at 0 the
// given height of 9 is kept; back at 1, the terrain's 55 wins again.
TEST_F(Points, TerrainHeightsAndCreation)
{
    onTerrain();
    terrain.ground = 55;
    LocPoint made(1, 2, 100, mgr.get());
    EXPECT_EQ(made.position.z, 55) << "the terrain height, not the one given";
    EXPECT_EQ(LocPoint("N", mgr.get()).position.z, 55);
    made.onGround = 0;
    made.setPointPosition(0, 3, 4, 9);
    EXPECT_EQ(made.position.z, 9);
    made.onGround = 1;
    // Type 2 is latitude and longitude in degrees, and the point stores the result as type 0, flat
    // metres. Half a degree of latitude is 0.5 x 40075016.6856 / 360, about 55659.75 metres, and
    // becomes the flat y.
    made.setPointPosition(2, 0.5, 1, 9);
    EXPECT_EQ(made.position.ctype, 0);
    EXPECT_NEAR(made.position.y, 0.5 * 40075016.6856 / 360, 1e-6);
    EXPECT_EQ(made.position.z, 55);

    // A returned text is the reason for refusing, null means that creation has begun. Names are
    // compared with their case, so "mast" is accepted beside Mast. Success clears the selection
    // and keeps the name and mode for the step that places the point.
    EXPECT_STREQ(mgr->beginCreate("", 1), "Name the Point!");
    mgr->add(new LocPoint("Mast", mgr.get()));
    mgr->features.items[0]->selected = 1;
    EXPECT_STREQ(mgr->beginCreate("Mast", 1), "Already exist with this name!");
    EXPECT_EQ(mgr->beginCreate("mast", 4), nullptr);
    EXPECT_EQ(mgr->features.items[0]->selected, 0);
    EXPECT_STREQ(mgr->pendingName, "mast");
    EXPECT_EQ(mgr->pendingMode, 4);
    EXPECT_EQ(mgr->creating, 1);
}

// The screen position is the distance from the view centre times the scale: (20 - 10) x 2 = 20 and
// (30 - 10) x 2 = 40. The height of 6 comes from the centre's own 3 x 2.
TEST_F(Points, Drawing)
{
    onTerrain();
    terrain.scale = 2;
    terrain.centre = WCoord(10, 10, 3, 0);
    GlRecorder gl;
    RecordingView view;
    auto* p = new LocPoint("Mast", mgr.get());
    mgr->add(p);
    p->position = WCoord(20, 30, 0, 0);
    // The low byte of the colour is red, so this value is drawn with r at 1 and the others at 0.
    p->color = 0x0000FF;
    p->symbolSize = 10.7f;
    p->draw(&view);
    ASSERT_EQ(view.of("triangle").size(), 1u);
    const Drawn tri = view.of("triangle")[0];
    EXPECT_EQ(tri.at[0].x, 20);
    EXPECT_EQ(tri.at[0].y, 40);
    EXPECT_EQ(tri.size, 10) << "whole pixels";
    EXPECT_EQ(tri.r, 1);
    EXPECT_EQ(tri.g, 0);
    EXPECT_EQ(tri.b, 0);
    ASSERT_EQ(view.of("text Mast").size(), 1u);
    const Drawn label = view.of("text Mast")[0];
    // The label starts one symbol size to the right of the point, 20 + 10.7. The full float is
    // used here, while the triangle's size is cut to 10.
    EXPECT_FLOAT_EQ(label.at[0].x, 30.7f);
    EXPECT_EQ(label.at[0].y, 40);
    EXPECT_EQ(label.at[0].z, 6) << "the screen height of the view centre";
    EXPECT_EQ(label.size, 4);

    // Mode 2 is the globe, where neither the label switch nor the visible flag has an effect. In
    // mode 0 both count: a hidden label leaves the triangle, an invisible point draws nothing.
    struct Row {
        const char* label;
        int selected, hideLabel, visible, mode;
        size_t triangles, labels;
        float r, g, b;
    } rows[] = {
        {"selected is magenta", 1, 0, 1, 0, 1, 1, 1, 0, 1},
        {"a hidden label outside a globe", 0, 1, 1, 0, 1, 0, 1, 0, 0},
        {"a hidden label on a globe", 0, 1, 1, 2, 1, 1, 1, 0, 0},
        {"invisible", 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"invisible on a globe", 0, 0, 0, 2, 1, 1, 1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        view.drawn.clear();
        view.mode = row.mode;
        p->selected = static_cast<int16_t>(row.selected);
        p->hideLabel = static_cast<int16_t>(row.hideLabel);
        p->visible = static_cast<int16_t>(row.visible);
        p->draw(&view);
        EXPECT_EQ(view.of("triangle").size(), row.triangles);
        EXPECT_EQ(view.of("text Mast").size(), row.labels);
        // The colours are read only if a triangle is expected, since index 0 of an empty list
        // would be out of range.
        if (row.triangles) {
            EXPECT_EQ(view.of("triangle")[0].r, row.r);
            EXPECT_EQ(view.of("triangle")[0].b, row.b);
        }
    }
    // Undoes what the last row of the table set. The icon steps below need a visible, unselected
    // point in the plain map mode.
    view.mode = 0;
    p->selected = 0;
    p->visible = 1;

    // An icon replaces triangle and label; a missing one draws nothing and is asked again.
    const std::string missing = dir / "nothere.png";
    p->setIcon(missing.c_str());
    view.drawn.clear();
    p->draw(&view);
    p->draw(&view);
    EXPECT_TRUE(view.drawn.empty());
    // Two draws ask for the same file twice, so a failed load is not remembered, and an image that
    // turns up later can still be shown. There is no fallback to the triangle.
    EXPECT_EQ(view.textureAsks, (std::vector<std::string>{missing, missing}));
    const std::string image = dir / "mast.png";
    orvtest::writeFile(image, "png");
    p->iconScale = 1.5f;
    p->setIcon(image.c_str());
    p->iconScalesWithMap = 1;
    p->draw(&view);
    p->draw(&view);
    ASSERT_EQ(view.of("icon").size(), 2u);
    // The total of 3 is made of the two asks for the file that did not exist and one for mast.png,
    // although the latter was drawn twice.
    EXPECT_EQ(view.textureAsks.size(), 3u) << "loaded once";
    const Drawn icon = view.of("icon")[0];
    EXPECT_EQ(icon.size, 7);
    // Half sizes: 32 x 0.5 x map scale 2 x icon scale 1.5, and 16 x the same.
    EXPECT_EQ(icon.at[0].x, 20 - 48);
    EXPECT_EQ(icon.at[0].y, 40 - 24);
    EXPECT_EQ(icon.at[2].x, 20 + 48);
    EXPECT_EQ(icon.at[2].y, 40 + 24);
    EXPECT_EQ(icon.r, 1);
    // Green is 1 although the point's colour is pure red, so the colour does not tint the image.
    EXPECT_EQ(icon.g, 1);
    EXPECT_EQ(view.of("triangle").size(), 0u);
    // This has to happen inside the test: view is a local and is gone before the fixture destroys
    // the manager and its points.
    mgr->clear();  // the points give their textures back to the view they drew in
}

// Writes points in three coordinate types to the start file and lets another program read them
// back, so the check does not depend on a KML reader of this code base.
TEST_F(Points, KmlPlacemarksReadBack)
{
    Database db;
    auto* scn = new ScnRep(&db);
    scn->setName("One");
    db.addScenario(scn);
    FeatureSet& set = static_cast<FeatureSection*>(scn->features.get())->set;
    LocPointMgr* points = newPoints();
    set.addManager(points);
    struct Row {
        const char* name;
        WCoord position;
    } rows[] = {
        {"Tom & Jerry", WCoord(100000, 200000, 30, 0)},
        {"West", WCoord(-5000000, -1000, 0, 0)},
        {"Geo", WCoord(45.5, 6.25, 12, 2)},
        {"Utm", WCoord(500000, 4649776, 40, 3)},
    };
    for (const Row& row : rows) {
        auto* p = new LocPoint(nullptr, points);
        // The raw setter keeps the blanks and the ampersand. A name given to the constructor would
        // have its blanks turned into underscores, as "Old Hut" shows in the last test.
        p->setNameRaw(row.name, 0);
        p->position = row.position;
        // Type 3 is UTM, where the same metres occur in every zone. Zone 31 north has to be set
        // before the position can be converted.
        if (row.position.ctype == 3)
            p->position.setUtmZone(31, 'N');
        points->add(p);
    }
    // Sits in the same manager but is not visible, so its KML is empty. This is why four rows are
    // expected below and not five.
    auto* hidden = new LocPoint("Hidden", points);
    hidden->visible = 0;
    points->add(hidden);
    EXPECT_STREQ(hidden->toKml(100), "");
    EXPECT_STREQ(points->features.items[0]->toKml(5), "") << "other modes";

    ASSERT_EQ(writeStartKml(dir.str(), scn), 1);
    const std::string kml = dir / "initial.kml";
    EXPECT_EQ(std::system(("xmllint --noout " + kml).c_str()), 0);
    const std::string csv = dir / "points.csv";
    // Needs the gpsbabel program, which turns the placemarks into a table with column names. If it
    // is not installed, the command fails and the test stops here.
    ASSERT_EQ(std::system(("gpsbabel -i kml -f " + kml + " -o unicsv -F " + csv).c_str()), 0);
    const auto back = csvRows(orvtest::readFile(csv));
    ASSERT_EQ(back.size(), 4u) << orvtest::readFile(csv);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].name);
        // Works on a copy, so the point itself is not converted. Flat positions go through
        // flatToGeo and the rest through convertTo(2); afterwards x is the latitude and y the
        // longitude.
        WCoord g = static_cast<LocPoint*>(points->features.items[i])->position;
        if (g.ctype == 0)
            g.flatToGeo();
        else
            g.convertTo(2);
        EXPECT_EQ(back[i].at("Name"), rows[i].name);
        // The tolerance of 2e-6 degrees is about 0.2 metres on the ground, which allows for the
        // decimals lost in the text.
        EXPECT_NEAR(std::stod(back[i].at("Latitude")), g.x, 2e-6);
        EXPECT_NEAR(std::stod(back[i].at("Longitude")), g.y, 2e-6);
        EXPECT_NEAR(std::stod(back[i].at("Altitude")), g.z, 0.05);
    }
    // The expected values above come from the class's own conversion, so an error in it would go
    // unnoticed there. This line compares with a fixed number instead: a northing of 4649776
    // metres lies at about 42 degrees.
    EXPECT_NEAR(std::stod(back[3].at("Latitude")), 42, 1e-3) << "UTM metres converted, not written as degrees";
}

class PointMessages : public RtFixture {};

// Follows what a point sends for each message code. The code selects the contents of the text
// field, so sender and reader must agree on the order of its tab-separated values.
TEST_F(PointMessages, ReadFromSim)
{
    RtEvents sim(&gate);
    ASSERT_EQ(sim.create(upd, "sim", 20), 1);
    MapHooks hooks;
    std::unique_ptr<LocPointMgr> mgr(newPoints());
    // Only the ring is set, with no database or scenario. Posting needs the ring and a started
    // manager, nothing more.
    mgr->setContext(nullptr, nullptr, &sim);
    auto* p = new LocPoint("Mast", mgr.get());
    mgr->add(p);
    p->position = WCoord(1.5, 2.25, 3, 0);
    p->setIcon("/icons/mast.png");
    p->notifyGui(6);
    EXPECT_EQ(sim.pop(), nullptr) << "nothing while stopped";
    mgr->start();
    p->notifyGui(6);
    FeatureMessage m = nextMessage(sim, "_UpdateFea");
    EXPECT_EQ(m.id, 1);
    EXPECT_EQ(m.featureKind, FT_LocPoint);
    EXPECT_EQ(m.managerKind, FT_LocPoint);
    EXPECT_EQ(m.code, 6);
    EXPECT_STREQ(m.name, "Mast");
    // In order: symbol size, extraFloat, onGround, speed, arrival time, speed mode and reach
    // distance. updateFromGui reads code 6 in the same order, and the number of decimals differs
    // between the fields.
    EXPECT_STREQ(m.text, "10.00\t0.00\t1\t0.000000\t0\t0\t10.000000");
    EXPECT_EQ(m.x, 1.5f);
    EXPECT_EQ(m.y, 2.25f);
    EXPECT_EQ(m.z, 3.0f);
    p->notifyGui(8);
    m = nextMessage(sim, "_UpdateFea");
    // Code 8 sends the icon's path instead of the values, but still carries the position.
    EXPECT_STREQ(m.text, "/icons/mast.png");
    EXPECT_EQ(m.x, 1.5f);
    p->lineWidth = 2;
    p->color = 77;
    p->notifyGui(12);
    m = nextMessage(sim, "_UpdateFea");
    EXPECT_EQ(m.subKind, -1);
    // Code 12 sends visible, line width and colour. The position stays at 0 here, so a reader must
    // not move the point on this code.
    EXPECT_STREQ(m.text, "1\t2\t77");
    EXPECT_EQ(m.x, 0.0f);
    mgr->removeByName("Mast");
    m = nextMessage(sim, "_DeleteFea");
    // Removing a point from a running manager posts its own message, under another name and with
    // code 3. The id and name tell the reader which point is gone.
    EXPECT_EQ(m.code, 3);
    EXPECT_EQ(m.id, 1) << "the point's own id";
    EXPECT_STREQ(m.name, "Mast");
    EXPECT_EQ(p->icon, nullptr);
    mgr->stop();
}

TEST_F(Points, GuiUpdatesClonesAndOperationsByName)
{
    auto* p = new LocPoint("Mast", mgr.get());
    mgr->add(p);
    p->position = WCoord(5, 6, 7, 0);
    // One message is used for all the steps, so fields keep their values from step to step. The x
    // of 99 is ignored by code 12 and then taken by code 6, which moves the point there.
    FeatureMessage m;
    m.code = 12;
    m.setText("0\t3\t4660");
    m.x = 99;
    p->updateFromGui(m);
    EXPECT_EQ(p->visible, 0);
    EXPECT_EQ(p->lineWidth, 3);
    EXPECT_EQ(p->color, 4660);
    EXPECT_EQ(p->position.x, 5) << "code 12 moves nothing";
    m.code = 6;
    // Gives each of the seven fields a different value, so two fields read in the wrong order
    // would be noticed.
    m.setText("7.5\t1.25\t0\t12\t30\t2\t40");
    m.y = 98;
    m.z = 97;
    p->updateFromGui(m);
    EXPECT_EQ(p->position.x, 99);
    EXPECT_EQ(p->position.z, 97);
    EXPECT_EQ(p->symbolSize, 7.5f);
    EXPECT_EQ(p->extraFloat, 1.25f);
    EXPECT_EQ(p->onGround, 0);
    EXPECT_EQ(p->speed, 12.0f);
    EXPECT_EQ(p->arrivalTime, 30);
    EXPECT_EQ(p->speedMode, 2);
    EXPECT_EQ(p->reachDistance, 40.0f);
    m.code = 8;
    m.setText("icons/x.png");
    p->updateFromGui(m);
    ASSERT_NE(p->icon, nullptr);
    EXPECT_STREQ(p->icon->path, "icons/x.png");

    onTerrain();
    terrain.scale = 2;
    // The offset is given in screen units and divided by the scale: 10 / 2 = 5 to the right and 4
    // / 2 = 2 off y, whose direction is reversed. The caller owns the clone, which is not added to
    // the manager and may therefore keep the name Mast.
    std::unique_ptr<VFeature> copy(p->cloneAt(10, 4));
    auto* c = static_cast<LocPoint*>(copy.get());
    EXPECT_EQ(c->position.x, p->position.x + 5);
    EXPECT_EQ(c->position.y, p->position.y - 2);
    EXPECT_STREQ(c->name, "Mast");
    ASSERT_NE(c->icon, nullptr);
    // The clone needs an icon object of its own. With a shared one, changing or deleting either
    // point would affect the other.
    EXPECT_NE(c->icon, p->icon);
    EXPECT_STREQ(c->icon->path, "icons/x.png");

    const WCoord where(1, 2, 3, 0);
    EXPECT_EQ(addPoint(mgr.get(), "Mast", &where, ""), 0) << "a name in use";
    mgr->add(new LocPoint("Old Hut", mgr.get()));
    // The manager stores the name with an underscore, so the new name has to be put in the same
    // form before it is compared. Otherwise two points could end up under one name.
    EXPECT_EQ(addPoint(mgr.get(), "Old Hut", &where, ""), 0) << "held as Old_Hut";
    EXPECT_EQ(addPoint(mgr.get(), "Hut", &where, "hut.png"), 1);
    LocPoint* hut = mgr->findPoint("Hut");
    ASSERT_NE(hut, nullptr);
    EXPECT_EQ(hut->position.y, 2);
    EXPECT_STREQ(hut->icon->path, "hut.png");
    const WCoord there(4, 5, 6, 2);
    // The whole coordinate is taken over with its type, without conversion to flat metres. A null
    // icon removes the one the point had.
    EXPECT_EQ(movePoint(mgr.get(), "Hut", &there, nullptr), 1);
    EXPECT_EQ(hut->position.ctype, 2) << "copied whole";
    EXPECT_EQ(hut->icon, nullptr);
    EXPECT_EQ(setPointParams(mgr.get(), "Hut", 3, 4, 1, 6), 1);
    EXPECT_EQ(hut->arrivalTime, 4);
    EXPECT_EQ(setPointStyle(mgr.get(), "Hut", 5, 6), 1);
    EXPECT_EQ(hut->color, 6);
    EXPECT_EQ(setPointVisible(mgr.get(), "Hut", 0), 1);
    EXPECT_EQ(hut->visible, 0);
    EXPECT_EQ(removePoint(mgr.get(), "Hut"), 1);
    EXPECT_EQ(mgr->findPoint("Hut"), nullptr);
    // These operations answer 0 for a name that no point has, and 1 when the point was found, as
    // the calls on Hut showed.
    for (int (*op)(LocPointMgr*, const char*) : {removePoint})
        EXPECT_EQ(op(mgr.get(), "Nobody"), 0);
    EXPECT_EQ(movePoint(mgr.get(), "Nobody", &where, ""), 0);
    EXPECT_EQ(setPointParams(mgr.get(), "Nobody", 1, 1, 1, 1), 0);
    EXPECT_EQ(setPointStyle(mgr.get(), "Nobody", 1, 1), 0);
    EXPECT_EQ(setPointVisible(mgr.get(), "Nobody", 1), 0);
}
