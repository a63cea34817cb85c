// Writes the test database's models and Truck's waiting points into rtdemo.rt with
// the database's own writer, with the lamps of its sprite table on its HMI panel and window, so that the fixture stays in the format the reader
// expects. Usage: rtdemo_dbwriter <folder holding rtdemo.rt>. A file that already
// holds the models gets none added; it is written again all the same, so that every
// section takes the writer's current form. Prints the point table the generated entity
// class carries (RtDemoClasses.cpp), from the ids the file was saved with.
#include <cstdio>
#include <cstring>

#include "dbmodel/BhvRep.h"
#include "dbmodel/Database.h"
#include "environment/EnvironmentSections.h"
#include "logicdefs/LogicSection.h"
#include "dbmodel/EntRep.h"
#include "foundation/IdCounter.h"
#include "dbmodel/CompRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/ScnRep.h"
#include "RtDemoSprites.h"
#include "RtDemoTriggers.h"
#include "display/HmiSprites.h"
#include "dbmodel/tests/EmptyNetworkSection.h"
#include "common/DatabaseSections.h"

namespace {

EntRep* findEntity(Database& db, const char* scenario, const char* entity)
{
    for (int i = 0; i < db.scenarios.count; ++i) {
        ScnRep* s = db.scenarios.items[i];
        if (std::strcmp(s->name, scenario) != 0)
            continue;
        for (int k = 0; k < s->entities.count; ++k)
            if (std::strcmp(s->entities.items[k]->name, entity) == 0)
                return s->entities.items[k];
    }
    return nullptr;
}

DModRep* addPart(ModelRep* model, DModRep* part, const char* name)
{
    part->Root::setName(name);
    if (auto* component = dynamic_cast<CompRep*>(part)) {
        component->rate = 1;
        component->componentFlag = 0;
        component->randomPhase = 0;
    }
    return static_cast<DModRep*>(model->addRecord(part));
}

void setText(char* to, std::size_t size, const char* text) { std::snprintf(to, size, "%s", text ? text : ""); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: rtdemo_dbwriter <folder>\n");
        return 2;
    }
    installDatabaseSections();
    installLogicdefsSections();
    installEnvironmentSections();
    dbtest::installEmptyNetworkSection();
    installDemoSpriteSection();
    Database db;
    idSetCounter(&db.idCounter);
    auto* sprites = dynamic_cast<HmiSprites*>(db.hmiSprites.get());
    if (!sprites)
        return 1;
    if (!db.loadRt(argv[1], "rtdemo"))
        return 1;
    if (!sprites->findSet(DemoLampSet::kName)) {
        auto* lamps = new DemoLampSet;
        sprites->sets->add(lamps);
        for (const char* lampName : {"Lamp1", "Lamp3"}) {
            auto* lamp = new DemoLamp(lampName, lamps);
            lamp->setRate(lampName[4] - '0');
            lamps->addSprite(lamp);
        }
    }
    // The HMI shows Lamp1 on its panel and Lamp3 in the panel's window.
    HmiPanel* panel = sprites->panels.items[0];
    if (panel->windows.count == 0)
        panel->addWindow();
    SpriteMgr* lamps = sprites->findSet(DemoLampSet::kName);
    panel->placeSprite(nullptr, lamps->findSpriteByName("Lamp1"));
    panel->placeSprite(panel->windows.items[0], lamps->findSpriteByName("Lamp3"));
    EntRep* truck = findEntity(db, "Alpha", "Truck");
    if (!truck)
        return 1;
    if (db.models.count() == 0) {
        ModelRep* dynamic = db.models.add(new ModelRep("Dynamic_Mdl"));
        ModelRep* state = db.models.add(new ModelRep("State_Mdl"));
        DModRep* parts[] = {addPart(dynamic, new CompRep(0, 0, "LinearDyn"), "LinearDyn"),
                            addPart(state, new CompRep(0, 0, "Export"), "Export"),
                            addPart(state, new DModRep(0, 0, "PtfStatus"), "PtfStatus")};
        for (DModRep* p : parts)
            truck->addModel(p, 0, 0);
        for (const DemoTrigger& t : kDemoTriggers) {
            if (!t.behaviour)
                break;
            BhvRep* ref = truck->addLogic(nullptr, 1, 0, 0);
            ref->rename(t.behaviour, 0);
            auto* entry = static_cast<PointRep*>(ref->getPoint(2));
            if (!entry)
                return 1;
            TriggerRep& trig = entry->trigger;
            trig.switchA = t.switchA;
            trig.switchB = t.switchB;
            trig.switchC = t.switchC;
            trig.selector = t.mode;
            setText(trig.timeB, sizeof trig.timeB, t.timeB);
            setText(trig.timeC, sizeof trig.timeC, t.timeC);
            setText(trig.name, sizeof trig.name, t.names);
        }
    }
    if (!db.saveRt(argv[1], "rtdemo"))
        return 1;
    // The table from the file as the controller reads it back.
    Database back;
    idSetCounter(&back.idCounter);
    if (!back.loadRt(argv[1], "rtdemo") || !(truck = findEntity(back, "Alpha", "Truck")))
        return 1;
    for (int i = 0; i < truck->slct_logk.count; ++i) {
        auto* ref = static_cast<BhvRep*>(truck->slct_logk.items[i]);
        const BaseObj* entry = ref->getPoint(2);
        std::printf("    {1, 2, %d, \"%s\", \"\", %d, %d},\n", entry ? entry->id : -1, ref->name, ref->kind, ref->id);
    }
    return 0;
}
