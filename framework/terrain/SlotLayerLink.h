#pragma once
// A terrain member as one of the layers the scenario runtime cleans and loads. The terrain
// holds one of these per layer beside its members: a terrain is made for every scenario.
#include "dbmodel/TerrainLink.h"
#include "terrain/TerrainSlots.h"

template <class Slot>
class SlotLayerLink final : public TerrainLayerLink {
public:
    SlotLayerLink(Slot& member, const LayerPlace& where) : slot(member), place(where) {}
    void clean() override { slotClean(slot); }
    int load(const char* path) override { return slotLoad(slot, path, place); }

private:
    Slot& slot;
    const LayerPlace& place;
};

class MapSlotLayerLink final : public TerrainLayerLink {
public:
    explicit MapSlotLayerLink(MapSlot& member) : slot(member) {}
    void clean() override { slotClean(slot); }
    int load(const char* path) override { return slotLoadMap(slot, path); }

private:
    MapSlot& slot;
};
