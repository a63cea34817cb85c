// Ground altitudes sampled along the route strips (zero answers, ridges, spikes, steps)
// and the ".alts" cache file: written once, read back, and sampled again and rewritten
// when it no longer matches the network or is damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "environment/RoadMgr.h"
#include "environment/tests/RoadTestSupport.h"
#include "os/tests/TestFiles.h"
#include "simobjects/RoadAltitudeCache.h"
#include "simobjects/ScnRoads.h"
#include "simobjects/ScnTerrain.h"

namespace {

// A terrain callback over a height profile, counting its queries.
struct Ground {
    // The default ground answers 0 everywhere. ZeroAnswersFollowTheEndPoints leaves it in place to
    // get a zero answer for each sample.
    std::function<float(double x, double y)> height = [](double, double) { return 0.0f; };
    int calls = 0;
    // It is static so that it fits a plain function pointer; self is the &ground that SetUp
    // registers. The call is counted before the height is worked out, so calls shows exactly how
    // often the terrain was asked.
    static float ask(void* self, const WCoord& at, double)
    {
        auto* g = static_cast<Ground*>(self);
        ++g->calls;
        return g->height(at.x, at.y);
    }
};

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int countOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class RoadAltitudes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Terrain queries go to ground and messages to a temporary file, so a test can check both
        // how often the ground was sampled and what was reported.
        terrain.setAltitudeCallback(Ground::ask, &ground);
        console = std::tmpfile();
        roads.console = console;
    }
    void TearDown() override { std::fclose(console); }

    RoadPoint* at(float x, float y, double z)
    {
        auto* p = new RoadPoint(&m, x, y);
        p->position.z = z;
        return p;
    }
    // One straight road of one strip.
    RoadStrip* single(RoadPoint* from, RoadPoint* to, float step)
    {
        RoadRep* r = roadtest::addRoad(m, "Single");
        roadtest::addStrip(r, from, to);
        // The mode, the step and relink() come before bind() and prepareAltitudes(), because the
        // strip that is returned and sampled is taken from the road's routeStrips, not from the
        // strip that was added.
        m.altitudeMode = 1;
        m.altitudeStep = step;
        m.relink();
        roads.bind(&m);
        roads.prepareAltitudes("");
        return r->routeStrips.items[0];
    }
    std::string said()
    {
        // The flush and rewind make everything written so far readable. The second rewind lets a
        // repeated call return the same text, but it also means later output starts over at the
        // beginning of the file, so call this after the output to be checked.
        std::fflush(console);
        std::rewind(console);
        const std::string text = RoadAltitudeText::slurp(console);
        std::rewind(console);
        return text;
    }
    // Returns a copy, so the result stays valid when the strip is sampled again. A strip without
    // altitudes gives an empty vector.
    static std::vector<float> samples(const RoadStrip* s)
    {
        return s->altitudes ? std::vector<float>(s->altitudes.get(), s->altitudes.get() + s->altitudeCount)
                            : std::vector<float>{};
    }

    // The order of these members matters: roads is built with the address of terrain and is bound
    // to m, so both are declared before it and destroyed after it.
    RoadMgr m;
    Ground ground;
    ScnTerrain terrain;
    ScnRoads roads{&terrain};
    FILE* console = nullptr;
};

}  // namespace

TEST_F(RoadAltitudes, StripsAreSampledAtEachStep)
{
    ground.height = [](double x, double) { return static_cast<float>(5.0 + x); };
    const RoadStrip* s = single(at(0, 0, 5), at(10, 0, 15), 1.0f);
    const std::vector<float> got = samples(s);
    // A 10 m strip at a step of 1 m has samples at 0, 1, ... 10 m. Both ends are included, which
    // makes 11 samples for 10 steps.
    ASSERT_EQ(got.size(), 11u);
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], 5.0 + static_cast<double>(i), 1e-4) << i;
    EXPECT_EQ(ground.calls, 11);
    EXPECT_EQ(roads.altitudesReady(), 1);
    EXPECT_NE(said().find("Single (1/1) strips: 1/1...\ndone!\n"), std::string::npos) << said();
    // Ready: a second preparation samples nothing.
    roads.prepareAltitudes("");
    EXPECT_EQ(ground.calls, 11);
}

