// The entity-type map's editing: new and removed entries, the kind selection, labels.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/StringHelpers.h"
#include "shared/DisTypeMap.h"
#include "shared/ViewerDatabase.h"

namespace {

// Copies the pointers and not the entries, so comparisons go by identity, and the vector keeps its
// contents when the list changes later.
std::vector<EntityType*> entries(const Array<EntityType>& list)
{
    return std::vector<EntityType*>(list.items, list.items + list.count);
}

}  // namespace

TEST(DisTypeMap, NewRemoveAndSelectByKind)
{
    luDatabase db;
    luDis& dis = db.dis;
    EntityType* a = dis.newEntityType(1);
    EntityType* b = dis.newEntityType(2);
    EntityType* c = dis.newEntityType(1);
    ASSERT_EQ(entries(dis.map), (std::vector<EntityType*>{a, b, c}));
    for (const EntityType* e : {a, b, c}) {
        // The OR is 0 only when all six fields are 0. The kind is left out, as newEntityType sets
        // it from its argument.
        EXPECT_EQ(e->domain | e->country | e->category | e->subcategory | e->specific | e->extra, 0);
        EXPECT_EQ(e->model, nullptr);
        EXPECT_EQ(e->modelName, nullptr);
    }
    EXPECT_EQ(b->kind, 2);

    KArray<EntityType>& ones = dis.entityTypesOfKind(1);
    // The selection is one list outside any luDis, so the next query refills it and `ones` then
    // shows that query's entries.
    EXPECT_EQ(&ones, &disKindSelection());
    EXPECT_EQ(entries(ones), (std::vector<EntityType*>{a, c}));
    EXPECT_EQ(entries(dis.entityTypesOfKind(2)), (std::vector<EntityType*>{b}));
    EXPECT_TRUE(entries(dis.entityTypesOfKind(5)).empty());

    // A null entry, or one of another map, changes nothing.
    luDis other;
    EntityType* foreign = other.newEntityType(1);
    // Selects kind 1 again, because the query for kind 5 left the selection empty. The foreign
    // entry is of kind 1 too, so a removal that went by field values instead of identity would
    // show.
    dis.entityTypesOfKind(1);
    dis.removeEntityType(nullptr);
    dis.removeEntityType(foreign);
    EXPECT_EQ(entries(dis.map), (std::vector<EntityType*>{a, b, c}));
    EXPECT_EQ(entries(disKindSelection()), (std::vector<EntityType*>{a, c}));
    EXPECT_EQ(entries(other.map), (std::vector<EntityType*>{foreign}));

    // The removed entry leaves the selection at once, and is not shown again.
    dis.removeEntityType(a);
    EXPECT_EQ(entries(dis.map), (std::vector<EntityType*>{b, c}));
    EXPECT_EQ(entries(disKindSelection()), (std::vector<EntityType*>{c}));
    // A fresh query confirms that the entry is gone from the map and not just from the old
    // selection.
    EXPECT_EQ(entries(dis.entityTypesOfKind(1)), (std::vector<EntityType*>{c}));

    // Clearing the map (as a load does) empties the selection before the entries go.
    db.clear();
    EXPECT_EQ(dis.map.count, 0);
    EXPECT_EQ(disKindSelection().count, 0);
}

TEST(DisTypeMap, SelectionNeverOutlivesItsMap)
{
    {
        luDis dis;
        dis.newEntityType(3);
        // Proves that the selection held an entry before the inner block ends and destroys dis;
        // otherwise the check after it could pass on a list that was empty all along.
        ASSERT_EQ(dis.entityTypesOfKind(3).count, 1);
    }
    EXPECT_EQ(disKindSelection().count, 0);
}

TEST(DisTypeMap, Labels)
{
    luDatabase db;
    luModel* tank = db.addModel("tank");
    // Sixty characters are more than a label takes: 16 for "1-2-3-4-5-6-7 : " and 34 of the name,
    // 50 in all.
    luModel* longName = db.addModel(std::string(60, 'm').c_str());
    struct Row {
        const char* name;
        // parts[0] goes to newEntityType, parts[1] to parts[6] to the fields below. A negative
        // number prints as * in the first five places; in the last two it prints as it is, so -1
        // after its dash reads "--1".
        std::vector<int> parts;  // kind ... extra
        luModel* model;
        std::string label;
    } rows[] = {
        {"NewKindOne", {1, 0, 0, 0, 0, 0, 0}, nullptr, "1-0-0-0-0-0-0 : "},
        {"Mapped", {1, 1, 222, 1, 2, 2, 0}, tank, "1-1-222-1-2-2-0 : tank"},
        {"AnyDomain", {1, -1, 0, 0, 0, 0, 0}, nullptr, "1-*-0-0-0-0-0 : "},
        {"WildcardsOnlyInFront", {-1, -2, -3, -4, -5, -1, -1}, tank, "*-*-*-*-*--1--1 : tank"},
        {"Largest",
         {32767, 32767, 32767, 32767, 32767, 32767, 32767},
         nullptr,
         "32767-32767-32767-32767-32767-32767-32767 : "},
        {"LongModelName", {1, 2, 3, 4, 5, 6, 7}, longName, "1-2-3-4-5-6-7 : " + std::string(34, 'm')},
    };
    for (const Row& r : rows) {
        EntityType* e = db.dis.newEntityType(r.parts[0]);
        // Same order as parts, so fields[i] takes parts[i + 1].
        int16_t* fields[] = {&e->domain, &e->country, &e->category, &e->subcategory, &e->specific, &e->extra};
        for (int i = 0; i < 6; ++i)
            *fields[i] = static_cast<int16_t>(r.parts[i + 1]);
        e->model = r.model;
        EXPECT_EQ(luDis::entityTypeLabel(e), r.label) << r.name;
    }
    // A null entry is allowed and gives an empty label.
    EXPECT_EQ(std::string(luDis::entityTypeLabel(nullptr)), "");
}
