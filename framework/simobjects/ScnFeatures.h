#pragma once
// The scenario's map-feature runtime over the feature section of its definition: the
// managers are made sure of at activation, started and stopped with the scenario and
// placed again after a view change; features are found, made and removed for the GUI
// commands and the database's code; the models that belong to the features live here.
#include <cstdint>

#include "dbmodel/DbSection.h"
#include "simobjects/Ov_ModelMgr.h"

template <class T>
class Array;
class FeatureLink;
class Ov_Event;
class Ov_Scenario;
class Root;
class SnapshotStream;
class VFeature;

class ScnFeatures {
public:
    void bind(DbSection* features);
    // Adds the standard managers the set lacks, then activates the models.
    void activate(Ov_Event* event, Ov_Scenario* scenario);
    void deactivate(int) {}
    void start();
    void stop();
    // After a view change: every manager places its features again.
    void project();
    void free();

    // The feature manager of a name (object kind 48), through the bound feature section.
    void* findManager(const char* name) const { return section ? section->findFeatureManager(name) : nullptr; }
    Root* findByName(const char* name) const;
    // The feature of a kind and id (a plan point's target).
    Root* getFeature(int kind, int id) const;
    Root* findFeature(int kind, const char* name) const;
    // A new feature of the kind and name, then the current one; null, with the error
    // once per run, when the set has no manager of the kind.
    Root* newFeature(int kind, const char* name);
    void removeFeature(int kind, const char* name);
    void removeAll();
    void removeAllOfKind(int kind);
    Root* findById(int id) const;
    Array<VFeature>* featureList(int kind) const;
    // The feature updates itself from a GUI feature payload.
    void updateFeature(Root* feature, const std::uint8_t* payload);
    void select(Root* feature) { current = feature; }
    Root* currentFeature() const { return current; }

    void resetModels() { models.resetAll(); }
    void deleteModels() { models.deleteAll(); }
    int save(SnapshotStream& s);
    void load(SnapshotStream& s) { models.loadAll(s); }
    void relink() { models.relinkAll(); }

    DbSection* section = nullptr;  // not owned
    Ov_ModelMgr models;

private:
    FeatureLink* link = nullptr;  // the section's run-time side, null without one
    Root* current = nullptr;      // not owned
    int errorShown = 0;
};
