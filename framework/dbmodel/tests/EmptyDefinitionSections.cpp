// Every test of this program reads and writes databases with the empty logic, knowledge
// and behaviour-tree sections.
#include "EmptyDefinitionSections.h"

namespace {
const bool installed = [] {
    dbtest::installEmptyDefinitionSections();
    return true;
}();
}  // namespace
