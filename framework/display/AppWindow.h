#pragma once
// The window placement of a GUI window record (a terrain's map window, an HMI panel):
// screen position, a second position, the size of the drawing it shows, the client
// size, a zoom scale and three pairs of view offsets, with its four text lines inside
// the owner's section of the database file.
#include <cstdio>

class AppWindow {
public:
    AppWindow() = default;
    virtual ~AppWindow() = default;

    virtual int kind() = 0;
    // width, height and maxSize, the larger of the two.
    virtual void setSize(int w, int h);
    virtual void setGeometry(int px, int py, int cw, int ch);
    virtual void setClientSize(int w, int h);
    virtual void setSecondPosition(int px, int py);
    virtual void resetPan();
    // scale := h / clientHeight; w is not used.
    virtual void setScaleFromHeight(int w, int h);
    virtual void setScrollY(float value);
    virtual void setScrollX(float value);
    virtual void setOffsetY(float value);
    virtual void setOffsetX(float value);

    // Scale 1 without offsets, through the owner's setSize and resetPan.
    void resetView();
    void print(FILE* file) const;
    // Reads the lines the version has; a line that does not scan leaves its fields.
    void load(FILE* file, int version);

    int x = 100, y = 100;
    int x2 = 100, y2 = 100;
    int width = 100, height = 100;
    int maxSize = 100;
    int clientWidth = 300, clientHeight = 200;
    float scale = 1.0f;
    float scrollY = 0, scrollX = 0;
    float offsetY = 0, offsetX = 0;
    float panY = 0, panX = 0;
};

// A placement read and thrown away.
class TempAppWindow : public AppWindow {
public:
    int kind() override { return -1; }
};
