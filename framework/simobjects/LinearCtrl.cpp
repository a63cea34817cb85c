/*
 * Gives a rate-limited controller its construction, commands, tuning, state records and reports,
 * while the stepping arithmetic stays inline in the header. The working words are reached through
 * references, so the same methods serve a controller with its own heap block and one that is a
 * slot in a motion model's block. Commands pass through the angular wrap before they are stored,
 * so the flag must be set before an angle is given. Tuning arrives from a user data group and is
 * reported back under the same keys, angular bounds being in degrees outside and radians inside.
 */
#include "simobjects/LinearCtrl.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "dbmodel/SimOutLog.h"
#include "foundation/LeField.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"
#include "simobjects/Ov_Value.h"

namespace {
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;
}  // namespace

LinearCtrl::LinearCtrl() : LinearCtrl(std::make_unique<OwnWords>()) {}

LinearCtrl::LinearCtrl(std::unique_ptr<OwnWords> own) : LinearCtrl(own->words, own->angular, 0)
{
    // The references were bound to the heap block before this move. Moving the pointer leaves the
    // block where it is, so they stay valid for the controller's life.
    own_ = std::move(own);
}

LinearCtrl::LinearCtrl(double* v, double* t, double* s, int32_t* a, double* w, double* b, double* p, double* i,
                       double* l)
    : value(*v), target(*t), scale(*s), angular(*a), weight(*w), bound(*b), period(*p), inner(*i), lastChange(*l)
{
    // The words start as their block makes them (LinearCtrlWords, the angular flags 0).
    reset();
}

LinearCtrl::~LinearCtrl() { std::free(text); }

void LinearCtrl::reset()
{
    angular = 0;
    weight = 1.0;
    bound = 1.0;
}

void LinearCtrl::notify(int code, Ov_Value* v)
{
    switch (code) {
    case kNotifyFirstRun:
        // Reset restores angular, weight and bound only, so the values need their own clearing.
        // The enter case keeps the values and the tuning.
        reset();
        inner = value = target = 0.0;
        [[fallthrough]];
    case kNotifyEnter:
        lastChange = 0.0;
        scale = 1.0;
        period = 1.0;
        maxStep = 1.0;
        break;
    case kNotifyStateToRecording:
        if (v && v->pointer)
            writeState(static_cast<FILE*>(v->pointer));
        break;
    case kNotifyStateFromRecording:
        if (v && v->pointer)
            readState(static_cast<FILE*>(v->pointer));
        break;
    default: break;
    }
}

void LinearCtrl::stepWithThrottle(float throttle)
{
    if (lastChange > target) {
        double saved = scale;
        // The factor runs from 1 at throttle 0 to 10 at throttle 1, with 0.5 giving 5.5. It holds
        // for one step, after which the saved scale returns.
        scale = static_cast<float>(scale) * (throttle * 9.0f + 1.0f);
        step();
        scale = saved;
    } else {
        step();
    }
}

double LinearCtrl::setTarget(double x)
{
    target = wrapIf(x);
    return target;
}

void LinearCtrl::setValue(double x) { value = inner = wrapIf(x); }

void LinearCtrl::setValueAndTarget(double x) { value = target = inner = wrapIf(x); }

void LinearCtrl::configure(int isAngular, double w, double b)
{
    angular = isAngular;
    weight = w;
    bound = b;
    maxStep = 2.0 * bound * period;
}

double LinearCtrl::error() const { return wrapIf(target - value); }

// The comparison is strict, so a tolerance of 0 is never reached. For angles the short arc counts:
// target 3.1 and value -3.1 are about 0.083 apart, not 6.2.
int LinearCtrl::isReached(double tolerance) const { return tolerance > std::fabs(wrapIf(target - value)) ? 1 : 0; }

void LinearCtrl::copySettingsTo(LinearCtrl& other) const
{
    other.scale = scale;
    other.angular = angular;
    other.weight = weight;
    other.bound = bound;
    other.maxStep = maxStep;
}

const char* LinearCtrl::describe()
{
    // The buffer is made on first use and reused, so a later call overwrites the text returned
    // earlier. The destructor frees it.
    if (!text)
        text = static_cast<char*>(std::malloc(50));
    if (!text)
        return "";
    std::snprintf(text, 50, "value(%.2f) target(%.2f) scale(%.3f) agl:%d", value, target, scale, angular);
    return text;
}

namespace {
int putDouble(FILE* f, double v)
{
    uint8_t b[8];
    le::put<double>(b, 0, v);
    return std::fwrite(b, 1, 8, f) == 8;
}
int getDouble(FILE* f, double& v)
{
    uint8_t b[8];
    if (std::fread(b, 1, 8, f) != 8)
        return 0;
    v = le::get<double>(b, 0);
    return 1;
}
}  // namespace

int LinearCtrl::writeState(FILE* f) const
{
    // A failed write ends the chain and returns 0. The order must match the one readState assigns
    // from.
    return putDouble(f, value) && putDouble(f, target) && putDouble(f, inner) && putDouble(f, scale);
}

// A short file leaves the controller as it was.
int LinearCtrl::readState(FILE* f)
{
    double v[4];
    for (double& x : v)
        if (!getDouble(f, x))
            return 0;
    value = v[0];
    target = v[1];
    inner = v[2];
    scale = v[3];
    return 1;
}

void LinearCtrl::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    CInterface* g = ui->getGroup("LinearCtrl");
    if (!g) {
        if (FILE* log = simOutLog())
            std::fprintf(log, "Error LinearCtrl::setUserData(%s)!\n", ui->name);
        return;
    }
    const char* s = g->getValue("agl");
    if (strIsFalse(s))
        angular = 0;
    else if (strIsTrue(s))
        angular = 1;
    s = g->getValue("weight");
    if (*s)
        weight = std::atof(s);
    s = g->getValue("bound");
    // The angular flag is read first because it decides the unit here: a bound of 90 becomes about
    // 1.5708 when angular and stays 90 otherwise.
    if (*s)
        bound = angular ? std::atof(s) * kDegToRad : std::atof(s);
    maxStep = bound * 2.0 * period;
    // The group may just have made the controller angular, so a target stored unwrapped is brought
    // into range.
    if (angular)
        target = wrapAngle(target);
}

void LinearCtrl::sendReport(const char* request)
{
    if (request)
        sendUserData(83, request);
    beginUserData("LinearCtrl");
    putUserData("agl", angular ? "Yes" : "No");
    putUserData("weight", strFromFloat(static_cast<float>(weight)));
    putUserData("bound", strFromFloat(static_cast<float>(angular ? bound * kRadToDeg : bound)));
    endUserData();
}
