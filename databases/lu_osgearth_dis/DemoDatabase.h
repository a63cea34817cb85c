#pragma once
// The demo database of the runtime as its writer builds it: the scenario "test_dis" with
// its player, the catalogue entry "Land" and three entities that follow repeating go-to
// and wait plans about the DIS origin (one stands still), the six model classes with
// their parts, the routine classes of the entity class, the two graphs and the DIS
// settings with the Entity State sender and receiver. Every id is the one the program's
// class tables carry.
class Database;
class ScnRep;

// Fills an empty database (its id counter the current one).
void buildDemoDatabase(Database& db);
// One more entity of the demo's parts at (x, y), 100 m up, with a plan between there and
// 300 m east of it or without one.
void addDemoEntity(Database& db, ScnRep* scenario, const char* name, int id, double x, double y, bool withPlan);
