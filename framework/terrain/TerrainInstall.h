#pragma once
// Makes the database root and its scenarios hold real terrains and a real globe image
// set: every program, database writer and test program that reads databases calls it
// once at start.
void installTerrain();
