// Every database of these tests reads its logic section through this library, and the
// network section of a database without network definitions.
#include "dbmodel/tests/EmptyNetworkSection.h"
#include "logicdefs/LogicSection.h"

namespace {
const bool installed = [] {
    installLogicdefsSections();
    dbtest::installEmptyNetworkSection();
    return true;
}();
}  // namespace
