/*
 * Reads the scenario's definition, answering with an empty name, date 0 or null without one.
 */
#include "rtc/RtScenario.h"

#include "dbmodel/ScnRep.h"

const char* RtScenario::definitionName() const { return definition_ ? definition_->getName() : ""; }

std::int64_t RtScenario::startDate() const { return definition_ && definition_->date.useDate ? definition_->dateTime() : 0; }

Root* RtScenario::getDef() { return definition_; }
