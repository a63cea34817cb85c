#pragma once
// How many pieces the curved primitives are drawn with, from their radius. Float
// arithmetic throughout; the clamps bound the work of one shape.

// Circle points: 20..300, rounded half up.
int circleSegments(float r);
// Arc divisions (the arc steps by (pi/2) / arcSegments): 20..300, not rounded.
float arcSegments(float r);
// Points of a half circle on a chord: 20..300, truncated.
int chordArcSegments(float r);
// Slices (and stacks) of spheres and cylinders, truncated, not clamped.
int sphereSlices(float r);
// Steps along each side of a spherical sector volume: 20..100, truncated.
int sectorSteps(float r);
