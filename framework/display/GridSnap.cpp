/*
 * Truncates coordinates to multiples of a step: with step 10, 47 becomes 40 and -47 becomes -40.
 */
#include "display/GridSnap.h"

void snapToGrid(const GridSnap& snap, int& x, int& y)
{
    if (!snap.enabled || !snap.active || snap.step <= 0)
        return;
    x -= x % snap.step;
    y -= y % snap.step;
}
