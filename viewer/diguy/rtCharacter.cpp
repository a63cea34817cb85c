/*
 * Keeps a character's own text copies and sends it along SDK paths. A walk starts from the stored
 * position, so that must be up to date before goTo is called. The SDK character is not destroyed
 * here.
 */
#include "rtCharacter.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "diguy/diguy.h"
#include "foundation/Random.h"
#include "foundation/StringCopy.h"
#include "CharacterSdk.h"

int gDiguyPathCounter = 1;

namespace {
// The last two waypoint values the SDK expects.
constexpr float kWaypointReserved = -16384.0f;

// Ignores case; a motion not listed here gives 0, like standing.
float motionSpeed(const char* motion)
{
    if (strcasecmp(motion, "stand") == 0 || strcasecmp(motion, "stop") == 0)
        return 0.0f;
    if (strcasecmp(motion, "walk") == 0)
        return randomRange(1.0f, 1.5f);
    if (strcasecmp(motion, "jog") == 0)
        return randomRange(2.5f, 3.0f);
    return 0.0f;
}
}  // namespace

// Both ends can occur: a = 1, b = 1.5 and a draw of 0 give 1, a draw of kRandMax gives 1.5.
float randomRange(float a, float b) { return a + (b - a) * float(randNext()) / float(kRandMax); }

rtCharacter::~rtCharacter()
{
    free(name);
    free(type);
    free(appearance);
}

void rtCharacter::rename(const char* newName)
{
    printf("DI-Guy rename %s -> %s\n", name ? name : "", newName);
    // Copied before the old text is freed, so newName may be the stored name itself.
    char* copy = strDup(newName);
    free(name);
    name = copy;
    if (character)
        character->set_name(name);
}

void rtCharacter::setAppearance(const char* text)
{
    char* copy = strDup(text);
    free(appearance);
    appearance = copy;
}

void rtCharacter::goTo(const WCoord& target, const char* motion, const char* endAction, float speedIn)
{
    diguyScenario* scenario = theDiguyScenario();
    if (!character || !scenario)
        return;
    char pathName[16];
    snprintf(pathName, sizeof pathName, "%d", gDiguyPathCounter);
    diguyWaypoint* start = scenario->create_waypoint(float(position.x), float(position.y), float(position.z),
                                                     float(yaw), 0, 0, kWaypointReserved, kWaypointReserved);
    diguyWaypoint* end = scenario->create_waypoint(float(target.x), float(target.y), float(target.z), 0, 0, 0,
                                                   kWaypointReserved, kWaypointReserved);
    printf("[%d] %s path %s (%f,%f,%f)\n", gDiguyPathCounter, name ? name : "", pathName, position.x, position.y,
           position.z);
    path = character->create_simple_path(pathName, start, end, nullptr, motion, endAction);
    // Only a chosen speed is stored: -1 with "walk" stores 1 to 1.5, while a given speed goes to
    // the SDK alone.
    if (speedIn < 0) {
        speedIn = motionSpeed(motion);
        speed = speedIn;
    }
    character->set_speed(speedIn);
    character->force_path(pathName, 0.5f);
    // The path keeps its own copies of the waypoints, so both can go now.
    scenario->destroy_waypoint(start);
    scenario->destroy_waypoint(end);
    ++gDiguyPathCounter;
}
