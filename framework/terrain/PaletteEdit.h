#pragma once
// The palettes of the elevation layer and of the point sets: their default stops, and
// their edits, made on copies in a pending list that then replaces the palette.
#include <cstddef>
#include <span>

#include "foundation/Array.h"

// Appends a stop of the colour and height of each default.
template <class Stop, class Default>
void appendStops(DArray<Stop>& palette, std::span<const Default> defaults)
{
    for (const Default& d : defaults) {
        auto* stop = new Stop{};
        stop->red = d.red;
        stop->green = d.green;
        stop->blue = d.blue;
        stop->height = d.height;
        if (!palette.add(stop))
            delete stop;
    }
}

template <class Stop, class Default, std::size_t N>
void appendStops(DArray<Stop>& palette, const Default (&defaults)[N])
{
    appendStops(palette, std::span<const Default>(defaults));
}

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
