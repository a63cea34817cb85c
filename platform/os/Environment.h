#pragma once
// Changes to the process environment (reading stays with getenv).

// Sets (overwrites) an environment variable; false when it could not be set.
bool osSetEnv(const char* name, const char* value);
// Removes an environment variable; false when it could not be removed.
bool osUnsetEnv(const char* name);
