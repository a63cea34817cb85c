// Every database of these tests reads its logic and network sections through the
// libraries that keep them, as the programs do.
#include "RtDemoSprites.h"
#include "common/DatabaseSections.h"
#include "logicdefs/LogicSection.h"
#include "network/NetworkSection.h"

namespace {
const bool installed = [] {
    installDatabaseSections();
    installLogicdefsSections();
    installNetworkSections();
    // The test database's lamps, read with its generated set factory.
    installDemoSpriteSection();
    return true;
}();
}  // namespace
