/*
 * Brings a run to its starting point, with reset() as the entry. While there is no scenario list,
 * reset() hands over to init(), which creates the start event and the list, picks a scenario and
 * activates it. Later calls keep or switch the current scenario and activate it with the caller's
 * event. Both paths then share one tail that binds the scenarios, prepares the road altitudes and
 * activates the network and sprites found in the run context.
 */
#include "rtc/RunPreparation.h"

#include <cstring>

#include "dbmodel/Database.h"
#include "dbmodel/ScnRep.h"
#include "simobjects/NetworkLink.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"
#include "simobjects/SpriteLink.h"

namespace {

// The road altitudes of the scenario, cached beside the runtime database.
void prepareRoadAltitudes(Ov_Scenario* scenario, const Database* database)
{
    // A database not read from a file keeps its altitudes in memory only.
    if (scenario)
        scenario->roads.prepareAltitudes(
            database && *database->sourcePath ? ScnRoads::cachePathFor(database->sourcePath) : std::string());
}

}  // namespace

RunPreparation::~RunPreparation()
{
    delete scenarios;
    // Two releases match the two references taken in init(), one from new and one from retain().
    if (startEvent) {
        startEvent->release();
        startEvent->release();
    }
}

void RunPreparation::reset(Host& host, Ov_Event* event)
{
    host.zeroTiming();
    host.releaseFocus();
    host.writeCyclesLastSecond();
    // The list doubles as the mark of the first preparation: init() creates it and only the
    // destructor deletes it, so later resets take the other branch.
    if (!scenarios) {
        init(host, event);
    } else {
        if (!host.inBatchMode())
            host.attachMonitor();
        host.attachInterface();
        host.userNotify(114);
        host.setDefaultRate();
        char wanted[80];
        host.scenarioName(wanted);
        if (current && std::strcmp(current->name(), wanted) != 0) {
            // The outgoing scenario, the network and the sprites are stopped before current
            // changes; the network is given the new scenario only afterwards, and the sprites get
            // theirs in the shared tail.
            current->deactivate(2);
            if (NetworkLink* net = runContext().network)
                net->deactivate(2);
            if (SpriteLink* sprites = runContext().sprites)
                sprites->stopAll(2);
            Ov_Scenario* next = scenarios->find(wanted);
            if (!next && scenarios->count) {
                next = scenarios->items[0];
                // The block names what runs, or the run's second preparation would
                // switch away from the fallback and back again.
                if (next->definition)
                    host.setScenarioName(next->name());
            }
            if (next && !next->definition)
                next = nullptr;
            // May be null here, when the list is empty or the chosen entry has no definition. The
            // host is still told, and the activation below is skipped.
            current = next;
            host.selectedScenario(current);
            if (NetworkLink* net = runContext().network)
                net->setScenario(current);
            host.eventCallback("_SelectScn", current);
        }
        if (current) {
            if (database && current->definition)
                database->setCatalogScenario(current->definition);
            current->activate(event, nullptr);
        }
    }
    if (scenarios)
        scenarios->bindAll();
    prepareRoadAltitudes(current, database);
    host.releaseFocus();
    host.setFocusRequest(1);
    if (NetworkLink* net = runContext().network)
        net->activate(event, nullptr);
    if (SpriteLink* sprites = runContext().sprites) {
        sprites->setScenario(current);
        // Sprites get the event kept since the first preparation, while the scenario and network
        // get the caller's.
        sprites->notifyAll(kNotifyEnter, startEvent);
        sprites->restartAll();
    }
    host.clearNeedsReset();
    host.resetChannels();
}

void RunPreparation::init(Host& host, Ov_Event* event)
{
    // A null event is accepted and gives kind 0.
    startEvent = new Ov_Event("INIT", event ? event->value.kind : 0, nullptr, nullptr);
    startEvent->time = static_cast<float>(runContext().simTime);
    startEvent->retain();
    host.attachMonitor();
    host.attachInterface();
    host.userNotify(111);
    host.setDefaultRate();
    host.createLists();
    scenarios = new Ov_ScenarioList;

    char wanted[80];
    host.scenarioName(wanted);
    // An unknown name is replaced by the default scenario, or failing that the first one. The
    // choice is written to the block and read back, so wanted and the block agree: with "A"
    // missing and "B" the default, both end as "B". A database with no scenarios leaves the name
    // as it was.
    if (database && !database->findScenario(wanted)) {
        ScnRep* fallback = database->defaultScenario();
        if (!fallback)
            fallback = database->firstScenario();
        if (fallback)
            host.setScenarioName(fallback->getName());
        host.scenarioName(wanted);
    }
    current = scenarios->build(database, wanted, classes, newScenario);
    // A class whose scenario the database lacks has nothing to run.
    if (current && !current->definition)
        current = nullptr;
    host.selectedScenario(current);
    if (current)
        host.eventCallback("_SelectScn", current);
    if (current) {
        char line[128];
        // The line is cut at 127 characters, so a very long name loses its end and the newline
        // instead of overrunning the buffer.
        std::snprintf(line, sizeof line, "Running scenario: %s\n", current->name());
        host.logLine(line, 1);
        if (database && current->definition) {
            database->setTerrainScenario(current->definition);
            database->setCatalogScenario(current->definition);
        }
        current->activate(startEvent, nullptr);
        prepareRoadAltitudes(current, database);
        if (NetworkLink* net = runContext().network) {
            // The network learns its scenario before it is activated; the sprites below follow the
            // same order.
            net->setScenario(current);
            net->activate(startEvent, nullptr);
        }
        current->terrain.setTerrainOption(database ? database->options.terrainOption : 0);
        current->terrain.attachView(nullptr);
    } else {
        host.logLine("No scenario selected! Use: Ov_RTC::selectScenario(char*);\n", 0);
    }
    if (SpriteLink* sprites = runContext().sprites) {
        sprites->setScenario(current);
        sprites->activateAll(startEvent);
    }
    if (host.noPacingAutoStart())
        host.requestStart();
    // Reached even when no scenario could be selected, so the host must not take it as proof of
    // one.
    host.scenarioPrepared();
}
