#pragma once
// A knowledge selection of an entity: a hexagon whose transition leaves its lowest corner.
#include "dbmodel/HexSelection.h"

class EntKnowRep : public HexSelection {
public:
    EntKnowRep() = default;
    explicit EntKnowRep(EntRep* entity);
    // The same for a read to fill: no transition arrow is made (BaseBhv::ForRead).
    EntKnowRep(EntRep* entity, ForRead);
    // Mode 1112: a clone with id -1 and user data of its own; any other mode: a copy
    // that keeps the id and shares the user data.
    EntKnowRep(int mode, EntKnowRep& source);

    Base* clone() override;
    BaseBhv* cloneShared() override;
};
