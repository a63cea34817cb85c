#pragma once
// An entity selection drawn as a hexagon whose transition leaves its lowest corner: the
// knowledge and behaviour-tree selections.
#include "dbmodel/BhvRep.h"

class HexSelection : public BhvRep {
public:
    void getAnchor(int number, Point2i* point) override;
    int hitAnchor(int px, int py) override;
    int pointAnchor(int type) override { return type == 3 ? 5 : 2; }
    void layoutAnchors(float zoom) override;

protected:
    HexSelection() = default;
    explicit HexSelection(ForCopy f) : BhvRep(f) {}
    HexSelection(int kind, EntRep* entity);
    HexSelection(int kind, EntRep* entity, ForRead);
    // Mode 1112: a clone with id -1 and user data of its own; any other mode: a copy
    // that keeps the id and shares the user data. Called from the copy's constructor body,
    // once the copy is whole.
    void copyFrom(int mode, HexSelection& source);

private:
    Point2i outline[7];
};
