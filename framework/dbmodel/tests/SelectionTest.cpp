// The selections of an entity definition: the records of older versions with their
// renamed definitions, unique names, groups and their labels, and copies that share
// the user data.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "LegacyNodeText.h"
#include "NamedDefinitions.h"
#include "dbmodel/CompRep.h"
#include "dbmodel/DbSection.h"
#include "dbmodel/EntKnowRep.h"
#include "dbmodel/EntLogkRep.h"
#include "dbmodel/EntModlRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/SelectionOutline.h"
#include "dbmodel/UsrInterface.h"

using namespace dbtest;

namespace {

// The start reaction of kind 0 as a file of that version holds it.
std::string legacyReaction(int v)
{
    if (v < 26)
        return "0\n0\n***\n0\n***\n";
    std::string s = "0\t0\n";
    if (v >= 500)
        s += "***\n-1\t0\t0\n0\t0\n";
    else if (v >= 138)
        s += "***\n-1\t0\n0\t0\n";
    else
        s += "***\n-1\t0\t0\t0\n";
    s += legacyCode(v);
    s += v >= 538 ? "0\t0\t0\n" : (v >= 68 ? "0\t0\n" : "0\n");
    return s + "***\n0\n***\n";
}

// A selection without arrow or points, as a file of that version holds it, followed by
// its own lines.
std::string legacySelection(int v, const char* name, int kind, const std::string& rest)
{
    return "NULL\n" + legacyNodeText(v, name, kind) + legacyReaction(v) + rest;
}

const std::string kNoUserData = "***\n0\n";

std::string textOf(BaseObj* record)
{
    FILE* f = tmpfile();
    record->write(f);
    std::string text;
    rewind(f);
    for (int ch = fgetc(f); ch != EOF; ch = fgetc(f))
        text.push_back(static_cast<char>(ch));
    fclose(f);
    return text;
}

class SelectionRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.logics.reset(new NamedDefinitions({&patrolDef}));
        ModelRep* model = db.models.add(new ModelRep("Orbit_Mdl"));
        for (const char* n : {"pSGP4", "pTwoBody", "FlightManager", "FlightManage", "Radar"}) {
            auto* c = new CompRep(0, 0, n);
            c->Root::setName(n);
            model->addRecord(c);
        }
        scn = new ScnRep(&db);
        db.scenarios.add(scn);
        entity = new EntRep(scn, 14, "Scout");
        scn->insert(entity, 0);
    }

    // Reads one selection of the kind at the version into the entity and links it.
    BhvRep* readLinked(int kind, int v, const std::string& text)
    {
        std::string bytes = text + "END\n";
        FILE* in = fmemopen(bytes.data(), bytes.size(), "r");
        BhvRep* s = entity->newSelection(kind);
        s->read(in, v);
        char end[8] = {};
        EXPECT_EQ(fscanf(in, "%7s", end), 1);
        EXPECT_STREQ(end, "END") << "the reader stopped out of step";
        fclose(in);
        entity->selectionsOfKind(kind)->add(s);
        s->linkInEntity(entity);
        s->resolveIds();
        s->updateLabels();
        return s;
    }
    BhvRep* logic(const char* name)
    {
        BhvRep* s = entity->newSelection(15);
        s->setNameRaw(name, 0);
        s->assignId();
        entity->slct_logk.add(s);
        return s;
    }

    IdCounter ids;
    TestObj patrolDef{1, "Patrol"};
    Database db;
    ScnRep* scn = nullptr;
    EntRep* entity = nullptr;
};

