#pragma once
// The database record of an HMI display as far as its sprite sets need it: the window
// placement, the current list (the sprites of the panel or window being shown or
// edited) and the step that finishes a link. Panels, windows and the definition section
// come with the panel definitions.
#include "display/AppWindow.h"
#include "display/SpriteShape.h"
#include "foundation/Array.h"

class Sprite;

class HmiRep : public AppWindow {
public:
    HmiRep() = default;
    ~HmiRep() override = default;

    int kind() override { return 0; }
    // The view update after zoom, resize and load.
    void resetPan() override { refresh(); }
    virtual void refresh() {}
    // What remains of a link once the sets are bound: the view update.
    virtual void finishLink() { refresh(); }
    // How the shown panel maps to the screen.
    ShapeFrame shapeFrame() const
    {
        ShapeFrame f;
        f.scale = scale;
        f.offsetX = offsetX;
        f.offsetY = offsetY;
        f.zoom = zoom;
        return f;
    }

    // The sprite list being shown or edited (not owned); null when there is none.
    KArray<Sprite>* current = nullptr;
    float zoom = 1.0f;
};
