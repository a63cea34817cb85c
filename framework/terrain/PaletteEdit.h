#pragma once
// The palette edits of the elevation layer and of the point sets: the stops are edited
// as copies in a pending list, which then replaces the palette.
#include "foundation/Array.h"

// Appends copies of every stop of from to to.
template <class Stop>
void copyStops(const DArray<Stop>& from, DArray<Stop>& to)
{
    for (int i = 0; i < from.count; ++i) {
        auto* stop = new Stop(*from.items[i]);
        if (!to.add(stop))
            delete stop;
    }
}

// The pending stops replace the palette's and the pending list is left empty; an empty
// pending list keeps the palette.
template <class Stop>
void takeStops(DArray<Stop>& pending, DArray<Stop>& palette)
{
    if (!pending.count)
        return;
    palette.clear();
    for (int i = 0; i < pending.count; ++i)
        if (!palette.add(pending.items[i]))
            delete pending.items[i];
    pending.removeAll();
}
