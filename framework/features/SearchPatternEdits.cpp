#include "features/SearchPatternEdits.h"

#include "features/FeatureMessage.h"
#include "features/FeatureMgr.h"
#include "features/SearchArea.h"
#include "features/SearchPtn.h"

namespace {
SearchPtn* patternOf(FeatureMgr* manager, const char* name)
{
    return manager && name ? dynamic_cast<SearchPtn*>(manager->findByName(name)) : nullptr;
}

// The pattern with an area, made at the origin for one that has none yet.
SearchArea* areaOf(SearchPtn* pattern)
{
    if (!pattern->area)
        pattern->createArea(0, 0, 0);
    return pattern->area;
}

// A changed route: rebuilt at the next update, shown, the edit reported.
void routeChanged(SearchPtn* pattern)
{
    pattern->area->rebuild = 1;
    pattern->project();
    pattern->sendUpdate(FeatureMessage::Changed);
}
}  // namespace

int setSearchPattern(FeatureMgr* manager, const char* name, int kind, const WCoord& centre, float width, float length,
                     float heading)
{
    if (!manager || !name)
        return 0;
    SearchPtn* pattern = patternOf(manager, name);
    if (!pattern) {
        pattern = new SearchPtn(name, manager);
        pattern->createArea(centre.x, centre.y, centre.z);
        manager->add(pattern);
    }
    SearchArea* area = areaOf(pattern);
    area->center = centre;
    area->kind = kind;
    area->width = width;
    area->length = length;
    area->heading = heading;
    routeChanged(pattern);
    return 1;
}

int setSearchPatternKind(FeatureMgr* manager, const char* name, int kind)
{
    SearchPtn* pattern = patternOf(manager, name);
    if (!pattern)
        return 0;
    areaOf(pattern)->kind = kind;
    routeChanged(pattern);
    return 1;
}

int setSearchPatternCenter(FeatureMgr* manager, const char* name, const WCoord& centre)
{
    SearchPtn* pattern = patternOf(manager, name);
    if (!pattern)
        return 0;
    areaOf(pattern)->center = centre;
    routeChanged(pattern);
    return 1;
}

int setSearchPatternSize(FeatureMgr* manager, const char* name, float width, float length, float heading)
{
    SearchPtn* pattern = patternOf(manager, name);
    if (!pattern)
        return 0;
    SearchArea* area = areaOf(pattern);
    if (width != -1.0f)
        area->width = width;
    if (length != -1.0f)
        area->length = length;
    if (heading != -1.0f)
        area->heading = heading;
    routeChanged(pattern);
    return 1;
}

int setSearchPatternStyle(FeatureMgr* manager, const char* name, int lineWidth, int patternMode, int color)
{
    SearchPtn* pattern = patternOf(manager, name);
    if (!pattern)
        return 0;
    pattern->setLineWidth(lineWidth);
    pattern->setColor(color);
    pattern->patternMode = patternMode;
    pattern->sendUpdate(FeatureMessage::Display);
    return 1;
}

int setSearchPatternFill(FeatureMgr* manager, const char* name, int fillMode, int fillColor, int transparency)
{
    SearchPtn* pattern = patternOf(manager, name);
    if (!pattern)
        return 0;
    SearchArea* area = areaOf(pattern);
    area->fillMode = fillMode;
    area->fillColor = fillColor;
    area->transparency = transparency;
    pattern->sendUpdate(FeatureMessage::Display);
    return 1;
}

int setSearchPatternVisible(FeatureMgr* manager, const char* name, int visible)
{
    SearchPtn* pattern = patternOf(manager, name);
    if (!pattern)
        return 0;
    pattern->visible = static_cast<int16_t>(visible);
    pattern->sendUpdate(FeatureMessage::Display);
    return 1;
}

int removeSearchPattern(FeatureMgr* manager, const char* name)
{
    SearchPtn* pattern = patternOf(manager, name);
    if (!pattern)
        return 0;
    manager->remove(pattern);
    return 1;
}
