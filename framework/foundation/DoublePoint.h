#pragma once
// Plain pairs and triples of doubles: the geometry and coordinate helpers pass
// them by reference where a full WCoord would carry a type nobody reads.

struct Point2d {
    double x = 0;
    double y = 0;
};

struct Point3d {
    double x = 0;
    double y = 0;
    double z = 0;
};
