/*
 * Maps a radius linearly to a piece count, by plain formulas without shared state.
 */
#include "display/GlSegmentCounts.h"

#include <cmath>

namespace {

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int clampi(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// Radius 100 gives 11500 / 195 = 58.97, so 59 here but 58 from chordArcSegments. Radii up to 5
// give the minimum, 20.
int circleSegments(float r) { return static_cast<int>(std::floor(arcSegments(r) + 0.5f)); }

float arcSegments(float r) { return clampf((r * 80.0f - 500.0f + 4000.0f) / 195.0f, 20.0f, 300.0f); }

int chordArcSegments(float r) { return clampi(static_cast<int>((r * 80.0f - 500.0f + 4000.0f) / 195.0f), 20, 300); }

int sphereSlices(float r) { return static_cast<int>((r * 40.0f - 50.0f + 1000.0f) / 99.0f); }

int sectorSteps(float r) { return clampi(static_cast<int>((r * 30.0f - 250.0f + 10000.0f) / 495.0f), 20, 100); }
