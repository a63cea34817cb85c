// Damaged and hostile mesh and wind input, read from memory as a fuzz harness reads it:
// every fixture cut at every byte and mutated from a seed, sizes and counts that would
// allocate more than the bytes can describe, and the root's message for a runtime file
// that stops in the mesh or wind sections.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "environment/tests/EnvTestSupport.h"
#include "dbmodel/Database.h"
#include "dbmodel/ScnRep.h"
#include "environment/EnvironmentSections.h"
#include "foundation/IdCounter.h"

using envtest::MemoryStream;
using envtest::readAll;
using envtest::writeToString;

namespace {

// The fixtures the harness is seeded from: files of the current and older versions.
std::vector<std::string> meshFixtures()
{
    std::vector<std::string> out;
    for (const char* name : {"legacy/mesh_285.msh", "legacy/mesh_354.msh", "legacy/meshfile_387.msh",
                             "legacy/mesh_87.msh", "legacy/mesh_687_crlf.msh"})
        out.push_back(readAll(envtest::fixturePath(name)));
    return out;
}

std::vector<std::string> windFixtures()
{
    std::vector<std::string> out;
    for (const char* name : {"legacy/tubes_572.wnd", "legacy/tubes_254.wnd", "legacy/areas_302.wnd"})
        out.push_back(readAll(envtest::fixturePath(name)));
    return out;
}

// Returns 1 when the file was read and 0 when it was refused. Each call has its own manager, so
// nothing left from one damaged input reaches the next, and destroying it also runs the cleanup of
// a half-read mesh.
int readMeshes(const std::string& bytes)
{
    MeshMgr manager;
    MemoryStream in(bytes);
    return manager.readStream(in.get());
}

// The wind counterpart of readMeshes, with the same results and a new manager for each call.
int readWinds(const std::string& bytes)
{
    WindMgr manager;
    MemoryStream in(bytes);
    return manager.readStream(in.get());
}

// Replaces a few bytes at a seeded place with something a damaged file may hold.
std::string mutated(const std::string& text, std::mt19937& random)
{
    // The pieces aim at number parsing: both ends of a 32-bit int, a number too long for one,
    // values that are not finite, and stray signs and separators. 1001 is the count that the area
    // cases further down treat as over the limit.
    static const char* const kPieces[] = {"9",           "-",           "0",    "\n",  "\t",   "2147483647",
                                          "-2147483648", "99999999999", "nan",  "inf", "1e30", "-1e30",
                                          "0.0",         "1000",        "1001", "***", " "};
    std::string out = text;
    // One to three edits. Plain remainders of the generator are used, whose sequence the standard
    // fixes, so a seed gives the same mutations with every library. The loop stops on an empty
    // text because the position is taken modulo its size.
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < edits && !out.empty(); ++i) {
        const size_t at = random() % out.size();
        // Removes 0 to 3 bytes, where 0 makes the edit a pure insertion. The cut is clipped at the
        // end of the text: at the last byte a cut of 3 removes just 1.
        const size_t cut = random() % 4;
        // One edit in four writes a single arbitrary byte, which may be a zero byte; the others
        // write one of the pieces.
        if (random() % 4 == 0)
            out.replace(at, std::min(cut, out.size() - at), 1, static_cast<char>(random() % 256));
        else
            out.replace(at, std::min(cut, out.size() - at), kPieces[random() % std::size(kPieces)]);
    }
    return out;
}

// Changes only the first match. A missing pattern is reported as a failure here, since the text
// would come back unchanged and the case built from it would test an intact file.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Loads the first n bytes of a runtime file as cut.rt in dir: 1 when it loaded, with
// what the root printed.
int loadCut(const envtest::TempDir& dir, const std::string& file, size_t n, std::string& out)
{
    // Overwrites the cut.rt of the previous call, so one folder serves a whole loop of cuts.
    envtest::writeText(dir.path() / "cut.rt", file.substr(0, n));
    Database db;
    // The global counter now points into this call's database, which is gone on return. The next
    // call sets it again, and the test has to put its own counter back after the last one.
    idSetCounter(&db.idCounter);
    ::testing::internal::CaptureStdout();
    // The load has to run between the start and the end of the capture, as the message is taken
    // from standard output.
    const int loaded = db.loadRt(dir.str().c_str(), "cut");
    out = ::testing::internal::GetCapturedStdout();
    return loaded;
}

}  // namespace

