// Every test of this program reads and writes databases with the empty logic section.
#include "EmptyLogicSection.h"

namespace {
const bool installed = [] {
    dbtest::installEmptyLogicSection();
    return true;
}();
}  // namespace
