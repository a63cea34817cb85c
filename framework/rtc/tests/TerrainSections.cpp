// The databases and scenarios of these tests hold real terrains and navigation sections,
// through the libraries that keep them, as the programs do; the sprite section reads the
// test database's lamps with its generated set factory.
#include "RtDemoSprites.h"
#include "common/DatabaseSections.h"

namespace {
const bool installed = [] {
    installDatabaseSections();
    installDemoSpriteSection();
    return true;
}();
}  // namespace
