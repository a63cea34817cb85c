// Writes the runtime file lu_brask_lan.rt with the database's own writer.
// Usage: lu_brask_lan_dbwriter <folder>.
#include <cstdio>

#include "DemoDatabase.h"
#include "Hooks.h"
#include "common/FrameworkSections.h"
#include "dbmodel/Database.h"
#include "foundation/IdCounter.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: lu_brask_lan_dbwriter <folder>\n");
        return 2;
    }
    installFrameworkSections();
    databaseHooks();
    Database db;
    idSetCounter(&db.idCounter);
    buildDemoDatabase(db);
    return db.saveRt(argv[1], "lu_brask_lan") ? 0 : 1;
}
