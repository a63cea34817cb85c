#pragma once
// A flat box of ground at one height that an altitude-source layer answers from until
// its own data readers exist: the altitude query, its sources and their order can be
// exercised on it. Points are compared in flat metres.
#include "foundation/WCoord.h"

struct TestSurface {
    int on = 0;
    WCoord low;  // flat corners of the box
    WCoord high;
    float height = 0;

    void set(const WCoord& a, const WCoord& b, float z)
    {
        low = a.convertedTo(0);
        high = b.convertedTo(0);
        low.z = high.z = z;
        height = z;
        on = 1;
    }
    void clear() { on = 0; }
    // 1 when the point lies in the box, edges included.
    int covers(const WCoord& point) const
    {
        if (!on)
            return 0;
        WCoord p = point;
        if (p.ctype == 2)
            p.geoToFlat();
        return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y;
    }
};
