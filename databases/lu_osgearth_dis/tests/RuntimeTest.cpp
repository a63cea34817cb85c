// The controller with this database's hooks over the committed runtime file: what it
// loads, how its plans drive the entities, the rate and the console's stop.
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "DemoDatabase.h"
#include "DisMgr.h"
#include "DisPdu_rEntityState.h"
#include "Entity.h"
#include "dis6/tests/SamplePdus.h"
#include "Routines.h"
#include "RuntimeFixture.h"
#include "dbmodel/ArrowRep.h"
#include "dbmodel/BhvRep.h"
#include "dbmodel/ClassList.h"
#include "dbmodel/CompRep.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ModelList.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/PlanDef.h"
#include "dbmodel/PlanPoint.h"
#include "dbmodel/RoutineRep.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/UsrInterface.h"
#include "logicdefs/GraphRep.h"
#include "network/NetworkSection.h"
#include "network/Ov_Network.h"
#include "rtc/RtEvents.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/Ov_Plan.h"
#include "simobjects/Ov_Scenario.h"

namespace {

// Returns as a string what a writer puts into a FILE*, by way of a temporary file. The object
// travels as void* so that lambdas without captures can serve as the writer; each must cast back
// to exactly the type that was passed in. The result may hold zero bytes, as the model state can.
std::string written(void (*write)(void*, FILE*), void* what)
{
    std::FILE* f = std::tmpfile();
    write(what, f);
    // The position after writing is taken as the length, so a writer must leave the file
    // positioned at its end.
    std::string text(static_cast<size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    return text;
}

// Everything an entity made at run time is built of, in words: its own fields, its
// definition record as the writer puts it, each selection and what it shares with the
// catalogue entry, each behaviour, model, component and data model, and the models' state.
std::string madeEntityText(Ov_Entity* e, const EntRep* entry)
{
    std::ostringstream out;
    out << "entity " << e->name() << " id " << e->id << " type " << e->type << " base " << e->baseId << " disabled "
        << e->disabled << " at " << e->position.x << " " << e->position.y << " " << e->position.z << "\n";
    EntRep* def = e->definition;
    out << written([](void* d, FILE* f) { static_cast<EntRep*>(d)->write(f); }, def);
    // These lists and the entry's lists below must stay in the same order: index l pairs them and
    // is also the number printed in the text.
    const KArray<BaseObj>* lists[] = {&def->slct_logk, &def->slct_know, &def->slct_modl, &def->slct_bhvt};
    const KArray<BaseObj>* entryLists[] = {&entry->slct_logk, &entry->slct_know, &entry->slct_modl, &entry->slct_bhvt};
    for (int l = 0; l < 4; ++l)
        for (int i = 0; i < lists[l]->count; ++i) {
            auto* ref = dynamic_cast<BhvRep*>(lists[l]->items[i]);
            // The entity may have more selections than the entry; the surplus has no partner and
            // prints as not shared.
            auto* from = i < entryLists[l]->count ? dynamic_cast<BhvRep*>(entryLists[l]->items[i]) : nullptr;
            out << "selection " << l << "." << i << " " << (ref ? ref->name : "?") << " kind " << (ref ? ref->kind : 0)
                << " id " << (ref ? ref->id : 0) << " definition "
                << (ref && ref->definition ? ref->definition->getName() : "-") << " own entity "
                << (ref && ref->entity == def) << " user data shared "
                << (ref && from && ref->userData == from->userData) << " shares "
                << (ref && ref->userData ? ref->userData->shareCount : -1) << " arrow "
                << (ref && ref->arrow ? ref->arrow->name : "-") << " reaction "
                << (ref ? ref->startReaction.Base::name : "") << " on \"" << (ref ? ref->startReaction.eventName() : "")
                << "\""
                << "\n";
        }
    for (int i = 0; i < e->behaviors.behaviors.count; ++i) {
        const Ov_Behavior* b = e->behaviors.behaviors.items[i];
        // A behaviour without an engine prints 0 as its engine type.
        out << "behaviour " << b->type << " " << b->id << " disabled " << b->disabled << " leader "
            << b->leaderSelectionId << " engine " << (b->engine ? b->engine->type : 0) << "\n";
    }
    // Models, components and data models are printed in list order, so the order in which they
    // were made is part of what the golden text fixes.
    for (int m = 0; m < e->models.models.count; ++m) {
        Ov_Model* model = e->models.models.items[m];
        out << "model " << model->defName() << " id " << model->id << " disabled " << model->disabled << "\n";
        for (int i = 0; i < model->components.all.count; ++i) {
            Ov_Component* c = model->components.all.items[i];
            out << "  component " << c->defName() << " type " << c->type << " id " << c->id << " disabled "
                << c->disabled << "\n";
        }
        for (int i = 0; i < model->dataModels.all.count; ++i) {
            Ov_DataModel* d = model->dataModels.all.items[i];
            out << "  data model " << d->defName() << " type " << d->type << " id " << d->id << " disabled "
                << d->disabled << "\n";
        }
    }
    // The state is binary, so it is taken as raw bytes and printed in hex below.
    const std::string state =
        written([](void* m, FILE* f) { static_cast<Ov_ModelMgr*>(m)->stateToFileAll(f); }, &e->models);
    out << "state";
    for (size_t i = 0; i < state.size(); ++i) {
        // Room for the longest piece: a line break, two digits and the terminating zero.
        char hex[4];
        // A line break goes before bytes 0, 32, 64 and so on, giving 32 bytes a line. The cast to
        // unsigned char keeps a byte such as 0xff at two digits; sign-extended it would overflow
        // the buffer and be cut short.
        std::snprintf(hex, sizeof hex, "%s%02x", i % 32 ? "" : "\n", static_cast<unsigned char>(state[i]));
        out << hex;
    }
    out << "\n";
    return out.str();
}

TEST_F(RuntimeTest, LoadsTheDemoDatabaseWithTheTablesIds)
{
    // Only the constructor has run at this point, so the log line and the database checked below
    // must both come from it.
    Ov_RTC& r = make();
    EXPECT_NE(logText().find("Having loaded environnement for: lu_osgearth_dis\n"), std::string::npos);
    Database* db = r.database();
    ASSERT_NE(db, nullptr);
    // The global accessor and the controller must give the same object, not two copies of the
    // database.
    EXPECT_EQ(getDatabase(), db);
    ScnRep* s = db->findScenario("test_dis");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->id, 29);
    EXPECT_NE(s->findCatalogEntity("Land"), nullptr);
    ASSERT_NE(s->scenarioPlayer, nullptr);
    EXPECT_EQ(s->scenarioPlayer->id, 39);
    EXPECT_EQ(s->scenarioPlayer->kind, 60);
    for (int id : {99, 100, 101, 102})
        EXPECT_NE(db->findRoutine(id), nullptr) << id;
    const struct {
        const char* name;
        int id;
    } models[] = {{"DIS_Mdl", 56},     {"Dynamic_Mdl", 59}, {"Others_Mdl", 68},
                  {"Sensors_Mdl", 71}, {"State_Mdl", 76},   {"Weapons_Mdl", 79}};
    for (const auto& m : models) {
        ModelRep* rep = db->models.find(m.name);
        ASSERT_NE(rep, nullptr) << m.name;
        EXPECT_EQ(rep->id, m.id) << m.name;
    }
    // Parts are looked up by kind and id together, so the right id under another kind would not be
    // found.
    for (int id : {63, 64, 66, 77})
        EXPECT_NE(db->findByKindId(CompRep::kKind, id), nullptr) << id;
    for (int id : {304, 78})
        EXPECT_NE(db->findByKindId(DModRep::kKind, id), nullptr) << id;
    for (int id : {82, 84})
        EXPECT_NE(db->findByKindId(GraphRep::kKind, id), nullptr) << id;
    Networks* net = databaseNetworks(db);
    ASSERT_NE(net, nullptr);
    const PduList& dis = net->pduList;
    EXPECT_STREQ(dis.address, "239.1.2.3");
    EXPECT_EQ(dis.port, 62040);
    EXPECT_EQ(dis.protocolVersion, 6);
    EXPECT_EQ(dis.site, 123);
    EXPECT_EQ(dis.application, 88);
    EXPECT_EQ(dis.exercise, 1);
    EXPECT_EQ(dis.coordMode, kDisCoordFlatToGeocentric);
    // The const_cast is needed because find() cannot be called on a const list; nothing is changed
    // through it.
    auto* send = static_cast<PduRep*>(const_cast<PduList&>(dis).find("sEntityState"));
    auto* receive = static_cast<PduRep*>(const_cast<PduList&>(dis).find("rEntityState"));
    ASSERT_NE(send, nullptr);
    ASSERT_NE(receive, nullptr);
    EXPECT_EQ(send->id, 958);
    EXPECT_STREQ(send->dataModel, "EntityState");
    // Asserted first, because the next line goes through the pointer.
    ASSERT_NE(send->getPoint(2), nullptr);
    EXPECT_EQ(send->getPoint(2)->id, 959);
    EXPECT_EQ(receive->id, 955);
    EXPECT_EQ(receive->isSent(), 0);
}

TEST_F(RuntimeTest, TheDefaultRateIsThirtyHertzPaced)
{
    Ov_RTC& r = make();
    // Every field is first given a value other than the default, so each check below shows that
    // setDefaultRate() wrote it.
    r.rateChangeAllowed = 0;
    r.baseFrequency = 10;
    r.timeStep = 0.5;
    r.threshold = 0.2;
    r.rtc().setCyclesLastSecond(3);
    setDefaultRate(r);
    EXPECT_EQ(r.rateChangeAllowed, 1);
    EXPECT_EQ(r.baseFrequency, 30);
    EXPECT_EQ(r.rtc().cyclesLastSecond(), 30);
    EXPECT_DOUBLE_EQ(r.timeStep, 1.0 / 30.0);
    // The threshold is half a time step: 1/30 s / 2 = 1/60 s.
    EXPECT_DOUBLE_EQ(r.threshold, 1.0 / 60.0);
}

TEST_F(RuntimeTest, PlansDriveTheEntitiesAndTheirPointsReachTheRoutines)
{
    Ov_RTC& r = running();
    ASSERT_EQ(r.rtc().state(), Ov_RTC::kRunning);
    Ov_Scenario* scn = r.currentScenario;
    ASSERT_NE(scn, nullptr);
    EXPECT_STREQ(scn->name(), "test_dis");
    Ov_Entity* patrol = scn->findEntity("patrol1");
    Ov_Entity* sentry = scn->findEntity("sentry");
    ASSERT_NE(patrol, nullptr);
    ASSERT_NE(sentry, nullptr);
    EXPECT_NE(dynamic_cast<Entity*>(patrol), nullptr);
    ASSERT_NE(patrol->getDyn(), nullptr);
    ASSERT_NE(patrol->getStatus(), nullptr);
    ASSERT_NE(patrol->plan, nullptr);
    // The running point found its routine definition through the controller's database.
    ASSERT_NE(patrol->plan->point, nullptr);
    EXPECT_EQ(patrol->plan->point->routineId, kGoToRoutine);
    EXPECT_NE(patrol->plan->point->routine, nullptr);
    EXPECT_NE(dynamic_cast<GoTo_Rtn*>(patrol->plan->routine), nullptr);

    // The positions are copied, since the entities' own ones change with the steps that follow.
    const WCoord start = patrol->position;
    const WCoord still = sentry->position;
    // 90 steps of 1/30 s are 3 s of simulated time, in which the patrol has to gain more than 5 m
    // in x.
    for (int i = 0; i < 90; ++i)
        r.step(kDt);
    EXPECT_GT(patrol->position.x - start.x, 5.0) << "patrol1 heads east to its first point";
    // Compared with the starting value itself, as an entity that stays put should show no drift at
    // all.
    EXPECT_DOUBLE_EQ(sentry->position.x, still.x);
    // The pool's record of the entity follows it.
    ASSERT_NE(patrol->poolRecord, nullptr);
    EXPECT_NEAR(patrol->poolRecord->x(), patrol->position.x, 1e-6);
    r.close();
}

TEST_F(RuntimeTest, ForeignStatesMakeEntitiesFromTheLandEntry)
{
    Ov_RTC& r = running();
    for (int i = 0; i < 3; ++i)
        r.step(kDt);
    auto* net = dynamic_cast<Ov_Network*>(r.network());
    ASSERT_NE(net, nullptr);
    auto* dis = dynamic_cast<DisMgr*>(net->disMgr.get());
    ASSERT_NE(dis, nullptr);
    ASSERT_EQ(dis->componentCount(), 2);
    // The handlers sit in a global table, with the receiver at index 1. The cast gives null both
    // for an empty slot and for a handler of another type.
    auto* receiver = dynamic_cast<DisPdu_rEntityState*>(gDisPduHandlers[1]);
    ASSERT_NE(receiver, nullptr) << "the receiver is entered with the run";
    // Empties the queue of events from the start and the first steps, so that what is popped later
    // comes from the states received below.
    while (r.simEvents.pop()) {
    }
    const char* names[] = {"helo1", "helo2", "tank"};
    // The states are handed straight to the receiver, so no socket is involved. The ids run from 1
    // to 3, one for each name.
    for (int i = 0; i < 3; ++i)
        receiver->receive(sample::entityState(0, static_cast<std::uint16_t>(i + 1), names[i]));
    std::vector<std::string> made;
    // Pops until the queue is empty and keeps only the "_NewEnt" records. Name and source are read
    // at fixed offsets within the record and copied into strings before the next pop.
    for (const unsigned char* rec; (rec = r.simEvents.pop());)
        if (std::strcmp(reinterpret_cast<const char*>(rec + RtEvents::kName), "_NewEnt") == 0) {
            const unsigned char* p = rec + RtEvents::kPayload;
            made.push_back(std::string(reinterpret_cast<const char*>(p + creation_record::kName)) + " from " +
                           reinterpret_cast<const char*>(p + creation_record::kSource));
        }
    // The order counts too: the events must come in the order the states were received, each
    // naming the Land entry as its source.
    EXPECT_EQ(made, (std::vector<std::string>{"helo1 from Land", "helo2 from Land", "tank from Land"}));
    // No step has run since the states were received, so receive() itself must have put the
    // entities into the scenario.
    for (const char* n : names)
        EXPECT_NE(dynamic_cast<Entity*>(r.currentScenario->findEntity(n)), nullptr) << n;
    // A second state of a known id moves it and makes nothing.
    receiver->receive(sample::entityState(0, 1, "helo1"));
    // The queue was emptied by the loop above and no step has run since, so a single event here
    // would mean that the known id made something again.
    EXPECT_EQ(r.simEvents.pop(), nullptr);
    r.close();
}

// The golden text was written by the first way the entities were made (each selection
// built as a default record, then copied over): any other way must make them alike.
TEST_F(RuntimeTest, AForeignEntityIsMadeAsTheGoldenTextSays)
{
    Ov_RTC& r = running();
    auto* receiver = dynamic_cast<DisPdu_rEntityState*>(gDisPduHandlers[1]);
    ASSERT_NE(receiver, nullptr);
    const EntRep* entry = r.database()->findScenario("test_dis")->findCatalogEntity("Land");
    ASSERT_NE(entry, nullptr);
    std::string text;
    const char* names[] = {"helo1", "tank"};
    for (int i = 0; i < 2; ++i) {
        receiver->receive(sample::entityState(0, static_cast<std::uint16_t>(i + 1), names[i]));
        // A step follows each state, so helo1 has been through two ticks and tank through one when
        // their text is taken. The state bytes in the golden text belong to these counts.
        r.step(kDt);
    }
    for (const char* n : names) {
        Ov_Entity* e = r.currentScenario->findEntity(n);
        ASSERT_NE(e, nullptr) << n;
        text += madeEntityText(e, entry);
    }
    // Compared as one text, in the order of `names`; a change in madeEntityText()'s wording or
    // order therefore also needs a new golden file.
    EXPECT_EQ(text, orvtest::readFile(ORV_FIXTURES_DIR "/made_entity.txt"));
    r.close();
}

TEST_F(RuntimeTest, TheConsoleStopsARunningOrPausedRunAndQuits)
{
    for (int paused : {0, 1}) {
        Ov_RTC& r = running();
        if (paused) {
            r.pause();
            // The pause shows in the state only after a step, so one is run before the check.
            r.step(kDt);
            ASSERT_EQ(r.rtc().state(), Ov_RTC::kPaused);
        }
        // The handler is static and takes no controller, so it has to find the running one through
        // state kept for the process.
        Ov_RTC::consoleHandler(2);
        EXPECT_EQ(r.rtc().state(), Ov_RTC::kStop) << "paused " << paused;
        // A second signal changes nothing.
        Ov_RTC::consoleHandler(2);
        EXPECT_EQ(r.rtc().state(), Ov_RTC::kStop);
        bool more = true;
        // Ten passes are a bound, so a run that fails to quit fails the test instead of hanging
        // it.
        for (int i = 0; i < 10 && more; ++i)
            more = r.runPass();
        EXPECT_FALSE(more) << "the loop ends after the stop's last cycle";
        EXPECT_EQ(r.rtc().state(), Ov_RTC::kQuit);
        r.close();
        EXPECT_NE(logText().find("Closing RTC...\n"), std::string::npos);
        // The old controller must go before the next pass: make() builds the new one before the
        // pointer lets go of the old, so two would otherwise exist at once.
        rtc.reset();
    }
}

TEST_F(RuntimeTest, TheConsoleEndsAnIdleController)
{
    // Idle after a run's stop, and before the loop's first pass (the first signal is the
    // process's: it also turns every later stop into the end).
    for (int afterRun : {1, 0}) {
        Ov_RTC& r = afterRun ? running() : make();
        if (afterRun) {
            // The case after a run has to come first. Once a signal has been given, a stop leads
            // to the end, and this run would not come to rest in idle.
            r.stop();
            // The stop takes effect over the following cycles; five steps are the most it is given
            // to reach idle.
            for (int i = 0; i < 5 && r.rtc().state() != Ov_RTC::kIdle; ++i)
                r.step(kDt);
        }
        ASSERT_EQ(r.rtc().state(), Ov_RTC::kIdle) << "after a run " << afterRun;
        Ov_RTC::consoleHandler(2);
        bool more = true;
        for (int i = 0; i < 10 && more; ++i)
            more = r.runPass();
        EXPECT_FALSE(more) << "after a run " << afterRun;
        EXPECT_EQ(r.rtc().state(), Ov_RTC::kQuit);
        r.close();
        // Destroyed here so that the second case builds its controller with no other one alive.
        rtc.reset();
    }
}

// The database read from its file numbers its parts anew: an entity added to it still
// gets the parts of the catalogue entry, and so its motion.
TEST_F(RuntimeTest, AnAddedDemoEntityCarriesTheCatalogueEntrysParts)
{
    Ov_RTC& r = make();
    ScnRep* s = r.database() ? r.database()->findScenario("test_dis") : nullptr;
    ASSERT_NE(s, nullptr);
    // The entity has to be in the scenario's definition before the run starts. That is why the
    // start is spelled out below: running() would build the controller and start it in one call,
    // leaving no place to add anything.
    addDemoEntity(*r.database(), s, "extra", 2100, 50, 50, false);
    r.opts.timeControl = 2;
    r.selectScenario("test_dis");
    r.rtc().setState(Ov_RTC::kStart);
    r.step(kDt);
    r.step(kDt);
    Ov_Entity* added = r.currentScenario->findEntity("extra");
    Ov_Entity* patrol = r.currentScenario->findEntity("patrol1");
    ASSERT_NE(added, nullptr);
    ASSERT_NE(patrol, nullptr);
    // The patrol comes from the file and serves as the measure for the added entity. Equal counts
    // would also hold if both had no models, so the next check asks for more than zero.
    EXPECT_EQ(added->models.models.count, patrol->models.models.count);
    EXPECT_GT(added->models.models.count, 0);
    EXPECT_NE(added->getDyn(), nullptr);
}

}  // namespace
