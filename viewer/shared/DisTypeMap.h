#pragma once
// The entity-type map's editing: new and removed entries, the kind selection, labels.

#include "foundation/Array.h"

class EntityType;

// The one program-wide kind selection (see luDis::entityTypesOfKind): refers to map
// entries without owning them; its buffer is released when the program ends.
KArray<EntityType>& disKindSelection();
