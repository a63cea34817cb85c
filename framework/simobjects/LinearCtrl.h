#pragma once
// One motion quantity of a motion model: a commanded value (target) and a current
// value, moved toward the target in two rate-limited first-order stages (an inner
// value follows the target, the value follows the inner value). Angular controllers
// take every difference along the short arc, held in (-pi, pi].
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "simobjects/Ov_DataModel.h"

class UsrInterface;
class Ov_Value;

// One correction of +-2*pi into (-pi, pi]. Inline: every step of an angular
// controller takes it four times.
inline double wrapAngle(double a)
{
    constexpr double kPi = 3.14159265358979323846;
    if (a > kPi)
        return a - 2.0 * kPi;
    if (a < -kPi)
        return a + 2.0 * kPi;
    return a;
}

// The words the step of N controllers reads and writes, side by side: slot k of each
// array is controller k's. A motion model keeps its controllers' words in one such block,
// so that its cycle and the readers of its values touch a few cache lines, not two for
// each controller. The angular flags are apart, for the owner to place beside its own
// words (eight arrays of five doubles fill five lines exactly).
template <int N>
struct LinearCtrlWords {
    LinearCtrlWords()
    {
        for (int k = 0; k < N; ++k) {
            value[k] = target[k] = inner[k] = lastChange[k] = 0.0;
            scale[k] = weight[k] = bound[k] = period[k] = 1.0;
        }
    }
    double value[N];
    double target[N];
    double scale[N];
    double weight[N];
    double bound[N];
    double period[N];
    double inner[N];
    double lastChange[N];
};

// A data model so that its tuning comes from user data, is reported to the GUI and
// its state goes to and from state files; the motion models embed and step it.
class LinearCtrl : public Ov_DataModel {
public:
    LinearCtrl();
    // A controller whose step words are slot k of its owner's block and flags, taken as
    // they hold them (a block starts with a controller's first values).
    template <int N>
    LinearCtrl(LinearCtrlWords<N>& words, int32_t (&angularFlags)[N], int k)
        : LinearCtrl(&words.value[k], &words.target[k], &words.scale[k], &angularFlags[k], &words.weight[k],
                     &words.bound[k], &words.period[k], &words.inner[k], &words.lastChange[k])
    {}
    // The words are the controller's own or its owner's: never shared with a copy.
    LinearCtrl(const LinearCtrl&) = delete;
    LinearCtrl& operator=(const LinearCtrl&) = delete;
    ~LinearCtrl() override;

    // 111 first run, 114 enter, 125/126 the four doubles to/from the FILE* the value carries.
    void notify(int code, Ov_Value* value) override;
    int cycle() override { return step(); }
    void onReset() override {}
    int handleEvent(int, Ov_Event*) override { return 0; }
    void reset() override;
    void setUserData(UsrInterface* ui) override;
    void getUserData(char* request) override { sendReport(request); }
    // The report block, after the request as a code-83 record when there is one.
    void sendReport(const char* request);

    int step() override { return stepWords(value, target, scale, angular, weight, bound, period, inner, lastChange); }
    // The step of controller k of a block, as its controller's step() would take it.
    template <int N>
    static int stepIn(LinearCtrlWords<N>& w, const int32_t (&angularFlags)[N], int k)
    {
        return stepWords(w.value[k], w.target[k], w.scale[k], angularFlags[k], w.weight[k], w.bound[k], w.period[k],
                         w.inner[k], w.lastChange[k]);
    }
    // The setters of controller k of a block, as its controller's setTarget, setValue and
    // setValueAndTarget take them: an owner's setters write its block without reading the
    // controller object, a line apart for each controller.
    template <int N>
    static void setTargetIn(LinearCtrlWords<N>& w, const int32_t (&angularFlags)[N], int k, double x)
    {
        w.target[k] = wrapIf(angularFlags[k], x);
    }
    template <int N>
    static void setValueIn(LinearCtrlWords<N>& w, const int32_t (&angularFlags)[N], int k, double x)
    {
        w.value[k] = w.inner[k] = wrapIf(angularFlags[k], x);
    }
    template <int N>
    static void setValueAndTargetIn(LinearCtrlWords<N>& w, const int32_t (&angularFlags)[N], int k, double x)
    {
        w.value[k] = w.target[k] = w.inner[k] = wrapIf(angularFlags[k], x);
    }
    void stepWithThrottle(float throttle);
    double setTarget(double x);
    void setValue(double x);
    void setValueAndTarget(double x);
    void setAngular() { angular = 1; }
    void configure(int isAngular, double w, double b);
    double error() const;
    int isReached(double tolerance) const;
    void copySettingsTo(LinearCtrl& other) const;
    void copySettingsFrom(const LinearCtrl& other) { other.copySettingsTo(*this); }
    const char* describe();

