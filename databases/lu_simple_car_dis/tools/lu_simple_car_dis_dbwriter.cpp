// Writes the runtime file lu_simple_car_dis.rt with the database's own writer, and the
// image generator's database lu_simple_car_dis.lmb with the viewer database's writer.
// Usage: lu_simple_car_dis_dbwriter <folder>.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DemoDatabase.h"
#include "Hooks.h"
#include "common/FrameworkSections.h"
#include "dbmodel/Database.h"
#include "foundation/IdCounter.h"
#include "network/NetworkSection.h"
#include "shared/ViewerDatabase.h"

namespace {

// DIS on the runtime's group, every car type on the car model, the command port of the
// runtime's "IG_Cmd" socket, and the cars' ground: the positions are taken to metres east
// and north of the runtime's DIS origin, the frame its ground is drawn in.
bool writeViewerDatabase(const std::string& path, const WCoord& origin)
{
    luDatabase db;
    db.lan.mode = 1;
    db.lan.setIp("127.0.0.1");
    db.lan.dataPort = 2000;
    db.lan.commandPort = 2001;
    db.dis.disabled = 0;
    db.dis.setIp("239.1.2.3");
    db.dis.port = 62040;
    db.dis.site = 123;
    db.dis.application = 88;
    db.dis.exercise = 1;
    auto* car = new luModel;
    car->name = strdup("car");
    car->file = strdup("Data/Models/car.osgt");
    // Twice its size: a car 4 m long is a speck from the free camera's home view of the
    // whole ground.
    car->scale = 2;
    db.models.models.add(car);
    // The EntityState defaults: a land platform (1 1 225 1 1).
    auto* type = new EntityType;
    type->kind = 1;
    type->domain = 1;
    type->country = 225;
    type->category = 1;
    type->subcategory = 1;
    type->model = car;
    db.dis.map.add(type);
    auto* ground = new luTerrain;
    ground->name = strdup("ground");
    ground->file = strdup("Data/Terrain/lu_simple_car_dis.osgt");
    ground->scale = WCoord(1, 1, 1, 0);
    db.terrains.terrains.add(ground);
    db.terrains.reference = WCoord(origin.x, origin.y, origin.z, 5);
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
        std::fprintf(stderr, "usage: lu_simple_car_dis_dbwriter <folder>\n");
        return 2;
    }
    installFrameworkSections();
    databaseHooks();
    Database db;
    idSetCounter(&db.idCounter);
    buildDemoDatabase(db);
    if (!db.saveRt(argv[1], "lu_simple_car_dis"))
        return 1;
    return writeViewerDatabase(std::string(argv[1]) + "/lu_simple_car_dis.lmb", databaseNetworks(&db)->pduList.origin)
               ? 0
               : 1;
}