TEST(DamagedInput, EveryCutAndSeededMutationsReadWithinTheBytes)
{
    // One generator runs through all the fixtures, so adding or moving a fixture changes the
    // mutations of those after it.
    std::mt19937 random(20240611);
    for (const std::string& text : meshFixtures()) {
        // The intact file has to read first; otherwise its cuts and mutations might be refused for
        // an unrelated reason and show nothing.
        ASSERT_EQ(readMeshes(text), 1);
        // The results are ignored on purpose: a cut that loses only the final line end may still
        // read. What counts is that every call returns.
        for (size_t n = 0; n < text.size(); ++n)
            readMeshes(text.substr(0, n));
        for (int i = 0; i < 400; ++i)
            readMeshes(mutated(text, random));
    }
    for (const std::string& text : windFixtures()) {
        // The wind files go through the same three stages: intact, cut at every byte, and mutated
        // 400 times.
        ASSERT_EQ(readWinds(text), 1);
        for (size_t n = 0; n < text.size(); ++n)
            readWinds(text.substr(0, n));
        for (int i = 0; i < 400; ++i)
            readWinds(mutated(text, random));
    }
}

TEST(DamagedInput, SizesAndCountsTheBytesCannotHoldRefuseTheFile)
{
    const std::string mesh = readAll(envtest::fixturePath("legacy/mesh_451.msh"));
    // The line holds the mesh's kind, width, height and cell size. The cases below swap it as a
    // whole and use several kinds, so the checks are not tied to one of them.
    const std::string meshLine = "1\t40.000000\t30.000000\t10.000000\n";
    const std::string tubes = readAll(envtest::fixturePath("legacy/tubes_572.wnd"));
    const std::string areas = readAll(envtest::fixturePath("legacy/areas_302.wnd"));
    // what names the case in a failure message, and wind picks the reader that gets the bytes.
    struct Case {
        const char* what;
        std::string bytes;
        bool wind;
    };
    // The sizes fail for different reasons. 20000 by 20000 with cells of 10 makes 2000 x 2000, or
    // 4,000,000 cells, which is over the limit. 9000 by 9000 makes 900 x 900, or 810,000, which is
    // refused because the file has too few bytes for that many lines. Likewise an area of 1000 x
    // 1000 x 1000 fails on its product, not on a single count.
    const std::vector<Case> cases = {
        {"cell size 0", replaced(mesh, meshLine, "1\t40.0\t30.0\t0.0\n"), false},
        {"negative cell size", replaced(mesh, meshLine, "2\t40.0\t30.0\t-10.0\n"), false},
        {"cell size NaN", replaced(mesh, meshLine, "4\t40.0\t30.0\tnan\n"), false},
        {"infinite width", replaced(mesh, meshLine, "2\tinf\t30.0\t10.0\n"), false},
        {"a side past an int", replaced(mesh, meshLine, "2\t1e30\t30.0\t10.0\n"), false},
        {"past the cell limit", replaced(mesh, meshLine, "4\t20000.0\t20000.0\t10.0\n"), false},
        {"more cell lines than bytes", replaced(mesh, meshLine, "1\t9000.0\t9000.0\t10.0\n"), false},
        {"a hostile mesh count", replaced(mesh, "451\n1\n", "451\n2147483647\n"), false},
        {"a negative mesh count", replaced(mesh, "451\n1\n", "451\n-1\n"), false},
        {"a hostile tube layer count", replaced(tubes, "\n2\n5.000000", "\n2147483647\n5.000000"), true},
        {"a negative tube layer count", replaced(tubes, "\n2\n5.000000", "\n-2\n5.000000"), true},
        {"more area layers than the limit", replaced(areas, "\n2\t2\t1\n", "\n1001\t1\t1\n"), true},
        {"more area columns than the limit", replaced(areas, "\n2\t2\t1\n", "\n1\t1001\t1\n"), true},
        {"an area the bytes cannot hold", replaced(areas, "\n2\t2\t1\n", "\n1000\t1000\t1000\n"), true},
        {"negative area rows", replaced(areas, "\n2\t2\t1\n", "\n2\t2\t-1\n"), true},
        {"a hostile area count", replaced(areas, "302\n2\n", "302\n2147483647\n"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.wind ? readWinds(c.bytes) : readMeshes(c.bytes), 0);
    }
}

TEST(DamagedInput, TheRootNamesTheSectionWhereReadingStopped)
{
    envtest::TempDir dir;
    // Detaches the global id counter and remembers the one in use, which goes back at the end of
    // the test.
    int* before = idSetCounter(nullptr);
    // The file's text and the section offsets are declared outside the block because they must
    // outlive the database that produced them.
    std::string file;
    size_t meshStart = 0, meshEnd = 0, windEnd = 0;
    {
        Database db;
        idSetCounter(&db.idCounter);
        auto* scenario = new ScnRep(&db);
        db.addScenario(scenario);
        MeshMgr* meshes = scenarioMeshes(scenario);
        auto* mesh = new MeshRep(WCoord(0, 30, 0, 0), WCoord(40, 0, 0, 0), meshes);
        // The cell size has to be set before buildCells, which derives the grid from it; the same
        // goes for the area and buildLayers below.
        mesh->cellSize = 10;
        mesh->buildCells(1);
        meshes->addMesh(mesh);
        WindArea* area = scenarioWinds(scenario)->newArea(WCoord(0, 0, 0, 0), 200, 100);
        area->cellSize = 100;
        area->buildLayers();
        ASSERT_EQ(db.saveRt(dir.str().c_str(), "whole"), 1);
        file = readAll(dir.path() / "whole.rt");
        // Each section is written once more by itself to learn its exact bytes, from which its
        // place in the whole file follows.
        const std::string meshPart = writeToString([&](FILE* f) { scenario->meshes->writeRt(f); });
        const std::string windPart = writeToString([&](FILE* f) { scenario->winds->writeRt(f); });
        // Searching for both sections joined also proves that the wind section directly follows
        // the mesh section.
        meshStart = file.find(meshPart + windPart);
        ASSERT_NE(meshStart, std::string::npos);
        meshEnd = meshStart + meshPart.size();
        windEnd = meshEnd + windPart.size();
    }
    // A cut just before a section's last line feed still reads that section.
    for (size_t n = meshStart; n + 1 < windEnd; ++n) {
        // n + 1 == meshEnd is the cut that drops only the mesh section's last line feed. The
        // loop's bound leaves out the same cut for the wind section.
        if (n + 1 == meshEnd)
            continue;
        std::string out;
        ASSERT_EQ(loadCut(dir, file, n, out), 0) << n;
        // At n == meshEnd the mesh section is complete and the wind section has no bytes at all,
        // so the message must already name the wind.
        const std::string where = n < meshEnd ? "mesh section" : "wind section";
        // The text is matched up to "at byte " and no further, so the reported position itself is
        // not checked.
        ASSERT_NE(out.find("Cannot load " + (dir.path() / "cut.rt").string() + ": reading stopped in the " + where +
                           " at byte "),
                  std::string::npos)
            << n << ": " << out;
    }
    idSetCounter(before);
}

namespace {

int readRoads(const std::string& bytes)
{
    RoadMgr manager;
    MemoryStream in(bytes);
    // The result is kept until after relink, which runs even when the read was refused.
    const int ok = manager.readStream(in.get());
    manager.relink();  // whatever was read links without touching missing points
    return ok;
}

int readSharedRoads(const std::string& bytes)
{
    RoadMgr manager;
    // The point is given its manager on construction, so the shared roads are loaded into a
    // manager that already holds something.
    new RoadPoint(&manager, 1, 1);
    MemoryStream in(bytes);
    return manager.loadSharedStream(in.get());
}

}  // namespace

TEST(DamagedInput, RoadFilesCutAndMutatedReadWithinTheBytes)
{
    std::mt19937 random(20240612);
    for (const char* name :
         {"legacy/roads_687.rds", "legacy/roads_572.rds", "legacy/roads_224.rds", "legacy/roads_687_crlf.rds"}) {
        const std::string text = readAll(envtest::fixturePath(name));
        ASSERT_EQ(readRoads(text), 1) << name;
        // Only a cut of the last line end still reads.
        for (size_t n = 0; n < text.size(); ++n)
            if (readRoads(text.substr(0, n)) != 0) {
                // Two bytes of slack cover a line end of carriage return and line feed. In a file
                // of 100 bytes the cuts at 98 and 99 may still read, while one at 97 may not.
                EXPECT_GE(n + 2, text.size()) << name << " cut at " << n;
            }
        for (int i = 0; i < 300; ++i)
            readRoads(mutated(text, random));
    }
    // The shared form: the version line, the roads and the points of a road file.
    const std::string file = readAll(envtest::fixturePath("legacy/roads_687.rds"));
    // Adding 1 steps over the line feed in front of the road count, so the new text starts with
    // the version line, then "1" and "Old".
    const std::string shared = "687\n" + file.substr(file.find("\n1\nOld\n") + 1);
    ASSERT_EQ(readSharedRoads(shared), 1);
    // The shared form is cut at every third byte only, and as with the meshes the results are not
    // looked at.
    for (size_t n = 0; n < shared.size(); n += 3)
        readSharedRoads(shared.substr(0, n));
    for (int i = 0; i < 300; ++i)
        readSharedRoads(mutated(shared, random));
}

TEST(DamagedInput, RoadCountsTheBytesCannotHoldRefuseTheFile)
{
    const std::string file = readAll(envtest::fixturePath("legacy/roads_687.rds"));
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each pattern includes the text around a count, so that the replacement hits that count and
    // not an equal number elsewhere. The last case leaves the counts alone and changes only which
    // points a strip refers to.
    const std::vector<Case> cases = {
        {"a hostile road count", replaced(file, "\n1\nOld\n", "\n2147483647\nOld\n")},
        {"a negative road count", replaced(file, "\n1\nOld\n", "\n-1\nOld\n")},
        {"a hostile strip count", replaced(file, "4.500000\n2\n", "4.500000\n99999999\n")},
        {"a negative strip count", replaced(file, "4.500000\n2\n", "4.500000\n-5\n")},
        {"a hostile point count", replaced(file, "\n3\n1\n0\t111", "\n1000000\n1\n0\t111")},
        {"strip ends naming no point", replaced(file, "\n0\t1\n~1\n", "\n77\t-9\n~1\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoadMgr manager;
        MemoryStream in(c.bytes);
        const int ok = manager.readStream(in.get());
        // This case is recognised by its label, so the text here must change together with the one
        // in the table.
        if (std::string(c.what) == "strip ends naming no point") {
            // Read, and reported by the road once relinked.
            ASSERT_EQ(ok, 1);
            // Strip ends are read as plain numbers and looked up only now. Neither 77 nor -9 names
            // a point, so the end stays null and the road reports the problem.
            manager.relink();
            RoadRep* road = manager.roads.items[0];
            EXPECT_STREQ(road->getError(), "Strip problem with Road: Old");
            EXPECT_EQ(road->strips.items[0]->to, nullptr);
        } else {
            // Impossible counts, unlike bad references, are refused during the read itself.
            EXPECT_EQ(ok, 0);
        }
    }
}

TEST(DamagedInput, TheRootNamesTheRoadSectionWhereReadingStopped)
{
    envtest::TempDir dir;
    int* before = idSetCounter(nullptr);
    std::string file;
    size_t roadStart = 0, roadEnd = 0;
    {
        Database db;
        idSetCounter(&db.idCounter);
        auto* scenario = new ScnRep(&db);
        db.addScenario(scenario);
        RoadMgr* roads = scenarioRoads(scenario);
        auto* a = new RoadPoint(roads, 0, 0);
        auto* b = new RoadPoint(roads, 10, 0);
        RoadRep* road = roads->createRoad("Lane");
        auto* s = new RoadStrip(road);
        // The smallest useful road: one strip between two points, so that the section holds
        // points, a road and a strip for the cuts to fall in.
        s->setEnds(a, b);
        road->strips.add(s);
        roads->relink();
        ASSERT_EQ(db.saveRt(dir.str().c_str(), "whole"), 1);
        file = readAll(dir.path() / "whole.rt");
        const std::string part = writeToString([&](FILE* f) { scenario->roads->writeRt(f); });
        // Takes the last match in the file as the road section's place.
        roadStart = file.rfind(part);
        ASSERT_NE(roadStart, std::string::npos);
        roadEnd = roadStart + part.size();
    }
    // Every seventh byte is enough here, as each step writes and loads a whole file. The bound
    // again leaves out the cut that loses only the last line feed.
    for (size_t n = roadStart; n + 1 < roadEnd; n += 7) {
        std::string out;
        ASSERT_EQ(loadCut(dir, file, n, out), 0) << n;
        ASSERT_NE(out.find("Cannot load " + (dir.path() / "cut.rt").string() + ": reading stopped in the road section"),
                  std::string::npos)
            << n << ": " << out;
    }
    // Put back only after the last loadCut, since each of those calls replaces the counter.
    idSetCounter(before);
}
