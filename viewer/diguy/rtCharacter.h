#pragma once
// One animated character: what its messages set, the SDK character that shows it (null
// when the SDK refused it), the path it walks and the time since its values were last
// copied back from the SDK.

#include <cstdint>

#include "foundation/WCoord.h"

class diguyCharacter;
class diguyCharacterPath;

class rtCharacter {
public:
    rtCharacter() = default;
    rtCharacter(const rtCharacter&) = delete;
    rtCharacter& operator=(const rtCharacter&) = delete;
    ~rtCharacter();

    // Prints the rename line, keeps a copy, and tells the SDK character when there is one.
    void rename(const char* newName);
    // A new two-waypoint path from the stored position to the target; a negative speed
    // is chosen from the motion and stored.
    void goTo(const WCoord& target, const char* motion, const char* endAction, float speedIn);
    // Replaces the stored appearance with a copy.
    void setAppearance(const char* text);

    std::int32_t entity = -1;
    char* name = nullptr;  // heap copies, freed with the record
    char* type = nullptr;
    char* appearance = nullptr;
    WCoord position;
    double yaw = 0, pitch = 0, roll = 0;  // degrees, the SDK's yaw
    // Create never sets it: 0 is what a standing character reports, and what the first
    // copy-back would bring anyway.
    float speed = 0;
    diguyCharacter* character = nullptr;  // owned by the SDK scenario
    diguyCharacterPath* path = nullptr;
    float timer = 0;
};

// The name of the next path: "1" for the first path of the run.
extern int gDiguyPathCounter;

// a + (b - a) * r / 32767 with r from the 15-bit generator.
float randomRange(float a, float b);
