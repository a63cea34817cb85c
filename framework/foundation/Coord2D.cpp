#include "foundation/Coord2D.h"

#include <algorithm>

int Coord2D::inBox(const Coord2D& p, const Coord2D& a, const Coord2D& b) {
  const float minX = std::min(a.x, b.x);
  const float maxX = std::max(a.x, b.x);
  const float minY = std::min(a.y, b.y);
  const float maxY = std::max(a.y, b.y);
  return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY ? 1 : 0;
}

Coord2D* Coord2D::midPoint(const Coord2D& a, const Coord2D& b) {
  static Coord2D result;
  result.x = (a.x + b.x) * 0.5f;
  result.y = (a.y + b.y) * 0.5f;
  return &result;
}

Coord2D* Coord2D::lerp(const Coord2D& a, const Coord2D& b, float t) {
  static Coord2D result;
  result.x = a.x + (b.x - a.x) * t;
  result.y = a.y + (b.y - a.y) * t;
  return &result;
}