TEST_F(SelectionRecords, OlderRecordsReadTheirLayoutAndRenamedDefinitions)
{
    struct Row {
        int version;
        int kind;
        const char* name;
        std::string rest;
        const char* definition;  // the name of the linked definition, or null
        const char* nameAfter;
        int disabled, inactive, colour;
    };
    const Row rows[] = {
        {82, 15, "Patrol", kNoUserData + "Patrol\n1\n1\n", "Patrol", "Patrol", 1, 0, 0xffffff},
        {82, 15, "Patrol", kNoUserData + "NULL\n0\n", "Patrol", "Patrol", 0, 0, 0xffffff},
        {83, 15, "Patrol", "0\n0\nPatrol\n1\n1\n" + kNoUserData, "Patrol", "Patrol", 1, 0, 0xffffff},
        {128, 15, "Patrol", "0\n0\nPatrol\n1\n1\n" + kNoUserData, "Patrol", "Patrol", 1, 0, 0xffffff},
        {129, 15, "Patrol", "0\n0\nPatrol\n1\n1\t1\n" + kNoUserData, "Patrol", "Patrol", 1, 1, 0xffffff},
        {406, 39, "Orbit", "0\n0\nOrbit_SGP4\n18\n0\t0\n" + kNoUserData, "pSGP4", "Orbit", 0, 0, -1},
        {407, 39, "Orbit", "0\n0\nSGP4\n18\n0\t0\n" + kNoUserData, "pSGP4", "Orbit", 0, 0, 0xffffff},
        {440, 39, "pJ2", "0\n0\npJ2\n18\n0\t0\n" + kNoUserData, "pTwoBody", "pTwoBody", 0, 0, 0xffffff},
        {550, 39, "FlightManage", "0\n0\nFlightManage\n18\n0\t0\n" + kNoUserData, "FlightManager", "FlightManager", 0,
         0, 0xffffff},
        {600, 39, "FlightManage", "0\n0\nFlightManage\n18\n0\t0\n" + kNoUserData, "FlightManage", "FlightManage", 0, 0,
         0xffffff},
        {600, 39, "Radar", "0\n0\nNULL\n0\t1\n" + kNoUserData, "Radar", "Radar", 0, 1, 0xffffff},
        {687, 15, "Nobody", "0\n0\nNULL\n0\t0\n" + kNoUserData, nullptr, "Nobody", 0, 0, 0xffffff},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.version) + " " + row.rest.substr(0, 30));
        BhvRep* s = readLinked(row.kind, row.version, legacySelection(row.version, row.name, row.kind, row.rest));
        if (row.definition) {
            ASSERT_NE(s->definition, nullptr);
            EXPECT_STREQ(s->definition->name, row.definition);
        } else {
            EXPECT_EQ(s->definition, nullptr);
        }
        EXPECT_STREQ(s->name, row.nameAfter);
        EXPECT_EQ(s->disabled, row.disabled);
        EXPECT_EQ(s->inactiveAtStart, row.inactive);
        if (row.kind == 39) {
            EXPECT_EQ(s->colour, row.colour);
        }
        entity->removeBehavior(s, 1);
    }
}

// A definition the file names but the database lacks is written back by that name: as
// "NULL" it would read back as the selection's own name, which "Patrol" here matches.
TEST_F(SelectionRecords, AnUnknownDefinitionIsWrittenBackAsNamed)
{
    BhvRep* s = readLinked(15, 687, legacySelection(687, "Patrol", 15, "0\n0\nPatro1\n1\n0\t0\n" + kNoUserData));
    EXPECT_EQ(s->definition, nullptr);
    s->assignId();
    const std::string text = textOf(s);
    EXPECT_NE(text.find("\nPatro1\n1\n0\t0\n"), std::string::npos) << text;
    EXPECT_EQ(s->definition, nullptr) << "saving does not look the definition up by the selection's name";
}

// A selection cut short before its definition word is saved without one; read again,
// that names the definition like the selection, so the cut read links it so at once.
TEST_F(SelectionRecords, ASelectionCutShortTakesTheDefinitionNamedLikeIt)
{
    BhvRep* cut = readLinked(39, 687, legacySelection(687, "Radar", 39, "0\n"));
    ASSERT_NE(cut->definition, nullptr);
    EXPECT_STREQ(cut->definition->name, "Radar");
    cut->assignId();
    const std::string saved = textOf(cut);
    BhvRep* again = readLinked(39, 687, saved);
    ASSERT_NE(again->definition, nullptr);
    EXPECT_STREQ(again->definition->name, "Radar");
    again->id = cut->id;
    EXPECT_EQ(textOf(again), saved);
}

