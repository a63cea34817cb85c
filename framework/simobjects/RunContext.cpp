#include "simobjects/RunContext.h"

namespace {
RunContext gContext;
}

RunContext& runContext() { return gContext; }

void resetRunContext() { gContext = RunContext{}; }

int guiWatches(const Ov_Entity* entity)
{
    const RunContext& rc = runContext();
    return rc.monitor && !rc.guiMuted && rc.rateDivisor > 0.063 && entity && rc.focusedEntity == entity ? 1 : 0;
}
