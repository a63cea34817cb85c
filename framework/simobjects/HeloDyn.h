#pragma once
// The helicopter: the linear controllers plus a yaw-rate (spin) controller; the pitch
// follows the speed and its changes, the bank follows the turn, the height above the
// terrain decides landings and crash landings, and a crashed helicopter spins down.
#include "simobjects/LinearDyn.h"

class HeloDyn : public LinearDyn {
public:
    explicit HeloDyn(int id) : LinearDyn(id) {}
    // Free-standing: bound to the host at once, as on its first run.
    explicit HeloDyn(MotionHost* owner);

    void notify(int code, Ov_Value* value) override;
    NoticeCodes noticeCodes() const override
    {
        return NoticeCodes::exactly<HeloDyn>(
            {kNotifyFirstRun, kNotifyEnter, kNotifyStateToRecording, kNotifyStateFromRecording});
    }
    int cycle() override;
    void reset() override;
    void setUserData(UsrInterface* ui) override;
    void sendReport(const char* request) override;

    void startFall() override;
    void setSpeed(double x) override;
    void setAltitude(double x) override;
    void addSpeed(double d) override { setSpeed(speedCtrl.value + d); }
    void addAltitude(double d) override { setAltitude(altitudeCtrl.value + d); }
    void crash() override;

    virtual void setSpin(double x) { spinCtrl.setTarget(x); }
    virtual void changeSpin(double d) { spinCtrl.setTarget(spinCtrl.target + d); }
    virtual double getSpin() { return spinCtrl.value; }
    // Down to the ground under the position, stopping.
    virtual void land();

private:
    // The spin controller's step words, inside the model with the other controllers'.
    LinearCtrlWords<1> spinWords_;
    int32_t spinAngular_[1] = {0};

public:
    LinearCtrl spinCtrl{spinWords_, spinAngular_, 0};
    double landingSpeed = 2;
    int32_t groundCountdown = 0;

private:
    void restartChecks();
    void move(double dt);
    double ctrlPeriod() const { return headingCtrl.period; }
    void turnBy(double da);
    // The ground check of normal flight: landing, crash landing or lift-off.
    void checkGround();
};
