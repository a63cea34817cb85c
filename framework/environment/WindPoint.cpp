/*
 * Resets, writes and scans one wind point, with read taking the fields in the order write prints
 * them.
 */
#include "environment/WindPoint.h"

void WindPoint::resetValues()
{
    radius = 1000.0f;
    direction = 0;
    speed = 0;
    temperature = 25.0f;
    pressure = 101325.0f;
}

void WindPoint::write(FILE* file) const
{
    position.write(file);
    std::fprintf(file, "%f\t%f\t%f\n", radius, direction, speed);
    std::fprintf(file, "%f\t%f\n", temperature, pressure);
}

int WindPoint::read(FILE* file, int version)
{
    if (!position.read(file) || std::fscanf(file, "%f\t%f\t%f\n", &radius, &direction, &speed) != 3)
        return 0;
    // Records up to version 253 have no such line, and both fields then keep their earlier values.
    if (version > 253 && std::fscanf(file, "%f\t%f\n", &temperature, &pressure) != 2)
        return 0;
    return 1;
}
