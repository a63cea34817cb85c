#pragma once
// One motion quantity of a motion model: a commanded value (target) and a current
// value, moved toward the target in two rate-limited first-order stages (an inner
// value follows the target, the value follows the inner value). Angular controllers
// take every difference along the short arc, held in (-pi, pi].
#include <cstdint>
#include <cstdio>

class UsrInterface;
class UserDataSink;
class Ov_Value;

// One correction of +-2*pi into (-pi, pi].
double wrapAngle(double a);

class LinearCtrl {
public:
    LinearCtrl();
    LinearCtrl(const LinearCtrl&) = delete;
    LinearCtrl& operator=(const LinearCtrl&) = delete;
    ~LinearCtrl();

    // 111 first run, 114 enter, 125/126 the four doubles to/from the FILE* the value carries.
    void notify(int code, Ov_Value* value);
    int cycle() { return step(); }
    void reset();
    void setUserData(UsrInterface* ui);
    void getUserData(UserDataSink* sink, const char* request);

    int step();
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
    double rate(double d) const;
    char* text = nullptr;
};