// A node placed near the int limit by a file draws its outline stopped at the int range.
TEST(SelectionOutlines, CornersFarOffThePageStopAtTheIntRange)
{
    Point2i diamond[5];
    diamondOutline(INT_MAX - 10, INT_MIN + 10, 100, 100, 2.0f, diamond);
    EXPECT_EQ(diamond[0].x, INT_MAX);
    EXPECT_EQ(diamond[0].y, INT_MIN);
    Point2i hexagon[7];
    hexagonOutline(10, 20, 100, 60, 1.0f, hexagon);
    EXPECT_EQ(hexagon[1].x, -40);
    EXPECT_EQ(hexagon[1].y, 10);
    EXPECT_EQ(hexagon[3].y, 80);
}

// An arrow's end on a selection near the int limit, drawn at a zoom below 1, is the corner
// taken back from that zoom: it stops at the int range too, where it lay past it.
TEST(SelectionOutlines, AnAnchorTakenBackFromASmallZoomStopsAtTheIntRange)
{
    EntLogkRep logic;
    EntKnowRep knowledge;
    for (BhvRep* selection : {static_cast<BhvRep*>(&logic), static_cast<BhvRep*>(&knowledge)}) {
        selection->x = INT_MAX - 10;
        selection->y = INT_MIN + 200;
        selection->w = 100;
        selection->h = 100;
        selection->scale = 0.5f;
        Point2i corner{};
        selection->getAnchor(1, &corner);
        EXPECT_EQ(corner.x, INT_MAX) << selection->kind;
        // Within the range the anchor is the corner as before.
        selection->x = 1000;
        selection->y = 2000;
        selection->getAnchor(1, &corner);
        EXPECT_EQ(corner.x, 1000) << selection->kind;
    }
}

TEST_F(SelectionRecords, MemberAndGroupIdsBecomeLinksAndUnknownOnesAreDropped)
{
    BhvRep* alpha = logic("Alpha");
    BhvRep* beta = logic("Beta");
    const std::string members = "3\n" + std::to_string(alpha->id) + "\tAlpha\n999\tGhost\n" + std::to_string(beta->id) +
                                "\tBeta\n777\nNULL\n0\t0\n" + kNoUserData;
    BhvRep* group = readLinked(15, 687, legacySelection(687, "Mission", 15, members));
    alpha->group = group;
    beta->group = group;
    ASSERT_EQ(group->memberCount(), 2);
    EXPECT_EQ(group->member(0), alpha);
    EXPECT_EQ(group->member(1), beta);
    EXPECT_EQ(group->group, nullptr) << "an unknown group id leaves the selection at top level";
    group->updateLabels();
    EXPECT_STREQ(alpha->label(), "Mission");
    const std::string text = textOf(group);
    EXPECT_NE(text.find("2\n" + std::to_string(alpha->id) + "\tAlpha\n" + std::to_string(beta->id) + "\tBeta\n0\n"),
              std::string::npos)
        << text;
}

// The file cannot hold a group without members, so one that keeps none after linking is
// a plain selection at once, as its saved record will read back (no label of its own).
TEST_F(SelectionRecords, AGroupLeftWithoutMembersIsAPlainSelection)
{
    BhvRep* alpha = logic("Alpha");
    const std::string ghosts = "1\n999\tGhost\n0\nNULL\n0\t0\n" + kNoUserData;
    BhvRep* unknownIds = readLinked(15, 687, legacySelection(687, "Mission", 15, ghosts));
    EXPECT_FALSE(unknownIds->isGroup());
    EXPECT_EQ(unknownIds->label(), nullptr);

    // A member that names another group is cut from this one, which is then empty.
    BhvRep* other = logic("Other");
    const std::string held = "1\n" + std::to_string(alpha->id) + "\tAlpha\n0\nNULL\n0\t0\n" + kNoUserData;
    BhvRep* cut = readLinked(15, 687, legacySelection(687, "Day", 15, held));
    other->makeGroup();
    alpha->group = other;
    keepSelectionGroupsSound(entity->slct_logk);
    EXPECT_FALSE(cut->isGroup());
    EXPECT_TRUE(other->isGroup()) << "a group made empty by hand is left alone";
}

