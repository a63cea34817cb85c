/*
 * Holds the numbers of a window's placement and moves them to and from four text lines. setSize
 * keeps maxSize in step with the size, while load fills the fields directly, without the setters.
 * print writes the pairs in the order in which load reads them, so the two must change together.
 */
#include "display/AppWindow.h"

#include "foundation/IntRange.h"

void AppWindow::setSize(int w, int h)
{
    width = w;
    height = h;
    maxSize = w > h ? w : h;
}

void AppWindow::setGeometry(int px, int py, int cw, int ch)
{
    x = px;
    y = py;
    clientWidth = cw;
    clientHeight = ch;
}

void AppWindow::setClientSize(int w, int h)
{
    clientWidth = w;
    clientHeight = h;
}

void AppWindow::setSecondPosition(int px, int py)
{
    x2 = px;
    y2 = py;
}

void AppWindow::resetPan() { panY = panX = 0; }

void AppWindow::setScaleFromHeight(int, int h) { scale = static_cast<float>(h) / static_cast<float>(clientHeight); }

void AppWindow::setScrollY(float value) { scrollY = value; }
void AppWindow::setScrollX(float value) { scrollX = value; }
void AppWindow::setOffsetY(float value) { offsetY = value; }
void AppWindow::setOffsetX(float value) { offsetX = value; }

void AppWindow::resetView()
{
    scrollY = scrollX = offsetY = offsetX = 0;
    scale = 1.0f;
    // Run with the present size, this brings maxSize up to date, which load does not do.
    setSize(width, height);
    resetPan();
}

void AppWindow::print(FILE* file) const
{
    fprintf(file, "%d\t%d\n", width, height);
    fprintf(file, "%d\t%d\n", clientWidth, clientHeight);
    fprintf(file, "%d\t%d\n", x, y);
    fprintf(file, "%d\t%d\n", x2, y2);
}

namespace {

// One pair line: integers, or (older files) floats cut to integers within the int range.
void readPair(FILE* file, bool asFloats, int* a, int* b)
{
    if (asFloats) {
        float fa = 0, fb = 0;
        // Both numbers must scan, or the fields stay as they were.
        if (fscanf(file, "%f\t%f\n", &fa, &fb) == 2) {
            *a = toIntInRange(fa);
            *b = toIntInRange(fb);
        }
        return;
    }
    int ia = 0, ib = 0;
    if (fscanf(file, "%d\t%d\n", &ia, &ib) == 2) {
        *a = ia;
        *b = ib;
    }
}

}  // namespace

// A version 250 file has size, client size and a position in floats; x2 and y2 then keep their
// values.
void AppWindow::load(FILE* file, int version)
{
    readPair(file, false, &width, &height);
    if (version > 198)
        readPair(file, false, &clientWidth, &clientHeight);
    if (version > 240)
        readPair(file, version <= 282, &x, &y);
    if (version > 280)
        readPair(file, version <= 282, &x2, &y2);
}
