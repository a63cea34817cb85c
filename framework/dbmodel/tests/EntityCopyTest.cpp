/*
 * Checks how entities are copied and how they hold what they refer to. A definition copy gets new
 * ids and leaves its code behind, while a runtime copy keeps the ids of its selections and marks
 * itself and its members. Further tests cover icons, which are either owned by the entity or
 * shared from a catalogue, and the selections that bind definitions to an entity, with their
 * unique names, lookup cache and removal. Several tests clear or remove the source first and then
 * look at what should have survived.
 */
#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "dbmodel/BhvRep.h"
#include "dbmodel/EntHTrack.h"
#include "dbmodel/CompRep.h"
#include "dbmodel/PlanDef.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/TextRep.h"
#include "foundation/TextureRef.h"

using namespace dbtest;

namespace {

// The id goes into reserved1, which is where setSymbolById looks for it. The returned pointer lets
// tests check for sharing by address.
TextureRef* catalogEntry(CatalogList& list, int id, const char* name, float scale, int value)
{
    auto* entry = new TextureRef;
    entry->reserved1 = id;
    entry->reserved2 = value;
    entry->scale = scale;
    entry->setName(name);
    list.add(entry);
    return entry;
}

// The source carries one of each thing a copy has to treat in its own way: code text, editor
// position, a selection, an own icon, a source name, a trail and a plan.
struct EntityCopies : ::testing::Test {
    void SetUp() override
    {
        source.setNameRaw("Truck", 0);
        source.assignId();
        source.code1.text = strDup("x();");
        source.editorX = 5;
        source.editorY = 6;
        logic.setNameRaw("Drive", 0);
        source.addLogic(&logic, 0, 0, 0);
        source.setIcon("icons/truck.tga", 0);
        source.setSourceName("Base");
        source.setHistoryTrack(1, 10, 1, 1);
        auto* point = new PlanPoint(static_cast<const char*>(nullptr));
        source.addPlanPoint(point);
    }
    IdCounter ids;
    // The definitions outlive the selections that name them.
    TestObj logic{1};
    EntRep source{nullptr, 14};
};

// The box moves by 10 each way, from 5, 6 to 15, 16. The entity itself is left at id -1, while its
// selections receive fresh ids at once.
TEST_F(EntityCopies, DefinitionCopyHasNewIdsShiftedBoxAndNoCode)
{
    auto* copy = static_cast<EntRep*>(source.clone());
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->editorX, 15);
    EXPECT_EQ(copy->editorY, 16);
    EXPECT_STREQ(copy->code1.getText(), "");
    EXPECT_EQ(copy->sourceName, nullptr);  // only a catalogue entry gives its name
    EXPECT_EQ(copy->definition, copy);
    // The placement remembers which entity it was copied from, although the copy has no id of its
    // own yet.
    EXPECT_EQ(copy->placement->sourceId(), source.id);
    EXPECT_EQ(copy->placement->runtimeCopy(), 0);
    ASSERT_EQ(copy->slct_logk.count, 1);
    BaseObj* ref = copy->slct_logk.items[0];
    EXPECT_NE(ref, source.slct_logk.items[0]);
    EXPECT_NE(ref->id, -1);
    EXPECT_NE(ref->id, source.slct_logk.items[0]->id);
    // Selections, trail and plan point back at their entity, so a copy has to redirect each of
    // them; otherwise they would go on using the source.
    EXPECT_EQ(static_cast<BhvRep*>(ref)->entity, copy);
    ASSERT_NE(copy->trail, nullptr);
    EXPECT_EQ(copy->trail->owner, copy);
    ASSERT_NE(copy->plan, nullptr);
    EXPECT_EQ(copy->plan->owner, copy);
    EXPECT_NE(copy->plan, source.plan);
    // An own icon is the copy's own: it outlives the source.
    ASSERT_NE(copy->iconImage, nullptr);
    EXPECT_NE(copy->iconImage, source.iconImage);
    // Clearing the source before the last checks means that a shared image or name would be read
    // here after its release.
    source.clear();
    EXPECT_STREQ(copy->iconImage->path, "icons/truck.tga");
    EXPECT_STREQ(copy->getName(), "Truck");
    delete copy;
}

