// The tests read and write databases as the programs do: with every section the
// programs install and the empty logic, knowledge, behaviour-tree and network sections.
#include "common/DatabaseSections.h"
#include "dbmodel/tests/EmptyDefinitionSections.h"

namespace {
const bool installed = [] {
    installDatabaseSections();
    dbtest::installEmptyDefinitionSections();
    return true;
}();
}  // namespace