TEST_F(RoadAltitudes, ZeroAnswersFollowTheEndPoints)
{
    // The ground answers 0 throughout, so the samples come from the line between the end points'
    // z: 100 m rising to 200 m over 1000 m is 0.1 m per sample, and sample 500 is 150.
    const RoadStrip* s = single(at(0, 0, 100), at(1000, 0, 200), 1.0f);
    const std::vector<float> got = samples(s);
    ASSERT_EQ(got.size(), 1001u);
    for (size_t i = 0; i < got.size(); i += 50)
        EXPECT_NEAR(got[i], 100.0 + 0.1 * static_cast<double>(i), 1e-3) << i;
    const std::string text = said();
    // One message per sample, the two ends included. The position in a message is a fraction of
    // the strip's length: sample 500 of 1000 steps is reported at 0.5 and rounded to 150.0.
    EXPECT_EQ(countOf(text, ": Altitude error, strip "), 1001);
    EXPECT_NE(text.find("Single: Altitude error, strip " + std::to_string(s->id) + " at 0.5. Rounding to 150.0\n"),
              std::string::npos);
}

TEST_F(RoadAltitudes, RidgesKeepThePreviousAltitude)
{
    ground.height = [](double x, double) { return x < 4.5 ? 100.0f : 105.0f; };
    const RoadStrip* s = single(at(0, 0, 100), at(10, 0, 105), 1.0f);
    // Samples 0 to 4 lie on 100 and samples 5 to 10 on 105. Each is compared with the altitude
    // kept before it, not with the raw answer before it, so all six high samples are 5 m off and
    // all six are replaced by 100.
    EXPECT_EQ(samples(s), std::vector<float>(11, 100.0f));
    const std::string text = said();
    EXPECT_EQ(countOf(text, "Skipping ridge of 5.0m"), 6) << text;
    EXPECT_NE(
        text.find("Single: alt=105.0, Skipping ridge of 5.0m, strip " + std::to_string(s->id) + ". Keeping 100.0\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(ground.calls, 11 + 6);  // each suspect sample asked twice
}

TEST_F(RoadAltitudes, ASecondCallbackGivesTheSecondOpinionOnARidge)
{
    ground.height = [](double x, double) { return x < 4.5 ? 100.0f : 105.0f; };
    // The lambda captures nothing and so converts to a plain function pointer. At x = 5 the first
    // source says 105, 5 m above the kept 100; the second says 100.5, only 0.5 m off, and that
    // value is stored.
    terrain.setSecondAltitudeCallback([](void*, const WCoord&, double) { return 100.5f; }, nullptr);
    const RoadStrip* s = single(at(0, 0, 100), at(10, 0, 105), 1.0f);
    const std::vector<float> got = samples(s);
    ASSERT_EQ(got.size(), 11u);
    EXPECT_EQ(got[4], 100.0f);
    EXPECT_EQ(got[5], 100.5f) << "the second opinion is taken when it stays within the limit";
    EXPECT_EQ(ground.calls, 11) << "the first source is not asked again";
}

TEST_F(RoadAltitudes, SpikesAndShortStrips)
{
    struct Case {
        const char* what;
        float length, step, z, middle;  // a straight strip; the ground is z, middle at x = 1
        std::vector<float> samples;
    };
    // In the first case the neighbours of 0.2 are 0 and 0, so their mean of 0 is under 0.3 and the
    // spike becomes 0. Around 11 the mean is 10, so it is left alone. With a step of 0 the 3 m
    // strip is sampled at 1 m and gets 4 samples.
    const std::vector<Case> cases = {
        {"a spike whose neighbours' mean is below 0.3 goes", 2, 1, 0, 0.2f, {0, 0, 0}},
        {"a spike beside a mean of 10 stays", 2, 1, 10, 11, {10, 11, 10}},
        {"a trough stays above the threshold", 2, 1, 10, 9, {10, 9, 10}},
        {"shorter than the step: one sample at the first point", 0.5f, 1, 7, 7, {7}},
        {"a step of 0 samples every metre", 3, 0, 4, 4, {4, 4, 4, 4}},
    };
    for (const Case& k : cases) {
        // The roads let go of the old network before m.clear() empties it, because the bound graph
        // refers to the network's points and strips.
        roads.bind(nullptr);
        m.clear();
        // The middle value is answered strictly between 0.5 and 1.5 m, so at 1 m steps it reaches
        // the sample at x = 1 alone. The lambda refers to k, which holds because single() samples
        // within the same pass of the loop.
        ground.height = [&](double x, double) { return x > 0.5 && x < 1.5 ? k.middle : k.z; };
        const RoadStrip* s = single(at(0, 0, k.z), at(k.length, 0, k.z), k.step);
        EXPECT_EQ(samples(s), k.samples) << k.what;
    }
    EXPECT_NE(said().find("Road altitude step 0.00 is not positive: sampling at 1.0 m\n"), std::string::npos);
}

// Two roads: "North" of one 3 m strip over a ground rising 1 m a metre, and "Ring Road"
// (a name with a blank) of one 2 m strip on level ground.
class RoadAltitudeFile : public RoadAltitudes {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first: it connects the ground callback and opens the console
        // that roads writes to.
        RoadAltitudes::SetUp();
        ground.height = [](double x, double) { return static_cast<float>(10.0 + x); };
        a = at(0, 0, 10);
        b = at(3, 0, 13);
        // The ring road runs from (3, 0) to (3, 2). The ground depends on x alone, so its samples
        // at 0, 1 and 2 m are all 13.
        c = at(3, 2, 13);
        roadtest::chain(m, "North", {a, b});
        // Road files keep a name as it stands, blanks and all.
        roadtest::chain(m, "Ring", {b, c})->setNameRaw("Ring Road", 0);
        m.altitudeMode = 2;
        m.relink();
        roads.bind(&m);
        path = dir.file("world.alts");
    }
    std::string expected(int northId, int ringId) const
    {
        // The layout is the road count, then for each road its strip count and name, then for each
        // strip its sample count and id, followed by one sample a line with six decimals. A 3 m
        // strip gives 4 samples and a 2 m strip gives 3.
        return "2\n1\tNorth\n4\t" + std::to_string(northId) +
               "\n10.000000\n11.000000\n12.000000\n13.000000\n"
               "1\tRing Road\n3\t" +
               std::to_string(ringId) + "\n13.000000\n13.000000\n13.000000\n";
    }
    const RoadStrip* strip(int road) const { return m.roads.items[road]->routeStrips.items[0]; }
    std::string written() const { return expected(strip(0)->id, strip(1)->id); }
    // A fresh preparation, as the next run's.
    void prepareAgain()
    {
        // Binding again is what makes the next preparation do its work; without it the altitudes
        // count as ready and nothing is read or sampled. The console is replaced too, so said()
        // returns the text of this run alone.
        roads.bind(&m);
        ground.calls = 0;
        std::fclose(console);
        console = std::tmpfile();
        roads.console = console;
        roads.prepareAltitudes(path);
    }

    orvtest::TempDir dir;
    std::string path;
    RoadPoint *a, *b, *c;
};

TEST_F(RoadAltitudeFile, WrittenOnceThenRead)
{
    roads.prepareAltitudes(path);
    EXPECT_EQ(orvtest::readFile(path), written());
    EXPECT_NE(said().find("done!"), std::string::npos);
    // Four samples for North and three for Ring Road. Later checks use the same 7 as the sign that
    // the whole network was sampled, and 0 as the sign that the file was used.
    EXPECT_EQ(ground.calls, 7);

    prepareAgain();
    EXPECT_EQ(ground.calls, 0);
    EXPECT_NE(said().find("Loading road altitudes...\nRoad North...\nRoad Ring Road...\nAll done!\n"),
              std::string::npos)
        << said();
    EXPECT_EQ(samples(strip(0)), (std::vector<float>{10, 11, 12, 13}));
    EXPECT_EQ(samples(strip(1)), (std::vector<float>{13, 13, 13}));

    // The same file with CRLF line ends reads the same.
    std::string crlf;
    for (char ch : written())
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    orvtest::writeFile(path, crlf);
    prepareAgain();
    EXPECT_EQ(ground.calls, 0);
    EXPECT_EQ(samples(strip(0)), (std::vector<float>{10, 11, 12, 13}));
    // The CRLF ends are still there, so a file that was read successfully is not rewritten.
    EXPECT_EQ(orvtest::readFile(path), crlf);

    // Mode 1 neither reads nor writes the file.
    std::filesystem::remove(path);
    // The file was removed first, so both halves of the rule show: 7 queries mean nothing was
    // read, and a path that still does not exist means nothing was written.
    m.altitudeMode = 1;
    prepareAgain();
    EXPECT_EQ(ground.calls, 7);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RoadAltitudeFile, AFileThatNoLongerMatchesIsSampledAgainAndRewritten)
{
    struct Case {
        const char* what;
        std::string file;
        const char* warning;
    };
    const std::string good = written();
    // The correct Ring Road part, from its header to the end of the file. Appending it to a case
    // leaves the North part as the sole mismatch.
    const std::string ring = good.substr(good.find("1\tRing Road"));
    const std::vector<Case> cases = {
        {"fewer roads", "1\n1\tNorth\n4\t0\n10\n11\n12\n13\n",
         "Warning in Road Altitude Cache: Expecting 1 roads, found 2!\n"},
        {"another road name", "2\n1\tSouth\n4\t0\n10\n11\n12\n13\n" + ring,
         "Warning: road South expected, found North!\n"},
        {"another strip count", "2\n2\tNorth\n4\t0\n10\n11\n12\n13\n4\t1\n1\n2\n3\n4\n" + ring,
         "Warning: North Altitude File mismatch in strip count!\n"},
        {"another sample count", "2\n1\tNorth\n3\t0\n10\n11\n12\n" + ring,
         "Warning: North Altitude File mismatch in sample count!\n"},
    };
    for (const Case& k : cases) {
        orvtest::writeFile(path, k.file);
        prepareAgain();
        EXPECT_NE(said().find(k.warning), std::string::npos) << k.what << "\n" << said();
        // One mismatch discards the whole file: both roads are sampled again, not just the one
        // that differs, and the file is written back in full.
        EXPECT_EQ(ground.calls, 7) << k.what;
        EXPECT_EQ(orvtest::readFile(path), good) << k.what;
        EXPECT_EQ(samples(strip(0)), (std::vector<float>{10, 11, 12, 13})) << k.what;
    }
    // A network edited after the file was written: the ring road grew to 5 m.
    c->position.y = 5;
    // North still has 4 samples and the 5 m ring road now has 6, which gives 10 queries. For the
    // ring road just the header and the new count are compared in the file, not the strip id or
    // the samples.
    m.relink();
    prepareAgain();
    EXPECT_EQ(ground.calls, 4 + 6);
    EXPECT_EQ(samples(strip(1)), std::vector<float>(6, 13.0f));
    EXPECT_EQ(orvtest::readFile(path).substr(0, good.find("1\tRing Road")), good.substr(0, good.find("1\tRing Road")));
    EXPECT_NE(orvtest::readFile(path).find("1\tRing Road\n6\t"), std::string::npos);
}

TEST_F(RoadAltitudeFile, DamagedFilesNeverReadPastAndFallBackToSampling)
{
    // The counts are hostile to a reader that trusts them: negative ones, and 2000000000 samples
    // in a file that holds two. The cases that break off after valid lines check that samples
    // already read are not kept in place of a full sampling.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"no number", "roads\n"},
        {"negative road count", "-2\n"},
        {"negative strip count", "2\n-1\tNorth\n"},
        {"strip count beyond the file", "2\n99999999\tNorth\n4\t0\n"},
        {"negative sample count", "2\n1\tNorth\n-4\t0\n"},
        {"sample count beyond the file", "2\n1\tNorth\n2000000000\t0\n10\n11\n"},
        {"cut in the samples", "2\n1\tNorth\n4\t0\n10\n11\n"},
        {"a sample that is no number", "2\n1\tNorth\n4\t0\n10\nhigh\n12\n13\n"},
        {"a block without its id", "2\n1\tNorth\n4\n10\n11\n12\n13\n"},
    };
    for (const auto& [what, text] : cases) {
        orvtest::writeFile(path, text);
        prepareAgain();
        EXPECT_NE(said().find("Warning in Road Altitude Cache: the file is damaged"), std::string::npos) << what;
        EXPECT_EQ(ground.calls, 7) << what;
        EXPECT_EQ(orvtest::readFile(path), written()) << what;
    }
}