// A copy of a catalogue entry records the entry's name as its source. The name "default" counts as
// no name in any letter case, both when copying and when set directly.
TEST_F(EntityCopies, CatalogueSourceGivesItsName)
{
    EntRep entry(nullptr, kCatalogKind, "Lorry");
    EntRep copy(&entry);
    EXPECT_EQ(copy.kind, 63);  // the copy takes every field, the kind included
    EXPECT_STREQ(copy.sourceName, "Lorry");
    EntRep none(nullptr, kCatalogKind, "default");
    EntRep fromDefault(&none);
    EXPECT_EQ(fromDefault.sourceName, nullptr);
    fromDefault.setSourceName("DEFAULT");
    EXPECT_EQ(fromDefault.sourceName, nullptr);
}

// Unlike a clone, this copy keeps the source name and the selection ids, yet its selections are
// still separate objects. Code text is dropped in both.
TEST_F(EntityCopies, RuntimeCopyKeepsIdsAndMarksItselfAndItsMembers)
{
    EntRep member(nullptr, 14, "Trailer");
    member.assignId();
    // The source becomes a unit before it receives a member, so the copy has a member to
    // duplicate.
    source.makeUnit(1);
    source.addMember(&member);
    std::unique_ptr<EntRep> copy(EntRep::makeEntRep(&source));
    EXPECT_EQ(copy->instanceMode, 2);
    EXPECT_EQ(copy->placement->runtimeCopy(), 1);
    EXPECT_EQ(source.placement->runtimeCopy(), 0);
    EXPECT_STREQ(copy->sourceName, "Base");
    ASSERT_EQ(copy->slct_logk.count, 1);
    EXPECT_EQ(copy->slct_logk.items[0]->id, source.slct_logk.items[0]->id);
    EXPECT_NE(copy->slct_logk.items[0], source.slct_logk.items[0]);
    ASSERT_EQ(copy->members.count, 1);
    // The member is duplicated too, and its unit pointer leads to the copied unit, not to the
    // source.
    EntScnRep* copiedMember = copy->members.items[0];
    EXPECT_NE(copiedMember, &member);
    EXPECT_EQ(copiedMember->placement->runtimeCopy(), 1);
    EXPECT_EQ(static_cast<EntRep*>(copiedMember)->instanceMode, 2);
    EXPECT_EQ(copiedMember->unit, copy.get());
    ASSERT_NE(copy->plan, nullptr);
    EXPECT_EQ(copy->plan->changes, 3);
    EXPECT_STREQ(copy->code1.getText(), "");
}

// Kind 4 looks in the first icon list. The entry supplies the scale, and its value 0x10005 arrives
// as 5, the low 16 bits.
TEST_F(EntityCopies, CatalogueSymbolIsSharedAndNeitherDeletesIt)
{
    TestDatabase root;
    TextureRef* entry = catalogEntry(root.db.icons1, 12, "Tank", 2.0f, 0x10005);
    source.symbolKind = 4;
    source.setSymbolById(4, 12, 1);
    ASSERT_EQ(source.iconImage, entry);
    EXPECT_FLOAT_EQ(source.iconScale, 2.0f);
    EXPECT_EQ(source.symbolParam, 5);
    // No path is stored for a catalogue image; the symbol kind and id are what identify it.
    EXPECT_EQ(source.iconPath, nullptr);
    {
        // The copy ends with this block and the source is cleared after it. Reading the entry's
        // name afterwards shows that neither of them released the shared image.
        EntRep copy(&source);
        EXPECT_EQ(copy.iconImage, entry);
    }
    source.clear();
    EXPECT_STREQ(entry->name, "Tank");
}

// The database is declared before the entity, so the catalogue images still exist when the entity
// is destroyed.
struct EntitySymbols : ::testing::Test {
    IdCounter ids;
    TestDatabase root;
    EntRep entity{nullptr, 14};
};

