#pragma once
// Plans and points for the flight-plan tests.
#include <string>

#include "navigation/FlightPlan.h"
#include "navigation/Navigation.h"

namespace fplantest {

// A point of the plan with a reference kind, a leg type and a flat position; appended
// without recomputing.
inline FlightPoint* addPoint(FlightPlan& plan, const char* name, int refKind, int legType, double x = 0, double y = 0)
{
    auto* p = new FlightPoint(&plan);
    p->setName(name);
    p->refKind = static_cast<std::uint32_t>(refKind);
    p->leg.legType = legType;
    p->position = WCoord(x, y, 0, 0);
    plan.points.add(p);
    return p;
}

// The common head of a record of another version (no description, no code), as the
// writer of that version wrote it.
inline std::string objectHead(int v, const char* name, int kind)
{
    std::string s = std::string("NULL\n") + name + "\n";
    s += "5\t" + std::to_string(kind) + (v >= 500 ? "\t0\n" : "\n");
    s += "0\t0\n";
    auto block = [v] {
        std::string b = "0\n";
        if (v >= 557)
            b += "***\n";
        if (v >= 546)
            b += "0\t0\t0\n***\n";
        return b;
    };
    s += block() + "0\n";
    for (int i = 0; i < 5; ++i)
        s += block();
    if (v >= 410)
        s += "16777215\n";
    return s;
}

}  // namespace fplantest
