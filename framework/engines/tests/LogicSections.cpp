// The databases of these tests read and write their logic sections through the logic
// definitions library, as the programs do.
#include "logicdefs/LogicSection.h"

namespace {
const bool installed = [] {
    installLogicdefsSections();
    return true;
}();
}  // namespace
