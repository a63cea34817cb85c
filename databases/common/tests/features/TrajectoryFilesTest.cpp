// Trajectory imports and exports: GPX tracks as gpsbabel writes them and as hands do,
// CSV lists, the comma text format, the .trj path rules, and the KML of what was read
// held against gpsbabel's own reading of it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "TrajectoryTestSupport.h"
#include "foundation/IdCounter.h"

using namespace ftest;
using namespace ttest;

namespace {

const std::string kFixtures = ORV_FIXTURES_DIR;

// Every test gets a manager and a temporary directory of its own, so names held in one test cannot
// change the names given in another.
class TrajectoryFiles : public ::testing::Test {
protected:
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < mgr->features.count; ++i)
            out.push_back(mgr->features.items[i]->name);
        return out;
    }

    // Every point of every trajectory as "x y z" with %.3f.
    static std::vector<std::string> pointsOf(const TrajMgr& m)
    {
        std::vector<std::string> out;
        for (int i = 0; i < m.features.count; ++i) {
            // The cast is unchecked and relies on the manager holding trajectories alone.
            auto* t = static_cast<TrajRep*>(m.features.items[i]);
            for (int k = 0; k < t->points.count; ++k) {
                const WCoord& p = t->points.items[k]->position;
                char line[96];
                // Three decimals make points comparable as text and hide differences below a
                // thousandth.
                std::snprintf(line, sizeof line, "%.3f %.3f %.3f", p.x, p.y, p.z);
                out.push_back(line);
            }
        }
        return out;
    }

    // Ids 1..n and the lengths measured.
    static void expectFinished(const TrajRep& t)
    {
        // Summed as a float in point order, the type of the stored length, so that rounding builds
        // up in much the same way.
        float sum = 0;
        for (int k = 0; k < t.points.count; ++k) {
            EXPECT_EQ(t.points.items[k]->id, k + 1) << t.name;
            sum += t.points.items[k]->segmentLength;
        }
        // A single point has no segment, so its length of 0 is right.
        if (t.points.count > 1) {
            EXPECT_GT(t.length, 0.0f) << t.name;
        }
        EXPECT_FLOAT_EQ(t.length, sum) << t.name;
    }

    // Members are built from the top down: the id scope and the hooks exist before the manager is
    // made and are still there when it is destroyed.
    IdScope ids;
    ProgramHooks hooks;
    std::unique_ptr<TrajMgr> mgr = makeTrajectories();
    TempDir dir;
};

int run(const std::string& command) { return std::system(command.c_str()); }

// Takes the reader as a member pointer, so one helper serves the GPX, text and .trj readers and
// goes past the path and extension rules of import.
int importBytes(TrajMgr& m, const std::string& bytes, int (TrajMgr::*reader)(FILE*))
{
    TextStream in(bytes);
    return (m.*reader)(in.file);
}

}  // namespace

TEST_F(TrajectoryFiles, FixturesAreWellFormed)
{
    for (const char* name : {"run.gpx", "nameless.gpx", "old10.gpx"})
        EXPECT_EQ(run("xmllint --noout " + kFixtures + "/" + name), 0) << name;
}

