#pragma once
// The drawing rules that GlWindowView's primitive part files share (GlWindowView*.cpp, one
// per kind of figure): immediate-mode GL with the view's colour, transparency, line width
// and point size.
#include <cmath>

#include "display/GlWindowView.h"
#include "foundation/Geometry2D.h"
#include "gl/GlDispatch.h"

namespace gldraw {

inline constexpr float kPiF = 3.14159265358979f;
inline constexpr float kTwoPiF = 6.28318530717959f;
inline constexpr float kHalfPiF = 1.5707963267949f;
inline constexpr double kRadToDeg = 57.29577951308232;

// Outline rule: false when the width is 0; else the width and the colour (with alpha
// above 0 transparency when asked) are set.
inline bool outlineRule(const GlView& v, bool withAlpha)
{
    if (v.lineWidth == 0)
        return false;
    const GlDispatch& g = gl();
    g.glLineWidth(v.lineWidth);
    if (withAlpha && v.transparency > 0)
        g.glColor4f(v.colorR, v.colorG, v.colorB, 1 - v.transparency);
    else
        g.glColor3f(v.colorR, v.colorG, v.colorB);
    return true;
}

// Fill rule: nothing (-1) when width and transparency are both 0; else 1 blended, 0 opaque.
inline int fillRule(const GlView& v)
{
    if (v.lineWidth == 0 && v.transparency == 0)
        return -1;
    const GlDispatch& g = gl();
    g.glLineWidth(v.lineWidth);
    if (v.transparency > 0) {
        g.glEnable(GL_BLEND);
        g.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        g.glColor4f(v.colorR, v.colorG, v.colorB, 1 - v.transparency);
        return 1;
    }
    g.glColor3f(v.colorR, v.colorG, v.colorB);
    return 0;
}

inline void endFill(int rule)
{
    if (rule == 1)
        gl().glDisable(GL_BLEND);
}

inline void vertex(float x, float y, float z = 0) { gl().glVertex3f(x, y, z); }
inline void vertex(const Coord2D& p, float z = 0) { gl().glVertex3f(p.x, p.y, z); }
inline void vertex(const Coord3D& p) { gl().glVertex3f(p.x, p.y, p.z); }

// Corners lower-left, lower-right, upper-right, upper-left of a w x h rectangle about
// (cx, cy), turned by -angle about the centre when angle is not 0.
struct Corners {
    Coord2D c[4];
};
inline Corners rectCorners(float cx, float cy, float w, float h, float angle)
{
    Corners out;
    const float xs[4] = {cx - w / 2, cx + w / 2, cx + w / 2, cx - w / 2};
    const float ys[4] = {cy - h / 2, cy - h / 2, cy + h / 2, cy + h / 2};
    for (int i = 0; i < 4; ++i) {
        if (angle != 0)
            out.c[i] = *geoRotate2f(cx, cy, angle, xs[i], ys[i]);
        else
            out.c[i] = Coord2D{xs[i], ys[i]};
    }
    return out;
}

inline void arrowVertices(float x1, float y1, float z1, float x2, float y2, float z2, float size, int atMiddle)
{
    const float theta = std::atan2(y2 - y1, (x2 - x1) + 1e-7f);
    float tx = x2, ty = y2, tz = z2;
    if (atMiddle) {
        tx = (x1 + x2) / 2;
        ty = (y1 + y2) / 2;
        tz = (z1 + z2) / 2;
    }
    const float A = size, B = size / 2;
    const float c = std::cos(theta), s = std::sin(theta);
    vertex(tx - (A * c + B * s), ty + (B * c - A * s), tz);
    vertex(tx + (B * s - A * c), ty - (A * s + B * c), tz);
    vertex(tx, ty, tz);
}

}  // namespace gldraw
