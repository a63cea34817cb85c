/*
 * Builds behaviour-tree selections on HexSelection with their own kind; both clone calls go
 * through the copy constructor and differ only in the mode passed.
 */
#include "dbmodel/EntBhvTRep.h"

EntBhvTRep::EntBhvTRep(EntRep* entity) : HexSelection(kEntBhvTKind, entity) {}

EntBhvTRep::EntBhvTRep(EntRep* entity, ForRead f) : HexSelection(kEntBhvTKind, entity, f) {}

EntBhvTRep::EntBhvTRep(int mode, EntBhvTRep& source) : HexSelection(ForCopy{}) { copyFrom(mode, source); }

Base* EntBhvTRep::clone() { return new EntBhvTRep(kAnyKind, *this); }

BaseBhv* EntBhvTRep::cloneShared() { return new EntBhvTRep(1113, *this); }
