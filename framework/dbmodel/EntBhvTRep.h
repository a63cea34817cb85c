#pragma once
// A behaviour-tree selection of an entity: a hexagon whose transition leaves its lowest corner.
#include "dbmodel/HexSelection.h"

class EntBhvTRep : public HexSelection {
public:
    EntBhvTRep() = default;
    explicit EntBhvTRep(EntRep* entity);
    // The same for a read to fill: no transition arrow is made (BaseBhv::ForRead).
    EntBhvTRep(EntRep* entity, ForRead);
    // Mode 1112: a clone with id -1 and user data of its own; any other mode: a copy
    // that keeps the id and shares the user data.
    EntBhvTRep(int mode, EntBhvTRep& source);

    Base* clone() override;
    BaseBhv* cloneShared() override;
};
