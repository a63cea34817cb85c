#pragma once
// What the map features need of the database's generated code: the factory of feature
// managers by name, the factory of run-time data models by class id, and the adding of
// the standard managers a set lacks. A program installs them at start; until then
// every call answers null or does nothing.
class FeatureMgr;
class FeatureSet;
class Ov_DataModel;

struct FeatureHooks {
    FeatureMgr* (*newFeatureMgr)(const char* name) = nullptr;
    Ov_DataModel* (*newDataModel)(int classId) = nullptr;
    void (*createFeatureMgrs)(FeatureSet* set) = nullptr;
};

// Installs the hooks; answers the former ones.
FeatureHooks setFeatureHooks(const FeatureHooks& hooks);
const FeatureHooks& featureHooks();

// The calls through the hooks (null, null, nothing without one).
FeatureMgr* makeFeatureMgr(const char* name);
Ov_DataModel* makeFeatureDataModel(int classId);
void addStandardFeatureMgrs(FeatureSet* set);
