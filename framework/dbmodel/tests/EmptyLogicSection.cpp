// Every test of this program reads and writes databases with the empty logic and network
// sections.
#include "EmptyLogicSection.h"
#include "EmptyNetworkSection.h"

namespace {
const bool installed = [] {
    dbtest::installEmptyLogicSection();
    dbtest::installEmptyNetworkSection();
    return true;
}();
}  // namespace
