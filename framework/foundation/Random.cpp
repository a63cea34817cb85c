#include "foundation/Random.h"

#include <cmath>
#include <random>

namespace {

unsigned gState = 1;
RandSource gSource = nullptr;

// Second deviate of the polar method, handed out by the next call.
double gPolarCached = 0.0;
bool gPolarHasCached = false;

double unit15() { return static_cast<double>(randNext()) / kRandMax; }

}  // namespace

void randSeed(unsigned seed) { gState = seed; }

int randNext()
{
    if (gSource)
        return gSource();
    gState = gState * 214013u + 2531011u;
    return static_cast<int>((gState >> 16) & 0x7FFFu);
}

void randSetSource(RandSource src) { gSource = src; }

double randomUniform(double a, double b) { return unit15() * (b - a) + a; }

double randomUniform2(double a, double b)
{
    const int k = randNext() % 32767 + 1;
    // The general formula rounds at the ends; the ends are meant to be hit exactly.
    if (k == 1)
        return a;
    if (k == 32767)
        return b;
    return (k * (b - a) - b + 32767.0 * a) / 32766.0;
}

double randNormal(double mean, double sigma)
{
    std::random_device device;
    std::mt19937 twister(device());
    std::normal_distribution<double> normal(0.0, 1.0);
    // Scaling a standard deviate gives what normal_distribution(mean, sigma) gives
    // and also accepts a sigma of 0 or below.
    return normal(twister) * sigma + mean;
}

double randNormal2(double mean, double sigma) { return randNormal(mean, sigma); }

double randNormalPolar(double mean, double sigma)
{
    if (gPolarHasCached) {
        gPolarHasCached = false;
        return gPolarCached * sigma + mean;
    }
    double u, v, s;
    do {
        u = 2.0 * randNext() / kRandMax - 1.0;
        v = 2.0 * randNext() / kRandMax - 1.0;
        s = u * u + v * v;
    } while (s == 0.0 || s > 1.0);
    const double f = std::sqrt(-2.0 * std::log(s) / s);
    gPolarCached = f * v;
    gPolarHasCached = true;
    return f * u * sigma + mean;
}

void randNormalPolarReset() { gPolarHasCached = false; }

double randTriangular(double min, double max, double mode)
{
    const double d = unit15();
    if ((mode - min) / (max - min) >= d)
        return min + std::sqrt((max - min) * d * (mode - min));
    return max - std::sqrt((1.0 - d) * (max - min) * (max - mode));
}

double randLaplace(double mu, double b)
{
    int draw;
    // ln 0 would give an infinite delay: a draw of 0 is drawn again.
    do
        draw = randNext();
    while (draw == 0);
    const double c = std::log(static_cast<double>(draw) / kRandMax);
    return unit15() < 0.5 ? mu + c * b : mu - c * b;
}
