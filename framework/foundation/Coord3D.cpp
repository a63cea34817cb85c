#include "foundation/Coord3D.h"

Coord3D* Coord3D::midPoint(const Coord3D& a, const Coord3D& b) {
  static Coord3D result;
  result.x = (a.x + b.x) * 0.5f;
  result.y = (a.y + b.y) * 0.5f;
  result.z = (a.z + b.z) * 0.5f;
  return &result;
}

Coord3D* Coord3D::lerp(const Coord3D& a, const Coord3D& b, float t) {
  static Coord3D result;
  result.x = a.x + (b.x - a.x) * t;
  result.y = a.y + (b.y - a.y) * t;
  result.z = a.z + (b.z - a.z) * t;
  return &result;
}
