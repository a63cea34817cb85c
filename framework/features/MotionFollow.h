#pragma once
// Steers an entity along a trajectory point by point: it picks the point to head for,
// aims beside it by an offset, commands the motion model's heading, speed, altitude
// and pitch, raises the reactions of the points it reaches, and at the end stops,
// follows again or turns round. It drives the motion model only through its operations.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/WCoord.h"
#include "simobjects/Ov_Component.h"

class BasicDyn;
class TrajPoint;
class TrajRep;
class UsrInterface;

class MotionFollow : public Ov_Component {
public:
    enum State { kJoin = -1, kPrepare = 0, kFollow = 1, kFinish = 2, kTurnOut = 3, kTurnBack = 4 };
    enum Status { kIdle = 0, kFollowing = 1, kDone = 2 };
    enum Join { kFirst = 0, kLast = 1, kClosest = 2 };
    enum Mode { kManual = 0, kConstrained = 1, kForced = 2 };
    // Base ticks between runs unless the definition gives a rate.
    static constexpr int kDefaultPeriod = 15;

    MotionFollow();
    explicit MotionFollow(int id);
    ~MotionFollow() override;

    void notify(int code, Ov_Value* value) override;
    int cycle() override;
    void onReset() override {}
    int handleEvent(int code, Ov_Event* event) override;
    void reset() override;
    void setUserData(UsrInterface* ui) override;
    void getUserData(char* target) override;
    virtual void move();
    virtual void move2D();
    virtual void stop();

    int setTrajectory(TrajRep* trajectory, float offset);
    int setTrajectory(const char* name, float offset);
    void startFrom(TrajPoint* point);
    void setDirection(int direction);
    void setPoints(const std::vector<WCoord>& positions);
    int isNearPrevious(const WCoord& position, float distance) const;
    void setSpeed(float speed);
    void setAltitude(float altitude);
    // Deprecated forms, kept for old database code.
    void move(float speed);
    void move2D(float speed);
    void forceSpeed(float speed, int quiet);

    void aimAt(TrajPoint* previous, TrajPoint* target, TrajPoint* next);
    void updateAltitudeAngle();
    void applySpeedMode();

    TrajPoint* targetPoint = nullptr;    // borrowed
    TrajPoint* previousPoint = nullptr;  // borrowed
    TrajRep* trajectory = nullptr;       // borrowed
    std::int32_t running = 0;
    std::int32_t state = kJoin;
    std::int32_t direction = 1;
    double speedToKeep = 0;
    std::int32_t status = kDone;
    std::string trajectoryName;
    double offset = 0;
    std::int32_t join = kFirst;
    std::int32_t speedMode = kForced;
    float forcedSpeed = 0;
    std::int32_t cruise = 0;
    std::int32_t slowDownAt = 4;
    std::int32_t altitudeMode = kConstrained;
    float forcedAltitude = 0;
    std::int32_t autoRun = 0;
    std::int32_t reaimCounter = 0;
    float altitudeClock = 0;
    float lastDistance = 1.0e9f;
    float lastHeadingError = 0;
    double altitudeAngle = 0;
    WCoord aimPoint;
    std::unique_ptr<WCoord> turnPoint;

private:
    BasicDyn* dyn() const;
    TrajRep* findTrajectory(const char* name) const;
    void steer(BasicDyn* d);
    void joinTrajectory(BasicDyn* d);
    int followLeg(BasicDyn* d);
    void reachEnd(BasicDyn* d);
    void makeTurnPoint(BasicDyn* d, double turn, double scale);
    // The point's reach distance against the distance or time to `to` (at least, or
    // strictly more).
    int reached(BasicDyn* d, const TrajPoint* point, const WCoord& to, bool strict = false) const;
    void deprecated(const char* text);
    void chooseSpeedMode(float speed);
};
