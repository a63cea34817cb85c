// What the run-time objects tell the controller for the recorder: the entity life
// cycle while recording, the activating events while replaying.

#include "rtc/Ov_Logger.h"
#include "rtc/Ov_RTC.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

// As in the other forwards below, a controller without a logger ignores the call, so callers need
// not know whether one exists. The id becomes unsigned on the way: -1 would arrive as 4294967295.
void Ov_RTC::recordActivation(Root* definition, Ov_Event* event, int id)
{
    if (logger_)
        logger_->recordActivation(definition, event, static_cast<std::uint32_t>(id));
}

void Ov_RTC::recordRemoval(Ov_Entity* entity)
{
    if (logger_)
        logger_->recordRemoval(entity);
}

void Ov_RTC::recordRename(int id, const char* oldName, const char* newName)
{
    if (logger_)
        logger_->recordRename(static_cast<std::uint32_t>(id), oldName, newName);
}

void Ov_RTC::recordNewEntity(Ov_Entity* base, int id, const WCoord& at, const char* name)
{
    if (logger_)
        logger_->recordNewEntity(base, static_cast<std::uint32_t>(id), at, name);
}

void Ov_RTC::recordNewEntity(const char* catalogueName, const char* className, int id, const WCoord& at,
                             const char* name)
{
    if (logger_)
        logger_->recordNewEntity(catalogueName, className, static_cast<std::uint32_t>(id), at, name);
}

void Ov_RTC::updateEvent(Ov_Entity* entity, Ov_Event* event)
{
    if (logger_)
        logger_->updateEvent(entity, event);
}

void Ov_RTC::recordScenarioEvent(Ov_Event* event)
{
    if (logger_)
        logger_->recordScenarioEvent(event);
}

// Starts the recording afresh: the old one is closed and its records cleared before the scenario
// is set and the logger opened again.
void Ov_RTC::restartRecording()
{
    logger_->getMode();
    logger_->close();
    logger_->clearRecords();
    logger_->setScenario(scenario());
    logger_->open();
    logger_->reset();
    auto* init = new Ov_Event("INIT", 0, nullptr, nullptr);
    // Stamped before use, so the entity events are recorded with the current simulation time.
    init->time = static_cast<float>(runContext().simTime);
    if (Ov_Scenario* s = scenario())
        s->recordEntityEvents(init);
    // Gives up the reference that came with new. This runs without a scenario too, when nothing
    // was recorded.
    init->release();
}