    // The four doubles of a state file, little-endian, in file order.
    int writeState(FILE* file) const;
    int readState(FILE* file);

private:
    // The words of a controller made alone, apart on the heap; a controller of a block
    // has none of its own (the words below refer to either), so that a motion model
    // holding five of them does not carry five unused sets.
    struct OwnWords {
        LinearCtrlWords<1> words;
        int32_t angular[1] = {0};
    };
    std::unique_ptr<OwnWords> own_;
    explicit LinearCtrl(std::unique_ptr<OwnWords> own);
    LinearCtrl(double* v, double* t, double* s, int32_t* a, double* w, double* b, double* p, double* i, double* l);

public:
    double& value;
    double& target;
    double& scale;
    int32_t& angular;
    double& weight;
    double& bound;
    double& period;
    double maxStep = 1.0;
    double& inner;
    double& lastChange;

private:
    static double wrapIf(int32_t angular, double x) { return angular ? wrapAngle(x) : x; }
    double wrapIf(double x) const { return wrapIf(angular, x); }
    // d / weight clamped to +-bound. A zero weight would make 0/0 a NaN that slips
    // through the clamp: the rate is then the bound by the error's sign, 0 for none.
    static double rate(double weight, double bound, double d)
    {
        double r;
        if (weight == 0.0)
            r = d > 0.0 ? bound : (d < 0.0 ? -bound : 0.0);
        else
            r = d / weight;
        if (r < -bound)
            return -bound;
        return r < bound ? r : bound;
    }
    // Whether a step leaves every word as it is: value, inner value and target one same
    // finite number (not -0, which the inner stage's sum would turn into +0; an angle
    // inside the range its wrap keeps), no change left over, and a rate that can only be
    // 0 (weight and bound above 0, period and scale finite). Each difference and rate of
    // the step is then +0 and its result is the words it read, bit for bit; a motion
    // model holding its speed, pitch and roll passes their divisions by.
    [[gnu::always_inline]] static bool stepKeeps(double value, double target, double scale, int32_t angular,
                                                 double weight, double bound, double period, double inner,
                                                 double lastChange)
    {
        constexpr double kPi = 3.14159265358979323846;
        const uint64_t x = std::bit_cast<uint64_t>(target);
        return std::bit_cast<uint64_t>(value) == x && std::bit_cast<uint64_t>(inner) == x &&
               std::bit_cast<uint64_t>(lastChange) == 0 && x != std::bit_cast<uint64_t>(-0.0) &&
               (angular ? std::fabs(target) <= kPi : std::isfinite(target)) && weight > 0.0 && bound > 0.0 &&
               std::isfinite(period) && std::isfinite(scale);
    }
    // Inlined by force: a motion model's cycle then steps its block at fixed offsets.
    [[gnu::always_inline]] static int stepWords(double& value, double target, double scale, int32_t angular,
                                                double weight, double bound, double period, double& inner,
                                                double& lastChange)
    {
        constexpr double kSnap = 0.001;
        if (stepKeeps(value, target, scale, angular, weight, bound, period, inner, lastChange))
            return 0;
        double d = wrapIf(angular, target - inner);
        lastChange = weight == 0.0 ? rate(weight, bound, d) : d / weight;
        double r = rate(weight, bound, d);
        inner = wrapIf(angular, inner + period * r * scale);
        double e = wrapIf(angular, inner - value);
        lastChange = e;
        // The output snaps to the target only when the target is as close as the inner
        // value; a slow inner stage must not let a far target jump in one step.
        double t = wrapIf(angular, target - inner);
        if (e >= -kSnap && e <= kSnap && t >= -kSnap && t <= kSnap) {
            value = target;
            return 0;
        }
        double q = rate(weight, bound, e);
        lastChange = period * q;
        value = wrapIf(angular, value + period * q * scale);
        return 0;
    }
    char* text = nullptr;
};
