#pragma once
// A palette of the elevation layer: its stops, which start as the defaults of its side.
// A terrain is made for every scenario read and most never colour a cell, so the default
// stops are made at the first look at the list rather than with the layer; what the list
// holds and counts is then what making them at once would have given.
#include <cstddef>
#include <span>

#include "foundation/Array.h"
#include "terrain/ElevColourStop.h"
#include "terrain/PaletteEdit.h"

class ElevPalette {
public:
    template <std::size_t N>
    explicit ElevPalette(const ElevDefaultStop (&defaults)[N]) : defaults_(defaults)
    {}
    ElevPalette(const ElevPalette&) = delete;
    ElevPalette& operator=(const ElevPalette&) = delete;

    DArray<ElevColourStop>& stops()
    {
        fill();
        return stops_;
    }
    const DArray<ElevColourStop>& stops() const
    {
        fill();
        return stops_;
    }

    // The stops deleted and the defaults put back (made at the next look).
    void installDefaults()
    {
        // Deleting default stops not made yet counts as deleting them.
        const bool wasPending = pending_;
        stops_.clear();
        if (wasPending)
            stops_.changes = static_cast<int>(defaults_.size());
        pending_ = true;
    }

private:
    void fill() const
    {
        if (!pending_)
            return;
        pending_ = false;
        appendStops(stops_, defaults_);
    }

    std::span<const ElevDefaultStop> defaults_;
    mutable DArray<ElevColourStop> stops_;
    mutable bool pending_ = true;
};
