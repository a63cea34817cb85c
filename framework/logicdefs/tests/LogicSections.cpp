// Every database of these tests reads its logic section through this library.
#include "logicdefs/LogicSection.h"

namespace {
const bool installed = [] {
    installLogicdefsSections();
    return true;
}();
}  // namespace
