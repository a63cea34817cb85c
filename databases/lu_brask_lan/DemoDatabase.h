#pragma once
// The demo database of the runtime as its writer builds it: the scenario "Basic" with
// its player, an aircraft (class 12) and a ground vehicle (class 26) that follows the
// trajectory "Loop" from its start routine to its end routine, the five model classes
// with their parts, the routine classes of the entity class, and the two LAN sockets
// to the image generator. Every id is the one the program's class tables carry.
class Database;

// Fills an empty database (its id counter the current one).
void buildDemoDatabase(Database& db);
