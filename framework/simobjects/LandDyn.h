#pragma once
// The ground vehicle: the linear controllers driving it on the horizontal plane along
// its heading, its height clamped to the terrain at intervals, its pitch and roll
// following the slope under its body in the adaptive clamp mode, speed commands
// limited to a range with braking faster than accelerating, and a short crash
// sequence once it is critically damaged.
#include "simobjects/LinearDyn.h"

struct PtfBody;

class LandDyn : public LinearDyn {
public:
    // The settings that reset gives a model of this family.
    struct Defaults {
        double speedWeight, speedBound;
        double headingWeight, pitchWeight, rollWeight;
        int32_t clamped;
        double maxSpeed, minSpeed;
        float updateResolution;
    };

    explicit LandDyn(int id);
    // Free-standing: bound to the host at once, as on its first run.
    explicit LandDyn(MotionHost* owner);

    void notify(int code, Ov_Value* value) override;
    NoticeCodes noticeCodes() const override
    {
        return NoticeCodes::exactly<LandDyn>(
            {kNotifyFirstRun, kNotifyEnter, kNotifyStateToRecording, kNotifyStateFromRecording});
    }
    int cycle() override;
    void reset() override;
    void setUserData(UsrInterface* ui) override;
    void sendReport(const char* request) override;

    void setSpeed(double x) override;
    void addSpeed(double d) override;
    // A ground vehicle's altitude is where it stands.
    double getAltitude() override { return position ? position->z : altitudeCtrl.value; }
    double getAltitudeTarget() override { return getAltitude(); }

    virtual void move(double dt);

    static const char* clampModeName(int m);

    int32_t clamped = 0;
    int32_t clampMode = 0;  // 0 Normal, 1 Adaptive, 2 Gravity Center (read and reported only)
    float updateResolution = 4;
    float terrainPitch = 0;
    float terrainRoll = 0;
    float lastSquaredDistance = 0;
    float requestedSpeed = 0;
    int16_t clampCounter = 0;
    int16_t attitudeCounter = 0;
    WCoord lastClampPosition;
    WCoord lastAttitudePosition;
    WCoord frontProbe;
    WCoord sideProbe;
    PtfBody* body = nullptr;  // the entity's, borrowed

protected:
    void resetTo(const Defaults& d);

private:
    // Body link, ground height and spread-out sampling counters (first run and enter).
    void restartSampling();
    // hat + the ground under p; false when no terrain answers there.
    bool groundHeight(const WCoord& p, double* out);
    void sampleAttitude();
    float horizontalSquaredDistance(const WCoord& from) const;
};
