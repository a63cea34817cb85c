/*
 * Keeps one process-wide set of function pointers and calls through it, testing the pointer before
 * each call.
 */
#include "features/FeatureHooks.h"

namespace {
FeatureHooks g_hooks;
}

FeatureHooks setFeatureHooks(const FeatureHooks& hooks)
{
    // Copied before the overwrite, so a caller can put the former hooks back later.
    const FeatureHooks before = g_hooks;
    g_hooks = hooks;
    return before;
}

const FeatureHooks& featureHooks() { return g_hooks; }

FeatureMgr* makeFeatureMgr(const char* name)
{
    return g_hooks.newFeatureMgr && name ? g_hooks.newFeatureMgr(name) : nullptr;
}

Ov_DataModel* makeFeatureDataModel(int classId)
{
    return g_hooks.newDataModel ? g_hooks.newDataModel(classId) : nullptr;
}

void addStandardFeatureMgrs(FeatureSet* set)
{
    if (g_hooks.createFeatureMgrs && set)
        g_hooks.createFeatureMgrs(set);
}
