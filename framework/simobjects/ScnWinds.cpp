/*
 * Makes a run-time object for each wind area and tube definition of a wind manager, then answers
 * lookups and wind queries from those two lists. bind fills the lists, so before it the queries
 * find nothing. Searches go in list order, and where both lists are searched the areas come before
 * the tubes. For a position, a wind object passes on its definition's sample, whose direction and
 * speed are turned into an east and north vector. Overlapping tubes add up, while of overlapping
 * areas only one counts.
 */
#include "simobjects/ScnWinds.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "environment/WindMgr.h"
#include "simobjects/RunContext.h"

namespace {

// A null definition or a null text counts as no match, so strcmp is not reached with either.
int sameName(const WindRep* definition, const char* text)
{
    return definition && text && std::strcmp(definition->getName(), text) == 0 ? 1 : 0;
}

Ov_Wind* firstNamed(const Array<Ov_Wind>& list, const char* text)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i]->isNamed(text))
            return list.items[i];
    return nullptr;
}

Ov_Wind* firstWithId(const Array<Ov_Wind>& list, int32_t wanted)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i]->id == wanted)
            return list.items[i];
    return nullptr;
}

// The direction is in radians, clockwise from north: pi/2 with speed 10 adds 10 to x and about 0
// to y.
void addSample(WindVector& sum, const WindPoint& sample)
{
    sum.x += std::sin(sample.direction) * sample.speed;
    sum.y += std::cos(sample.direction) * sample.speed;
}

}  // namespace

int Ov_WindTube::isNamed(const char* text) const { return sameName(definition, text); }
const char* Ov_WindTube::name() const { return definition ? definition->getName() : ""; }
int Ov_WindArea::isNamed(const char* text) const { return sameName(definition, text); }
const char* Ov_WindArea::name() const { return definition ? definition->getName() : ""; }
const WindPoint* Ov_WindTube::sampleAt(const WCoord& at) const { return definition ? definition->windAt(at) : nullptr; }
const WindPoint* Ov_WindArea::sampleAt(const WCoord& at) const { return definition ? definition->windAt(at) : nullptr; }
WindRep* Ov_WindTube::windDefinition() const { return definition; }
WindRep* Ov_WindArea::windDefinition() const { return definition; }

void ScnWinds::bind(WindMgr* winds)
{
    manager = winds;
    if (!winds)
        return;
    WindObjectFactory make = runContext().newWindObject;
    for (int i = 0; i < winds->areas.count; ++i) {
        WindArea* def = winds->areas.items[i];
        Ov_Wind* made = make ? make(def) : nullptr;
        // Projected whether or not the factory made an object, because the definition belongs to
        // the manager and not to this list.
        def->project();
        areas.add(made);
    }
    for (int i = 0; i < winds->tubes.count; ++i) {
        WindTube* def = winds->tubes.items[i];
        Ov_Wind* made = make ? make(def) : nullptr;
        def->project();
        tubes.add(made);
    }
}

void ScnWinds::project()
{
    for (const Array<Ov_Wind>* list : {&areas, &tubes})
        for (int i = 0; i < list->count; ++i)
            if (WindRep* def = list->items[i]->windDefinition())
                def->project();
}

void ScnWinds::free()
{
    tubes.clear(1);
    areas.clear(1);
}

Ov_Wind* ScnWinds::find(int typeCode, const char* text) const
{
    if (typeCode == kWindAreaKind)
        return firstNamed(areas, text);
    if (typeCode == kWindTubeKind)
        return firstNamed(tubes, text);
    return nullptr;
}

// A name or id used by both an area and a tube gives the area; the tube is then reached only
// through find with its own type code.
Ov_Wind* ScnWinds::findByName(const char* text) const
{
    Ov_Wind* found = firstNamed(areas, text);
    return found ? found : firstNamed(tubes, text);
}

Ov_Wind* ScnWinds::findById(int32_t wanted) const
{
    Ov_Wind* found = firstWithId(areas, wanted);
    return found ? found : firstWithId(tubes, wanted);
}

WindVector ScnWinds::tubeWind(const WCoord& at) const
{
    WindVector sum;
    for (int i = 0; i < tubes.count; ++i)
        if (const WindPoint* sample = tubes.items[i]->sampleAt(at))
            addSample(sum, *sample);
    return sum;
}

WindVector ScnWinds::areaWind(const WCoord& at) const
{
    WindVector wind;
    for (int i = 0; i < areas.count; ++i)
        if (const WindPoint* sample = areas.items[i]->sampleAt(at)) {
            addSample(wind, *sample);
            // Without this stop a second area over the same position would be added, as tubeWind
            // does on purpose for tubes.
            break;
        }
    return wind;
}