// The return value counts trajectories, one for each track segment. A further segment adds its
// suffix to the name before it, not to the first one, hence Run_1_2 and not Run_2.
TEST_F(TrajectoryFiles, GpxOfGpsbabelKeepsSegmentsNamesAndAltitudes)
{
    ASSERT_EQ(mgr->import("run.gpx", kFixtures.c_str()), 3);
    EXPECT_EQ(names(), (std::vector<std::string>{"Run", "Run_1", "Run_1_2"}));
    auto* first = mgr->trajectory("Run");
    ASSERT_EQ(first->points.count, 3);
    const WCoord& p = first->points.items[0]->position;
    // One degree is 40075016.6856 / 360, about 111319.49 metres, on both axes. 2.3522 degrees come
    // to about 261845.7, where floats lie 1/64 apart, so the exact comparison holds only after the
    // same rounding.
    EXPECT_EQ(p.x, double(float(2.3522 * 40075016.6856 / 360))) << "kept as a 32-bit float";
    EXPECT_EQ(p.y, double(float(48.8566 * 40075016.6856 / 360)));
    EXPECT_FLOAT_EQ(static_cast<float>(p.z), 35.5f) << "the altitude on the line after the point";
    EXPECT_FLOAT_EQ(static_cast<float>(mgr->trajectory("Run_1_2")->points.items[1]->position.z), 39.75f);
    for (int i = 0; i < mgr->features.count; ++i)
        expectFinished(*static_cast<TrajRep*>(mgr->features.items[i]));

    // The KML of what was read, read by gpsbabel, gives back the source points.
    const std::string kml = dir / "run.kml";
    {
        // toKml gives fragments, so the header and the closing tags around them are added here.
        std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n";
        for (int i = 0; i < mgr->features.count; ++i)
            body += mgr->features.items[i]->toKml(100);
        orvtest::writeFile(kml, body + "</Document>\n</kml>\n");
    }
    ASSERT_EQ(run("xmllint --noout " + kml), 0);
    const std::string back = dir / "back.csv";
    const std::string source = dir / "source.csv";
    // -t has gpsbabel handle tracks. Both files go through its unicsv writer, so the columns and
    // the order of the points can be compared row by row.
    ASSERT_EQ(run("gpsbabel -t -i kml -f " + kml + " -o unicsv -F " + back), 0);
    ASSERT_EQ(run("gpsbabel -t -i gpx -f " + kFixtures + "/run.gpx -o unicsv -F " + source), 0);
    // Drops the header and the running number, then keeps latitude, longitude and altitude. A row
    // that lacks one of them comes out shorter and fails the size check below.
    const auto rows = [](const std::string& path) {
        std::vector<std::vector<double>> out;
        std::istringstream in(orvtest::readFile(path));
        std::string line;
        std::getline(in, line);  // the header
        while (std::getline(in, line)) {
            std::vector<double> row;
            std::istringstream cells(line);
            std::string cell;
            std::getline(cells, cell, ',');  // the number
            for (int k = 0; k < 3 && std::getline(cells, cell, ','); ++k)
                row.push_back(std::strtod(cell.c_str(), nullptr));
            out.push_back(row);
        }
        return out;
    };
    const auto got = rows(back);
    const auto want = rows(source);
    ASSERT_EQ(got.size(), 7u) << orvtest::readFile(back);
    ASSERT_EQ(want.size(), 7u);
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].size(), 3u);
        // The stored float costs up to 0.25 metres at this latitude, where floats lie 0.5 apart.
        // That is about 2.2e-6 degrees, within the 1e-5 allowed.
        EXPECT_NEAR(got[i][0], want[i][0], 1e-5) << i;
        EXPECT_NEAR(got[i][1], want[i][1], 1e-5) << i;
        EXPECT_NEAR(got[i][2], want[i][2], 1e-3) << i;
    }
}