TEST_F(RoadAltitudeFile, OneStripBlockAtATime)
{
    RoadStrip* north = m.roads.items[0]->routeStrips.items[0];
    RoadStrip* ring = m.roads.items[1]->routeStrips.items[0];
    FILE* f = std::tmpfile();
    // Three blocks follow each other without a road header. The first ends in CRLF, and the third
    // promises 3 samples but holds one.
    std::fputs("4\t1\n10.5\n11\n12\n13\r\n2\t2\n7\n8\n3\t3\n1\n", f);
    std::rewind(f);
    EXPECT_EQ(readStripAltitudes(f, north), 1);
    EXPECT_EQ(readStripAltitudes(f, ring), 1);
    EXPECT_EQ(samples(north), (std::vector<float>{10.5f, 11, 12, 13}));
    // The block's own count is taken, although the 2 m ring strip would be sampled at 3 points.
    // Comparing counts with the network is not part of reading a single block.
    EXPECT_EQ(samples(ring), (std::vector<float>{7, 8}));
    // A block cut short leaves the strip without samples.
    EXPECT_EQ(readStripAltitudes(f, ring), 0);
    // The strip held 7 and 8 from the block before. The failed read drops those as well, so
    // altitudes and altitudeCount always agree.
    EXPECT_EQ(ring->altitudes, nullptr);
    EXPECT_EQ(ring->altitudeCount, 0);
    std::fclose(f);
    // Each block as the writer writes it.
    f = std::tmpfile();
    writeStripAltitudes(f, north);
    writeStripAltitudes(f, ring);  // none: no samples
    std::rewind(f);
    EXPECT_EQ(RoadAltitudeText::slurp(f),
              "4\t" + std::to_string(north->id) + "\n10.500000\n11.000000\n12.000000\n13.000000\n");
    std::fclose(f);
}

TEST(RoadAltitudeCachePath, BesideTheDatabaseWithItsExtensionReplaced)
{
    // The second case has a dot in a folder name and none in the file name: the extension is added
    // at the end and "v1.2" stays whole. A name without a folder works the same way.
    const std::pair<const char*, const char*> cases[] = {
        {"/data/rt/lu_osgearth_dis.rt", "/data/rt/lu_osgearth_dis.alts"},
        {"/data/v1.2/world", "/data/v1.2/world.alts"},
        {"C:\\db\\world.rt", "C:\\db\\world.alts"},
        {"world", "world.alts"},
    };
    for (const auto& [database, cache] : cases)
        EXPECT_EQ(ScnRoads::cachePathFor(database), cache) << database;
}
