#include "dbmodel/EntKnowRep.h"

EntKnowRep::EntKnowRep(EntRep* entity) : HexSelection(kEntKnowKind, entity) {}

EntKnowRep::EntKnowRep(EntRep* entity, ForRead f) : HexSelection(kEntKnowKind, entity, f) {}

EntKnowRep::EntKnowRep(int mode, EntKnowRep& source) : HexSelection(ForCopy{}) { copyFrom(mode, source); }

Base* EntKnowRep::clone() { return new EntKnowRep(kAnyKind, *this); }

BaseBhv* EntKnowRep::cloneShared() { return new EntKnowRep(1113, *this); }
