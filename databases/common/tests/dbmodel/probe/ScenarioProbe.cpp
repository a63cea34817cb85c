// Loads a runtime database file and prints its scenarios in list order, each with its
// entity and catalogue counts, then the default scenario.
//   scenario_probe <folder> <name>      (reads <folder>/<name>.rt)

#include <cstdio>

#include "dbmodel/tests/EmptyDefinitionSections.h"
#include "dbmodel/Database.h"
#include "foundation/IdCounter.h"
#include "common/DatabaseSections.h"
#include "environment/EnvironmentSections.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: scenario_probe <folder> <name>\n");
        return 2;
    }
    installDatabaseSections();
    dbtest::installEmptyDefinitionSections();
    installEnvironmentSections();
    Database db;
    idSetCounter(&db.idCounter);
    if (!db.loadRt(argv[1], argv[2])) {
        std::printf("not loaded\n");
        return 1;
    }
    for (int i = 0; i < db.scenarios.count; ++i) {
        const ScnRep* s = db.scenarios.items[i];
        std::printf("scenario\t%s\tentities %d\tcatalogue %d\n", s->name, s->entityCount(), s->catalogCount());
    }
    const ScnRep* chosen = db.defaultScenario();
    std::printf("default\t%s\n", chosen ? chosen->name : "none");
    idSetCounter(nullptr);
    return 0;
}
