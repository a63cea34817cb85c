/*
 * Gives drawing tests a world-to-pixel mapping that can be worked out by hand and a text record of
 * what was drawn. MapScenario owns a PixelMap and a ScnRep and joins them through
 * scenario.terrain, so code handed the scenario converts coordinates by one plain factor.
 * Primitives drawn on a RecordingView go through keep, which appends the arguments and the colour
 * and line width then in force to calls. The push and pop methods change that state, so they must
 * run before the primitive they are meant to affect.
 */
#pragma once
// A map that scales world metres into pixels, a scenario that has it, and a view that
// keeps what was drawn into it.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "dbmodel/ScnRep.h"
#include "dbmodel/TerrainLink.h"
#include "display/GlWindowView.h"

namespace searchtest {

// Conversions multiply or divide by factor() with no offset and no flipped axis, so world 0,0 is
// pixel 0,0 and y grows the same way in both. The layer, file and clipping methods are inert: load
// and readReference report 1 without reading, and the altitude is 0 everywhere.
class PixelMap : public TerrainLink {
public:
    TerrainViewValues values;  // scale x zoom x yFactor is the pixel factor

    // Computed afresh at each call, so a test may change values between conversions. It is also
    // the divisor on the way back, so none of the three parts may be 0.
    float factor() const { return values.scale * values.zoom * values.yFactor; }
    void setOwners(Database*, ScnRep*) override {}
    int load(FILE*, int) override { return 1; }
    void save(FILE*) override {}
    int readReference(FILE*, int) override { return 1; }
    void resetAfterLoad() override {}
    void clearLayers() override {}
    TerrainLink* clone() override { return nullptr; }
    void setSize(int, int) override {}
    void updateLayers(int) override {}
    void setScaleFactor(float) override {}
    float getScale() override { return values.scale; }
    TerrainViewValues viewValues() const override { return values; }
    GlView* glView() const override { return nullptr; }
    float getAltitude(const WCoord&) override { return 0; }
    float getAltitudeAt(float, float) override { return 0; }
    void clipModels(const WCoord&, const WCoord&) override {}
    void restoreModels() override {}
    void surfaceQuery(void*, double, double*, double*) override {}
    Coord3D worldToScreen(double x, double y, double z) override
    {
        return Coord3D{static_cast<float>(x * factor()), static_cast<float>(y * factor()),
                       static_cast<float>(z * factor())};
    }
    Coord2D toScreen(double x, double y) override
    {
        return Coord2D{static_cast<float>(x * factor()), static_cast<float>(y * factor())};
    }
    void toScreenXY(double x, double y, float* sx, float* sy) override
    {
        *sx = static_cast<float>(x * factor());
        *sy = static_cast<float>(y * factor());
    }
    float screenX(double x) override { return static_cast<float>(x * factor()); }
    // Inverse of worldToScreen: with a factor of 2, pixel 10 gives 5 m and pixel 5 gives 2.5 m, as
    // the division is done in float.
    WCoord screenToWorld(int sx, int sy, int sz) override
    {
        return WCoord(sx / factor(), sy / factor(), sz / factor(), 0);
    }
    void screenToWorld2D(float sx, float sy, double* x, double* y) override
    {
        *x = sx / factor();
        *y = sy / factor();
    }
    // World and local frames coincide here, whichever index is passed.
    WCoord localToWorld(const WCoord& p, int) override { return p; }
    WCoord worldToLocal(const WCoord& p, int) override { return p; }
};

// A scenario whose terrain is a pixel map of the given factor and view width.
struct MapScenario {
    explicit MapScenario(float factor = 2.0f, float viewWidth = 1000.0f)
    {
        // The zoom alone carries the factor; scale and yFactor keep their defaults and still
        // multiply into factor().
        map.values.zoom = factor;
        map.values.width = viewWidth;
        map.values.height = viewWidth / 2;
        scenario.terrain = &map;
    }
    // The map is a member, not a heap object the scenario could own, so the pointer is cleared
    // before the scenario's own destructor runs.
    ~MapScenario() { scenario.terrain = nullptr; }
    // A copy's scenario would still point at the map inside the source object.
    MapScenario(const MapScenario&) = delete;
    MapScenario& operator=(const MapScenario&) = delete;
    PixelMap map;
    ScnRep scenario;
};

// A view that draws nothing and keeps one line per primitive, with the colour and line
// width in force: "line 1 2 3 4 #ff0000 w2".
class RecordingView : public GlWindowView {
public:
    RecordingView() : GlWindowView("recording") {}
    std::vector<std::string> calls;

