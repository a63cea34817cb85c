#pragma once
// The exit arrows that delays, choices and splitters own: how each is read, written
// and reattached to the record under its end, the way a copied diagram finds its
// targets again among the copies.
#include <array>
#include <cstddef>
#include <cstdio>
#include <initializer_list>

#include "foundation/Array.h"

class ArrowRep;
class BaseObj;

// A new arrow leaving the owner, read from the file.
ArrowRep* readNodeArrow(FILE* file, int version, BaseObj* owner);
// The arrow; a node whose arrow was cleared writes a loose one at (x, y), so the
// file keeps its layout.
void writeNodeArrow(FILE* file, ArrowRep* arrow, BaseObj* owner, int x, int y);
// The first record that has an anchor under the arrow's end point, or whose entry point
// has one, becomes the target (its entry point in the second case).
void reconnectArrowEnd(ArrowRep* arrow, KArray<BaseObj>* records);

// A node's arrows held out of the node while the node reads its own part, and put back
// after (at the latest when this goes). That read sets the node's description as an edit
// does, and an edit passes it on to the arrows; read before it, each arrow keeps its own.
class ArrowsAside {
public:
    explicit ArrowsAside(std::initializer_list<ArrowRep**> slots);
    ~ArrowsAside() { putBack(); }
    ArrowsAside(const ArrowsAside&) = delete;
    ArrowsAside& operator=(const ArrowsAside&) = delete;
    void putBack();

private:
    struct Held {
        ArrowRep** slot = nullptr;
        ArrowRep* arrow = nullptr;
    };
    std::array<Held, 2> held_{};
    std::size_t count_ = 0;
};
