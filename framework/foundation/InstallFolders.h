#pragma once
// The installation and data folders from the environment, cached for the life of the
// process (until strReleaseAll). A cache that is still empty is looked up again at every
// call, so a variable set later is picked up until the first successful lookup.

// ORVIST_DIR without trailing '/' then trailing '\' (the variable itself is shortened);
// null when it is not set.
const char* getInstallDir();
// ORVIST_DATA; else the install folder + "/Data"; with neither set, "/Data".
const char* getDataDir();
// TARVIK_DIR, or null.
const char* getTarvikDir();
// TARVIK_DATA; else TARVIK_DIR + "/Data"; with neither set, "/Data".
const char* getTarvikDataDir();

// Scratch copy of the running program's folder with its trailing separator; "" when
// the program's path cannot be read.
char* getModuleDir();

// Scratch copies with the version folder of an older installation moved on: every
// "\5\" then every "\6\" becomes "\7\" (either separator on either side, kept as
// found); pathUpgradeVersion6 moves "\5\" to "\6\". Null gives null.
char* pathUpgradeVersion(const char* path);
char* pathUpgradeVersion6(const char* path);

// Frees the cached folders; called by strReleaseAll.
void releaseFolderCaches();
