// An entity list's look-up by name against the walk it stands for: the first entity of
// a name in list order, through appends, removals, renames and writes to the table
// from outside the list.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EntityDoubles.h"

namespace {

TEST(EntityListNames, FindsTheFirstOfANameInListOrderThroughEveryChange)
{
    World w;
    w.scenario.activate(nullptr, nullptr);
    Ov_EntityList& list = w.scenario.entities;
    auto walk = [&](const char* n) -> Ov_Entity* {
        for (int i = 0; i < list.count(); ++i)
            if (list.at(i)->hasName(n))
                return list.at(i);
        return nullptr;
    };
    auto make = [&](const char* name) {
        auto* e = new TestEntity("Tank", name);
        Ov_Entity::attachDefinition(e, e->definition, &w.scenario);
        return e;
    };
    TestEntity* outsider = nullptr;
    struct Row {
        const char* label;
        std::function<void()> change;
    };
    const std::vector<Row> rows = {
        {"the definitions' entities", [] {}},
        {"made at run time", [&] { list.add(make("T1")), list.add(make("T2")); }},
        {"a second of a name, behind the first",
         [&] {
             TestEntity* e = make("Dup");
             e->definition->setName("T1");
             list.add(e);
         }},
        {"the first of a name taken out", [&] { w.entity("T1")->remove(); }},
        {"renamed by the entity", [&] { w.entity("E2")->rename("Zed"); }},
        {"renamed, the list told",
         [&] {
             w.entity("E3")->definition->setName("Q");
             list.namesChanged();
         }},
        {"written into the table from outside",
         [&] {
             outsider = make("Out");
             list.entities.add(outsider);
         }},
        {"taken out of the table from outside", [&] { list.entities.remove(outsider, 0, 1); }},
    };
    const char* names[] = {"E1", "E2", "E3", "T1", "T2", "Zed", "Q", "Out", "Dup", "Tank", "none", ""};
    for (const Row& r : rows) {
        r.change();
        for (const char* n : names)
            EXPECT_EQ(list.findByName(n), walk(n)) << r.label << ": " << n;
    }
    ASSERT_NE(list.findByName("T1"), nullptr);
    EXPECT_STREQ(list.findByName("T1")->name(), "T1");
    EXPECT_EQ(list.findByName(nullptr), nullptr);
    // Listed again, the list deletes it with the others.
    list.add(outsider);
    EXPECT_EQ(list.findByName("Out"), outsider);
}

}  // namespace