TEST_F(TrajectoryFiles, GpxLineRules)
{
    // A metadata block without a name (as gpsbabel writes one) leaves the tracks whole.
    ASSERT_EQ(mgr->import((kFixtures + "/nameless.gpx").c_str(), nullptr), 3);
    // Without a name in the file the trajectories take the default "Fea", with the same suffixes
    // as named ones.
    EXPECT_EQ(names(), (std::vector<std::string>{"Fea", "Fea_1", "Fea_1_2"}));
    // Cleared so that the names held now do not add a suffix to those of the next import.
    mgr->clear();

    // GPX 1.0 by hand, CRLF: no metadata, a point before the segment, lon before lat, a
    // point of three attributes, upper-case tags, the altitude on the point's own line.
    ASSERT_EQ(mgr->import("old10.gpx", kFixtures.c_str()), 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Fea"}));
    const double k = 40075016.6856 / 360;
    char a[96], b[96];
    // Rounded through float as the reader does it. The altitudes 12.5 and 14.25 are exact in a
    // float and need no such step.
    std::snprintf(a, sizeof a, "%.3f %.3f %.3f", double(float(2.3522 * k)), double(float(48.8566 * k)), 12.5);
    std::snprintf(b, sizeof b, "%.3f %.3f %.3f", double(float(2.3541 * k)), double(float(48.8575 * k)), 14.25);
    EXPECT_EQ(pointsOf(*mgr), (std::vector<std::string>{a, b}));
    mgr->clear();

    // The result counts segments. In the second row the metadata block is not closed, so the
    // search for a name runs to the end of the input and takes the segment with it; nameless.gpx
    // above closes its block and keeps its tracks.
    struct Row {
        const char* label;
        std::string text;
        int result;
        std::vector<std::string> names;
    };
    const Row rows[] = {{"CDATA and brackets leave the name",
                         "<metadata>\n<name><![CDATA[Hill [2]]]></name>\n</metadata>\n<trkseg>\n",
                         1,
                         {"Hill_2"}},
                        {"metadata without name up to the end", "<metadata>\n<desc>x</desc>\n<trkseg>\n", 0, {}},
                        {"a point before any segment", "<trkpt lat=\"1\" lon=\"2\">\n</trkpt>\n", 0, {}},
                        {"a name line with the metadata tag",
                         "<metadata><name>One</name></metadata>\r\n<trkseg>\r\n<trkseg>\r\n",
                         2,
                         {"One", "One_1"}},
                        {"a name cut at a zero byte",
                         std::string("<metadata><name>Two") + '\0' + "tail</name></metadata>\n<trkseg>\n<trkseg>\n",
                         2,
                         {"Two", "Two_1"}},
                        {"a line far longer than the buffer",
                         "<metadata><name>" + std::string(3000, 'n') + "</name>\n<trkseg>\n",
                         1,
                         {std::string(3000, 'n')}}};
    for (const Row& row : rows) {
        // A new manager for each row, because a name held from the row before would change the
        // expected ones.
        TrajMgr fresh("Trajectories", nullptr, nullptr);
        EXPECT_EQ(importBytes(fresh, row.text, &TrajMgr::importGpx), row.result) << row.label;
        std::vector<std::string> got;
        for (int i = 0; i < fresh.features.count; ++i)
            got.push_back(fresh.features.items[i]->name);
        EXPECT_EQ(got, row.names) << row.label;
    }
}

TEST_F(TrajectoryFiles, CsvListsAsGpsbabelWritesThem)
{
    // Here the result counts points, seven in one trajectory named after the file, where the GPX
    // import of the same walk returns its three segments.
    ASSERT_EQ(mgr->import("walk.csv", kFixtures.c_str()), 7);
    EXPECT_EQ(names(), (std::vector<std::string>{"walk"}));
    expectFinished(*mgr->trajectory("walk"));
    auto gpx = makeTrajectories();
    ASSERT_EQ(gpx->import("run.gpx", kFixtures.c_str()), 3);
    // The seven points of the list are those of the three GPX segments, one after another.
    EXPECT_EQ(pointsOf(*mgr), pointsOf(*gpx));

    mgr->clear();
    orvtest::writeFile(dir / "empty.csv", "");
    // An empty file returns 0, yet a trajectory with the file's name and no points is made.
    EXPECT_EQ(mgr->import("empty.csv", dir.str().c_str()), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"empty"}));
    EXPECT_EQ(mgr->trajectory("empty")->points.count, 0);

    // Two fields: altitude 0; one field: skipped; an empty line ends the list; CRLF.
    TrajMgr fresh("Trajectories", nullptr, nullptr);
    // The line counts as empty although it still holds a carriage return, so 7,8,9 is not read.
    // Line "5" is passed over without ending the list, which leaves two points.
    TextStream in("1,2\r\n5\r\n3,4,9\r\n\r\n7,8,9\r\n");
    // The path serves here to name the trajectory; the stream is already open and the directory
    // need not exist.
    EXPECT_EQ(fresh.importCsv(in.file, "/x/short.csv"), 2);
    auto* t = fresh.trajectory("short");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->points.count, 2);
    EXPECT_EQ(t->points.items[0]->position.z, 0.0);
    EXPECT_EQ(t->points.items[1]->position.z, 9.0);
}

