#pragma once
// The scenario's map-feature runtime, bound to the feature section of the scenario
// definition. Interim form: the finds answer through the bound section, the life-cycle
// calls change nothing; the feature runtime replaces it.
#include "dbmodel/DbSection.h"

class Ov_Event;
class Ov_Scenario;

class ScnFeatures {
public:
    void bind(DbSection* features) { section = features; }
    void activate(Ov_Event*, Ov_Scenario*) {}
    void start() {}
    void stop() {}
    void deactivate(int) {}
    void update() {}
    // The feature manager of a name (object kind 48), through the bound feature section.
    void* findManager(const char* name) const { return section ? section->findFeatureManager(name) : nullptr; }
    // The feature of a kind and id (a plan point's target), through the bound section.
    void* getFeature(int kind, int id) const { return section ? section->findFeature(kind, id) : nullptr; }

    DbSection* section = nullptr;  // not owned
};
