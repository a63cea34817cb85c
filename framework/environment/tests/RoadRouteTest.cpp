// The route strips a road builds for the run time's route graph: runs of strips merged
// up to the merge length, broken by intersections and by a change of direction; and the
// graph of the route strips held against the graph of the stored strips with networkx.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "EnvTestSupport.h"
#include "RoadTestSupport.h"

using roadtest::addStrip;

namespace {

// A road along the x axis whose strips have the given lengths and directions.
RoadRep* straightRoad(RoadMgr& m, const std::vector<float>& lengths, const std::vector<int>& directions = {})
{
    RoadRep* road = roadtest::addRoad(m, "Line");
    float x = 0;
    RoadPoint* previous = new RoadPoint(&m, x, 0);
    for (size_t i = 0; i < lengths.size(); ++i) {
        x += lengths[i];
        auto* next = new RoadPoint(&m, x, 0);
        addStrip(road, previous, next)->direction = directions.empty() ? kRoadForward : directions[i];
        previous = next;
    }
    return road;
}

std::vector<float> routeLengths(const RoadRep* road)
{
    std::vector<float> out;
    for (int i = 0; i < road->routeStrips.count; ++i)
        out.push_back(road->routeStrips.items[i]->length);
    return out;
}

}  // namespace

TEST(RoadRoute, RunsMergeUpToTheMergeLength)
{
    struct Case {
        const char* what;
        std::vector<float> lengths;
        std::vector<int> directions;
        float junctionAt;  // x of a point made an intersection (-1: none)
        std::vector<float> routes;
    };
    const std::vector<Case> cases = {
        {"runs up to 500, the last strip never absorbed", {100, 200, 150, 100, 300, 50, 80}, {}, -1, {550, 350, 80}},
        {"an intersection breaks the run without resetting the sum",
         {100, 100, 100, 100, 100},
         {},
         200,
         {100, 100, 200, 100}},
        {"a strip of another direction starts a run",
         {100, 100, 100, 100, 100},
         {0, 0, 2, 0, 0},
         -1,
         {200, 100, 100, 100}},
        {"one strip", {700}, {}, -1, {700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoadMgr m;
        m.mergeRoutes = 1;
        RoadRep* road = straightRoad(m, c.lengths, c.directions);
        if (c.junctionAt >= 0) {
            // A spur off the point makes it used three times.
            RoadPoint* there = m.nearestPoint(WCoord(c.junctionAt, 0, 0, 0));
            roadtest::chain(m, "Spur", {there, new RoadPoint(&m, c.junctionAt, 50)});
        }
        // The first relink builds the route strips before it classifies the junctions;
        // the refresh builds them again on the classified network.
        m.relink();
        m.refresh();
        EXPECT_EQ(routeLengths(road), c.routes);
        int stood = 0;
        for (int i = 0; i < road->routeStrips.count; ++i) {
            const RoadStrip* r = road->routeStrips.items[i];
            EXPECT_EQ(r->holdsRefs, 0);
            stood += r->mergedSources ? r->mergedSources->count : 1;
            if (r->mergedSources) {
                EXPECT_EQ(r->source, nullptr);
            }
            if (i + 1 < road->routeStrips.count) {
                EXPECT_EQ(r->to, road->routeStrips.items[i + 1]->from);
            }
        }
        EXPECT_EQ(stood, static_cast<int>(c.lengths.size()));
    }
    // Merging off: one route strip per strip.
    RoadMgr m;
    RoadRep* road = straightRoad(m, {100, 100, 100});
    m.relink();
    EXPECT_EQ(routeLengths(road), (std::vector<float>{100, 100, 100}));
    EXPECT_EQ(road->routeStrips.items[1]->source, road->strips.items[1]);
    // A manager kept from building them.
    m.rebuildCounter = -1;
    road->routeStrips.clear(1);
    m.relink();
    EXPECT_EQ(road->routeStrips.count, 0);
}

TEST(RoadRoute, RouteGraphGivesTheStoredGraphsShortestPaths)
{
    // A town of streets: three two-way avenues crossed by two one-way and one two-way
    // street at shared points, each road cut into strips of uneven lengths, and a
    // one-way strip inside the run of an avenue.
    RoadMgr m;
    m.mergeRoutes = 1;
    m.mergeLength = 600;
    const float xs[] = {0, 230.5f, 470.25f, 705.75f};
    const float ys[] = {0, 310.125f, 590.375f};
    RoadPoint* crossing[4][3];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            crossing[i][j] = new RoadPoint(&m, xs[i], ys[j]);
    auto between = [&](RoadPoint* a, RoadPoint* b, int pieces, float wobble) {
        std::vector<RoadPoint*> out{a};
        for (int k = 1; k < pieces; ++k) {
            const float t = static_cast<float>(k) / pieces;
            out.push_back(new RoadPoint(
                &m, static_cast<float>(a->position.x + (b->position.x - a->position.x) * t),
                static_cast<float>(a->position.y + (b->position.y - a->position.y) * t + wobble * (k % 2 ? 1 : -1))));
        }
        return out;
    };
    for (int j = 0; j < 3; ++j) {
        RoadRep* avenue = roadtest::addRoad(m, ("Avenue" + std::to_string(j)).c_str(), kRoadTwoWays);
        for (int i = 0; i + 1 < 4; ++i) {
            std::vector<RoadPoint*> run = between(crossing[i][j], crossing[i + 1][j], 3 + i + j, 3.5f + j);
            run.push_back(crossing[i + 1][j]);
            for (size_t k = 0; k + 1 < run.size(); ++k)
                addStrip(avenue, run[k], run[k + 1])->direction = kRoadTwoWays;
        }
        if (j == 1)
            avenue->strips.items[6]->direction = kRoadForward;
    }
    const int streetDirections[] = {kRoadForward, kRoadTwoWays, kRoadBackward, kRoadForward};
    for (int i = 0; i < 4; ++i) {
        RoadRep* street = roadtest::addRoad(m, ("Street" + std::to_string(i)).c_str(), streetDirections[i]);
        for (int j = 0; j + 1 < 3; ++j) {
            std::vector<RoadPoint*> run = between(crossing[i][j], crossing[i][j + 1], 4 + i, 2.25f + i);
            run.push_back(crossing[i][j + 1]);
            for (size_t k = 0; k + 1 < run.size(); ++k)
                addStrip(street, run[k], run[k + 1])->direction = streetDirections[i];
        }
    }
    m.relink();
    m.refresh();
    int routes = 0, stored = 0;
    envtest::TempDir dir;
    const std::string path = (dir.path() / "edges.txt").string();
    FILE* out = std::fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    auto edges = [&](const char* tag, const RoadStrip* s) {
        if (s->canTravel(s->from, s->to))
            std::fprintf(out, "%s %d %d %.9g\n", tag, s->from->id, s->to->id, s->length);
        if (s->canTravel(s->to, s->from))
            std::fprintf(out, "%s %d %d %.9g\n", tag, s->to->id, s->from->id, s->length);
    };
    for (int r = 0; r < m.roads.count; ++r) {
        const RoadRep* road = m.roads.items[r];
        for (int k = 0; k < road->routeStrips.count; ++k, ++routes)
            edges("R", road->routeStrips.items[k]);
        for (int k = 0; k < road->strips.count; ++k, ++stored)
            edges("S", road->strips.items[k]);
    }
    std::fclose(out);
    EXPECT_LT(routes * 2, stored);  // merging took place
    const std::string result = envtest::runCommand("python3 " ORV_TESTS_DIR "/road_graph_check.py " + path);
    EXPECT_NE(result.find("route graph agrees"), std::string::npos) << result;
}