TEST_F(EntitySymbols, IconAndModelFileTypes)
{
    struct Row {
        const char* path;
        bool accepted;
    };
    // The ending is compared without regard to case, so PNG passes, while bmp and a name without
    // an ending are refused.
    for (Row row : {Row{"a/b/Tank.PNG", true}, Row{"x.jpg", true}, Row{"x.tga", true}, Row{"x.bmp", false},
                    Row{"noext", false}}) {
        SCOPED_TRACE(row.path);
        EntRep e(nullptr, 14);
        // An own icon is set first so that a refused file can be seen to remove it, not merely to
        // leave an empty entity empty.
        e.setIcon("own.png", 0);
        e.setIcon(row.path, 0);
        EXPECT_EQ(e.iconPath != nullptr, row.accepted);
        EXPECT_EQ(e.iconImage != nullptr, row.accepted);
        if (row.accepted) {
            EXPECT_STREQ(e.iconPath, row.path);
        }
    }
    TextureRef* entry = catalogEntry(root.db.icons2, 3, "Jeep", 1.0f, 0);
    // Kind 5 looks in the second icon list.
    entity.setSymbolById(5, 3, 0);
    entity.setIcon("x.bmp", 0);
    EXPECT_EQ(entity.iconImage, entry);  // a catalogue image stays

    entity.modelRef1.scale = 4.0f;
    // A scale argument of 0 keeps the present scale, here 4, and 2 replaces it. A refused file
    // type clears the path even though a valid model was set before.
    entity.setModelFile(entity.modelRef1, "m/truck.3DS", 0);
    EXPECT_STREQ(entity.modelRef1.path, "m/truck.3DS");
    EXPECT_FLOAT_EQ(entity.modelRef1.scale, 4.0f);
    entity.setModelFile(entity.modelRef1, "m/truck.osg", 2.0f);
    EXPECT_FLOAT_EQ(entity.modelRef1.scale, 2.0f);
    entity.setModelFile(entity.modelRef1, "m/truck.max", 3.0f);
    EXPECT_EQ(entity.modelRef1.path, nullptr);
}

TEST_F(EntitySymbols, SymbolIdZeroKeepsAnOwnIconAndDropsACatalogueOne)
{
    catalogEntry(root.db.icons1, 4, "Tank", 1.0f, 0);
    entity.setIcon("own.png", 0);
    TextureRef* own = entity.iconImage;
    // Id 0 means no catalogue symbol, so it takes away a catalogue image but leaves an icon the
    // entity owns.
    entity.setSymbolById(4, 0, 0);
    EXPECT_EQ(entity.iconImage, own);
    // A found symbol takes the place of the own icon, so the next call with id 0 leaves nothing.
    entity.setSymbolById(4, 4, 0);
    ASSERT_NE(entity.iconImage, nullptr);
    EXPECT_EQ(entity.iconImage->reserved1, 4);
    entity.setSymbolById(4, 0, 0);
    EXPECT_EQ(entity.iconImage, nullptr);
}

TEST_F(EntitySymbols, SymbolBoundByNameSurvivesAReload)
{
    TextureRef* entry = catalogEntry(root.db.icons1, 21, "Tank", 1.0f, 0);
    // The second entry makes the lookup by name choose; with a single entry any match would pass.
    catalogEntry(root.db.icons1, 22, "Jeep", 1.0f, 0);
    entity.assignId();
    entity.setSymbol(4, "Tank", 0);
    ASSERT_EQ(entity.iconImage, entry);
    EXPECT_EQ(entity.symbolId, 21);
    EXPECT_EQ(entity.symbolKind, 4);
    const std::string text = writeToString([&](FILE* f) { entity.write(f); });
    auto back = readEntity(text, kDbFormatVersion);
    // The scale is wiped so that the 1.0 expected below has to come from relink finding the
    // catalogue entry again.
    back->iconScale = 0;
    back->relink();
    EXPECT_EQ(back->iconImage, entry);
    EXPECT_FLOAT_EQ(back->iconScale, 1.0f);
}

struct EntitySelections : ::testing::Test {
    // The vector owns the definitions through pointers, so the address handed out stays valid when
    // the vector grows.
    TestObj* def(int kind, const char* name)
    {
        defs.push_back(std::make_unique<TestObj>(kind, name));
        return defs.back().get();
    }
    IdCounter ids;
    // The definitions outlive the selections that name them.
    std::vector<std::unique_ptr<TestObj>> defs;
    EntRep entity{nullptr, 14};
};

// A number at the end counts up until the name is free: Move2 and Move3 are taken, so the third
// becomes Move4. Tank has no number and gets a 1. A name made wholly of digits is extended
// instead, so 42 becomes 422 and not 43.
TEST_F(EntitySelections, NamesAreMadeUniqueFromTheDefinitionName)
{
    struct Row {
        std::vector<const char*> defNames;
        const char* lastName;
    };
    const Row rows[] = {
        {{"Move2", "Move3", "Move2"}, "Move4"},
        {{"Tank"}, "Tank"},
        {{"Tank", "Tank"}, "Tank1"},
        {{"42", "42"}, "422"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lastName);
        EntRep e(nullptr, 14);
        BhvRep* last = nullptr;
        for (const char* n : row.defNames)
            last = e.addLogic(def(1, n), 0, 0, 0);
        EXPECT_STREQ(last->getName(), row.lastName);
    }
    entity.addKnowledge(def(28, "Rules"), 0, 0, 0);
    EXPECT_STREQ(entity.uniqueSelectionName("Rules", kEntKnowKind), "Rules1");
    // Kind 99 has no selection list, so there is nothing to clash with and the name comes back
    // unchanged.
    EXPECT_STREQ(entity.uniqueSelectionName("Rules", 99), "Rules");
}

