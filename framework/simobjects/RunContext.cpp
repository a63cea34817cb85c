#include "simobjects/RunContext.h"

namespace {
RunContext gContext;
}

RunContext& runContext() { return gContext; }

void resetRunContext() { gContext = RunContext{}; }
