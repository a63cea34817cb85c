// Every database of these tests is read and written as the test runtime reads it: with every
// section of the framework, the test database's lamps read with its generated set factory
// and run by the controllers the tests make.
#include "RtDemoSprites.h"
#include "common/DatabaseSections.h"
#include "logicdefs/LogicSection.h"
#include "network/NetworkSection.h"
#include "rtc/tests/ControllerFixture.h"

namespace {
const bool installed = [] {
    installDatabaseSections();
    installLogicdefsSections();
    installNetworkSections();
    installDemoSpriteSection();
    controllerLamps = {addDemoLamps, kDemoSpriteTable};
    return true;
}();
}  // namespace