// The first logic gets an entry point without being asked, a later one when its second argument is
// 1. A model gets none, even as the first of its list.
TEST_F(EntitySelections, EntryPointForTheFirstOrWhenAsked)
{
    BhvRep* first = entity.addLogic(def(1, "A"), 0, 10, 20);
    BhvRep* second = entity.addLogic(def(1, "B"), 0, 0, 0);
    BhvRep* third = entity.addLogic(def(1, "C"), 1, 0, 0);
    BhvRep* model = entity.addModel(def(18, "M"), 0, 0);
    ASSERT_NE(first->entryPoint, nullptr);
    Point2i anchor;
    first->getAnchor(2, &anchor);
    // The entry point is placed relative to anchor 2 of the selection, 5 to the left and 40 less
    // in y.
    EXPECT_EQ(first->entryPoint->x, anchor.x - 5);
    EXPECT_EQ(first->entryPoint->y, anchor.y - 40);
    EXPECT_EQ(first->entryPoint->owner, first);
    EXPECT_EQ(second->entryPoint, nullptr);
    EXPECT_NE(third->entryPoint, nullptr);
    EXPECT_EQ(model->entryPoint, nullptr);
    EXPECT_EQ(model->colour, 0xffffff);
}

TEST_F(EntitySelections, ReferenceListedTwiceIsRemovedEverywhereAndDeletedOnce)
{
    TestObj* d = def(1, "Go");
    BhvRep* ref = entity.addLogic(d, 0, 0, 0);
    entity.slct_logk.add(ref);  // listed twice
    EXPECT_EQ(entity.hasLogicFor(d), 1);
    EXPECT_EQ(entity.hasLogicNamed("Go"), 1);
    // With 0 the selection is unbound from its definition but stays in the list. With 1 both
    // listings go and the object is deleted a single time.
    entity.removeLogicRef(ref, 0);
    EXPECT_EQ(entity.slct_logk.count, 2);
    EXPECT_EQ(ref->definition, nullptr);
    entity.removeLogicRef(ref, 1);
    EXPECT_EQ(entity.slct_logk.count, 0);

    BhvRep* text = entity.addKnowledge(def(28, "K"), 0, 0, 0);
    TextRep label(0, 0);
    // The label is not among the selections and lives on the stack, so the call has to ignore it
    // although deletion is asked for.
    entity.removeBehavior(&label, 1);
    EXPECT_EQ(entity.slct_know.count, 1);
    entity.removeBehavior(text, 1);
    EXPECT_EQ(entity.slct_know.count, 0);
}

// With 1 just the component's own name matches; with 0 its further names do too. A hit stores the
// name that was asked for, so the cache says Sensor and not Radar.
TEST_F(EntitySelections, FindComponentMatchesAliasesCachesAndForgetsRemovedSelections)
{
    CompRep component(0, 0, "Radar");
    component.Root::setName("Radar");
    component.addName("Sensor");
    component.addName("Eye");
    DModRep dataModel(0, 0, "Fuel");
    BhvRep* compRef = entity.addModel(&component, 0, 0);
    entity.addModel(&dataModel, 0, 0);

    EXPECT_EQ(entity.findComponent("Radar", 1), &component);
    EXPECT_EQ(entity.findComponent("Eye", 1), nullptr);
    EXPECT_EQ(entity.findComponent("Eye", 0), &component);
    EXPECT_EQ(entity.findComponent("Sensor", 0), &component);
    EXPECT_STREQ(entity.lookupName, "Sensor");
    // A data model sits in the same selection list, but the component search passes over it;
    // findDataModel is what returns it.
    EXPECT_EQ(entity.findComponent("Fuel", 0), nullptr);
    EXPECT_STREQ(entity.lookupName, "Sensor");  // a miss leaves the cache
    EXPECT_EQ(entity.findDataModel("Fuel", 1), &dataModel);

    // This fills the cache with the component that is about to lose its selection. Removal has to
    // clear it, or the next search would answer from the cache.
    entity.findComponent("Radar", 1);
    entity.removeModelRef(compRef, 1);
    EXPECT_EQ(entity.findComponent("Radar", 1), nullptr);
    EXPECT_EQ(entity.lookupResult, nullptr);
}

