/*
 * Keeps one process-wide log handle, which is swapped here but not closed.
 */
#include "dbmodel/SimOutLog.h"

namespace {
FILE* g_simOut = nullptr;
}

FILE* simOutLog() { return g_simOut; }

FILE* setSimOutLog(FILE* file)
{
    FILE* former = g_simOut;
    g_simOut = file;
    return former;
}
