// Every database of these tests reads its logic and network sections through the
// libraries that keep them, as the programs do.
#include "logicdefs/LogicSection.h"
#include "network/NetworkSection.h"

namespace {
const bool installed = [] {
    installLogicdefsSections();
    installNetworkSections();
    return true;
}();
}  // namespace
