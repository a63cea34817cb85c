/*
 * Derives what areas and tubes share: the number of layers, the pressure and temperature at an
 * altitude, and a free name. layerCount also moves top onto a whole number of steps, so it has to
 * run before top is relied on.
 */
#include "environment/WindRep.h"

#include <cmath>
#include <cstdio>

#include "dbmodel/ScnRep.h"
#include "environment/ReadLimits.h"
#include "environment/WindMgr.h"

namespace {

// Pressure relative to sea level, 1 at altitude 0. The base reaches 0 near 44330 m, and above that
// pow gives NaN.
float standardRatio(float altitude) { return std::pow(1 - altitude * 0.0065f / 288.15f, 5.255f); }

}  // namespace

WindRep::WindRep(int recordKind, const char* text, WindMgr* owner) : Base(recordKind, text), manager(owner) {}

TerrainLink* WindRep::terrain() const { return (manager && manager->scenario) ? manager->scenario->terrain : nullptr; }

void WindRep::copyTo(WindRep* target) const
{
    if (!target || target == this)
        return;
    copyFields(target);
    target->id = -1;
    target->top = top;
    target->bottom = bottom;
    target->option1 = option1;
    target->option2 = option2;
    target->option3 = option3;
    target->layerStep = layerStep;
    target->direction = direction;
    target->speed = speed;
    target->temperature = temperature;
    target->pressure = pressure;
    for (int i = 0; i < 8; ++i)
        target->screenFrame[i] = screenFrame[i];
    target->screenTop = screenTop;
    target->screenBottom = screenBottom;
    // The copy points at the source's manager until its new owner replaces it.
    target->manager = manager;
    code.clearInto(&target->code);
    Base::code.clearInto(&target->Base::code);
}

// With bottom 0 and step 500, a top of 1700 gives 3.4, so 3 layers and a top of 1500. A top of 200
// rounds to 0 and becomes one layer up to 1000. A top below bottom can give a negative count.
int WindRep::layerCount()
{
    const double quotient = (static_cast<double>(top) - bottom) / (layerStep + 0.0000001);
    // Tested before the conversion: a step of 0 or a NaN gives no number.
    if (!(quotient < kWindLayerLimit + 0.5) || !(quotient > -2.0e9))
        return -1;
    int n = roundHalfUp(quotient);
    if (n == 0) {
        top = bottom + 1000;
        return 1;
    }
    top = n * layerStep + bottom;
    return n;
}

float WindRep::pressureAt(float altitude) const
{
    // Combined in double, so that a point at bottom gets pressure exactly.
    const double offset = pressure - static_cast<double>(standardRatio(bottom)) * 1013.25 * 100;
    return static_cast<float>(static_cast<double>(standardRatio(altitude)) * 1013.25 * 100 + offset);
}

// Falls 6 degrees per 1000 m: 25 at the bottom is 22 at 500 m above it.
float WindRep::temperatureAt(float altitude) const { return temperature - (altitude - bottom) / 1000 * 6; }

// A record already in the manager counts its own name as taken. Without a manager the result ends
// in _1.
void WindRep::nameAfter(const char* stem)
{
    char candidate[48];
    for (int n = 1;; ++n) {
        std::snprintf(candidate, sizeof candidate, "%s_%d", stem, n);
        if (!manager || !manager->findByName(candidate))
            break;
    }
    setName(candidate);
}
