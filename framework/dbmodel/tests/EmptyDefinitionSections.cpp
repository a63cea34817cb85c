// Every test of this program reads and writes databases with the empty logic, knowledge,
// behaviour-tree and network sections.
#include "EmptyDefinitionSections.h"

namespace {
const bool installed = [] {
    dbtest::installEmptyDefinitionSections();
    return true;
}();
}  // namespace
