/*
 * Checks that an entity written in the current format reads back, links and writes again to the
 * same bytes, and that relink repairs or reports what does not fit. Reading leaves references as
 * names and ids; setScenario then gives the entity a place to search, and relink turns them into
 * pointers. The EntityFile fixture supplies that scenario, with a database of three definitions
 * and two possible members. Messages from relink are caught by pointing the simulation log at a
 * temporary stream.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "EntityTestSupport.h"
#include "NamedDefinitions.h"
#include "dbmodel/BhvRep.h"
#include "dbmodel/EntHTrack.h"
#include "dbmodel/PlanDef.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/TextRep.h"

using namespace dbtest;

namespace {

// Comparing these strings covers the fields that reach the file, including ones no test names.
std::string written(EntRep& entity)
{
    return writeToString([&](FILE* f) { entity.write(f); });
}

// Holds the scenario and definitions that relink searches. Tests that add further entities to the
// scenario must take them out again before those entities are destroyed.
struct EntityFile : ::testing::Test {
    void SetUp() override
    {
        // The selections find their definitions in the scenario's database.
        db.logics.reset(new NamedDefinitions({&logic}));
        db.knowledge.reset(new NamedDefinitions({&know}));
        db.behaviourTrees.reset(new NamedDefinitions({&tree}));
        m1.setNameRaw("M1", 0);
        m2.setNameRaw("M2", 0);
        // Members need ids of their own, drawn from the counter declared below.
        m1.assignId();
        m2.assignId();
        scenario.entities.add(&m1);
        scenario.entities.add(&m2);
    }
    // The scenario owns its entities; these two belong to the fixture.
    void TearDown() override { scenario.entities.reset(0); }

    // A unit with members, trail, future track, plan, selections and every text.
    void fill(EntRep& e)
    {
        e.setNameRaw("Convoy", 0);
        e.setScenario(&scenario);
        // The id has to exist before members are added, because addMember copies it into each
        // member's placed part as the unit id.
        e.assignId();
        EntPlacement& p = *e.placement;
        p.setX(1234.5);
        p.setY(-77.25);
        p.setZ(12.5f);
        p.setHeading(0.75f);
        p.setSpeed(3.5f);
        p.setAttitude(2, 0.125f);
        p.setHasAttitude(1);
        p.setColour(0x00ff8040);
        // Differs from the value an entity has without the flag, so a lost flag would be noticed.
        p.setShown(0);
        // Must come before addMember, which refuses when the target is not a unit.
        e.makeUnit(3);
        e.addMember(&m1);
        e.addMember(&m2);
        e.setHistoryTrack(1, 25, 2, 1);
        e.trail->colour = 0x0000ff;
        e.setFutureTrack(1, 90, 5, -1);
        // Makes points at (0, 5) and (10, 5) with routine ids 40 and 41, so a swapped order can be
        // seen.
        for (int i = 0; i < 2; ++i) {
            auto* point = new PlanPoint(static_cast<const char*>(nullptr));
            point->position = WCoord(10.0 * i, 5.0, 0, 0);
            point->routineId = 40 + i;
            e.addPlanPoint(point);
        }
        logic.setNameRaw("Patrol", 0);
        know.setNameRaw("Rules", 0);
        tree.setNameRaw("Tree", 0);
        e.addLogic(&logic, 1, 20, 30);
        e.addKnowledge(&know, 0, 0, 0);
        e.addBehaviorTree(&tree, 0, 0, 0);
        e.events.addEvent("OnHit", "hit();");
        e.code1.text = strDup("int a = 1;\n");
        e.code2.text = strDup("b();");
        e.className = strDup("Convoy_Class");
        e.setIcon("icons/convoy.png", 0);
        e.setModelFile(e.modelRef1, "models/truck.3DS", 2.0f);
        e.setModelFile(e.modelRef2, "models/truck.ive", 0);
        e.modelRef1.tripleB[1] = 4.5f;
        e.extraText = strDup("a,b");
        e.setSourceName("Truck");
        e.recordWord1 = 3;
        e.labelStyle.setFontFile("fonts/arial.ttf", 14);
        e.labelStyle.option0 = 1;
        e.viewWord = 4;
        e.boxWidth = 120;
    }

    // Reads a written entity into the scenario's copy and links it, as a load does.
    void readLinked(EntRep& copy, const std::string& text)
    {
        FILE* file = streamOf(text);
        copy.read(file, kDbFormatVersion);
        fclose(file);
        // relink looks members and definitions up through the scenario, so the scenario has to be
        // set first.
        copy.setScenario(&scenario);
        copy.relink();
    }

    // Declared ahead of the definitions and entities, so it is constructed before them and
    // destroyed after them.
    IdCounter ids;
    TestObj logic{1};
    TestObj know{28};
    TestObj tree{137};
    Database db;
    // Takes the address of db and therefore follows it. m1 and m2 come later still and are
    // destroyed first, which is why TearDown empties the entity list beforehand.
    ScnRep scenario{&db};
    EntRep m1{nullptr, 14};
    EntRep m2{nullptr, 14};
};

TEST_F(EntityFile, PlacedUnitRoundTripsAndRewritesByteIdentical)
{
    EntRep source(nullptr, 14);
    fill(source);
    const std::string first = written(source);

    EntRep copy(nullptr, 14);
    readLinked(copy, first);

    // Equal bytes after a read and a relink mean that saving a loaded scenario changes nothing in
    // this record.
    EXPECT_EQ(written(copy), first);
    EXPECT_EQ(copy.members.count, 2);
    EXPECT_TRUE(copy.hasMemberNamed("M2"));
    // fill had put m1 into source; linking the copy takes it over, since an entity belongs to one
    // unit at a time.
    EXPECT_EQ(m1.unit, &copy);
    EXPECT_EQ(m1.placement->unitId(), copy.id);
    ASSERT_NE(copy.trail, nullptr);
    EXPECT_EQ(copy.trail->duration, 25);
    ASSERT_NE(copy.futureTrack, nullptr);
    EXPECT_EQ(copy.futureTrack->span, 90);
    ASSERT_NE(copy.plan, nullptr);
    EXPECT_EQ(copy.plan->points.count, 2);
    // The second point was given 40 + 1.
    EXPECT_EQ(copy.plan->points.items[1]->routineId, 41);
    EXPECT_EQ(copy.slct_logk.count, 1);
    EXPECT_EQ(copy.slct_bhvt.count, 1);
    EXPECT_STREQ(copy.code1.getText(), "int a = 1;\n");
    EXPECT_STREQ(copy.sourceName, "Truck");
    ASSERT_NE(copy.labelStyle.fontRef, nullptr);
    EXPECT_STREQ(copy.labelStyle.fontRef->fontFile, "fonts/arial.ttf");
    EXPECT_EQ(copy.labelStyle.fontRef->pixelSize, 14);
    EXPECT_FLOAT_EQ(copy.modelRef1.scale, 2.0f);
    EXPECT_EQ(copy.placement->id(), copy.id);
    EXPECT_EQ(copy.placement->isUnit(), 1);
    EXPECT_EQ(copy.placement->shown(), 0);
    EXPECT_EQ(copy.placement->hasAttitude(), 1);
    ASSERT_NE(copy.iconImage, nullptr);
    // The image is made during relink from the icon path, with the type taken from the png ending.
    EXPECT_STREQ(copy.iconImage->type, "PNG");
}

TEST_F(EntityFile, CatalogueEntryRoundTripsWithItsOwnNameAsSource)
{
    EntRep entry(nullptr, kCatalogKind);
    entry.setNameRaw("Truck", 0);
    entry.assignId();
    const std::string first = written(entry);
    EXPECT_NE(first.find("Entity\n"), std::string::npos);    // null class name
    EXPECT_NE(first.find("default\n"), std::string::npos);   // null source name
    EXPECT_NE(first.find("NULL\xAC\n"), std::string::npos);  // null icon path

    EntRep copy(nullptr, kCatalogKind);
    FILE* file = streamOf(first);
    copy.read(file, kDbFormatVersion);
    fclose(file);
    copy.relink();
    EXPECT_EQ(copy.iconPath, nullptr);  // the NULL token does not survive relink
    EXPECT_EQ(copy.iconImage, nullptr);
    // With no source name on file, a catalogue entry takes its own name during relink.
    EXPECT_STREQ(copy.sourceName, "Truck");
    EXPECT_STREQ(copy.className, "Entity");
    // Its source name is now written; the rest stays as it was.
    std::string expected = first;
    // Replaces eight characters, the seven of the word and its line break.
    expected.replace(expected.find("default\n"), 8, "Truck\n");
    EXPECT_EQ(written(copy), expected);

    // An entry that is itself called "default" keeps a null source name, because that word already
    // stands for null on file.
    EntRep fallback(nullptr, kCatalogKind);
    fallback.setNameRaw("default", 0);
    fallback.relink();
    EXPECT_EQ(fallback.sourceName, nullptr);
}

// The attitude flag a link sets says whether the angles are written as other than 0: an
// angle below the writer's six decimals (a damaged or hand-edited file's 1e-45) is saved
// as 0, and a flag taken from it would change at the next save after a load.
TEST_F(EntityFile, AttitudeFlagFollowsTheAnglesAsWritten)
{
    // Returns the flag relink chose together with the text written from it, so the caller can both
    // check the flag and load the text again.
    const auto flagAfterRelink = [](float a0, float a1, float a2) {
        EntRep entity(nullptr, 14);
        entity.placement->setAttitude(0, a0);
        entity.placement->setAttitude(1, a1);
        entity.placement->setAttitude(2, a2);
        entity.relink();
        return std::pair<int, std::string>(entity.placement->hasAttitude(), written(entity));
    };
    struct Case {
        const char* name;
        float a0, a1, a2;
        int flag;
    };
    // The limit lies where six decimals round to zero: 4.9e-7 is written as 0.000000 and gives
    // flag 0, while 1e-6 is written as 0.000001 and gives 1. NaN and infinity are not written as
    // 0, so they count as set.
    const Case cases[] = {
        {"all zero", 0, 0, 0, 0},
        {"negative zero", -0.0f, 0, 0, 0},
        {"the smallest denormal", 0, 0, 1e-45f, 0},
        {"under half a millionth", 4.9e-7f, -4.9e-7f, 0, 0},
        {"a millionth", 0, 1e-6f, 0, 1},
        {"a negative angle", -0.25f, 0, 0, 1},
        {"not a number", std::nanf(""), 0, 0, 1},
        {"infinite", 0, 0, INFINITY, 1},
    };
    for (const Case& c : cases) {
        const auto [flag, first] = flagAfterRelink(c.a0, c.a1, c.a2);
        EXPECT_EQ(flag, c.flag) << c.name;
        // A second load and relink must choose the same flag, or the text would differ at the next
        // save.
        auto copy = readEntity(first, kDbFormatVersion);
        copy->relink();
        EXPECT_EQ(written(*copy), first) << c.name;
    }
    // Every float beside the edge: the flag is set exactly where the written text is not 0.
    float a = 5e-7f;
    // Steps 64 floats below 5e-7, so the 128 values tried next lie on both sides of the rounding
    // edge.
    for (int i = 0; i < 64; ++i)
        a = std::nextafter(a, 0.0f);
    for (int i = 0; i < 128; ++i, a = std::nextafter(a, 1.0f)) {
        char text[32];
        std::snprintf(text, sizeof text, "%f", a);
        // The angle goes in negated while the text is made from the positive value: the sign must
        // not affect the flag.
        EXPECT_EQ(flagAfterRelink(0, -a, 0).first, std::strcmp(text, "0.000000") != 0 ? 1 : 0) << text << " " << a;
    }
}

TEST_F(EntityFile, LabelsAreReadAndDropped)
{
    EntRep source(nullptr, 14);
    source.labl_logk.add(new TextRep(5, 5));
    source.labl_bhvt.add(new TextRep(6, 6));
    const std::string withLabels = written(source);
    // The labels are deleted here and the lists emptied, so that the last comparison writes source
    // without labels.
    for (int i = 0; i < source.labl_logk.count; ++i)
        delete source.labl_logk.items[i];
    for (int i = 0; i < source.labl_bhvt.count; ++i)
        delete source.labl_bhvt.items[i];
    source.labl_logk.clear(0);
    source.labl_bhvt.clear(0);
    std::string rest;
    // The labels still have to be consumed in full, or the remaining text would not begin at END.
    auto copy = readEntity(withLabels + "END\n", kDbFormatVersion, &rest);
    EXPECT_EQ(rest, "END\n");
    EXPECT_EQ(copy->labl_logk.count, 0);
    EXPECT_EQ(copy->labl_bhvt.count, 0);
    EXPECT_EQ(written(*copy), written(source));
}

// What a step says on the simulation's log.
template <class Step>
std::string simLogOf(Step&& step)
{
    // setSimOutLog hands back the stream that was in use, which is put back after the step so
    // later output does not go to the temporary file.
    return writeToString([&](FILE* log) {
        FILE* previous = setSimOutLog(log);
        step();
        setSimOutLog(previous);
    });
}

// A member whose name is longer than 79 characters (an entity's name reads as a token of
// up to 2,047) is still the unit's member after a save and the link pass.
TEST_F(EntityFile, AMemberWithALongNameStaysAMember)
{
    const std::string longName(100, 'M');
    // Renamed before fill, because the unit's record lists its members by name.
    m1.setNameRaw(longName.c_str(), 0);
    EntRep source(nullptr, 14);
    fill(source);
    const std::string first = written(source);
    // The name must stand whole on its own line; a shortened one would find no entity at relink.
    ASSERT_NE(first.find("\n" + longName + "\n"), std::string::npos);

    EntRep copy(nullptr, 14);
    readLinked(copy, first);
    EXPECT_EQ(copy.members.count, 2);
    EXPECT_TRUE(copy.hasMemberNamed(longName.c_str()));
    EXPECT_EQ(written(copy), first);
}

TEST_F(EntityFile, RelinkReportsMissingMembersAndUnits)
{
    LegacyEntity fields;
    fields.name = "Convoy";
    fields.isUnit = 1;
    fields.members = {"M1", "Ghost"};
    auto unit = readEntity(legacyEntity(687, fields), 687);
    unit->setScenario(&scenario);
    // A member whose unit link names a unit id nobody has.
    EntRep member(nullptr, 14);
    member.setNameRaw("Lost", 0);
    member.setScenario(&scenario);
    member.placement->setUnitId(999);
    // The pointer and the id disagree on purpose: relink must go by the id, and resets it to 0
    // when no unit carries it.
    member.unit = &m2;
    const std::string text = simLogOf([&] {
        unit->relink();
        member.relink();
    });
    EXPECT_EQ(unit->members.count, 1);
    // Names are used up by relink whether or not they were found, so Ghost is not looked for
    // again.
    EXPECT_EQ(unit->pendingMembers().count, 0);
    EXPECT_EQ(member.placement->unitId(), 0);
    EXPECT_NE(text.find("Unit Convoy cannot find Member Ghost !\nCheck Aggregate consistency !\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Member Lost cannot find Unit id 999 !\nCheck Aggregate consistency !\n"), std::string::npos)
        << text;
}

// A unit that names itself, or a unit that holds it, among its members would send every
// walk down the members (the scenario, the kind, the active flags) round for ever: relink
// leaves such a member out and says so, and an edit cannot add one.
TEST_F(EntityFile, AUnitTakesNoMemberThatHoldsIt)
{
    LegacyEntity a;
    a.name = "Alpha";
    a.id = 41;
    a.isUnit = 1;
    // Alpha names itself and Bravo, and Bravo names Alpha back, giving one direct loop and one
    // through another unit. M1 and M2 are harmless and must survive.
    a.members = {"Alpha", "Bravo", "M1"};
    LegacyEntity b;
    b.name = "Bravo";
    b.id = 42;
    b.isUnit = 1;
    b.members = {"Alpha", "M2"};
    auto alpha = readEntity(legacyEntity(687, a), 687);
    auto bravo = readEntity(legacyEntity(687, b), 687);
    // Members are found by name in the scenario, so both units have to be listed before either is
    // relinked.
    scenario.entities.add(alpha.get());
    scenario.entities.add(bravo.get());
    alpha->setScenario(&scenario);
    bravo->setScenario(&scenario);
    const std::string text = simLogOf([&] {
        // The order decides which link survives. Alpha goes first and takes Bravo, so when Bravo's
        // turn comes Alpha already holds it and is refused.
        alpha->relink();
        bravo->relink();
    });
    ASSERT_EQ(alpha->members.count, 2);
    EXPECT_EQ(alpha->members.items[0], bravo.get());
    EXPECT_EQ(alpha->members.items[1], &m1);
    ASSERT_EQ(bravo->members.count, 1);
    EXPECT_EQ(bravo->members.items[0], &m2);
    // Every walk down the members ends.
    alpha->setScenario(&scenario);
    alpha->markInactive();
    // m2 is two levels down, so the flag has passed from Alpha through Bravo.
    EXPECT_EQ(m2.place().active(), 0);
    alpha->markActive();
    EXPECT_EQ(m2.place().active(), 1);
    alpha->setKind(14);
    EXPECT_EQ(bravo->addMember(alpha.get()), 0);
    EXPECT_EQ(alpha->addMember(alpha.get()), 0);
    EXPECT_EQ(bravo->members.count, 1);
    EXPECT_EQ(alpha->members.count, 2);
    EXPECT_NE(text.find("Unit Alpha cannot hold Member Alpha, which holds it !\nCheck Aggregate consistency !\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Unit Bravo cannot hold Member Alpha, which holds it !\nCheck Aggregate consistency !\n"),
              std::string::npos)
        << text;
    // The smart pointers own these units, so the scenario must let go of them before they are
    // destroyed.
    scenario.entities.remove(alpha.get(), 0, 1);
    scenario.entities.remove(bravo.get(), 0, 1);
}

// A damaged file can give an entity record another kind than the list it lies in holds:
// its unit links it the same whichever of the two is relinked first.
TEST_F(EntityFile, AMemberOfAnOddKindIsLinkedAlikeInEitherOrder)
{
    for (const bool unitFirst : {true, false}) {
        SCOPED_TRACE(unitFirst ? "the unit first" : "the member first");
        LegacyEntity u;
        u.name = "Alpha";
        u.id = 41;
        u.members = {"Odd"};
        LegacyEntity m;
        m.name = "Odd";
        m.id = 43;
        // The other entities here are of kind 14. The lookup must not depend on the kind, or the
        // link would hold in one order and fail in the other.
        m.kind = 50;
        auto unit = readEntity(legacyEntity(687, u), 687);
        auto member = readEntity(legacyEntity(687, m), 687);
        ASSERT_EQ(member->kind, 50);
        for (EntRep* e : {unit.get(), member.get()}) {
            scenario.entities.add(e);
            e->setScenario(&scenario);
        }
        const std::string text = simLogOf([&] {
            (unitFirst ? unit : member)->relink();
            (unitFirst ? member : unit)->relink();
        });
        ASSERT_EQ(unit->members.count, 1);
        EXPECT_EQ(unit->members.items[0], member.get());
        EXPECT_EQ(member->unit, unit.get());
        // The member ends with the unit's id, 41, even when it is relinked before the unit has
        // claimed it.
        EXPECT_EQ(member->place().unitId(), 41);
        EXPECT_EQ(text.find("cannot find Unit"), std::string::npos) << text;
        scenario.entities.remove(unit.get(), 0, 1);
        scenario.entities.remove(member.get(), 0, 1);
    }
}

TEST_F(EntityFile, RelinkTrimsTrailsAndTracks)
{
    // A trail survives when it is on and its duration is positive or exactly -1; 0 and -2 both
    // drop it. A span of 0 drops the future track, and neither decision affects the other.
    struct Row {
        const char* name;
        int trailOn, duration, span;
        bool trailKept, trackKept;
    };
    const Row rows[] = {
        {"off", 0, 15, 30, false, true},         {"duration_0", 1, 0, 30, false, true},
        {"keep_forever", 1, -1, 30, true, true}, {"below_keep_forever", 1, -2, 30, false, true},
        {"span_0", 1, 15, 0, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LegacyEntity fields;
        fields.trailOn = row.trailOn;
        fields.trailDuration = row.duration;
        // A colour of 0 means none was chosen, so relink fills in the entity's own, 0x112233. The
        // track's colour below is treated alike.
        fields.trailColour = 0;
        fields.ftSpan = static_cast<int16_t>(row.span);
        fields.ftColour = 0;
        auto e = readEntity(legacyEntity(687, fields), 687);
        e->relink();
        EXPECT_EQ(e->trail != nullptr, row.trailKept);
        EXPECT_EQ(e->futureTrack != nullptr, row.trackKept);
        if (e->trail) {
            EXPECT_EQ(e->trail->colour, 0x112233);
        }
        if (e->futureTrack) {
            EXPECT_EQ(e->futureTrack->colour, 0x112233);
        }
    }
}

// Adding a member that already has a unit removes it from the old one first, so the two member
// lists never both hold it. The member's unit id and kind follow the new unit.
TEST(EntityUnits, AddingAMemberOfAnotherUnitMovesIt)
{
    IdCounter ids;
    EntRep a(nullptr, 14), b(nullptr, 14), m(nullptr, 14);
    for (EntRep* e : {&a, &b, &m})
        e->assignId();
    a.makeUnit(1);
    b.makeUnit(2);
    // A unit cannot hold itself; the refusal is a return of 0.
    EXPECT_EQ(a.addMember(&a), 0);
    EXPECT_EQ(m.addMember(&a), 0);  // not a unit
    EXPECT_EQ(a.addMember(&m), 1);
    EXPECT_EQ(b.addMember(&m), 1);
    EXPECT_EQ(a.members.count, 0);
    EXPECT_EQ(b.members.count, 1);
    EXPECT_EQ(m.placement->unitId(), b.id);
    EXPECT_EQ(m.placement->unitKind(), 2);
    EXPECT_EQ(b.removeMember(&m), 1);
    EXPECT_EQ(m.unit, nullptr);
    // A second removal finds nothing to remove and returns 0.
    EXPECT_EQ(b.removeMember(&m), 0);
}

}  // namespace
