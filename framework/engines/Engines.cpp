/*
 * Gives the run-time objects a factory that builds the engines' list for a logic or knowledge kind
 * and answers null otherwise.
 */
#include "engines/Engines.h"

#include "engines/Ov_KnowledgeList.h"
#include "engines/Ov_LogicList.h"
#include "simobjects/EngineList.h"

namespace {

EngineList* makeList(int kind)
{
    if (kind == kTypeLogic)
        return new Ov_LogicList;
    if (kind == kTypeKnowledge)
        return new Ov_KnowledgeList;
    return nullptr;
}

}  // namespace

void installEngines() { installEngineLists(makeList); }
