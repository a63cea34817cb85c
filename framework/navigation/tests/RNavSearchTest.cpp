/*
 * Checks how RNavDb finds and orders records, on small databases filled through the helpers of the
 * test support. The lookup tests mostly compare the returned pointer, so that among records with
 * equal idents the right one has to come back. They depend on filing order, since the navaid and
 * waypoint lookups start with a binary search by ident. The sort tests check the keys and the
 * state bits, then hold sort() against a slow reference, gnomeSort, on seeded random lists.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "RNavTestSupport.h"
#include "foundation/StringSearch.h"
#include "navigation/RNavDb.h"

using namespace rnavtest;

namespace {

// Metres to degrees along a meridian of the flat frame.
constexpr double kDegreesPerMetre = 360 / 40075016.6856;

// A navaid whose linked position is the flat point of its latitude and longitude.
GeoRefNavaid* linkedNavaid(RNavDb& db, const char* ident, const char* icao, double lat, double lon,
                           const char* airport = "")
{
    GeoRefNavaid* n = addNavaid(db, ident, icao, lat, lon);
    setText(n->airport, airport);
    // addNavaid fills in latitude and longitude only. Distances need the flat position, so it is
    // set here without a link pass.
    n->point.position = flatOf(lat, lon);
    return n;
}

// Copies the idents into strings, so that a comparison looks at text, not addresses, and a failure
// prints it.
std::vector<std::string> idents(const DArray<GeoRefNavaid>& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.count; ++i)
        out.emplace_back(list.items[i]->ident);
    return out;
}

}  // namespace

TEST(RNavSearch, NavaidLookups)
{
    RNavDb db;
    // Sorted by ident, as the binary search assumes.
    GeoRefNavaid* abcUpper = linkedNavaid(db, "ABC", "XX", 10, 10);
    // 5000 m is about 0.0449 degrees, which puts this record near latitude 45.0449. It is filed
    // before the one at 2000 m, so taking the first match would give the wrong answer.
    GeoRefNavaid* far5 = linkedNavaid(db, "FAR", "LF", 45 + 5000 * kDegreesPerMetre, 5);
    GeoRefNavaid* far2 = linkedNavaid(db, "FAR", "LF", 45 + 2000 * kDegreesPerMetre, 5);
    GeoRefNavaid* near = linkedNavaid(db, "NEA", "LF", 45, 5, "LFPG");
    // Same ident and icao as the record before it and 500 m away, so only the airport tells the
    // two apart.
    GeoRefNavaid* nearOther = linkedNavaid(db, "NEA", "LF", 45 + 500 * kDegreesPerMetre, 5, "LFLL");
    // Alone with its ident and 5 km from the query point: it must be found even though it lies
    // outside the 1000 m.
    GeoRefNavaid* lone = linkedNavaid(db, "ONE", "LF", 45 + 5000 * kDegreesPerMetre, 5);

    struct Row {
        const char* name;
        const char* ident;
        const char* icao;
        const char* airport;
        bool withNear;
        GeoRefNavaid* expected;
    };
    const Row rows[] = {
        {"exact", "ONE", "LF", nullptr, false, lone},
        {"the run starts at the exact ident", "ABC", "XX", nullptr, false, abcUpper},
        {"another icao", "ONE", "XX", nullptr, false, nullptr},
        {"the airport picks within the run", "NEA", "LF", "LFLL", false, nearOther},
        {"an airport nobody carries falls back", "NEA", "LF", "EGLL", false, near},
        {"near within 1000 m", "NEA", "LF", nullptr, true, near},
        {"only match 5 km away: the exact scan", "ONE", "LF", nullptr, true, lone},
        {"5 km and 2 km: the nearer", "FAR", "LF", nullptr, true, far2},
        {"no ident", nullptr, "LF", nullptr, false, nullptr},
    };
    (void)far5;
    for (const Row& row : rows) {
        // Type 2 holds latitude and longitude. A fresh point is needed for each row because the
        // lookup converts it to type 0 in place.
        WCoord at(45, 5, 0, 2);
        EXPECT_EQ(db.findNavaid(row.ident, row.icao, row.airport, row.withNear ? &at : nullptr), row.expected)
            << row.name;
        if (row.withNear) {
            EXPECT_EQ(at.ctype, 0) << row.name << ": near is converted in place";
        }
    }
}

TEST(RNavSearch, ByteOrderMissesWhatTheExactScanCannotFind)
{
    RNavDb db;
    linkedNavaid(db, "abc", "LF", 1, 1);
    EXPECT_EQ(db.findNavaid("ABC", "LF"), nullptr) << "bytes differ, and the fall-back compares exactly";
    EXPECT_NE(db.findNavaid("abc", "LF"), nullptr);
    // A run that starts at the exact ident goes on loosely.
    RNavDb both;
    linkedNavaid(both, "ABC", "XX", 1, 1);
    GeoRefNavaid* lower = linkedNavaid(both, "abc", "LF", 1, 1);
    // The run starts at ABC, whose icao XX does not fit, and goes on to abc, which matches with
    // case ignored. With abc alone, as in the first database, there is no exact ident to start
    // from.
    EXPECT_EQ(both.findNavaid("ABC", "LF"), lower);
    // Unsorted: the binary search misses it, the scan still finds it.
    RNavDb unsorted;
    linkedNavaid(unsorted, "ZZZ", "LF", 1, 1);
    GeoRefNavaid* aaa = linkedNavaid(unsorted, "AAA", "LF", 1, 1);
    linkedNavaid(unsorted, "MMM", "LF", 1, 1);
    EXPECT_EQ(unsorted.findNavaid("AAA", "LF"), aaa);
}

TEST(RNavSearch, WaypointsAirportsAndHoldings)
{
    RNavDb db;
    GeoRefWaypoint* w = addWaypoint(db, "WPT", "LF", 1, 1);
    w->point.position = flatOf(1, 1);
    // Filed in ident order, with the two LFPG side by side and differing only in icao.
    addAirport(db, "EGLL", "EG", 1, 1);
    GndRefAirport* first = addAirport(db, "LFPG", "LF", 1, 1);
    GndRefAirport* second = addAirport(db, "LFPG", "XX", 1, 1);
    GeoRefHolding* h = addHoldingAt(db, "NAV", "LF", 'D');
    EXPECT_EQ(db.findWaypoint("WPT", "lf"), w) << "the icao is loose in the sorted run";
    EXPECT_EQ(db.findWaypoint("wpt", "LF"), nullptr) << "the ident's bytes lead the binary search";
    EXPECT_EQ(db.findAirport("LFPG", nullptr), first) << "no icao: the first of the ident";
    // Case does not matter here, in contrast to the waypoint ident above.
    EXPECT_EQ(db.findAirport("lfpg", "xx"), second);
    EXPECT_EQ(db.findAirport("LFPG", "YY"), nullptr);
    EXPECT_EQ(db.findHolding("nav", "LF"), h);
    EXPECT_EQ(db.findHolding("NAV", "XX"), nullptr);
    // Nothing has been filed, so the sections do not exist, and the lookups have to answer null
    // without touching them.
    RNavDb empty;
    EXPECT_EQ(empty.findAirport("LFPG", nullptr), nullptr);
    EXPECT_EQ(empty.findNavaid("X", "Y"), nullptr);
}

TEST(RNavSearch, ScannedKinds)
{
    RNavDb db;
    GndRefRunway* rw = addRunway(db, "RW09", "AAAA", "LF", 90);
    GndRefAirport* airport = addAirport(db, "AAAA", "LF", 1, 1);
    // addRunway enters the runway in the database's list only, so the airport's own list is filled
    // by hand.
    airport->runways.add(rw);
    EXPECT_EQ(db.findRunway("rw09", "aaaa", ""), rw) << "empty icao: any";
    EXPECT_EQ(db.findRunway("RW09", "AAAA", "XX"), nullptr);
    EXPECT_EQ(db.findAirportRunway("rw09", airport), rw);
    EXPECT_EQ(db.findAirportRunway("RW09", nullptr), nullptr);

    ASSERT_NE(db.newAirway("J60", 0), nullptr);
    EXPECT_EQ(db.findAirway("J60", 1), nullptr) << "a low airway is not a high one";
    EXPECT_NE(db.findAirway("j60", 0), nullptr);
    AirRefRegion* region = db.newRegion("RG1", 211);
    EXPECT_EQ(db.findRegion("rg1"), region);
    AirRefRestrict* restricted = db.newRestrict("R12", "LF");
    EXPECT_EQ(db.findRestrict("r12", "lf"), restricted);
    EXPECT_EQ(db.findRestrict("R12", "XX"), nullptr);

    AirRefProcedure* sid = db.newProcedure("DEP1", "AAAA", "LF", kProcSid);
    AirRefProcedure* star = db.newProcedure("ARR1", "AAAA", "LF", kProcStar);
    AirRefProcedure* approach = db.newProcedure("I27", "AAAA", "LF", kProcApproach);
    AirRefProcedure* final = db.newProcedure("FIN", "AAAA", "LF", kProcFinal);
    EXPECT_EQ(db.findSid("dep1", "aaaa", ""), sid);
    EXPECT_EQ(db.findSid("DEP1", "AAAA", "XX"), nullptr);
    // findProcedure answers for STARs and approaches alike, whereas a final is reached through
    // findFinal.
    EXPECT_EQ(db.findProcedure("ARR1", "AAAA", ""), star);
    EXPECT_EQ(db.findProcedure("I27", "AAAA", "LF"), approach);
    EXPECT_EQ(db.findFinal("FIN", "AAAA", ""), final);
    EXPECT_EQ(db.findProcedure("FIN", "AAAA", ""), nullptr) << "finals are not searched";
}

TEST(RNavSearch, ProcedureServesRunway)
{
    AirRefProcedure p;
    // The procedure's only leg. The pointer is kept so that its transition can be changed between
    // the checks.
    auto* leg = new AirProcLeg;
    setText(leg->transition, "RW27");
    p.legs.add(leg);
    EXPECT_EQ(RNavDb::procedureServesRunway(p, "rw27"), 1);
    EXPECT_EQ(RNavDb::procedureServesRunway(p, "RW09"), 0);
    setText(leg->transition, "all");
    EXPECT_EQ(RNavDb::procedureServesRunway(p, "RW09"), 1) << "ALL in any case serves every runway";
}

TEST(RNavSearch, NearestFix)
{
    RNavDb db;
    GndRefAirport* airport = addAirport(db, "FIX", "AP", 0, 0);
    // Airport and navaid both lie 1000 from the origin, which makes the tie, and the waypoint lies
    // 3000 away. Its lower-case ident still counts as a match once it is moved to 10.
    airport->point.position = WCoord(1000, 0, 0, 0);
    GeoRefNavaid* navaid = addNavaid(db, "FIX", "NV", 0, 0);
    navaid->point.position = WCoord(0, 1000, 0, 0);
    GeoRefWaypoint* waypoint = addWaypoint(db, "fix", "WP", 0, 0);
    waypoint->point.position = WCoord(3000, 0, 0, 0);
    WCoord at(0, 0, 0, 2);
    int kind = 0;
    char icao[4] = "---";
    EXPECT_EQ(db.findNearestFix("FIX", at, &kind, icao), &airport->point) << "an airport wins a tie";
    EXPECT_EQ(kind, kRNavAirport);
    EXPECT_STREQ(icao, "AP");
    waypoint->point.position = WCoord(0, 10, 0, 0);
    EXPECT_EQ(db.findNearestFix("FIX", at, &kind, icao), &waypoint->point);
    EXPECT_EQ(kind, kRNavWaypoint);
    EXPECT_STREQ(icao, "WP");
    // Cleared because the last call left the waypoint kind in it, which would hide whether the
    // next call writes.
    kind = 0;
    EXPECT_EQ(db.findNearestFix("NONE", at, &kind, icao), nullptr);
    EXPECT_EQ(kind, 0) << "nothing written without a result";
}

TEST(RNavSort, OrdersEachListByItsKey)
{
    RNavDb db;
    for (const char* ident : {"VOR", "ABC", "MNO"})
        addNavaid(db, ident, "LF", 1, 1);
    // Filed in the wrong order on purpose: a list of two is left alone by sort() and does not get
    // the sorted bit.
    addWaypoint(db, "ZZ", "LF", 1, 1);
    addWaypoint(db, "AA", "LF", 1, 1);
    // The airport is the first key and the ident the second. By ident alone 09L/BBBB would lead,
    // but both AAAA runways have to come before it.
    const char* runways[][2] = {{"09L", "BBBB"}, {"27", "AAAA"}, {"09R", "AAAA"}, {"27R", "BBBB"}};
    for (auto& r : runways)
        addRunway(db, r[0], r[1], "LF", 90);
    addAirport(db, "AAAA", "LF", 1, 1);
    addAirport(db, "BBBB", "LF", 1, 1);
    EXPECT_EQ(db.sort(), 3);
    EXPECT_EQ(db.loadState, 3);
    EXPECT_EQ(idents(db.geoRef->navaids), (std::vector<std::string>{"ABC", "MNO", "VOR"}));
    EXPECT_TRUE(db.styles[kStyleNavaid].state & kStateSorted);
    EXPECT_TRUE(db.styles[kStyleNavaid].state & kStateLinked) << "linked before sorting";
    EXPECT_STREQ(db.geoRef->waypoints.items[0]->ident, "ZZ") << "two records stay as they are";
    EXPECT_FALSE(db.styles[kStyleWaypoint].state & kStateSorted);
    std::vector<std::string> order;
    for (int i = 0; i < db.gndRef->runways.count; ++i)
        order.push_back(std::string(db.gndRef->runways.items[i]->ident) + "/" + db.gndRef->runways.items[i]->airport);
    EXPECT_EQ(order, (std::vector<std::string>{"09R/AAAA", "27/AAAA", "09L/BBBB", "27R/BBBB"}));

    // A new record unsorts its list until the next sort.
    GeoRefNavaid* added = db.newNavaid("AAA", "LF");
    EXPECT_FALSE(db.styles[kStyleNavaid].state & kStateSorted);
    EXPECT_EQ(db.geoRef->navaids.items[3], added);
    db.sort();
    EXPECT_EQ(db.geoRef->navaids.items[0], added);

    RNavDb shortRunways;
    addAirport(shortRunways, "AAAA", "LF", 1, 1);
    // A single runway is enough for the sorted bit, unlike the two waypoints above.
    addRunway(shortRunways, "27", "AAAA", "LF", 270);
    shortRunways.sort();
    EXPECT_TRUE(shortRunways.styles[kStyleRunway].state & kStateSorted) << "runways count as sorted however few";
}

namespace {

// The ordering by neighbour swaps, as written for the lists: step back after each swap.
template <class T, class Greater>
void gnomeSort(std::vector<T*>& v, Greater greater)
{
    std::size_t i = 0;
    // The size test comes first because size() - 1 would wrap round to a huge number for an empty
    // vector.
    while (v.size() > 1 && i < v.size() - 1) {
        // Only a strictly greater item is swapped, so equal items keep their order. With 3 1 2 the
        // first swap gives 1 3 2 and i = 1, the second gives 1 2 3 and i = 0, and two steps
        // forward end the loop.
        if (greater(*v[i], *v[i + 1])) {
            std::swap(v[i], v[i + 1]);
            // At the front there is no earlier pair to recheck, and the pair just swapped is in
            // order, so the walk goes on at 1.
            i = i == 0 ? 1 : i - 1;
        } else {
            ++i;
        }
    }
}

// Plain byte order, in which all upper-case letters come before the lower-case ones: "B" sorts
// before "a".
int bytes(const char* a, const char* b) { return std::strcmp(a, b); }

std::string randomText(std::mt19937& rng, const char* alphabet, int maxLength)
{
    std::uniform_int_distribution<int> length(1, maxLength);
    // Both bounds are inclusive, hence the - 1. The alphabet must not be empty, or the range would
    // be 0 to -1.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::strlen(alphabet)) - 1);
    std::string s;
    for (int n = length(rng); n > 0; --n)
        s += alphabet[pick(rng)];
    return s;
}

template <class T>
std::vector<T*> itemsOf(const Array<T>& list)
{
    // Copies the pointers, not the records. The vector keeps the filing order while sort()
    // rearranges the list itself.
    return std::vector<T*>(list.items, list.items + list.count);
}

}  // namespace

TEST(RNavSort, MatchesTheNeighbourSwapOrderOnRandomLists)
{
    // Fixed seeds make a failing list repeatable, and the seed is printed with the failure.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        RNavDb db;
        // The value sort() leaves behind. The lists still count as unsorted, since the add helpers
        // clear their state bits.
        db.loadState = 3;
        // Up to three letters out of four give 4 + 16 + 64 = 84 possible idents, so 300 waypoints
        // are certain to contain duplicates.
        for (int i = 0; i < 300; ++i)
            addWaypoint(db, randomText(rng, "aAbB", 3).c_str(), "LF", 1, 1);
        const char* airports[] = {"AAAA", "aaaa", "AAAa", "AAAB", "BBBB", "bbbb"};
        std::uniform_int_distribution<int> airport(0, 5);
        for (int i = 0; i < 300; ++i)
            addRunway(db, randomText(rng, "09LRlr", 3).c_str(), airports[airport(rng)], "LF", 90);

        // The expected order is worked out before sort() runs, from the order in which the records
        // were filed.
        std::vector<GeoRefWaypoint*> waypoints = itemsOf(db.geoRef->waypoints);
        gnomeSort(waypoints, [](const auto& a, const auto& b) { return bytes(a.ident, b.ident) > 0; });
        std::vector<GndRefRunway*> runways = itemsOf(db.gndRef->runways);
        gnomeSort(runways, [](const auto& a, const auto& b) { return bytes(a.airport, b.airport) > 0; });
        // The second pass orders by ident only between neighbours whose airports strEqual accepts
        // as equal, so it relies on the first pass having brought them together.
        gnomeSort(runways, [](const auto& a, const auto& b) {
            return strEqual(a.airport, b.airport) && bytes(a.ident, b.ident) > 0;
        });

        db.sort();
        // Pointers are compared, so records with equal idents must also come out in their filing
        // order.
        EXPECT_EQ(itemsOf(db.geoRef->waypoints), waypoints) << "seed " << seed;
        EXPECT_EQ(itemsOf(db.gndRef->runways), runways) << "seed " << seed;
    }
}