    // The low byte is red: 0x0000FF at intensity 0.5 gives colorR 0.5, which keep writes as
    // #800000.
    void pushColor(int bgr, float intensity) override
    {
        stack_.push_back({colorR, colorG, colorB});
        colorR = static_cast<float>(bgr & 0xFF) / 255.0f * intensity;
        colorG = static_cast<float>((bgr >> 8) & 0xFF) / 255.0f * intensity;
        colorB = static_cast<float>((bgr >> 16) & 0xFF) / 255.0f * intensity;
    }
    void pushColor(float r, float g, float b) override
    {
        stack_.push_back({colorR, colorG, colorB});
        colorR = r;
        colorG = g;
        colorB = b;
    }
    void popColor() override
    {
        // A pop without a push leaves the colour as it is; back() on an empty vector would be
        // undefined.
        if (stack_.empty())
            return;
        colorR = stack_.back()[0];
        colorG = stack_.back()[1];
        colorB = stack_.back()[2];
        stack_.pop_back();
    }
    // Widths have a stack of their own, so colour and width pushes may interleave without having
    // to nest.
    void pushLineWidth(float width) override
    {
        widths_.push_back(lineWidth);
        lineWidth = width;
    }
    void popLineWidth() override
    {
        if (widths_.empty())
            return;
        lineWidth = widths_.back();
        widths_.pop_back();
    }
    void drawLine(float x1, float y1, float x2, float y2) override { keep("line", {x1, y1, x2, y2}); }
    void drawLine3D(float x1, float y1, float z1, float x2, float y2, float z2) override
    {
        keep("line3", {x1, y1, z1, x2, y2, z2});
    }
    // Both heights are dropped, and atMiddle shows up as the first word of the line, not as a
    // number.
    void drawArrowHead(float x1, float y1, float, float x2, float y2, float, float size, int atMiddle) override
    {
        keep(atMiddle ? "midarrow" : "endarrow", {x1, y1, x2, y2, size});
    }
    void drawChordArc(const Coord2D& a, const Coord2D& b, int dir) override
    {
        keep("turn", {a.x, a.y, b.x, b.y, static_cast<float>(dir)});
    }
    // Recorded exactly like the flat arc, without the heights, so a test expects "turn" whichever
    // of the two was called.
    void drawChordArc3D(const Coord3D& a, const Coord3D& b, int dir) override
    {
        keep("turn", {a.x, a.y, b.x, b.y, static_cast<float>(dir)});
    }
    // The text becomes part of the line's head: "Goal" at 10, 20 in font 1 starts "text Goal 10 20
    // 1".
    void drawText(float x, float y, const char* text, int font) override
    {
        keep(std::string("text ") + text, {x, y, static_cast<float>(font)});
    }
    void drawSphere(float x, float y, float z, float r) override { keep("sphere", {x, y, z, r}); }
    void fillCircle(float x, float y, float r) override { keep("disc", {x, y, r}); }
    void drawRect(float x, float y, float w, float h, float a) override { keep("rect", {x, y, w, h, a}); }
    void drawRect3D(float x, float y, float z, float w, float h, float a) override
    {
        keep("rect3", {x, y, z, w, h, a});
    }
    void fillRect(float x, float y, float w, float h, float a, float, float) override { keep("fill", {x, y, w, h, a}); }
    void fillRotatedRect(float x, float y, float z, float w, float h, float a) override
    {
        keep("fill3", {x, y, z, w, h, a});
    }

    // The calls whose line starts with the word.
    std::vector<std::string> named(const std::string& word) const
    {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.compare(0, word.size() + 1, word + " ") == 0)
                out.push_back(c);
        return out;
    }

private:
    void keep(const std::string& what, std::initializer_list<float> values)
    {
        std::string line = what;
        char text[64];
        for (float v : values) {
            // %g writes 2.0 as "2" and keeps six significant digits, so expected strings must be
            // written in that form.
            std::snprintf(text, sizeof text, " %g", static_cast<double>(v));
            line += text;
        }
        std::snprintf(text, sizeof text, " #%02x%02x%02x w%g", static_cast<int>(std::lround(colorR * 255)),
                      static_cast<int>(std::lround(colorG * 255)), static_cast<int>(std::lround(colorB * 255)),
                      static_cast<double>(lineWidth));
        calls.push_back(line + text);
    }
    std::vector<std::array<float, 3>> stack_;
    std::vector<float> widths_;
};

}  // namespace searchtest
