// The scenarios of these tests keep their meshes and winds through the environment
// library, as the programs do.
#include "environment/EnvironmentSections.h"

namespace {
const bool installed = [] {
    installEnvironmentSections();
    return true;
}();
}  // namespace
