#include "shared/DisTypeMap.h"

#include <cstdio>

#include "foundation/ScratchPool.h"
#include "shared/DisSection.h"
#include "shared/ModelSection.h"

namespace {

// Constant-initialised, so it outlives every database destroyed at exit, whose map
// entries it may still name until their clear.
constinit KArray<EntityType> kindSelection;

// The five leading parts: "*" stands for a negative one (any value).
struct PartText {
    char text[8];  // a 16-bit value in decimal
    explicit PartText(int16_t value)
    {
        if (value < 0)
            snprintf(text, sizeof text, "*");
        else
            snprintf(text, sizeof text, "%d", value);
    }
};

}  // namespace

KArray<EntityType>& disKindSelection() { return kindSelection; }

EntityType* luDis::newEntityType(int kind)
{
    auto* entry = new EntityType;
    entry->kind = static_cast<int16_t>(kind);
    if (!map.add(entry)) {
        delete entry;
        return nullptr;
    }
    return entry;
}

void luDis::removeEntityType(EntityType* entry)
{
    if (!entry)
        return;
    for (int i = map.count - 1; i >= 0; --i) {
        if (map.items[i] == entry) {
            kindSelection.remove(entry, 0);
            map.removeAt(i, 1);
            return;
        }
    }
}

KArray<EntityType>& luDis::entityTypesOfKind(int kind)
{
    kindSelection.removeAll();
    for (int i = 0; i < map.count; ++i)
        if (map.items[i]->kind == kind)
            kindSelection.add(map.items[i]);
    return kindSelection;
}

const char* luDis::entityTypeLabel(const EntityType* entry)
{
    constexpr int kLabelMax = 50;
    char* label = strGetNew(kLabelMax);
    if (!entry)
        return label;
    // The numbers take at most 46 characters; the model name gets what is left of 50.
    char numbers[64];
    const int used =
        snprintf(numbers, sizeof numbers, "%s-%s-%s-%s-%s-%d-%d : ", PartText(entry->kind).text,
                 PartText(entry->domain).text, PartText(entry->country).text, PartText(entry->category).text,
                 PartText(entry->subcategory).text, entry->specific, entry->extra);
    const char* model = entry->model && entry->model->name ? entry->model->name : "";
    const int room = used < kLabelMax ? kLabelMax - used : 0;
    snprintf(label, kLabelMax + 1, "%.*s%.*s", kLabelMax, numbers, room, model);
    return label;
}
