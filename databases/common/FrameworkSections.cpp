/*
 * Runs the four section installers in one fixed order, database sections first and engines last.
 */
#include "common/FrameworkSections.h"

#include "common/DatabaseSections.h"
#include "engines/Engines.h"
#include "logicdefs/LogicSection.h"
#include "network/NetworkSection.h"

void installFrameworkSections()
{
    installDatabaseSections();
    installLogicdefsSections();
    installNetworkSections();
    installEngines();
}
