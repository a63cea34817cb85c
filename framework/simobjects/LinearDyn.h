#pragma once
// The general motion model: every motion quantity is a LinearCtrl moving its value
// toward its command, and the position follows from speed, heading and pitch.
#include "simobjects/BasicDyn.h"
#include "simobjects/LinearCtrl.h"

class LinearDyn : public BasicDyn {
public:
    explicit LinearDyn(int id);
    // Free-standing: id 0, bound to the host at once.
    explicit LinearDyn(MotionHost* owner);

    void notify(int code, Ov_Value* value) override;
    NoticeCodes noticeCodes() const override
    {
        return NoticeCodes::exactly<LinearDyn>(
            {kNotifyFirstRun, kNotifyEnter, kNotifyStateToRecording, kNotifyStateFromRecording});
    }
    int cycle() override;
    void reset() override;
    void setUserData(UsrInterface* ui) override;
    void sendReport(const char* request) override;

    void clampToGround() override;
    double timeToReach(const WCoord& p) override;
    double timeToReachHorizontally(const WCoord& p) override;
    void setSpeed(double x) override { speedCtrl.setTarget(x); }
    void setHeading(double x) override { headingCtrl.setTarget(wrapAngle(x)); }
    void setAltitude(double x) override
    {
        setPitch(0);
        altitudeCtrl.setTarget(x);
    }
    void setPitch(double x) override { pitchCtrl.setTarget(x); }
    void setRoll(double x) override { rollCtrl.setTarget(x); }
    void forceSpeed(double x) override { speedCtrl.setValue(x); }
    void forceHeading(double x) override { headingCtrl.setValue(x); }
    void forceAltitude(double x) override { altitudeCtrl.setValue(x); }
    void forcePitch(double x) override { pitchCtrl.setValue(x); }
    void forceRoll(double x) override { rollCtrl.setValue(x); }
    void resetAltitude(double x) override;
    void resetHeading(double x) override { headingCtrl.setValueAndTarget(x); }
    void resetSpeed(double x) override { speedCtrl.setValueAndTarget(x); }
    void resetPitch(double x) override { pitchCtrl.setValueAndTarget(x); }
    void resetRoll(double x) override { rollCtrl.setValueAndTarget(x); }
    int speedReached(float tolerance, int unit) override;
    int headingReached(float tolerance, int unit) override;
    int altitudeReached(float tolerance, int unit) override;
    void addSpeed(double d) override { speedCtrl.setTarget(speedCtrl.target + d); }
    void addHeading(double d) override { headingCtrl.setTarget(headingCtrl.target + d); }
    void addAltitude(double d) override
    {
        setPitch(0);
        altitudeCtrl.setTarget(altitudeCtrl.target + d);
    }
    void addPitch(double d) override { pitchCtrl.setTarget(pitchCtrl.target + d); }
    void addRoll(double d) override { rollCtrl.setTarget(rollCtrl.target + d); }
    double getSpeed() override { return ctrlWords.value[kSpeedSlot]; }
    double getHeading() override { return ctrlWords.value[kHeadingSlot]; }
    double getAltitude() override { return ctrlWords.value[kAltitudeSlot]; }
    double getPitch() override { return ctrlWords.value[kPitchSlot]; }
    double getRoll() override { return ctrlWords.value[kRollSlot]; }
    double getSpeedTarget() override { return ctrlWords.target[kSpeedSlot]; }
    double getHeadingTarget() override { return ctrlWords.target[kHeadingSlot]; }
    double getAltitudeTarget() override { return ctrlWords.target[kAltitudeSlot]; }
    double getPitchTarget() override { return ctrlWords.target[kPitchSlot]; }
    double getRollTarget() override { return ctrlWords.target[kRollSlot]; }
    int valueAddresses(const void* (&at)[kValueLines]) const override
    {
        at[0] = &ctrlWords.value[kSpeedSlot];
        at[1] = &ctrlWords.value[kHeadingSlot];
        at[2] = &ctrlWords.value[kPitchSlot];
        at[3] = &ctrlWords.value[kRollSlot];
        return 4;
    }

    // The values of speed, heading, pitch, roll and altitude, in that order, where this
    // object's class answers them with this class's getters, which read them there;
    // null where a derived class answers one of them itself.
    const double* valuesBlock();

    // What every cycle reads first, beside the motion words of the base.
    int32_t dim = 3;
    int32_t groundCheck = 1;
    int32_t clampCountdown = 0;

private:
    // Whether the class answers speed, heading and pitch as this one does, so that the
    // cycle reads the controllers itself and not the object's class pointer: 0 not
    // known yet, 1 it does, 2 a derived class answers them.
    int32_t ownGetters_ = 0;

protected:
    // The controllers' angular flags (slots as in ctrlWords below), on the line of the
    // cycle's own words.
    int32_t ctrlAngular[5] = {0, 0, 0, 0, 0};
    // The five controllers' step words on the five lines after the cycle's own words:
    // the cycle steps them here and the getters read them here, the values of speed,
    // heading, pitch and roll from the block's first line.
    enum CtrlSlot { kSpeedSlot, kHeadingSlot, kPitchSlot, kRollSlot, kAltitudeSlot };
    alignas(64) LinearCtrlWords<5> ctrlWords;

public:
    LinearCtrl altitudeCtrl{ctrlWords, ctrlAngular, kAltitudeSlot};
    LinearCtrl speedCtrl{ctrlWords, ctrlAngular, kSpeedSlot};
    LinearCtrl headingCtrl{ctrlWords, ctrlAngular, kHeadingSlot};
    LinearCtrl pitchCtrl{ctrlWords, ctrlAngular, kPitchSlot};
    LinearCtrl rollCtrl{ctrlWords, ctrlAngular, kRollSlot};
    double minSpeed = -10;
    double maxSpeed = 500;
    double minAltitude = 0;
    double maxAltitude = 15000;

protected:
    void bind() override;
    void moveHorizontally(double d);
    void updatePosition3D(double dt);

private:
    void describeTickSpans();
    // The three getters the cycle reads, through the class only where it answers them.
    double speedNow() { return ownGetters_ == 1 ? ctrlWords.value[kSpeedSlot] : getSpeed(); }
    double headingNow() { return ownGetters_ == 1 ? ctrlWords.value[kHeadingSlot] : getHeading(); }
    double pitchNow() { return ownGetters_ == 1 ? ctrlWords.value[kPitchSlot] : getPitch(); }
    // Whether this object's class answers the three (or all five) getters with this class's.
    bool gettersAreOwn(bool withRollAndAltitude);
};
