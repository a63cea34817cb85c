// The tests read and write databases as the programs do: with the feature, mesh, wind and
// road sections and the empty logic, knowledge, behaviour-tree and network sections.
#include "dbmodel/tests/EmptyDefinitionSections.h"
#include "environment/EnvironmentSections.h"
#include "features/FeatureSection.h"

namespace {
const bool installed = [] {
    installFeatureSection();
    installEnvironmentSections();
    dbtest::installEmptyDefinitionSections();
    return true;
}();
}  // namespace
