/*
 * Links the terrain library's block hook to the radio-navigation record in the database's
 * navigation section: once installed, the reader looks that record up and passes file and version
 * on to its readDb.
 */
#include "navigation/RNavTerrainBlock.h"

#include "dbmodel/Database.h"
#include "dbmodel/SimOutLog.h"
#include "navigation/RNavRep.h"
#include "terrain/RNavBlockHook.h"

RNavRep* databaseRNav(Database* database)
{
    // A null database, an empty navigation section and a section of another type all give null, so
    // callers need one test.
    return database && database->navigation ? dynamic_cast<RNavRep*>(database->navigation.get()) : nullptr;
}

int readTerrainRNavBlock(FILE* file, int version, Database* database)
{
    RNavRep* rnav = databaseRNav(database);
    if (!rnav) {
        // Read into nothing, the block would be lost at the next save.
        const char* text = "Terrain section: the database keeps no radio-navigation record for the block it holds\n";
        std::fputs(text, stdout);
        if (FILE* log = simOutLog())
            std::fputs(text, log);
        return 0;
    }
    return rnav->readDb(file, version);
}

void installRNavTerrainBlock() { terrainSetRNavBlockReader(readTerrainRNavBlock); }
