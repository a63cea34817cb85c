#pragma once
// The scenario's map-feature runtime, bound to the feature section of the scenario
// definition. Interim form: it holds no feature manager, so a find answers null and
// the life-cycle calls change nothing; the feature runtime replaces it.
class DbSection;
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
    // The feature manager of a name (object kind 48).
    void* findManager(const char*) const { return nullptr; }
    // The feature of an id in the manager of an index (a plan point's target).
    void* getFeature(int, int) const { return nullptr; }

    DbSection* section = nullptr;  // not owned
};
