// Every test of this program reads and writes databases as the programs do: with the
// real mesh, wind and navigation sections and the empty logic, knowledge, behaviour-tree
// and network sections.
#include "dbmodel/tests/EmptyDefinitionSections.h"
#include "environment/EnvironmentSections.h"

namespace {
const bool installed = [] {
    dbtest::installEmptyDefinitionSections();
    installEnvironmentSections();
    return true;
}();
}  // namespace
