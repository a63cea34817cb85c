// Writes the runtime file lu_brask_lan.rt with the database's own writer, the image
// generator's database lu_brask_lan.lmb with the viewer database's writer, and the
// runtime's elevation layer lu_brask_lan.elev with the layer's own writer.
// Usage: lu_brask_lan_dbwriter <folder>.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BraskTerrain.h"
#include "DemoDatabase.h"
#include "Hooks.h"
#include "common/FrameworkSections.h"
#include "dbmodel/Database.h"
#include "dbmodel/ScnRep.h"
#include "foundation/IdCounter.h"
#include "shared/ViewerDatabase.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr float kDemoModelScale = 8;

// LAN unicast to this machine on the ports of the runtime's sockets, DIS off, the
// Brask terrain model (drawn at its own coordinates) and the entities' models, drawn
// kDemoModelScale times their size and named, so that they read from the free camera's
// home view of the ground, more than a kilometre away.
bool writeViewerDatabase(const std::string& path)
{
    luDatabase db;
    db.lan.mode = 1;
    db.lan.setIp("127.0.0.1");
    db.lan.dataPort = 2000;
    db.lan.commandPort = 2001;
    // Both entities move past their thresholds every tick: 60 states a second, which a
    // frame drawn in software at a few frames a second reads only at many a frame;
    // fewer leave a queue that grows for the whole run and holds back the removes.
    db.lan.maxMessages = 100;
    db.dis.disabled = 1;
    auto* terrain = new luTerrain;
    terrain->name = strdup("brask");
    terrain->file = strdup("Data/Terrain/brask.osgt");
    terrain->scale = WCoord(1, 1, 1, 0);
    db.terrains.terrains.add(terrain);
    for (const char* name : {"tank", "helo"}) {
        auto* model = new luModel;
        model->name = strdup(name);
        model->file = strdup((std::string("Data/Models/") + name + ".osgt").c_str());
        model->scale = kDemoModelScale;
        model->showName = 1;
        db.models.models.add(model);
    }
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out)
        return false;
    db.save(out);
    return std::fclose(out) == 0;
}

}  // namespace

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
    auto* ground = db.scenarios.count ? dynamic_cast<TerrainRep*>(db.scenarios.items[0]->terrain) : nullptr;
    if (!ground || !ground->elev.hasData()) {
        std::fprintf(stderr, "lu_brask_lan_dbwriter: the scenario has no terrain\n");
        return 1;
    }
    if (!db.saveRt(argv[1], "lu_brask_lan"))
        return 1;
    if (ground->elev.writeElev((std::string(argv[1]) + "/" + kBraskElevFile).c_str()) != 1)
        return 1;
    return writeViewerDatabase(std::string(argv[1]) + "/lu_brask_lan.lmb") ? 0 : 1;
}
