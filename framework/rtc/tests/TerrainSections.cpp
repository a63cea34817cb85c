// The databases and scenarios of these tests hold real terrains and navigation sections,
// through the libraries that keep them, as the programs do; the sprite section reads the
// test database's lamps with its generated set factory.
#include "RtDemoSprites.h"
#include "common/DatabaseSections.h"
#include "display/HmiSprites.h"

namespace {
const bool installed = [] {
    installDatabaseSections();
    dbSectionSetMaker(DbSectionKind::HmiSprites, []() -> DbSection* {
        auto* sprites = new HmiSprites;
        sprites->newSpriteSet = newDemoSpriteSet;
        return sprites;
    });
    return true;
}();
}  // namespace
