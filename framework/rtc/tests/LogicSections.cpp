// The databases of these tests read and write their logic sections through the logic
// definitions library, as the programs do, and hold no network definition.
#include "dbmodel/tests/EmptyNetworkSection.h"
#include "logicdefs/LogicSection.h"

namespace {
const bool installed = [] {
    installLogicdefsSections();
    dbtest::installEmptyNetworkSection();
    return true;
}();
}  // namespace
