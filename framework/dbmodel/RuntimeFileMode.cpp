/*
 * Holds one process-wide flag that the setter folds to 0 or 1.
 */
#include "dbmodel/RuntimeFileMode.h"

namespace {
int g_runtimeFileMode = 0;
}

int runtimeFileMode() { return g_runtimeFileMode; }
void setRuntimeFileMode(int on) { g_runtimeFileMode = on ? 1 : 0; }
