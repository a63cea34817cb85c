/*
 * Finds a pattern by name, gives it an area if it has none, writes the new values and reports the
 * edit. Edits that move or reshape the route go through routeChanged, which recomputes it before
 * the message leaves; edits of style, fill or visibility only send a Display message. The setters
 * share editArea, apart from setSearchPattern, which can also create the pattern, and removal
 * works on the lookup alone.
 */
#include "features/SearchPatternEdits.h"

#include "features/FeatureMessage.h"
#include "features/FeatureMgr.h"
#include "features/SearchArea.h"
#include "features/SearchPtn.h"

namespace {
SearchPtn* patternOf(FeatureMgr* manager, const char* name)
{
    // A feature of that name but of another class counts as not found.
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
    // The flag must be set before project, whose update rebuilds the points, and the message goes
    // last so that it follows the new route. Needs an area, which callers get through areaOf.
    pattern->area->rebuild = 1;
    pattern->project();
    pattern->sendUpdate(FeatureMessage::Changed);
}

// Runs change on the pattern's area and reports with the code; 0 without the pattern.
template <class Change>
int editArea(FeatureMgr* manager, const char* name, int code, Change change)
{
    SearchPtn* pattern = patternOf(manager, name);
    if (!pattern)
        return 0;
    // The area is made before the change runs, so the change can write to it without a test.
    change(*pattern, *areaOf(pattern));
    if (code == FeatureMessage::Changed)
        routeChanged(pattern);
    else
        pattern->sendUpdate(code);
    return 1;
}
}  // namespace

int setSearchPattern(FeatureMgr* manager, const char* name, int kind, const WCoord& centre, float width, float length,
                     float heading)
{
    // Tested here as well, because a null from patternOf would otherwise be taken for a missing
    // pattern and the manager used to add one.
    if (!manager || !name)
        return 0;
    SearchPtn* pattern = patternOf(manager, name);
    if (!pattern) {
        pattern = new SearchPtn(name, manager);
        pattern->createArea(centre.x, centre.y, centre.z);
        manager->add(pattern);
    }
    SearchArea* area = areaOf(pattern);
    // All values are written before the single routeChanged call, so the route is rebuilt once.
    // Here -1 has no special meaning, unlike in setSearchPatternSize.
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
    return editArea(manager, name, FeatureMessage::Changed, [&](SearchPtn&, SearchArea& area) { area.kind = kind; });
}

int setSearchPatternCenter(FeatureMgr* manager, const char* name, const WCoord& centre)
{
    return editArea(manager, name, FeatureMessage::Changed,
                    [&](SearchPtn&, SearchArea& area) { area.center = centre; });
}

int setSearchPatternSize(FeatureMgr* manager, const char* name, float width, float length, float heading)
{
    return editArea(manager, name, FeatureMessage::Changed, [&](SearchPtn&, SearchArea& area) {
        if (width != -1.0f)
            area.width = width;
        if (length != -1.0f)
            area.length = length;
        // A heading of exactly -1 therefore cannot be set through this call.
        if (heading != -1.0f)
            area.heading = heading;
    });
}

int setSearchPatternStyle(FeatureMgr* manager, const char* name, int lineWidth, int patternMode, int color)
{
    // Nothing here affects the geometry, so the route is not rebuilt.
    return editArea(manager, name, FeatureMessage::Display, [&](SearchPtn& pattern, SearchArea&) {
        pattern.setLineWidth(lineWidth);
        pattern.setColor(color);
        pattern.patternMode = patternMode;
    });
}

int setSearchPatternFill(FeatureMgr* manager, const char* name, int fillMode, int fillColor, int transparency)
{
    // The transparency is a percentage that drawing uses only in fill mode 2: 70 becomes 0.7. Fill
    // mode 0 leaves the outline alone.
    return editArea(manager, name, FeatureMessage::Display, [&](SearchPtn&, SearchArea& area) {
        area.fillMode = fillMode;
        area.fillColor = fillColor;
        area.transparency = transparency;
    });
}

int setSearchPatternVisible(FeatureMgr* manager, const char* name, int visible)
{
    // The flag is held in 16 bits. Zero hides the pattern except on the globe, where drawing
    // ignores it.
    return editArea(manager, name, FeatureMessage::Display,
                    [&](SearchPtn& pattern, SearchArea&) { pattern.visible = static_cast<int16_t>(visible); });
}

int removeSearchPattern(FeatureMgr* manager, const char* name)
{
    // Looked up directly rather than through editArea, so a pattern about to go is not given an
    // area first.
    SearchPtn* pattern = patternOf(manager, name);
    if (!pattern)
        return 0;
    manager->remove(pattern);
    return 1;
}
