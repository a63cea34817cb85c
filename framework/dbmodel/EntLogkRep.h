#pragma once
// A logic selection of an entity: a diamond whose transition leaves its lowest corner.
#include "dbmodel/BhvRep.h"

class EntLogkRep : public BhvRep {
public:
    EntLogkRep() = default;
    explicit EntLogkRep(EntRep* entity);
    // The same for a read to fill: no transition arrow is made (BaseBhv::ForRead).
    EntLogkRep(EntRep* entity, ForRead);
    // Mode 1112: a clone with id -1 and user data of its own; any other mode: a copy
    // that keeps the id and shares the user data.
    EntLogkRep(int mode, EntLogkRep& source);

    Base* clone() override;
    BaseBhv* cloneShared() override;
    void getAnchor(int number, Point2i* point) override;
    int hitAnchor(int px, int py) override;
    int pointAnchor(int type) override { return type == 3 ? 4 : 2; }
    void layoutAnchors(float zoom) override;

private:
    Point2i outline[5];
};
