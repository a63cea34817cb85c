#pragma once
// The exit arrows that delays, choices and splitters own: how each is read, written
// and reattached to the record under its end, the way a copied diagram finds its
// targets again among the copies.
#include <cstdio>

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
