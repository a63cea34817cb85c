#pragma once
// The demo database of the runtime as its writer builds it: the scenario "Many_Cars"
// with 100 cars on a grid, driven by land, car and linear dynamics in turn, and
// "Simple" with a car and a helicopter, each scenario with its player and a sloped
// elevation grid for a terrain; the five model classes with their parts; the cars'
// logic "Lgk" with its action and three tasks; the LAN entity sender and the image
// generator's command socket. Every id is the one the program's class tables carry.
class Database;
struct WCoord;

// The slope of the ground, in metres: base + a x + b y, held as whole metres per cell.
inline constexpr double kGroundBase = 40.0;
inline constexpr double kGroundSlopeX = 0.05;
inline constexpr double kGroundSlopeY = 0.02;
// The grid's extent (from -kGroundHalfSize to +kGroundHalfSize each way) and cell size.
inline constexpr double kGroundHalfSize = 400.0;
inline constexpr float kGroundCell = 10.0f;
// The elevation file of both scenarios, as the runtime file names it: a folder of the
// installed data, which the terrain finds in this installation's "Elev" data folder.
inline constexpr const char* kElevFileName = "lu_simple_car_lan.elev";
inline constexpr const char* kElevInstalledPath = "/opt/morvane/orvist/7/Data/Elev/lu_simple_car_lan.elev";
// Where the helicopter of "Simple" stands and how high its skids hold it.
inline constexpr double kHelicopterX = 40.0;
inline constexpr double kHelicopterY = 20.0;
inline constexpr double kHelicopterHat = 1.5;
// The image generator's models the proxies name: every car's and the helicopter's own.
inline constexpr const char* kCarModel = "car";
inline constexpr const char* kHelicopterModel = "helo";

// Fills an empty database (its id counter the current one).
void buildDemoDatabase(Database& db);
