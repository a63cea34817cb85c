#pragma once
// Random numbers for plan points, logic delays and colours. Everything except
// randNormal draws from one 15-bit generator (0..32767), the range the
// scenario databases were tuned for, so results do not depend on the C library.

// Largest value randNext returns.
constexpr int kRandMax = 32767;

// Reseeds the 15-bit generator (the state starts at 1).
void randSeed(unsigned seed);
// Next draw of the 15-bit generator, 0..32767, or of the installed source.
int randNext();

// Test seam: every draw of randNext comes from src while it is installed;
// null puts the generator back. A source must return 0..32767.
using RandSource = int (*)();
void randSetSource(RandSource src);

// rand / 32767 * (b - a) + a: both ends reachable.
double randomUniform(double a, double b);
// a + (k - 1)(b - a) / 32766 with k = rand % 32767 + 1; exactly a for k 1, b for k 32767.
double randomUniform2(double a, double b);
// Normal deviate from a freshly seeded mt19937 (std::random_device) on every call.
double randNormal(double mean, double sigma);
double randNormal2(double mean, double sigma);
// Polar method on the 15-bit generator; the second deviate is kept for the next call.
double randNormalPolar(double mean, double sigma);
// Forgets the deviate randNormalPolar keeps (tests start from a known state).
void randNormalPolarReset();
double randTriangular(double min, double max, double mode);
double randLaplace(double mu, double b);
