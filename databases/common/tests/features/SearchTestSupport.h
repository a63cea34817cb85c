/*
 * Turns drawing calls into lines of text, so that a test can compare a whole drawing, order
 * included, with a list of strings. The drawing overrides hand their numbers to keep, which adds
 * the colour and line width in force at that moment and appends the line to calls. The push and
 * pop overrides change those two values through stacks and record nothing themselves, so a
 * forgotten pop shows up in the lines that follow it.
 */
#pragma once
// A view that keeps what was drawn into it, for the drawing tests.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "features/tests/PixelMap.h"
#include "display/GlWindowView.h"

namespace searchtest {

// A view that draws nothing and keeps one line per primitive, with the colour and line
// width in force: "line 1 2 3 4 #ff0000 w2".
class RecordingView : public GlWindowView {
public:
    RecordingView() : GlWindowView("recording") {}
    std::vector<std::string> calls;

    // Red is in the lowest byte: 0x0000ff at intensity 0.8 sets red to 0.8 and is recorded as
    // #cc0000.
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
        // A pop without a push leaves the colour as it is, since back() on an empty vector is
        // undefined.
        if (stack_.empty())
            return;
        colorR = stack_.back()[0];
        colorG = stack_.back()[1];
        colorB = stack_.back()[2];
        stack_.pop_back();
    }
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
    // The two altitudes are dropped, and atMiddle is kept as the word that opens the line.
    void drawArrowHead(float x1, float y1, float, float x2, float y2, float, float size, int atMiddle) override
    {
        keep(atMiddle ? "midarrow" : "endarrow", {x1, y1, x2, y2, size});
    }
    void drawChordArc(const Coord2D& a, const Coord2D& b, int dir) override
    {
        keep("turn", {a.x, a.y, b.x, b.y, static_cast<float>(dir)});
    }
    // Written with the same word as the flat arc and without z, so a 3D turn and a flat one
    // through the same points give equal lines.
    void drawChordArc3D(const Coord3D& a, const Coord3D& b, int dir) override
    {
        keep("turn", {a.x, a.y, b.x, b.y, static_cast<float>(dir)});
    }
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
    // The last two arguments are left out of the line.
    void fillRect(float x, float y, float w, float h, float a, float, float) override { keep("fill", {x, y, w, h, a}); }
    void fillRotatedRect(float x, float y, float z, float w, float h, float a) override
    {
        keep("fill3", {x, y, z, w, h, a});
    }

private:
    // Reads the colour and width at the time of the call, so a later pop does not change lines
    // already kept.
    void keep(const std::string& what, std::initializer_list<float> values)
    {
        std::string line = what;
        char text[64];
        for (float v : values) {
            // %g gives six significant digits, so 0.1f reads as 0.1 and tiny rounding differences
            // do not break a comparison.
            std::snprintf(text, sizeof text, " %g", static_cast<double>(v));
            line += text;
        }
        // Rounds instead of cutting: 0.8 * 255 comes to 204, cc. Two digits a channel hold for
        // values from 0 to 1.
        std::snprintf(text, sizeof text, " #%02x%02x%02x w%g", static_cast<int>(std::lround(colorR * 255)),
                      static_cast<int>(std::lround(colorG * 255)), static_cast<int>(std::lround(colorB * 255)),
                      static_cast<double>(lineWidth));
        calls.push_back(line + text);
    }
    std::vector<std::array<float, 3>> stack_;
    std::vector<float> widths_;
};

}  // namespace searchtest
