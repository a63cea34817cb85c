#pragma once
// The logic section of a database that holds no logic, for the programs of this
// library's tests: the logic definitions belong to a library above this one, so the
// tests install the empty form (the logic count and, from 529, the folder count).
#include "dbmodel/DbSection.h"
#include "dbmodel/EmptySection.h"

namespace dbtest {

inline DbSection* makeEmptyLogicSection() { return new EmptySection("Logics", {{0, 'n'}, {529, 'n'}}); }

inline void installEmptyLogicSection() { dbSectionSetMaker(DbSectionKind::Logics, makeEmptyLogicSection); }

}  // namespace dbtest
