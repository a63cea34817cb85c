#pragma once
// The radio-navigation block that database files of versions 245 to 288 hold inside the
// terrain section: this library reads it into the database's radio-navigation record and
// installs the reader in the terrain library.
#include <cstdio>

class Database;
class RNavRep;

// The radio-navigation record that the database's navigation section holds, or null.
RNavRep* databaseRNav(Database* database);
// 1 read; 0 (with a message) when the block is damaged or the database keeps no
// radio-navigation record to read it into.
int readTerrainRNavBlock(FILE* file, int version, Database* database);
// Makes the terrain section read the block through readTerrainRNavBlock.
void installRNavTerrainBlock();
