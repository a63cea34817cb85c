#pragma once
// A model selection of an entity: a rectangle naming one item (component, data model,
// GL Studio, Simulink or MATLAB definition) of a model; it has no transition.
#include "dbmodel/BhvRep.h"

class EntModlRep : public BhvRep {
public:
    EntModlRep() = default;
    explicit EntModlRep(EntRep* entity);
    // The same for a read to fill: no transition arrow is made (BaseBhv::ForRead).
    EntModlRep(EntRep* entity, ForRead);
    // Mode 1112: a clone with id -1 and user data of its own; any other mode: a copy
    // that keeps the id and shares the user data.
    EntModlRep(int mode, EntModlRep& source);

    Base* clone() override;
    BaseBhv* cloneShared() override;
    void getAnchor(int number, Point2i* point) override;
    int hitAnchor(int px, int py) override;
    int isResizeAnchor(int number) override;
    // The rectangle is drawn as it is: nothing to lay out.
    void layoutAnchors(float) override {}

    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;

private:
    // Anchors 0 (centre) to 8 of the rectangle.
    void rectangleAnchors(Point2i (&anchors)[9]) const;
};
