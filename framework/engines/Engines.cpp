#include "engines/Engines.h"

#include "engines/Ov_LogicList.h"
#include "simobjects/EngineList.h"

namespace {

// Knowledge bases keep the plain list until their engine exists.
EngineList* makeList(int kind) { return kind == kTypeLogic ? new Ov_LogicList : nullptr; }

}  // namespace

void installEngines() { installEngineLists(makeList); }
