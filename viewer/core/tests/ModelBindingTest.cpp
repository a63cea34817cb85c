// Model look-up by name and the binding of the DIS map.

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "shared/DisSection.h"
#include "shared/ModelSection.h"
#include "foundation/StringHelpers.h"

namespace {
// Checks how a model is found by name and how the entries of the DIS map get their model pointers.
// One table of names serves both: each name is looked up directly and also added as a map entry,
// which bindModels then has to resolve to the same model.
luModel* addModel(luModels& models, const char* name)
{
    auto* m = new luModel;
    m->name = strDup(name);
    models.models.add(m, 0);
    return m;
}
void addEntry(luDis& dis, const char* name)
{
    auto* e = new EntityType;
    e->modelName = strDup(name);
    dis.map.add(e, 0);
}
}  // namespace

TEST(ModelBinding, FindAndBindTable)
{
    luModels models;
    luModel* first = addModel(models, "Tank");
    luModel* second = addModel(models, "tank");
    luModel* helo = addModel(models, "helo");
    // "Tank" and "tank" differ in case alone. That all three spellings give the first model shows
    // that case is ignored and the earliest match wins.
    struct Row {
        const char* name;
        luModel* expected;
    } rows[] = {{"Tank", first},     {"tank", first},    {"TANK", first}, {"Helo", helo},
                {"_NULL_", nullptr}, {"truck", nullptr}, {"", nullptr}};
    luDis dis;
    for (const Row& r : rows) {
        EXPECT_EQ(models.find(r.name), r.expected) << r.name;
        addEntry(dis, r.name);
    }
    EXPECT_EQ(models.find(nullptr), nullptr);
    (void)second;

    dis.bindModels(models);
    ASSERT_EQ(dis.map.count, static_cast<int>(std::size(rows)));
    for (int i = 0; i < dis.map.count; ++i) {
        EXPECT_EQ(dis.map.items[i]->model, rows[i].expected) << rows[i].name;
        // The name is gone after binding, even where no model was found.
        EXPECT_EQ(dis.map.items[i]->modelName, nullptr);
    }
}

TEST(ModelBinding, ANullNamedModelStillLeavesTheEntryUnbound)
{
    luModels models;
    // A model of exactly this name exists, yet the entry must stay without one.
    addModel(models, "_NULL_");
    luDis dis;
    addEntry(dis, "_NULL_");
    dis.bindModels(models);
    EXPECT_EQ(dis.map.items[0]->model, nullptr);
}
