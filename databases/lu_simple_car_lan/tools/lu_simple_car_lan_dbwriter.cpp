// Writes the runtime file lu_simple_car_lan.rt with the database's own writer, its
// ground Elev/lu_simple_car_lan.elev with the terrain's elevation writer, and the image
// generator's database lu_simple_car_lan.lmb with the viewer database's writer.
// Usage: lu_simple_car_lan_dbwriter <folder>.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "DemoDatabase.h"
#include "Hooks.h"
#include "common/FrameworkSections.h"
#include "dbmodel/Database.h"
#include "dbmodel/ScnRep.h"
#include "foundation/IdCounter.h"
#include "shared/ViewerDatabase.h"
#include "terrain/TerrainRep.h"

namespace {

// LAN unicast to this machine on the ports of the runtime's sockets, DIS off, the models
// the proxies of the database name and the cars' ground, drawn at its own coordinates.
bool writeViewerDatabase(const std::string& path)
{
    luDatabase db;
    db.lan.mode = 1;
    db.lan.setIp("127.0.0.1");
    db.lan.dataPort = 2000;
    db.lan.commandPort = 2001;
    // Up to ten cars a tick pass their thresholds: 300 states a second, which a frame
    // drawn in software at a few frames a second reads only at many a frame; fewer
    // leave a queue that grows for the whole run and holds back the removes.
    db.lan.maxMessages = 100;
    db.dis.disabled = 1;
    for (const char* name : {kCarModel, kHelicopterModel}) {
        auto* model = new luModel;
        model->name = strdup(name);
        model->file = strdup((std::string("Data/Models/") + name + ".osgt").c_str());
        // Twice their size: a car 4 m long is a speck from the free camera's home view of
        // the whole ground.
        model->scale = 2;
        db.models.models.add(model);
    }
    auto* ground = new luTerrain;
    ground->name = strdup("ground");
    ground->file = strdup("Data/Terrain/lu_simple_car_lan.osgt");
    ground->scale = WCoord(1, 1, 1, 0);
    db.terrains.terrains.add(ground);
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out)
        return false;
    db.save(out);
    return std::fclose(out) == 0;
}

// Both scenarios hold the same ground: the first one's is written.
bool writeGround(Database& db, const std::string& folder)
{
    ScnRep* s = db.scenarios.count ? db.scenarios.items[0] : nullptr;
    auto* terrain = s ? dynamic_cast<TerrainRep*>(s->terrain) : nullptr;
    if (!terrain)
        return false;
    std::error_code ignored;
    std::filesystem::create_directories(folder + "/Elev", ignored);
    return terrain->elev.writeElev((folder + "/Elev/" + kElevFileName).c_str()) == 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: lu_simple_car_lan_dbwriter <folder>\n");
        return 2;
    }
    installFrameworkSections();
    databaseHooks();
    Database db;
    idSetCounter(&db.idCounter);
    buildDemoDatabase(db);
    // The runtime file first: writing the ground file points the layer at where it went.
    if (!db.saveRt(argv[1], "lu_simple_car_lan") || !writeGround(db, argv[1]))
        return 1;
    return writeViewerDatabase(std::string(argv[1]) + "/lu_simple_car_lan.lmb") ? 0 : 1;
}
