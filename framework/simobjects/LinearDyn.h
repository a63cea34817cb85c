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
    void relink() override;

    void clampToGround() override;
    double timeToReach(const WCoord& p) override;
    double timeToReachHorizontally(const WCoord& p) override;
    // The setters write the controllers' block (as each controller's own setter would),
    // not reading the five controller objects: a receiver applying states to many
    // entities touches the block's lines alone.
    void setSpeed(double x) override { setTargetOf(kSpeedSlot, x); }
    void setHeading(double x) override { setTargetOf(kHeadingSlot, wrapAngle(x)); }
    void setAltitude(double x) override
    {
        setPitch(0);
        setTargetOf(kAltitudeSlot, x);
    }
    void setPitch(double x) override { setTargetOf(kPitchSlot, x); }
    void setRoll(double x) override { setTargetOf(kRollSlot, x); }
    void forceSpeed(double x) override { setValueOf(kSpeedSlot, x); }
    void forceHeading(double x) override { setValueOf(kHeadingSlot, x); }
    void forceAltitude(double x) override { setValueOf(kAltitudeSlot, x); }
    void forcePitch(double x) override { setValueOf(kPitchSlot, x); }
    void forceRoll(double x) override { setValueOf(kRollSlot, x); }
    void resetAltitude(double x) override;
    void resetHeading(double x) override { setValueAndTargetOf(kHeadingSlot, x); }
    void resetSpeed(double x) override { setValueAndTargetOf(kSpeedSlot, x); }
    void resetPitch(double x) override { setValueAndTargetOf(kPitchSlot, x); }
    void resetRoll(double x) override { setValueAndTargetOf(kRollSlot, x); }
    int speedReached(float tolerance, int unit) override;
    int headingReached(float tolerance, int unit) override;
    int altitudeReached(float tolerance, int unit) override;
    void addSpeed(double d) override { setTargetOf(kSpeedSlot, ctrlWords.target[kSpeedSlot] + d); }
    void addHeading(double d) override { setTargetOf(kHeadingSlot, ctrlWords.target[kHeadingSlot] + d); }
    void addAltitude(double d) override
    {
        setPitch(0);
        setTargetOf(kAltitudeSlot, ctrlWords.target[kAltitudeSlot] + d);
    }
    void addPitch(double d) override { setTargetOf(kPitchSlot, ctrlWords.target[kPitchSlot] + d); }
    void addRoll(double d) override { setTargetOf(kRollSlot, ctrlWords.target[kRollSlot] + d); }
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
    // The line of the angular flags (with the position's pointer on it), the targets'
    // second line and the altitude's inner value, which its reset writes.
    int setterAddresses(const void* (&at)[kSetterLines]) const override
    {
        at[0] = &ctrlAngular[0];
        at[1] = &ctrlWords.target[kAltitudeSlot];
        at[2] = &ctrlWords.inner[kAltitudeSlot];
        return 3;
    }

    // The values of speed, heading, pitch, roll and altitude, in that order, where this
    // object's class answers them with this class's getters, which read them there;
    // null where a derived class answers one of them itself.
    const double* valuesBlock();
    // From the controllers' block where the class answers all eight getters as this one
    // does: the export's one call then reads one block, not eight calls through the class.
    void publishedValues(Published& out) override;

    // What every cycle reads first, beside the motion words of the base.
    int32_t dim = 3;
    int32_t groundCheck = 1;
    int32_t clampCountdown = 0;

private:
    // Whether the class answers speed, heading and pitch as this one does, so that the
    // cycle reads the controllers itself and not the object's class pointer: 0 not
    // known yet, 1 it does, 2 a derived class answers them.
    int8_t ownGetters_ = 0;
    // The ground flag of the entity's own link as this binding found it (-1 not looked
    // at yet), which the cycle asks while the link is the host: the link's entity
    // changes only with a binding and its definition is set before its models bind, so
    // the link's line is not read every cycle. A host installed from outside is asked.
    int8_t linkGround_ = -1;
    // Whether publishedValues may read the block: 0 not known yet, 1 it may, 2 a derived
    // class answers one of the getters itself.
    int8_t ownPublished_ = 0;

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
    void setTargetOf(CtrlSlot k, double x) { LinearCtrl::setTargetIn(ctrlWords, ctrlAngular, k, x); }
    void setValueOf(CtrlSlot k, double x) { LinearCtrl::setValueIn(ctrlWords, ctrlAngular, k, x); }
    void setValueAndTargetOf(CtrlSlot k, double x) { LinearCtrl::setValueAndTargetIn(ctrlWords, ctrlAngular, k, x); }
    // The three getters the cycle reads, through the class only where it answers them.
    double speedNow() { return ownGetters_ == 1 ? ctrlWords.value[kSpeedSlot] : getSpeed(); }
    double headingNow() { return ownGetters_ == 1 ? ctrlWords.value[kHeadingSlot] : getHeading(); }
    double pitchNow() { return ownGetters_ == 1 ? ctrlWords.value[kPitchSlot] : getPitch(); }
    // Whether this object's class answers the three (or all five) getters with this class's.
    bool gettersAreOwn(bool withRollAndAltitude);
    // Learns whether publishedValues may read the block, then answers it.
    [[gnu::noinline]] void publishedValuesFirst(Published& out);
    // The host's ground flag, from linkGround_ while the host is the entity's own link.
    int hostStartsOnGround();
};
