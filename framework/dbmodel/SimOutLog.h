#pragma once
// The program's log file ("sim_out.txt"): one process-wide handle, null until the
// run-time controller opens the file. Database records write their linking
// reports to it only when it is open.
#include <cstdio>

FILE* simOutLog();
// Installs the log handle (null closes nothing, it only detaches); answers the former one.
FILE* setSimOutLog(FILE* file);
