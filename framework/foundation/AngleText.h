#pragma once
// Latitude and longitude texts (degrees, minutes and seconds, or decimal
// degrees in decimal-degrees mode), and the angle and altitude tests flight
// plans read their numbers with. Texts are scratch strings.

// Process-wide: nonzero writes latitudes and longitudes as decimal degrees.
void setDecimalDegrees(int mode);
int decimalDegrees();

// "N48:51:30.240" ("S" for 0 and below), or "%.8g" in decimal mode unless forced.
char* fmtLatitude(double degrees, int force);
// "E002:15:0.000" ("W" for 0 and below), or "%.8g" in decimal mode unless forced.
char* fmtLongitude(double degrees, int force);
// Degrees of "N45:30:36", "45N30", "S45:30" or "45.25"; S and W are negative.
double parseLatLon(const char* text);
int isCompassLetter(const char* text);

double radToDeg360(double radians);
double degToRad2Pi(double degrees);
// Its absolute value exceeds 2 pi.
int angleLooksDegrees(float angle);
// At least 100 and its whole part a multiple of 100.
int altitudeLooksFeet(float altitude);
