#pragma once
// The motion settings of a route point, one shape in map points and path points: the
// speed rule, speed, arrival time, reach distance and unit, and the reaction.

// Copies the settings and the reaction from one route point to another.
template <class From, class To>
void copyRouteSettings(const From& from, To& to)
{
    to.speedMode = from.speedMode;
    to.arrivalTime = from.arrivalTime;
    to.speed = from.speed;
    to.reachDistance = from.reachDistance;
    to.reachUnit = from.reachUnit;
    from.reaction.copyTo(&to.reaction);
}
