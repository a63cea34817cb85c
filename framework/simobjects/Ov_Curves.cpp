#include "simobjects/Ov_Curves.h"

namespace {
// The straight line through (x0, y0) and (x1, y1) at x; the first point's y when the
// two share their abscissa.
float lineAt(float x0, float y0, float x1, float y1, float x)
{
    if (x1 == x0)
        return y0;
    return (x * (y1 - y0) - x0 * y1 + x1 * y0) / (x1 - x0);
}
}  // namespace

void Ov_Curves::notify(int, Ov_Value*)
{
    if (!definition)
        return;
    for (int c = 0; c < definition->curves.count; ++c) {
        Curve* curve = definition->curves.items[c];
        float lowest = 1e9f;
        float highest = -1e9f;
        float sum = 0.0f;
        for (int i = 0; i < curve->points.count; ++i) {
            const float y = curve->points.items[i]->y;
            if (y < lowest)
                lowest = y;
            if (y > highest)
                highest = y;
            sum += y;
        }
        curve->minY = lowest;
        curve->maxY = highest;
        // A curve without points has no mean: 0.
        curve->meanY = curve->points.count ? sum / static_cast<float>(curve->points.count) : 0.0f;
    }
}

float Ov_Curves::curveValueAt(const Curve* curve, float x) const
{
    if (!curve || curve->points.count == 0)
        return 0.0f;
    CurvePoint* const* p = curve->points.items;
    const int n = curve->points.count;
    if (n == 1)
        return p[0]->y;
    const int rule = definition ? definition->outOfRange : 0;
    const float outside = definition ? definition->outOfRangeValue : 0.0f;
    if (x <= p[0]->x) {
        if (rule == 1)
            return p[0]->y;
        if (rule == 2)
            return outside;
        return lineAt(p[0]->x, p[0]->y, p[1]->x, p[1]->y, x);
    }
    if (x >= p[n - 1]->x) {
        if (rule == 1)
            return p[n - 1]->y;
        if (rule == 2)
            return outside;
        return lineAt(p[n - 2]->x, p[n - 2]->y, p[n - 1]->x, p[n - 1]->y, x);
    }
    int hi = n - 1;
    int lo = 0;
    int mid = hi / 2;
    while (hi - lo != 1) {
        if (x < p[mid]->x)
            hi = mid;
        else
            lo = mid;
        mid = (hi + lo) / 2;
    }
    return lineAt(p[lo]->x, p[lo]->y, p[hi]->x, p[hi]->y, x);
}

template <class CurveValue>
float Ov_Curves::acrossCurves(float parameter, CurveValue&& valueOf) const
{
    if (!definition || definition->curves.count == 0)
        return 0.0f;
    Curve* const* c = definition->curves.items;
    const int m = definition->curves.count;
    if (m == 1 || parameter <= c[0]->value)
        return valueOf(c[0]);
    if (parameter >= c[m - 1]->value)
        return valueOf(c[m - 1]);
    int hi = m - 1;
    int lo = 0;
    int mid = hi / 2;
    while (hi - lo != 1) {
        if (parameter < c[mid]->value)
            hi = mid;
        else
            lo = mid;
        mid = (hi + lo) / 2;
    }
    return lineAt(c[lo]->value, valueOf(c[lo]), c[hi]->value, valueOf(c[hi]), parameter);
}

float Ov_Curves::valueAt(float x, float parameter) const
{
    return acrossCurves(parameter, [&](const Curve* curve) { return curveValueAt(curve, x); });
}

float Ov_Curves::minAt(float parameter) const
{
    return acrossCurves(parameter, [](const Curve* curve) { return curve->minY; });
}

float Ov_Curves::maxAt(float parameter) const
{
    return acrossCurves(parameter, [](const Curve* curve) { return curve->maxY; });
}

float Ov_Curves::meanAt(float parameter) const
{
    return acrossCurves(parameter, [](const Curve* curve) { return curve->meanY; });
}
