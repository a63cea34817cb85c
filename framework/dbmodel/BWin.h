#pragma once
// Tie of a database record to an item of the editor display. The library only
// clears the word; the editor gives it its meaning.
#include <cstdint>

class BWin {
public:
    BWin() = default;
    BWin(const BWin&) = delete;
    BWin& operator=(const BWin&) = delete;
    virtual ~BWin() { winWord = 0; }

    // Copies never inherit the display tie of their source.
    virtual void copyWin(BWin* dest) const
    {
        if (dest)
            dest->winWord = 0;
    }

    void reset() { winWord = 0; }

    uint64_t winWord = 0;
};
