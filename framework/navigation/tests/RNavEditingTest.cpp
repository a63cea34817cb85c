/*
 * Builds navigation databases in memory and checks that creating, removing, selecting and clearing
 * records leaves the lists, the selection and the links between records consistent. Where records
 * must point at one another, link() has to run first, because it resolves their textual keys into
 * target pointers; the removals are then judged by what those pointers and lists hold afterwards.
 * Watcher, attached through recordWatcher, collects the addresses the database reports as gone,
 * and Linked supplies a set of records that refer to each other. Removed records are compared by
 * address only and not read again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RNavTestSupport.h"
#include "foundation/StringCopy.h"
#include "navigation/RNavDb.h"
#include "terrain/TerrainRep.h"

using namespace rnavtest;

namespace {

// Records what the database tells the holders of outside references.
struct Watcher : RNavRecordWatcher {
    // Only the address is kept and it is never dereferenced, so a test may ask about a record that
    // has already been deleted.
    void forgetRecord(const void* record) override { forgotten.push_back(record); }
    // Counted apart from forgotten, so that one blanket notice can be told from a notice for each
    // record.
    void forgetAllRecords() override { ++cleared; }
    std::vector<const void*> forgotten;
    int cleared = 0;

    bool told(const void* record) const
    {
        for (const void* r : forgotten)
            if (r == record)
                return true;
        return false;
    }
};

}  // namespace

// All rows run in order against one database, so a refusal depends on the records earlier rows
// left behind. Moving a row can change its expected result.
TEST(RNavEditing, CreationRefusesDuplicatesAndKeysThatDoNotFit)
{
    struct Row {
        const char* name;
        bool created;
        // Returning void* lets creators of different record types share the table; only null or
        // not null matters.
        std::function<void*(RNavDb&)> make;
    };
    RNavDb db;
    // Idents and icao codes match regardless of case, so "lf" collides with "LF". A null or empty
    // icao matches a record of any icao, which is why LFPG with nullptr is refused. The length
    // limits differ by kind: "LFX" is too long for a navaid but accepted for a waypoint. Airway
    // levels 1 and 2 count as the same for a duplicate, level 0 does not, and a region's class
    // plays no part in its key.
    const Row rows[] = {
        {"navaid", true, [](RNavDb& d) { return d.newNavaid("VOR", "LF"); }},
        {"navaid again", false, [](RNavDb& d) { return d.newNavaid("VOR", "LF"); }},
        {"navaid again, loosely", false, [](RNavDb& d) { return d.newNavaid("VOR", "lf"); }},
        {"navaid, another icao", true, [](RNavDb& d) { return d.newNavaid("VOR", "EG"); }},
        {"navaid ident of 6", false, [](RNavDb& d) { return d.newNavaid("ABCDEF", "LF"); }},
        {"navaid ident of 5", true, [](RNavDb& d) { return d.newNavaid("ABCDE", "LF"); }},
        {"navaid icao of 3", false, [](RNavDb& d) { return d.newNavaid("VOR", "LFX"); }},
        {"waypoint", true, [](RNavDb& d) { return d.newWaypoint("WPT", "LF"); }},
        {"waypoint again", false, [](RNavDb& d) { return d.newWaypoint("WPT", "LF"); }},
        {"waypoint icao of 3", true, [](RNavDb& d) { return d.newWaypoint("WPT", "LFX"); }},
        {"holding", true, [](RNavDb& d) { return d.newHolding("VOR", "LF"); }},
        {"holding again", false, [](RNavDb& d) { return d.newHolding("vor", "LF"); }},
        {"airport", true, [](RNavDb& d) { return d.newAirport("LFPG", "LF"); }},
        {"airport again", false, [](RNavDb& d) { return d.newAirport("lfpg", "LF"); }},
        {"airport of any icao", false, [](RNavDb& d) { return d.newAirport("LFPG", nullptr); }},
        {"airport ident of 5", false, [](RNavDb& d) { return d.newAirport("LFPGX", "LF"); }},
        {"runway", true, [](RNavDb& d) { return d.newRunway("RW09", "LFPG", "LF"); }},
        {"runway again, icao empty", false, [](RNavDb& d) { return d.newRunway("rw09", "LFPG", ""); }},
        {"runway of another airport", true, [](RNavDb& d) { return d.newRunway("RW09", "LFLL", "LF"); }},
        {"high airway", true, [](RNavDb& d) { return d.newAirway("J60", 1); }},
        {"low airway of the name", true, [](RNavDb& d) { return d.newAirway("J60", 0); }},
        {"level 2 after level 1", false, [](RNavDb& d) { return d.newAirway("J60", 2); }},
        {"region", true, [](RNavDb& d) { return d.newRegion("RG1", 212); }},
        {"region again", false, [](RNavDb& d) { return d.newRegion("rg1", 211); }},
        {"restricted", true, [](RNavDb& d) { return d.newRestrict("R12", "LF"); }},
        {"restricted again", false, [](RNavDb& d) { return d.newRestrict("R12", "LF"); }},
        {"restricted designation of 11", false, [](RNavDb& d) { return d.newRestrict("ABCDEFGHIJK", "LF"); }},
        {"SID", true, [](RNavDb& d) { return d.newProcedure("DEP1", "LFPG", "LF", kProcSid); }},
        {"SID again", false, [](RNavDb& d) { return d.newProcedure("DEP1", "LFPG", "", kProcSid); }},
        {"STAR of the name", true, [](RNavDb& d) { return d.newProcedure("DEP1", "LFPG", "LF", kProcStar); }},
        {"procedure of type 115", false, [](RNavDb& d) { return d.newProcedure("X", "LFPG", "LF", 115); }},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.make(db) != nullptr, row.created) << row.name;

    // VOR/LF, VOR/EG and ABCDE/LF are the navaids that got through, and the list keeps the order
    // of creation, so ABCDE stands at index 2.
    EXPECT_EQ(db.numNavaids(), 3);
    EXPECT_STREQ(db.geoRef->navaids.items[2]->ident, "ABCDE");
    // Source 1 marks a record as belonging to the database, which keeps it out of a file written
    // without take-over.
    EXPECT_EQ(db.geoRef->navaids.items[0]->source, 1);
    EXPECT_EQ(db.airRef->airways.items[1]->level, 0);
    EXPECT_EQ(db.airspace->regions.items[0]->regionClass, 212);
    EXPECT_EQ(db.numSids(), 1);
    EXPECT_EQ(db.numStars(), 1);
    // State 0 has no kStateLinked bit, so the new STAR still waits for the next link().
    EXPECT_EQ(db.styles[kStyleStar].state, 0);
    EXPECT_EQ(db.airRef->stars.items[0]->type, kProcStar);
}

// The answer is the index the record had, and 0 also stands for "nothing removed". A caller cannot
// tell the two apart from the answer alone, hence the counts checked beside it.
TEST(RNavEditing, RemovalAnswersTheIndexAndClosesTheList)
{
    RNavDb db;
    GeoRefNavaid* a = db.newNavaid("A", "LF");
    GeoRefNavaid* b = db.newNavaid("B", "LF");
    GeoRefNavaid* c = db.newNavaid("C", "LF");
    EXPECT_EQ(db.removeNavaid(b), 1);
    EXPECT_EQ(db.numNavaids(), 2);
    EXPECT_EQ(db.geoRef->navaids.items[1], c);

    // A pointer held twice: every slot goes, the record once, the lowest index answered.
    db.geoRef->navaids.add(a);
    // The list is now a, c, a. The counter is read after the add, so the difference below comes
    // from the removal alone.
    const int changes = db.geoRef->navaids.changes;
    EXPECT_EQ(db.removeNavaid(a), 0);
    EXPECT_EQ(db.numNavaids(), 1);
    EXPECT_EQ(db.geoRef->navaids.items[0], c);
    EXPECT_EQ(db.geoRef->navaids.changes, changes + 1);

    EXPECT_EQ(db.removeNavaid(nullptr), 0);
    // A new database has no GeoRef section, so there is no list to search; c still lives in db.
    RNavDb empty;
    EXPECT_EQ(empty.removeNavaid(c), 0) << "no section";
    EXPECT_EQ(empty.removeAirway(nullptr), 0);
}

// A removal must find the record in its own list before it frees anything. The databases hold
// another record of the same kind, so the search runs over a list that is not empty.
TEST(RNavEditing, RecordNotFiledKeepsItsLegsAndPoints)
{
    RNavDb db;
    db.newAirway("J1", 0);
    db.newRegion("RG1", 211);
    // This object is on the stack and was never filed; deleting it or its legs by pointer alone
    // would free what the database does not own.
    AirRefEnroute stray;
    stray.legs.add(new AirRouteLeg);
    stray.legs.add(new AirRouteLeg);
    EXPECT_EQ(db.removeAirway(&stray), 0);
    EXPECT_EQ(stray.legs.count, 2);
    EXPECT_EQ(db.numAirways(), 1);

    AirRefRegion region;
    region.points.add(new AirBoundaryPoint);
    EXPECT_EQ(db.removeRegion(&region), 0);
    EXPECT_EQ(region.points.count, 1);

    // removeProcedure() picks the list from the record's current type. With the type changed to
    // STAR it searches the wrong list, finds nothing and leaves the SID in place.
    AirRefProcedure* sid = db.newProcedure("DEP", "LFPG", "LF", kProcSid);
    sid->type = kProcStar;  // no longer in the list of its type
    EXPECT_EQ(db.removeProcedure(sid), 0);
    EXPECT_EQ(db.numSids(), 1);
    sid->type = 115;
    EXPECT_EQ(db.removeProcedure(sid), 0) << "a type without a list";
    // With its own type back the record is found. This 0 is its index, told from the failures
    // above only by numSids() dropping to 0.
    sid->type = kProcSid;
    EXPECT_EQ(db.removeProcedure(sid), 0);
    EXPECT_EQ(db.numSids(), 0);
}

// Removing the selected record must reset both selected and selectedKind, and deleteSelected()
// must reach the right removal for each kind.
TEST(RNavEditing, SelectedRecordAndDeleteSelected)
{
    RNavDb db;
    GeoRefNavaid* n = db.newNavaid("VOR", "LF");
    db.select(n, kRNavNavaid);
    db.removeNavaid(n);
    EXPECT_EQ(db.selected, nullptr);
    EXPECT_EQ(db.selectedKind, kRNavNoSelection);

    AirRefEnroute* airway = db.newAirway("J60", 1);
    airway->legs.add(new AirRouteLeg);
    airway->legs.add(new AirRouteLeg);
    db.select(airway, kRNavAirway);
    db.deleteSelected();
    EXPECT_EQ(db.numAirways(), 0) << "the airway goes with its legs";
    EXPECT_EQ(db.selected, nullptr);

    // select() takes record and kind separately, so kind has to fit the type that make returns.
    struct Row {
        int kind;
        std::function<RNavRecord*(RNavDb&)> make;
        std::function<int(RNavDb&)> count;
    };
    // Each record is deleted before the next row runs, so the counts go back to 0. The runway and
    // procedures name airport AP after its record is gone, which shows that creation does not
    // require the airport to exist.
    const Row rows[] = {
        {kRNavWaypoint, [](RNavDb& d) { return d.newWaypoint("W", "LF"); }, &RNavDb::numWaypoints},
        {kRNavHolding, [](RNavDb& d) { return d.newHolding("W", "LF"); }, &RNavDb::numHoldings},
        {kRNavAirport, [](RNavDb& d) { return d.newAirport("AP", "LF"); }, &RNavDb::numAirports},
        {kRNavRunway, [](RNavDb& d) { return d.newRunway("RW", "AP", "LF"); }, &RNavDb::numRunways},
        {kRNavSid, [](RNavDb& d) { return d.newProcedure("S", "AP", "LF", kProcSid); }, &RNavDb::numSids},
        {kRNavFinal, [](RNavDb& d) { return d.newProcedure("F", "AP", "LF", kProcFinal); }, &RNavDb::numFinals},
        {kRNavRegion, [](RNavDb& d) { return d.newRegion("R", 211); }, &RNavDb::numRegions},
        {kRNavRestrict, [](RNavDb& d) { return d.newRestrict("R", "LF"); }, &RNavDb::numRestricts},
    };
    for (const Row& row : rows) {
        RNavRecord* r = row.make(db);
        ASSERT_NE(r, nullptr) << row.kind;
        db.select(r, row.kind);
        db.deleteSelected();
        EXPECT_EQ(row.count(db), 0) << row.kind;
    }
}

// removeReferencing() goes by resolved targets: it deletes the runways of the airport and the
// single legs that point at it, but keeps the airport and the procedure. The second airport, its
// runway and its leg show that nothing else is taken.
TEST(RNavEditing, RemoveReferencingTakesTheDependants)
{
    RNavDb db;
    GndRefAirport* airport = addAirport(db, "AAAA", "LF", 45, 5);
    GndRefAirport* other = addAirport(db, "BBBB", "LF", 46, 5);
    addRunway(db, "RW09", "AAAA", "LF", 90);
    addRunway(db, "RW27", "AAAA", "LF", 270);
    GndRefRunway* kept = addRunway(db, "RW09", "BBBB", "LF", 90);
    // This is the helper of rnavtest, not the RNavDb member. It gets no database, so the record
    // first meets db in addProcLeg().
    AirRefProcedure* sid = newProcedure("DEP", "AAAA", "LF", kProcSid);
    addProcLeg(db, sid, "AAAA", 'P', 'A', 1);
    addProcLeg(db, sid, "BBBB", 'P', 'A', 2);
    db.link();
    // Without a resolved link the removal would find nothing to take, and the checks after it
    // would mean little.
    ASSERT_EQ(sid->legs.items[0]->point.target, airport);
    db.removeReferencing(airport);
    EXPECT_EQ(db.numAirports(), 2) << "the airport itself stays";
    ASSERT_EQ(db.numRunways(), 1);
    EXPECT_EQ(db.gndRef->runways.items[0], kept);
    EXPECT_EQ(db.numSids(), 1) << "procedures stay";
    ASSERT_EQ(sid->legs.count, 1);
    EXPECT_EQ(sid->legs.items[0]->point.target, other);
    // link() had entered both runways here; leaving them would keep pointers to deleted records.
    EXPECT_EQ(airport->runways.count, 0) << "its runway list lost what was removed";
}

TEST(RNavEditing, ClearEmptiesRecordsStringsAndStyleTexts)
{
    RNavDb db;
    Watcher watcher;
    db.recordWatcher = &watcher;
    // Together these records fill all four sections, so each null check after clear() starts from
    // a section that existed.
    db.newNavaid("VOR", "LF");
    db.newHolding("VOR", "LF");
    db.newAirport("AP", "LF");
    db.newRunway("RW", "AP", "LF");
    db.newAirway("J1", 1);
    db.newProcedure("F", "AP", "LF", kProcFinal);
    db.newRegion("RG", 211);
    db.airspace->extra = new RNavExtra;
    db.strings.add(strDup("text"));
    db.styles[kStyleRegion].image.setName("region");
    // 7 and 9 differ from the defaults of a new database, 0 and 20, so a reset to defaults would
    // show.
    db.switches[5] = 7;
    db.sizeA = 9;
    db.select(db.geoRef->navaids.items[0], kRNavNavaid);
    db.loadState = 2;
    db.clear();
    EXPECT_EQ(db.geoRef, nullptr);
    EXPECT_EQ(db.gndRef, nullptr);
    EXPECT_EQ(db.airRef, nullptr);
    EXPECT_EQ(db.airspace, nullptr);
    EXPECT_EQ(db.strings.count, 0);
    EXPECT_EQ(db.selected, nullptr);
    EXPECT_EQ(db.loadState, 0);
    // Every style is checked, not just the one named above, because a new database already gives
    // the navaid and waypoint styles an icon path.
    for (const RNavStyle& s : db.styles) {
        EXPECT_EQ(s.image.path, nullptr);
        EXPECT_EQ(s.image.name, nullptr);
        EXPECT_EQ(s.image.type, nullptr);
    }
    EXPECT_EQ(db.switches[5], 7) << "switches stay";
    EXPECT_EQ(db.sizeA, 9) << "sizing stays";
    // The flag is static, so a value left set would carry over to every other RNavDb.
    EXPECT_FALSE(RNavDb::clearing);
    EXPECT_EQ(watcher.cleared, 1);
    EXPECT_TRUE(watcher.forgotten.empty()) << "one word for all";
}

namespace {

// A navaid that a holding, an airway and a procedure refer to, an airport with two
// runways and a procedure, all linked, every kind shown.
struct Linked {
    RNavDb db;
    TerrainRep terrain;
    Watcher watcher;
    GeoRefNavaid* vor;
    GeoRefHolding* holding;
    GndRefAirport* airport;
    GndRefRunway* rw09;
    GndRefRunway* rw27;
    AirRefEnroute* airway;
    AirRefProcedure* sid;

    Linked()
    {
        db.recordWatcher = &watcher;
        // A new database has displayMode 0 in every style.
        for (RNavStyle& s : db.styles)
            s.displayMode = 3;
        vor = addNavaid(db, "VOR", "LF", 45, 5);
        addNavaid(db, "NDB", "LF", 45.2, 5.2);
        // With 'D' the fix is resolved among the navaids, so the holding's target becomes vor.
        holding = addHoldingAt(db, "VOR", "LF", 'D');
        airport = addAirport(db, "AAAA", "LF", 45.1, 5.1);
        rw09 = addRunway(db, "RW09", "AAAA", "LF", 90, 45.1, 5.1, 9000);
        rw27 = addRunway(db, "RW27", "AAAA", "LF", 270, 45.1, 5.12, 9000);
        airway = new AirRefEnroute;
        setText(airway->name, "J60");
        addRouteLeg(db, airway, "VOR", 'D', 0, 'H');
        addRouteLeg(db, airway, "NDB", 'D', 0, 'H');
        sid = newProcedure("DEP", "AAAA", "LF", kProcSid);
        addProcLeg(db, sid, "XXX", 'D', 0, 1);  // falls back to its airport
        addProcLeg(db, sid, "VOR", 'D', 0, 2);
        // Linking comes last because targets are found by ident among the records already filed.
        db.link();
    }
};

}  // namespace

// Each removal is followed by a look at the records that pointed to the removed one. They must
// hold null, or later passes would follow a pointer to freed memory.
TEST(RNavEditing, RemovalDropsEveryReferenceFirst)
{
    Linked s;
    ASSERT_EQ(s.holding->point.target, s.vor);
    ASSERT_EQ(s.airway->legs.items[0]->point.target, s.vor);
    ASSERT_EQ(s.sid->legs.items[0]->point.target, s.airport);
    ASSERT_EQ(s.airport->runways.count, 2);
    ASSERT_EQ(s.airport->sids.count, 1);

    s.db.removeNavaid(s.vor);
    // Leg 1 of the SID is checked, not leg 0, because leg 0 fell back to the airport and is
    // untouched by removing the navaid.
    for (const RNavPoint* p : {&s.holding->point, &s.airway->legs.items[0]->point, &s.sid->legs.items[1]->point}) {
        EXPECT_EQ(p->target, nullptr);
        EXPECT_EQ(p->targetKind, kRNavNoSelection);
    }
    EXPECT_STREQ(s.holding->fixIdent, "VOR") << "keys stay for a relink";
    EXPECT_TRUE(s.watcher.told(s.vor));
    EXPECT_FALSE(s.db.styles[kStyleHolding].state & kStateLinked) << "the holdings are linked again";

    s.db.removeRunway(s.rw09);
    EXPECT_EQ(s.airport->runways.count, 1);
    EXPECT_EQ(s.airport->runways.items[0], s.rw27);

    s.db.removeProcedure(s.sid);
    EXPECT_EQ(s.airport->sids.count, 0);

    // The first SID is deleted, so a new one is needed to have a leg whose target is the airport.
    // It only gets that target through another link().
    s.sid = newProcedure("DEP2", "AAAA", "LF", kProcSid);
    addProcLeg(s.db, s.sid, "XXX", 'D', 0, 1);
    s.db.link();
    ASSERT_EQ(s.sid->legs.items[0]->point.target, s.airport);
    s.db.select(s.airport, kRNavAirport);
    s.db.removeAirport(s.airport);
    EXPECT_EQ(s.db.selected, nullptr);
    // The runway outlives its airport here with an empty target; it is dropped at the next link(),
    // as the following test shows.
    EXPECT_EQ(s.rw27->point.target, nullptr);
    EXPECT_EQ(s.sid->legs.items[0]->point.target, nullptr);
}

// Runs the passes that follow links after several removals. A stale pointer would mostly show as a
// crash or in a memory checker, so there are few direct checks.
TEST(RNavEditing, NothingFreedIsReadAfterRemovals)
{
    Linked s;
    s.db.select(s.holding, kRNavHolding);
    s.db.removeNavaid(s.vor);
    s.db.removeRunway(s.rw09);
    s.db.removeAirport(s.airport);
    s.db.removeHolding(s.holding);
    EXPECT_EQ(s.db.selected, nullptr);

    // Projecting and picking before the relink makes both passes meet the emptied targets.
    s.db.project(&s.terrain);
    for (int x = -200; x <= 200; x += 20)
        s.db.pick(x, x, 1);
    s.db.link();
    EXPECT_EQ(s.db.numRunways(), 0) << "a runway of a missing airport goes at the relink";
    EXPECT_TRUE(s.watcher.told(s.rw27));
    s.db.project(&s.terrain);
    ASSERT_EQ(s.airway->legs.count, 2);
    // Leg 1 refers to the NDB, which is still there, so it has a screen position for pick() to
    // hit.
    const RNavPoint& leg = s.airway->legs.items[1]->point;
    ASSERT_EQ(s.db.pick(static_cast<int>(leg.screenX), static_cast<int>(leg.screenY), 1), 1);
    s.db.deleteSelected();
    // The second call must not touch the record the first one deleted.
    s.db.deleteSelected();
    s.db.project(&s.terrain);
    s.db.sort();
    s.db.clear();
}

// Outside holders may keep a pointer to a single leg or boundary point, so removing the owner has
// to report its parts as well as itself.
TEST(RNavEditing, WatcherHearsOfLegsAndPoints)
{
    RNavDb db;
    Watcher watcher;
    db.recordWatcher = &watcher;
    AirRefEnroute* airway = db.newAirway("J1", 1);
    auto* leg = new AirRouteLeg;
    airway->legs.add(leg);
    AirRefRegion* region = db.newRegion("RG", 211);
    auto* point = new AirBoundaryPoint;
    region->points.add(point);
    db.removeAirway(airway);
    db.removeRegion(region);
    EXPECT_TRUE(watcher.told(airway));
    EXPECT_TRUE(watcher.told(leg));
    EXPECT_TRUE(watcher.told(region));
    EXPECT_TRUE(watcher.told(point));
}
