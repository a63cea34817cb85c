/*
 * Holds the single run context and restores its default values.
 */
#include "simobjects/RunContext.h"

constinit RunContext run_context_detail::context;

void resetRunContext() { run_context_detail::context = RunContext{}; }
