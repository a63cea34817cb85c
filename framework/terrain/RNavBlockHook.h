#pragma once
// Database files of versions 245 to 288 keep the database's radio-navigation block inside
// the terrain section. The navigation library reads it (it sits above this one) and
// installs its reader here; without one such a section is refused with a message.
#include <cstdio>

class Database;

using RNavBlockReader = int (*)(FILE* file, int version, Database* database);
// Installs the reader (null: none); answers the former one.
RNavBlockReader terrainSetRNavBlockReader(RNavBlockReader reader);
// The block, through the installed reader; 0 when it is damaged or nobody reads it.
int terrainReadRNavBlock(FILE* file, int version, Database* database);
