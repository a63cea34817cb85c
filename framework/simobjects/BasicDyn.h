#pragma once
// The motion component as an entity reaches it: setters and getters of the motion
// quantities (metres, metres per second, radians) and the aiming and reset calls. The
// motion models implement it.
struct WCoord;

class BasicDyn {
public:
    virtual ~BasicDyn() = default;
    virtual void setSpeed(float) {}
    virtual void setHeading(float) {}
    virtual void setAltitude(float) {}
    virtual void setPitch(float) {}
    virtual void setRoll(float) {}
    virtual float getSpeed() { return 0; }
    virtual float getHeading() { return 0; }
    virtual float getAltitude() { return 0; }
    virtual float getPitch() { return 0; }
    virtual float getRoll() { return 0; }
    virtual void setHeadingTo(const WCoord&) {}
    virtual void setHeadingAwayFrom(const WCoord&) {}
    virtual void setPitchTo(const WCoord&) {}
    virtual void resetHeading(float) {}
    virtual void resetAltitude(float) {}
};

// The body dimensions the collision test reads (metres).
struct PtfBody {
    float length = 0;
    float width = 0;
    float height = 0;
};
