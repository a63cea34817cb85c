#pragma once
// One motion quantity of a motion model: a commanded value (target) and a current
// value, moved toward the target in two rate-limited first-order stages (an inner
// value follows the target, the value follows the inner value). Angular controllers
// take every difference along the short arc, held in (-pi, pi].
#include <cstdint>
#include <cstdio>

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

// A data model so that its tuning comes from user data, is reported to the GUI and
// its state goes to and from state files; the motion models embed and step it.
class LinearCtrl : public Ov_DataModel {
public:
    LinearCtrl();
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

    int step() override;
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

    double value = 0.0;
    double target = 0.0;
    double scale = 1.0;
    int32_t angular = 0;
    double weight = 1.0;
    double bound = 1.0;
    double period = 1.0;
    double maxStep = 1.0;
    double inner = 0.0;
    double lastChange = 0.0;

private:
    double wrapIf(double x) const { return angular ? wrapAngle(x) : x; }
    // d / weight clamped to +-bound. A zero weight would make 0/0 a NaN that slips
    // through the clamp: the rate is then the bound by the error's sign, 0 for none.
    double rate(double d) const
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
    char* text = nullptr;
};
