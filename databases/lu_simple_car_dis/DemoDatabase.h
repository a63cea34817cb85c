#pragma once
// The demo database of the runtime as its writer builds it: the scenario "Many_Cars"
// with 100 cars on a grid and "Simple" with a car and a second entity, each with its
// player; the six model classes with their parts; the cars' logic "Lgk" with its action
// and three tasks; the Entity State sender and the image generator's command socket.
// Every id is the one the program's class tables carry.
class Database;

// Fills an empty database (its id counter the current one).
void buildDemoDatabase(Database& db);
