#pragma once
// The demo database of the runtime as its writer builds it: the scenario "Simple" with
// its player and two aircraft over the Gulf of Lion, one on the linear motion model
// sending geodetic positions (standing at its start at first), one on the fixed-wing
// model sending geocentric ones (flying north from the start), each holding its speed
// and heading a while and then flying its go-to loop; the five model classes with their
// parts, the routine classes of the entity class, the three graph classes and the two
// LAN sockets to the image generator. Every id is the one the program's class tables
// carry.
#include "foundation/WCoord.h"

class Database;

// One aircraft of the scenario: its geodetic start and the point its loop turns at.
struct FlightPlan {
    const char* name;
    int classId;
    const char* motion;  // "LinearDyn" or "WingDyn"
    const char* model;   // the image generator's model
    const char* coords;  // "LLA" or "ECEF"
    WCoord start;        // geodetic: latitude, longitude (degrees), altitude (m)
    WCoord turn;
    float startSpeed;   // m/s: a wing needs its flying speed from the first cycle
    int waitSeconds;    // holding its speed and heading before the loop
    const char* speed;  // the go-to speed, m/s
};

// The two aircraft, the geodetic one first.
const FlightPlan* flightPlans();
inline constexpr int kFlightCount = 2;

// Fills an empty database (its id counter the current one).
void buildDemoDatabase(Database& db);