// A group that becomes a plain selection binds the definition its record named (or the
// one named like it for "NULL"), as the read of its save does: its first save then keeps
// the definition's kind and the user data of its groups instead of losing them.
TEST_F(SelectionRecords, AGroupLeftWithoutMembersBindsItsDefinitionAsItsSaveReadsBack)
{
    struct Row {
        const char* what;
        int kind;
        const char* name;
        const char* definitionLines;
        const char* definition;  // the one bound, or null
    };
    const Row rows[] = {
        {"named model item", 39, "Sensor", "Radar\n0\n", "Radar"},
        {"named like itself", 15, "Patrol", "NULL\n", "Patrol"},
        {"unknown name", 39, "Sensor", "Sonar\n7\n", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string ghosts = std::string("1\n999\tGhost\n0\n") + row.definitionLines + "0\t0\n" + kNoUserData;
        BhvRep* first = readLinked(row.kind, 687, legacySelection(687, row.name, row.kind, ghosts));
        ASSERT_FALSE(first->isGroup());
        if (row.definition) {
            ASSERT_NE(first->definition, nullptr);
            EXPECT_STREQ(first->definition->name, row.definition);
        } else {
            EXPECT_EQ(first->definition, nullptr);
        }
        first->assignId();
        first->postLink();
        const std::string saved = textOf(first);
        const int savedId = first->id;
        entity->removeBehavior(first, 1);
        BhvRep* again = readLinked(row.kind, 687, saved);
        again->id = savedId;
        again->postLink();
        EXPECT_EQ(textOf(again), saved);
        entity->removeBehavior(again, 1);
    }

    // A group emptied by the cuts of unsound links binds the same way.
    BhvRep* member = entity->newSelection(39);
    member->setNameRaw("Dish", 0);
    member->assignId();
    entity->slct_modl.add(member);
    const std::string held = "1\n" + std::to_string(member->id) + "\tDish\n0\nRadar\n18\n0\t0\n" + kNoUserData;
    BhvRep* cut = readLinked(39, 687, legacySelection(687, "Sensor", 39, held));
    ASSERT_TRUE(cut->isGroup());
    EXPECT_EQ(cut->definition, nullptr) << "a group selects nothing itself";
    BhvRep* other = entity->newSelection(39);
    other->setNameRaw("Mast", 0);
    entity->slct_modl.add(other);
    other->makeGroup();
    member->group = other;
    keepSelectionGroupsSound(entity->slct_modl);
    EXPECT_FALSE(cut->isGroup());
    ASSERT_NE(cut->definition, nullptr);
    EXPECT_STREQ(cut->definition->name, "Radar");
}

TEST_F(SelectionRecords, NamesStayUniqueAmongTheEntitysSelections)
{
    BhvRep* first = logic("Patrol");
    BhvRep* second = logic("Alpha");
    BhvRep* third = logic("Alpha");
    const int next = ids.value() + 1;
    EXPECT_EQ(first->attachTo(&patrolDef), 0);
    EXPECT_EQ(second->attachTo(&patrolDef), 1);
    EXPECT_EQ(third->attachTo(&patrolDef), 0);
    EXPECT_STREQ(first->name, "Patrol");
    EXPECT_EQ(std::string(second->name), "Patrol_" + std::to_string(next));
    EXPECT_STREQ(third->name, "Alpha");

    BhvRep* again = logic("Patrol");
    EXPECT_EQ(again->attachTo(&patrolDef), 0);
    EXPECT_EQ(first->attachTo(&patrolDef), 0);
    EXPECT_STREQ(again->name, "Patrol") << "two Patrols keep theirs";
    EntRep lone(scn, 14, "Lone");
    BhvRep* unnamed = lone.newSelection(15);
    unnamed->setNameRaw("???", 0);
    lone.slct_logk.add(unnamed);
    EXPECT_EQ(unnamed->attachTo(&patrolDef), 0);
    EXPECT_STREQ(unnamed->name, "Patrol") << "\"???\" takes the definition's name";

    // Refused: a top-level name taken by a selection of the kind, and a member name taken
    // in its group.
    EXPECT_EQ(third->rename("Patrol", 1), 0);
    EXPECT_STREQ(third->name, "Alpha");
    BhvRep* group = logic("Mission");
    group->makeGroup();
    BhvRep* inside = logic("Day");
    BhvRep* other = logic("Night");
    group->add(inside);
    group->add(other);
    EXPECT_EQ(other->rename("Day", 1), 0);
    EXPECT_EQ(other->rename("Alpha", 1), 1) << "a member is checked against its group only";
    EXPECT_EQ(third->rename("", 1), 1);
    EXPECT_STREQ(third->name, "Alpha");

    // A pasted copy finds its definition by its name without the counter.
    BhvRep* pasted = logic("Patrol_3");
    pasted->definition = nullptr;
    pasted->findDefinition();
    EXPECT_EQ(pasted->definition, &patrolDef);
}

TEST_F(SelectionRecords, GroupsDisableTheirMembersAndCopyWithThem)
{
    BhvRep* mission = logic("Mission");
    mission->makeGroup();
    BhvRep* day = logic("Day");
    day->makeGroup();
    mission->add(day);
    BhvRep* patrol = logic("Patrol");
    BhvRep* watch = logic("Watch");
    day->add(patrol);
    day->add(watch);
    watch->disabled = 1;
    EXPECT_STREQ(patrol->label(), "Mission:Day");
    EXPECT_EQ(patrol->matches(15, "Patrol", "mission:day"), patrol);
    EXPECT_EQ(patrol->matches(15, "Patrol", "Mission"), nullptr);

    mission->disabled = 1;
    EXPECT_EQ(patrol->isDisabled(), 1);
    EXPECT_EQ(day->isEnabled(), 0);
    mission->disabled = 0;
    EXPECT_EQ(patrol->isDisabled(), 0);
    EXPECT_EQ(watch->isDisabled(), 1) << "its own flag stays";

    std::unique_ptr<BhvRep> copy(static_cast<BhvRep*>(day->clone()));
    ASSERT_EQ(copy->memberCount(), 2);
    EXPECT_NE(copy->member(0), patrol);
    EXPECT_STREQ(copy->member(0)->name, "Patrol");
    EXPECT_STREQ(copy->member(1)->name, "Watch");
    EXPECT_EQ(copy->member(0)->group, copy.get());
    EXPECT_EQ(copy->group, nullptr);
    EXPECT_EQ(copy->id, -1);
    copy->rename("Night", 0);
    copy->updateLabels();
    EXPECT_STREQ(copy->member(1)->label(), "Night");
    std::vector<std::unique_ptr<Base>> members;
    for (int i = 0; i < copy->memberCount(); ++i)
        members.emplace_back(copy->member(i));
}

TEST_F(SelectionRecords, SharedCopiesShareTheUserDataUntilTheLastGoes)
{
    for (bool sourceFirst : {true, false}) {
        SCOPED_TRACE(sourceFirst);
        auto* source = new EntModlRep(entity);
        source->userData->setName("Radar");
        source->id = 41;
        std::unique_ptr<BaseBhv> shared(source->cloneShared());
        auto* copy = static_cast<BhvRep*>(shared.get());
        EXPECT_EQ(copy->userData, source->userData);
        EXPECT_EQ(copy->userData->shareCount, 1);
        EXPECT_EQ(copy->id, 41);
        std::unique_ptr<BhvRep> own(static_cast<BhvRep*>(source->clone()));
        EXPECT_NE(own->userData, source->userData);
        EXPECT_EQ(own->id, -1);
        if (sourceFirst) {
            delete source;
            EXPECT_STREQ(copy->userData->interfaceName(), "Radar");
            shared.reset();
        } else {
            shared.reset();
            EXPECT_EQ(source->userData->shareCount, 0);
            delete source;
        }
    }
}

}  // namespace