// Here the selection stays in the list and loses its definition, so both the cache and a fresh
// search have to come up empty.
TEST_F(EntitySelections, ForgettingTheCachedDefinitionClearsTheCache)
{
    CompRep component(0, 0, "Radar");
    component.Root::setName("Radar");
    entity.addModel(&component, 0, 0);
    ASSERT_EQ(entity.findComponent("Radar", 1), &component);
    entity.forget(&component);
    EXPECT_EQ(entity.lookupName, nullptr);
    EXPECT_EQ(entity.findComponent("Radar", 1), nullptr);  // the selection is unbound now
}

TEST_F(EntitySelections, FindBehaviorAndRemoveByDefinition)
{
    TestObj* d = def(1, "Go");
    BhvRep* a = entity.addLogic(d, 0, 0, 0);
    BhvRep* b = entity.addLogic(d, 0, 0, 0);
    EXPECT_EQ(entity.findBehavior(kEntLogkKind, "Go", nullptr, nullptr), a);
    // The last argument is the selection to continue after. The second selection was renamed to
    // Go1, so past the first one there is no Go left.
    EXPECT_EQ(entity.findBehavior(kEntLogkKind, "Go", nullptr, a), nullptr);
    EXPECT_EQ(entity.findBehavior(kEntLogkKind, "Go1", nullptr, a), b);
    EXPECT_EQ(entity.findBehavior(77, "Go", nullptr, nullptr), nullptr);
    // With 0 both selections stay but are unbound. The later call with 1 therefore finds just the
    // newly added one, taking the count from 3 back to 2.
    entity.removeLogicsOf(d, 0);
    EXPECT_EQ(entity.slct_logk.count, 2);
    EXPECT_EQ(entity.hasLogicFor(d), 0);
    entity.addLogic(d, 0, 0, 0);
    entity.removeLogicsOf(d, 1);
    EXPECT_EQ(entity.slct_logk.count, 2);
}

}  // namespace

namespace {

// Grouping is a link between two selections of the same list, so the copy has to aim it at the
// copied group and not at the original. The qualified name runs from the group down to the member,
// and null gives an empty text.
TEST(EntityGroups, CopiesTakeGroupsWithTheirMembersAndQualifiedNames)
{
    IdCounter ids;
    TestObj a(1, "A"), b(1, "B");
    EntRep entity(nullptr, 14);
    BhvRep* group = entity.addLogic(&a, 0, 0, 0);
    BhvRep* member = entity.addLogic(&b, 0, 0, 0);
    group->add(member);
    EXPECT_STREQ(entQualifiedName(member), "::A::B");
    EXPECT_STREQ(entQualifiedName(nullptr), "");

    EntRep copy(&entity);
    ASSERT_EQ(copy.slct_logk.count, 2);
    auto* copiedGroup = static_cast<BhvRep*>(copy.slct_logk.items[0]);
    auto* copiedMember = static_cast<BhvRep*>(copy.slct_logk.items[1]);
    EXPECT_EQ(copiedMember->group, copiedGroup);
    EXPECT_NE(copiedMember->id, member->id);
    EXPECT_EQ(copiedMember->entity, &copy);

    // The runtime copy keeps the member's id, where the plain copy above gave it a new one.
    std::unique_ptr<EntRep> runtime(EntScnRep::makeEntRep(&entity));
    ASSERT_EQ(runtime->slct_logk.count, 2);
    EXPECT_EQ(runtime->slct_logk.items[1]->id, member->id);
}

// Without any extra text nothing matches. A word matches as one item of the comma list or as the
// whole text, and the whole text is compared without regard to case. A hit is checked as non-zero,
// not as 1.
TEST(EntityExtra, MatchesAWordOfAListOrTheWholeText)
{
    EntRep entity(nullptr, 14);
    EXPECT_EQ(entity.matchesExtra("Red"), 0);
    entity.extraText = strDup("Blue,Red");
    EXPECT_NE(entity.matchesExtra("Red"), 0);
    EXPECT_EQ(entity.matchesExtra("Green"), 0);
    // The entity holds this text by pointer, so the old one is released by hand before the field
    // is overwritten.
    free(entity.extraText);
    entity.extraText = strDup("Red");
    EXPECT_NE(entity.matchesExtra("RED"), 0);
    EXPECT_EQ(entity.isClass("Entity"), 0);
}

}  // namespace
