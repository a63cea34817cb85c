// Writes the runtime file lu_simple_flight_lan.rt with the database's own writer, and
// the image generator's database lu_simple_flight_lan.lmb with the viewer database's
// writer.
// Usage: lu_simple_flight_lan_dbwriter <folder>.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DemoDatabase.h"
#include "Hooks.h"
#include "common/FrameworkSections.h"
#include "dbmodel/Database.h"
#include "foundation/IdCounter.h"
#include "shared/ViewerDatabase.h"

namespace {

// Seen from kilometres away the aircraft are drawn larger than they are; the helicopter
// less, so that its rotor does not hide its body from a follow camera above it.
float aircraftScale(const char* model) { return std::strcmp(model, "helo") == 0 ? 10 : 25; }

// LAN unicast to this machine on the ports of the runtime's sockets, DIS off, the
// globe at midday, and the aircraft's models.
bool writeViewerDatabase(const std::string& path)
{
    luDatabase db;
    db.lan.mode = 1;
    db.lan.setIp("127.0.0.1");
    db.lan.dataPort = 2000;
    db.lan.commandPort = 2001;
    // Both aircraft move past their thresholds every tick: 60 states a second, which
    // the globe drawn in software at one frame a second still reads as they come.
    // Fewer a frame fill the socket, and its overflow drops states and removes alike.
    db.lan.maxMessages = 100;
    db.dis.disabled = 1;
    db.earth.y = 30;
    db.earth.width = 1280;
    db.earth.height = 960;
    db.earth.fullScreen = 0;
    db.earth.hour = 12;
    // The demo globe with a first view that frames both aircraft.
    std::free(db.earth.earthFile);
    db.earth.earthFile = strdup("lu_simple_flight_lan.earth");
    for (int i = 0; i < kFlightCount; ++i) {
        const char* name = flightPlans()[i].model;
        auto* model = new luModel;
        model->name = strdup(name);
        model->file = strdup((std::string("Data/Models/") + name + ".osgt").c_str());
        // A new aircraft goes at once to where its first state puts it: walked there in
        // steps from the origin of the globe it would cross half the world first.
        model->scale = aircraftScale(name);
        model->cycles = 1;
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
        std::fprintf(stderr, "usage: lu_simple_flight_lan_dbwriter <folder>\n");
        return 2;
    }
    installFrameworkSections();
    databaseHooks();
    Database db;
    idSetCounter(&db.idCounter);
    buildDemoDatabase(db);
    if (!db.saveRt(argv[1], "lu_simple_flight_lan"))
        return 1;
    return writeViewerDatabase(std::string(argv[1]) + "/lu_simple_flight_lan.lmb") ? 0 : 1;
}
