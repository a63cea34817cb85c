#pragma once
// Messages of the terrain readers: on the console and in the program's log, as the
// database root's own.
void terrainReport(const char* text);
