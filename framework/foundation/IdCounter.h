#pragma once
// The process-wide object-id counter every new database record takes its id from. The
// run-time controller points it at the database root's id field; until then it counts
// in a field of its own.

// Installs the counter (null: the counter's own field) and returns the one before.
int* idSetCounter(int* counter);
// Called by the owner of a counter that goes: when it is the one installed, the counter's
// own field counts again, so that no later id is taken from freed memory.
void idForgetCounter(const int* counter);
int idNext();  // adds 1 and returns the new value
int idCurrent();
void idSet(int n);
void idAtLeast(int n);  // raises the counter to n when it is lower

// The id file of a database folder, folder + "/last_id.txt" (null folder as empty).
void idSetFile(const char* folder);
void idClearFile();
int idFileExists();  // 1 when a path is recorded and the file exists
