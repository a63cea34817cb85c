#pragma once

// The square a simple car circles clockwise around its start, as measured from the cars'
// states at the top speed of the car logic: its first turn comes a third of the way along
// its first side, so the start lies on the west side, below the north side. Read by the
// ground writer, which paves it, and by the demo test, which frames it.
namespace carcircuit {

constexpr double kSide = 26.7;
constexpr double kStartBelowNorth = 9.4;
constexpr double kStartEastOfWest = 0.8;

// The circuit's edges relative to the car's start (x east, y north).
constexpr double kWest = -kStartEastOfWest;
constexpr double kEast = kSide - kStartEastOfWest;
constexpr double kNorth = kStartBelowNorth;
constexpr double kSouth = kStartBelowNorth - kSide;

}  // namespace carcircuit
