#pragma once
// The managers of the map-feature kinds this library builds, by their scenario names,
// for a program's feature-manager factory to answer.
class FeatureMgr;

// A new LocPointMgr for "Points", a PathMgr for "Paths" (no database or ring yet; the
// feature set binds them); null for any other name.
FeatureMgr* newMapFeatureMgr(const char* name);
