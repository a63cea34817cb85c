// Every test of this program reads and writes databases as the programs do: with the
// real mesh, wind and navigation sections and the empty logic, knowledge, behaviour-tree
// and network sections.
#include "common/DatabaseSections.h"
#include "dbmodel/tests/EmptyDefinitionSections.h"
#include "environment/EnvironmentSections.h"

namespace {
const bool installed = [] {
    installDatabaseSections();
    dbtest::installEmptyDefinitionSections();
    installEnvironmentSections();
    return true;
}();
}  // namespace