TEST_F(TrajectoryFiles, TextExportReadsBack)
{
    const WCoord a(1.5, 2.25, 3, 0), b(10, 20, 30, 0), c(-4, 5, 6, 0);
    // Index -1 appends, and the first call for a name makes its trajectory. The last four values
    // are speed, arrival time, speed mode and reach distance.
    setTrajectoryPoint(mgr.get(), "North", -1, &a, 4.5f, 10, 1, 12.5f);
    setTrajectoryPoint(mgr.get(), "North", -1, &b, 5.5f, 11, 2, 13.5f);
    setTrajectoryPoint(mgr.get(), "South", -1, &c, 6.5f, 12, 0, 14.5f);
    mgr->trajectory("North")->setColor(0x00ff80);
    mgr->trajectory("South")->setColor(7);
    ASSERT_EQ(mgr->exportFile("both.txt", dir.str().c_str()), 2);
    // The header holds name, point count and colour as a decimal number: 0x00ff80 is 255 * 256 +
    // 128 = 65408. Searching back from position 0 makes rfind a test of the file's beginning.
    EXPECT_EQ(orvtest::readFile(dir / "both.txt").rfind("Trajectory, 2\nNorth,2,65408\n", 0), 0u);

    auto back = makeTrajectories();
    ASSERT_EQ(back->import("both.txt", dir.str().c_str()), 2);
    ASSERT_EQ(back->features.count, 2);
    for (const char* name : {"North", "South"}) {
        TrajRep* want = mgr->trajectory(name);
        TrajRep* got = back->trajectory(name);
        ASSERT_NE(got, nullptr) << name;
        EXPECT_EQ(got->color, want->color) << name;
        // The text format carries neither width nor visibility, so these two are what the import
        // itself sets, not what was exported.
        EXPECT_EQ(got->lineWidth, 2) << name;
        EXPECT_EQ(got->visible, 0) << name;
        ASSERT_EQ(got->points.count, want->points.count) << name;
        for (int k = 0; k < got->points.count; ++k) {
            const TrajPoint& g = *got->points.items[k];
            const TrajPoint& w = *want->points.items[k];
            EXPECT_EQ((std::vector<double>{g.position.x, g.position.y, g.position.z, g.speed, double(g.arrivalTime),
                                           double(g.speedMode), g.reachDistance}),
                      (std::vector<double>{w.position.x, w.position.y, w.position.z, w.speed, double(w.arrivalTime),
                                           double(w.speedMode), w.reachDistance}))
                << name << " " << k;
        }
    }

    // Counts promising more than the input holds stop at its end; a short point line
    // ends the import there.
    struct Row {
        const char* label;
        const char* text;
        int result;
        int points;
        const char* name = "A";
    };
    const Row rows[] = {{"header promises more", "Trajectory, 5\nA,1,0\n1,2,3,4,5,6,7\n", 1, 1},
                        {"two headers of a name kept as A_1",
                         "Trajectory, 2\nA.1,1,0\n1,2,3,4,5,6,7\nA.1,1,0\n8,8,8,8,8,8,8\n", 2, 2, "A_1"},
                        {"headers without a name fill the nameless trajectory",
                         "Trajectory, 3\n#,1,0\n1,2,3,4,5,6,7\n#,2,0\n8,8,8,8,8,8,8\n9,9,9,9,9,9,9\n<>,1,0\n"
                         "7,7,7,7,7,7,7\n",
                         3, 4, "Fea"},
                        {"a header of the nameless name joins them",
                         "Trajectory, 2\nFea,1,0\n1,2,3,4,5,6,7\n#,1,0\n8,8,8,8,8,8,8\n", 2, 2, "Fea"},
                        {"trajectory promises more", "Trajectory, 1\r\nA,9,0\r\n1,2,3,4,5,6,7\r\n", 1, 1},
                        {"a short point line", "Trajectory, 2\nA,3,0\n1,2,3,4,5,6,7\n1,2,3\n8,8,8,8,8,8,8\n", 1, 1},
                        {"no header", "", 0, 0},
                        {"a header of one field", "Trajectory\n", 0, 0}};
    for (const Row& row : rows) {
        TrajMgr fresh("Trajectories", nullptr, nullptr);
        EXPECT_EQ(importBytes(fresh, row.text, &TrajMgr::importText), row.result) << row.label;
        TrajRep* t = fresh.trajectory(row.name);
        // Rows that make no trajectory find null here and count as 0 points.
        EXPECT_EQ(t ? t->points.count : 0, row.points) << row.label;
    }
}

TEST_F(TrajectoryFiles, PathsExtensionsAndFilters)
{
    EXPECT_STREQ(mgr->importFilter(), "*.trj;*.txt;*.gpx;*.csv");
    EXPECT_STREQ(mgr->exportFilter(), "*.trj;*.txt");
    const WCoord a(1, 2, 3, 0);
    setTrajectoryPoint(mgr.get(), "R", -1, &a, 1, 1, 1, 1);
    ASSERT_EQ(mgr->exportFile("route", dir.str().c_str()), 1);
    // Export adds .trj to a path without an extension; import, tested below, refuses such a path
    // instead.
    EXPECT_EQ(orvtest::readFile(dir / "route.trj").rfind("301\n687\n1\n", 0), 0u);
    EXPECT_EQ(mgr->exportFile("route.gpx", dir.str().c_str()), 0);
    EXPECT_EQ(mgr->exportFile("route.trj", (dir.str() + "/missing").c_str()), 0);
    EXPECT_EQ(mgr->import("route", dir.str().c_str()), 0) << "an import path without extension";
    EXPECT_EQ(mgr->import("route.kml", dir.str().c_str()), 0);
    EXPECT_EQ(mgr->import("absent.trj", dir.str().c_str()), 0);
    // None of the failed imports left a trajectory behind; R is still the only one.
    EXPECT_EQ(mgr->features.count, 1);

    // A .trj whose count promises more than it holds keeps what it read.
    std::string text = orvtest::readFile(dir / "route.trj");
    // The ten characters replaced are the three opening lines, with the count on the third raised
    // from 1 to 4 while one record follows.
    text.replace(0, 10, "301\n687\n4\n");
    TrajMgr fresh("Trajectories", nullptr, nullptr);
    // Captured and thrown away, so that anything printed while reading the short file stays out of
    // the test's output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(importBytes(fresh, text, &TrajMgr::importTrj), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(fresh.features.count, 1);
}
