#pragma once
// The fixed-wing aircraft: the linear controllers plus the ground roll, rotation and
// climb-out of a take-off, an autopilot banking toward the commanded heading and
// pitching toward the commanded altitude, a joystick mode, the stall sink, touch-down,
// crash landing, a spiralling fall and optional turbulence.
#include "simobjects/LinearDyn.h"

class WingDyn : public LinearDyn {
public:
    explicit WingDyn(int id) : LinearDyn(id) {}
    // Free-standing: bound to the host at once, as on its first run.
    explicit WingDyn(MotionHost* owner);

    void notify(int code, Ov_Value* value) override;
    NoticeCodes noticeCodes() const override
    {
        return NoticeCodes::exactly<WingDyn>(
            {kNotifyFirstRun, kNotifyEnter, kNotifyStateToRecording, kNotifyStateFromRecording});
    }
    int cycle() override;
    void reset() override;
    void setUserData(UsrInterface* ui) override;
    void sendReport(const char* request) override;

    void startFall() override;
    void setAltitudeMode(int m, float value, int unit) override;
    void setSpeed(double x) override;
    void setHeading(double x) override;
    void setAltitude(double x) override;
    void setPitch(double x) override;
    void addSpeed(double d) override { setSpeed(static_cast<float>(speedCtrl.value + d)); }
    void addHeading(double d) override;
    void addAltitude(double d) override { setAltitude(static_cast<float>(altitudeCtrl.value + d)); }
    void addPitch(double d) override { setPitch(pitchCtrl.value + d); }
    virtual void updatePosition();

    void setTurbulence(double amp1Deg, double amp2Deg, double periodSeconds);
    int applyTurbulence();

    double landingSpeed = 33.333333333333336;
    float maxRoll = 15;
    float maxPitchUp = 50;
    float maxPitchDown = -20;
    double fixedTurnRate = 0;
    double fixedClimbRate = 0;
    double manTurnRate = 15;
    float slope = 0;
    float extraSink = 0;
    int32_t turbulenceCount = 0;
    int32_t turbulenceLength = 100;
    double turbulencePhase1 = 0;
    double turbulencePhase2 = 0;
    double turbulenceAmp1 = 0.017453292519943295;
    double turbulenceAmp2 = 0.03490658503988659;
    double turbulencePeriod = 1.0;
    double turbulenceFactor = 1.0;
    int32_t groundCountdown = 0;

private:
    void firstRunState();
    void groundTest();
    void newBurst();
    double ctrlPeriod() const { return speedCtrl.period; }
    // 1 when the ground-contact check ended the cycle before the velocity update.
    int groundContact();
};
