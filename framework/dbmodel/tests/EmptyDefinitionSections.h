#pragma once
// The logic, knowledge, behaviour-tree, graph and network sections of a database that holds
// none of them, for the programs of this library's tests: those definitions belong to
// libraries above this one, so the tests install their empty forms (the logic count and,
// from 529, the folder count; one count each for the knowledge bases, the trees and the graphs; the
// network lists without records).
#include "EmptyNetworkSection.h"
#include "dbmodel/DbSection.h"
#include "dbmodel/EmptySection.h"

namespace dbtest {

inline void installEmptyDefinitionSections()
{
    dbSectionSetMaker(DbSectionKind::Logics, [] {
        return static_cast<DbSection*>(new EmptySection("Logics", {{0, 'n'}, {529, 'n'}}));
    });
    dbSectionSetMaker(DbSectionKind::Knowledge, [] {
        return static_cast<DbSection*>(new EmptySection("Knowledge", {{0, 'n'}}));
    });
    dbSectionSetMaker(DbSectionKind::BhvTrees, [] {
        return static_cast<DbSection*>(new EmptySection("BehaviourTrees", {{0, 'n'}}));
    });
    dbSectionSetMaker(DbSectionKind::Graphs, [] {
        return static_cast<DbSection*>(new EmptySection("Graphs", {{0, 'n'}}));
    });
    installEmptyNetworkSection();
}

}  // namespace dbtest
