#pragma once
// The box outlines of the selections in an entity's behaviour diagram, for the editor:
// a diamond for logics, a hexagon for knowledge bases and behaviour trees. Every
// corner is computed in float at a zoom factor and truncated.
#include "dbmodel/Base.h"

// Corners 1 to 4 (top, left, bottom, right) of a diamond centred on (x, y), then the
// first again to close it.
void diamondOutline(int x, int y, int w, int h, float zoom, Point2i (&corners)[5]);
// Corners 1 to 6 of a hexagon hung from (x, y), then the first again.
void hexagonOutline(int x, int y, int w, int h, float zoom, Point2i (&corners)[7]);
// The number (from 1) of the first of n corners within 10 units of the point on both
// axes, else -1.
int hitOutline(const Point2i* corners, int n, int px, int py);
