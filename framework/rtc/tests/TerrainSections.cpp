// The databases and scenarios of these tests hold real terrains and navigation sections,
// through the libraries that keep them, as the programs do.
#include "common/DatabaseSections.h"

namespace {
const bool installed = [] {
    installDatabaseSections();
    return true;
}();
}  // namespace
