// The manager's renumbering and relink, junction kinds, road names, use counts, copies
// of points, strips, roads and whole networks, and the way from point to point.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "EnvTestSupport.h"
#include "RoadTestSupport.h"
#include "dbmodel/ScnRep.h"
#include "foundation/Random.h"

using roadtest::addStrip;
using roadtest::chain;

namespace {

// Names come out in list order, so one comparison checks both which points are left and the order
// they stand in.
std::vector<std::string> pointNames(const RoadMgr& m)
{
    std::vector<std::string> out;
    for (int i = 0; i < m.points.count; ++i)
        out.push_back(m.points.items[i]->name);
    return out;
}

// Runs the given code while standard output is held back, and answers what it printed. gtest
// allows one stdout capture at a time, so calls to this must not be nested.
std::string captured(const std::function<void()>& run)
{
    ::testing::internal::CaptureStdout();
    run();
    return ::testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(RoadNetwork, NewPointsAreNumberedAtOnce)
{
    // The constructor enters each point in the manager's list, so the bare new below leaves
    // nothing for the test to keep or free.
    RoadMgr m;
    for (int i = 0; i < 4; ++i)
        new RoadPoint(&m, static_cast<float>(i), 0);
    auto* fifth = new RoadPoint(&m, 9, 9);
    // Ids count from 0 and default names from 1: the fifth point has id 4 and name "5".
    EXPECT_EQ(fifth->id, 4);
    EXPECT_STREQ(fifth->name, "5");
    // The answer is a pointer to the point itself, not a flag, and a point just built already
    // counts as selected.
    EXPECT_EQ(fifth->isSelected(), fifth);
    // A copy takes the position, but its number comes from its own place in the list: id 5 and
    // name "6", not the source's 4 and "5".
    auto* copy = new RoadPoint(*fifth, &m);
    EXPECT_EQ(copy->id, 5);
    EXPECT_STREQ(copy->name, "6");
    EXPECT_DOUBLE_EQ(copy->position.x, 9);
    // An empty name is not stored. The point goes back to the name of its number, id 4 + 1.
    fifth->setName("");
    EXPECT_STREQ(fifth->name, "5");
    // The leading '#' is dropped, so the name held is plain digits, which a later relink treats as
    // a number.
    fifth->setName("#12");
    EXPECT_STREQ(fifth->name, "12");
}

TEST(RoadNetwork, RelinkRenumbersAndDropsWhatNoStripUses)
{
    // The unused point is made second, so its removal has to close a gap in the middle of the list
    // and shift the ids of b, c and d down by one.
    RoadMgr m;
    auto* a = new RoadPoint(&m, 0, 0);
    auto* unused = new RoadPoint(&m, 5, 5);
    auto* b = new RoadPoint(&m, 10, 0);
    auto* c = new RoadPoint(&m, 20, 0);
    auto* d = new RoadPoint(&m, 30, 0);
    (void)unused;
    // After the relink, digits and a name starting with '~' give way to the number of the place:
    // "7" becomes "1", "~b" becomes "2" and "#40" becomes "4". "Depot" is a real name and stays,
    // though its place still uses up the number 3.
    a->setName("7");
    b->setName("~b");
    c->setName("Depot");
    d->setName("#40");
    RoadRep* road = chain(m, "Lane", {a, b, c});
    // If this strip were kept, the road would have four strips and c would count four uses instead
    // of two.
    addStrip(road, c, c);  // degenerate: removed
    addStrip(road, c, d);
    road->strips.items[0]->setName("Kerb");
    // A road without strips does not outlive the relink, which is why one road is left below.
    m.createRoad("Empty");
    m.relink();
    EXPECT_EQ(m.roads.count, 1);
    EXPECT_EQ(m.findRoad("Empty"), nullptr);
    // Road and strip ids count from 1, while point ids count from 0.
    EXPECT_EQ(road->id, 1);
    ASSERT_EQ(road->strips.count, 3);
    // A default strip name is '~' and the index from 0, one less than the id: the strip with id 2
    // is "~1".
    const char* const stripNames[] = {"Kerb", "~1", "~2"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(road->strips.items[i]->id, i + 1);
        EXPECT_STREQ(road->strips.items[i]->name, stripNames[i]);
    }
    EXPECT_EQ(pointNames(m), (std::vector<std::string>{"1", "2", "Depot", "4"}));
    for (int i = 0; i < m.points.count; ++i) {
        EXPECT_EQ(m.points.items[i]->id, i);
        EXPECT_EQ(m.points.items[i]->nodeIndex, -1);
    }
    // Each of these points ends one strip and begins the next, which makes two uses. The removed
    // strip from c to c has left nothing in the count.
    EXPECT_EQ(b->uses(), 2);
    EXPECT_EQ(c->uses(), 2);
    EXPECT_EQ(road->strips.items[2]->from, c);
    // Neighbours follow the order of the strip list, and the two ends answer null instead of
    // wrapping round.
    EXPECT_EQ(road->nextStrip(road->strips.items[0]), road->strips.items[1]);
    EXPECT_EQ(road->previousStrip(road->strips.items[0]), nullptr);
    EXPECT_EQ(road->previousStrip(road->strips.items[2]), road->strips.items[1]);
    EXPECT_EQ(road->nextStrip(road->strips.items[2]), nullptr);
    EXPECT_EQ(road->getError(), nullptr);
}

// A strip name an old record holds raw is saved as the strip read back from the save is
// named: "***" (how a save writes no name) as the default name of its place, '@' as the
// blank it reads back as, the bytes 0xAC and 0xA3 as the line ends a name drops. The
// second save writes the same.
TEST(RoadNetwork, AStripNameFromAnOldRecordIsSavedAsItReadsBack)
{
    struct Case {
        const char* what;
        const char* name;   // as the reader of old records takes it
        const char* saved;  // the name once saved
    };
    // The line feed literal is written in two pieces because a hex escape takes in every hex digit
    // after it: joined, "\xAC0" would be one escape too large for a char.
    const std::vector<Case> cases = {
        {"no name", "***", "~1"},
        {"a blank", "Old@Lane", "Old_Lane"},
        {"a line feed",
         "\xAC"
         "0",
         "0"},
        {"a carriage return", "Kerb\xA3", "Kerb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoadMgr m;
        auto* a = new RoadPoint(&m, 0, 0);
        auto* b = new RoadPoint(&m, 10, 0);
        auto* d = new RoadPoint(&m, 20, 0);
        RoadRep* road = chain(m, "Lane", {a, b, d});
        road->strips.items[0]->setName("Kerb");
        // The strip has index 1, so its default name is "~1". It is set raw because the bytes
        // under test have to reach the strip unchanged.
        road->strips.items[1]->setNameRaw(c.name, 0);
        m.relink();
        auto saved = [](RoadMgr& manager) { return envtest::writeToString([&](FILE* f) { manager.writeRt(f); }); };
        // The names are looked at after both the relink and the save, so the test does not say
        // which of the two tidies them.
        const std::string once = saved(m);
        // The strip with an ordinary name must come through untouched. In the last case both
        // strips end up as "Kerb", so two strips of one road may share a name.
        EXPECT_STREQ(road->strips.items[0]->name, "Kerb");
        EXPECT_STREQ(road->strips.items[1]->name, c.saved);
        RoadMgr back;
        envtest::MemoryStream in(once);
        ASSERT_EQ(back.readStream(in.get()), 1);
        back.relink();
        // Comparing whole saves catches any other field that changes on the way, not just the
        // name.
        EXPECT_EQ(saved(back), once);
    }
}

TEST(RoadNetwork, JunctionKindsByUseAndRoadEnds)
{
    struct Case {
        const char* what;
        std::function<RoadPoint*(RoadMgr&)> build;  // answers the point looked at
        int junction;
        // Entries in the point's list of roads. A point without a list counts as 0.
        int roadsHere;
        // Whether the relink prints a message with the word "error".
        bool error;
    };
    // The use count alone does not decide. In the second case b has two uses, the same as in the
    // middle of a road, but it is a junction because two roads end there, and its list of roads
    // stays empty. In the first case Main gives b two uses and Spur a third, so both roads are
    // listed.
    const std::vector<Case> cases = {
        {"three strip ends",
         [](RoadMgr& m) {
             auto *a = new RoadPoint(&m, 0, 0), *b = new RoadPoint(&m, 10, 0), *c = new RoadPoint(&m, 20, 0);
             auto* d = new RoadPoint(&m, 10, 10);
             chain(m, "Main", {a, b, c});
             chain(m, "Spur", {b, d});
             return b;
         },
         1, 2, false},
        {"two road ends",
         [](RoadMgr& m) {
             auto *a = new RoadPoint(&m, 0, 0), *b = new RoadPoint(&m, 10, 0), *c = new RoadPoint(&m, 20, 0);
             chain(m, "West", {a, b});
             chain(m, "East", {c, b});
             return b;
         },
         1, 0, false},
        {"the middle of a road",
         [](RoadMgr& m) {
             auto *a = new RoadPoint(&m, 0, 0), *b = new RoadPoint(&m, 10, 0), *c = new RoadPoint(&m, 20, 0);
             chain(m, "Main", {a, b, c});
             return b;
         },
         0, 0, false},
        {"a road crossing itself",
         [](RoadMgr& m) {
             // The chain passes x twice, so four strip ends meet there, yet they belong to one
             // road: the list holds a single road and the relink reports an error.
             auto *a = new RoadPoint(&m, 0, 0), *x = new RoadPoint(&m, 10, 0), *b = new RoadPoint(&m, 20, 10);
             auto *c = new RoadPoint(&m, 20, -10), *e = new RoadPoint(&m, 0, 10);
             chain(m, "Loop", {a, x, b, c, x, e});
             return x;
         },
         1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoadMgr m;
        RoadPoint* p = c.build(m);
        // The relink both classifies the points and prints the error, so it has to run inside the
        // capture.
        const std::string out = captured([&] { m.relink(); });
        EXPECT_EQ(p->junction, c.junction);
        EXPECT_STREQ(p->junctionName(), c.junction ? "Intersect" : "Way");
        EXPECT_EQ(p->roadsHere ? p->roadsHere->count : 0, c.roadsHere);
        EXPECT_EQ(out.find("error") != std::string::npos, c.error) << out;
    }
}

TEST(RoadNetwork, AddRoadFindsAFreeName)
{
    struct Case {
        const char* held;
        const char* added;
        const char* named;
    };
    // A taken name with a number at its end counts up, "Road3" to "Road4", and one without gets a
    // 1, "Rds" to "Rds1". A name that is all digits gets a digit added instead: "12" gives "122",
    // not "13". The last two cases clash with nothing and stay, since only an equal name counts as
    // taken.
    const Case cases[] = {
        {"Road3", "Road3", "Road4"}, {"Rds", "Rds", "Rds1"},      {"12", "12", "122"},
        {"Road3", "Road", "Road"},   {"Road4", "Road3", "Road3"},
    };
    for (const Case& c : cases) {
        RoadMgr m;
        m.createRoad(c.held);
        RoadRep* road = m.createRoad(c.added);
        EXPECT_STREQ(road->name, c.named) << c.held << " + " << c.added;
        EXPECT_EQ(road->id, 2);
        EXPECT_EQ(road->manager, &m);
    }
    RoadMgr m;
    // Empty and null names both start from "Rds". The second call finds that taken and moves on to
    // "Rds1".
    EXPECT_STREQ(m.createRoad("")->name, "Rds");
    EXPECT_STREQ(m.createRoad(nullptr)->name, "Rds1");
    m.createRoad("Road5");
    // The probe belongs to no manager. The call only works out a name for it, so the probe itself
    // is not renamed or added.
    RoadRep probe("Road5", nullptr);
    EXPECT_EQ(m.uniqueRoadName(&probe), "Road6");
    EXPECT_EQ(m.uniqueNameFrom("Rds"), "Rds2");
}

TEST(RoadNetwork, RoadsOfOneNameInAFileAreReadUnderNamesThatAllDifferAndStay)
{
    // A file names roads as it likes. "-3" is held as read, and its next free name "-4"
    // is filtered to "_4" when given, so the free name must be the one the road keeps;
    // the next number after the largest an int holds is counted on as any other.
    for (const char* given : {"-3", "R2147483647"}) {
        SCOPED_TRACE(given);
        RoadMgr m;
        // The roads are saved under different names and made equal in the text afterwards, because
        // the manager would not hand out one name twice.
        for (const char* name : {"Ash", "Birch", "Cedar"})
            chain(m, name, {new RoadPoint(&m, 0, 0), new RoadPoint(&m, 10, 0)});
        m.relink();
        auto saved = [](RoadMgr& manager) { return envtest::writeToString([&](FILE* f) { manager.writeRt(f); }); };
        std::string file = saved(m);
        // The line end is part of the search, so the whole end of a line is matched, and only the
        // first match of each name is replaced.
        for (const char* name : {"Ash\n", "Birch\n", "Cedar\n"}) {
            const size_t at = file.find(name);
            ASSERT_NE(at, std::string::npos) << name;
            file.replace(at, std::strlen(name), std::string(given) + "\n");
        }
        RoadMgr back;
        envtest::MemoryStream in(file);
        ASSERT_EQ(back.readStream(in.get()), 1);
        back.relink();
        ASSERT_EQ(back.roads.count, 3);
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                EXPECT_STRNE(back.roads.items[i]->name, back.roads.items[j]->name) << i << " " << j;
        // The names must also be stable: reading this save again and saving once more has to give
        // the same text, which fails if a name is changed at every read.
        const std::string once = saved(back);
        RoadMgr again;
        envtest::MemoryStream reread(once);
        ASSERT_EQ(again.readStream(reread.get()), 1);
        again.relink();
        EXPECT_EQ(saved(again), once);
    }
}

TEST(RoadNetwork, UseCountsFollowStripsThatHoldReferences)
{
    RoadMgr m;
    auto *a = new RoadPoint(&m, 0, 0), *b = new RoadPoint(&m, 10, 0), *c = new RoadPoint(&m, 20, 0);
    RoadRep* road = chain(m, "Main", {a, b, c});
    m.relink();
    // Merging is off here, so each stored strip has one route strip that points back to it through
    // source.
    ASSERT_EQ(road->routeStrips.count, 2);
    EXPECT_EQ(road->routeStrips.items[0]->holdsRefs, 0);
    EXPECT_EQ(road->routeStrips.items[0]->source, road->strips.items[0]);
    EXPECT_EQ(b->uses(), 2);  // route strips count nothing
    RoadStrip* s = road->strips.items[0];
    // The strip keeps its ends but stops counting in them: a falls from 1 to 0 and b from 2 to 1.
    s->dropReferences();
    EXPECT_EQ(a->uses(), 0);
    s->setEnds(c, b);  // no counts move for a strip without references
    EXPECT_EQ(c->uses(), 1);
    // References are taken on the ends held now, c and b, so both rise from 1 to 2. Nothing is
    // taken for a, which the strip has left.
    s->takeReferences();
    EXPECT_EQ(c->uses(), 2);
    EXPECT_EQ(b->uses(), 2);
    // With references held, changing the ends moves the counts at once: c loses one, a gains one
    // and b stays at 2.
    s->setEnds(a, b);
    EXPECT_EQ(a->uses(), 1);
    EXPECT_EQ(c->uses(), 1);
    // The strips were a to b and b to c. Now they are a to c and c to c, which gives c three uses.
    road->replacePoint(b, c);
    EXPECT_EQ(b->uses(), 0);
    EXPECT_EQ(c->uses(), 3);
    // Counting afresh from the strips must agree with the count kept step by step.
    m.recountUses();
    EXPECT_EQ(c->uses(), 3);
    // Only c is used more than once. By now a has one use and b has none.
    EXPECT_EQ(m.countSharedPoints(), 1);
    c->deleted = 1;  // a closing point is left alone
    s->releasePoints();
    EXPECT_EQ(c->uses(), 3);
    EXPECT_EQ(a->uses(), 0);
    // The mark is taken off before the manager goes out of scope, so that it finds an ordinary
    // point when it is destroyed.
    c->deleted = 0;
}

TEST(RoadNetwork, CopiesMapPointsOnceAndMoveByFivePixels)
{
    envtest::TestTerrain terrain;
    terrain.factor = 2;  // 5 pixels are 2.5 m
    ScnRep scenario;
    scenario.terrain = &terrain;
    RoadMgr m;
    // The scenario leads to the terrain, whose factor turns the five pixels into metres.
    m.setScenario(&scenario);
    roadtest::SampleNetwork net(m);

    RoadMgr other;
    m.copyTo(&other);
    ASSERT_EQ(other.points.count, m.points.count);
    ASSERT_EQ(other.roads.count, m.roads.count);
    for (int i = 0; i < other.points.count; ++i) {
        const RoadPoint* copy = other.points.items[i];
        const RoadPoint* source = m.points.items[i];
        EXPECT_NE(copy, source);
        // A copied point is named after its own number.
        EXPECT_EQ(copy->id, source->id);
        EXPECT_DOUBLE_EQ(copy->position.x, source->position.x + 2.5) << copy->name;
        EXPECT_DOUBLE_EQ(copy->position.y, source->position.y + 2.5) << copy->name;
        EXPECT_EQ(copy->uses(), source->uses());
        EXPECT_EQ(copy->junction, source->junction);
    }
    for (int r = 0; r < other.roads.count; ++r) {
        const RoadRep* road = other.roads.items[r];
        EXPECT_STREQ(road->name, m.roads.items[r]->name);
        EXPECT_EQ(road->manager, &other);
        for (int k = 0; k < road->strips.count; ++k) {
            // Ids are the same in both networks, so the source's id finds the matching point in
            // the copy. A strip still tied to the source's points would fail here.
            EXPECT_EQ(road->strips.items[k]->from, other.pointById(m.roads.items[r]->strips.items[k]->from->id));
            EXPECT_EQ(road->strips.items[k]->from->manager, &other);
        }
        EXPECT_EQ(road->routeStrips.count > 0, true);
    }
    const RoadStrip* arc = other.findRoad("Main")->strips.items[2];
    // The arc's centre must move with its ends, from 200 to 202.5. Otherwise its shape, and the
    // length checked next, would no longer fit.
    EXPECT_DOUBLE_EQ(arc->centre.x, 202.5);
    EXPECT_FLOAT_EQ(arc->length, net.main->strips.items[2]->length);
    // The settings travel with the network. Both values were set by the sample network.
    EXPECT_EQ(other.mergeRoutes, 1);
    EXPECT_FLOAT_EQ(other.snapDistance, 7.5f);

    // A road copied alone copies its points and moves five pixels too.
    const int before = m.points.count;
    auto* copy = new RoadRep(*net.cross, &m);
    // The road has two strips and so four strip ends, but the point in the middle is copied once,
    // which makes three new points.
    EXPECT_EQ(m.points.count, before + 3);
    EXPECT_NE(copy->strips.items[0]->to, net.b);
    EXPECT_DOUBLE_EQ(copy->strips.items[0]->to->position.y, 2.5);
    EXPECT_EQ(copy->selectCount, 1);
    // The copied points joined the manager during the copy. The road itself is handed over here.
    m.addRoad(copy);

    // A strip copied without a map shares its points and counts in them.
    const int uses = net.b->uses();
    RoadStrip twin(*net.cross->strips.items[0], net.cross);
    EXPECT_EQ(twin.to, net.b);
    EXPECT_EQ(net.b->uses(), uses + 1);

    // Without a map view a road copy stays where it was.
    RoadMgr bare;
    auto *p = new RoadPoint(&bare, 1, 2), *q = new RoadPoint(&bare, 3, 4);
    RoadRep* lane = chain(bare, "Lane", {p, q});
    // Declared after its manager, so it is destroyed first, while the manager of its points still
    // exists.
    RoadRep still(*lane, &bare);
    EXPECT_DOUBLE_EQ(still.strips.items[0]->from->position.x, 1);
    EXPECT_DOUBLE_EQ(still.strips.items[0]->to->position.y, 4);
    EXPECT_NE(still.strips.items[0]->from, p);
}

TEST(RoadNetwork, NextPointFollowsTheRoadsDirection)
{
    RoadMgr m;
    auto *a = new RoadPoint(&m, 0, 0), *b = new RoadPoint(&m, 10, 0), *c = new RoadPoint(&m, 20, 0);
    RoadRep* forward = chain(m, "Forward", {a, b, c}, kRoadForward);
    // The arguments are the point stood on and the point come from. Coming from c, the only other
    // way is back to a, against the one-way direction, so the answer is null. With null as the
    // second argument no way is ruled out.
    EXPECT_EQ(forward->nextPoint(b, a), c);
    EXPECT_EQ(forward->nextPoint(b, c), nullptr);
    EXPECT_EQ(forward->nextPoint(b, nullptr), c);
    EXPECT_EQ(forward->nextPoint(c, b), nullptr);
    // This point belongs to the manager but to no strip of the road, so there is no next point.
    auto* elsewhere = new RoadPoint(&m, 99, 99);
    EXPECT_EQ(forward->nextPoint(elsewhere, nullptr), nullptr);

    RoadMgr two;
    auto *x = new RoadPoint(&two, 0, 0), *y = new RoadPoint(&two, 10, 0), *z = new RoadPoint(&two, 20, 0);
    RoadRep* both = chain(two, "Both", {x, y, z}, kRoadTwoWays);
    // The fixed seed makes the draws repeatable. At even odds 1000 draws give 500 with a standard
    // deviation of about 16, so the limits of 400 and 600 leave more than six deviations.
    randSeed(20240611);
    int toX = 0, toZ = 0;
    for (int i = 0; i < 1000; ++i) {
        const RoadPoint* next = both->nextPoint(y, nullptr);
        toX += next == x;
        toZ += next == z;
    }
    // The sum also shows that no draw answered null.
    EXPECT_EQ(toX + toZ, 1000);
    EXPECT_GE(toX, 400);
    EXPECT_LE(toX, 600);
    // Once the point come from is given, one way is left and chance plays no part.
    EXPECT_EQ(both->nextPoint(y, x), z);
    EXPECT_EQ(both->nextPoint(y, z), x);
}
