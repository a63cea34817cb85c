#pragma once
// The identity and condition of the platform an entity stands for: category, type
// and subtype, side, damage level and health, a shield that absorbs hits, and flags.
#include <cstdint>

#include "foundation/WCoord.h"
#include "simobjects/Ov_DataModel.h"

class UsrInterface;
class Ov_Entity;
class Ov_Value;

class PtfStatus : public Ov_DataModel {
public:
    PtfStatus()
    {
        reset();
        restore();
    }

    void notify(int code, Ov_Value*) override
    {
        if (code == kNotifyFirstRun)
            restore();
    }
    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<PtfStatus>({kNotifyFirstRun}); }
    void onReset() override {}
    int handleEvent(int, Ov_Event*) override { return 0; }
    void reset() override;
    void setUserData(UsrInterface* ui) override;
    void getUserData(char* request) override { sendReport(request); }
    void sendReport(const char* request);

    void hit(int amount) { applyDamage(amount, true); }
    void setDamage(int level, int h);
    int getDamage() const { return damage; }
    int getHealth() const { return health; }
    void setHealth(int h)
    {
        health = h;
        applyDamage(0, false);
    }
    void applyDamage(int amount, bool shielded);
    int isOpponentStatus(const PtfStatus* other) const;
    // Through the other entity's status; an entity without one is logged and gives 0.
    int isOpponent(Ov_Entity* other) const;
    void setFine();
    void setDamaged();
    void setCritical();
    void setDead();
    void setLid(int v) { lid = v; }
    void restore()
    {
        damage = 0;
        health = 100;
    }

    void setForce(int code) { force = normForce(code); }
    int getForce() const { return normForce(force); }
    int isForce(int code) const { return code >= 0 && code <= 2 && code == force; }

    static const char* categoryName(int code);
    static const char* typeName(int code);
    static const char* damageName(int code);
    static const char* forceName(int code);
    static const char* iffName(int code);
    static int parseCategory(const char* s);
    static int parseType(const char* s);
    static int parseDamage(const char* s);
    static int parseForce(const char* s);
    static int parseIff(const char* s);

    // The map symbol of kind 5 for category, type and force; null when the
    // combination has none (the entity keeps its symbol).
    const char* symbolName() const;
    // Kind 5 only: the entity's map symbol becomes symbolName().
    void setSymbol(int kind);

    // The five values the exporter copies into the pool slot every tick come first and
    // side by side, so that the copy reads one or two cache lines rather than three.
    int32_t category = 0;
    int32_t type = 1;
    int32_t damage = 0;
    int32_t force = 0;
    int32_t health = 100;
    int32_t lid = 1;
    int32_t shield = 0;
    int32_t ghost = 0;
    char subtype[80] = {};

private:
    static int normForce(int code) { return code == 0 || code == 1 ? code : 2; }
};

// The vehicle's body geometry with the points ahead of and behind it.
struct PtfBody : public Ov_DataModel {
public:
    PtfBody() { reset(); }

    // 122 (start of the run) and 112 draw the body once.
    void notify(int code, Ov_Value*) override;
    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<PtfBody>({kNotifyFirstTick, kNotifyStart}); }
    void onReset() override {}
    int handleEvent(int, Ov_Event*) override { return 0; }
    void reset() override;
    void setUserData(UsrInterface* ui) override;
    void getUserData(char* request) override { sendReport(request); }
    void sendReport(const char* request);

    double setMaxSteer(float x, int unit);
    double setFrontAxle(float x, int unit);
    double setRearAxle(float x, int unit);
    float size() const;
    float turnRadius() const;
    // frontPoint and rearPoint from the entity's position and heading.
    void updateAxles();
    // Points along the entity's heading (pitch 0) from its position; the origin
    // without entity.
    WCoord pointAhead(double d);
    WCoord pointBehind(double d);
    WCoord frontBumperPoint(double d);
    WCoord rearBumperPoint(double d);
    // Asks the GUI once to draw the body, when showBody is set.
    void drawBody();

    float width = 0, length = 0, height = 0;
    int32_t showBody = 0;
    float weight = 0;
    float maxSteer = 45;
    float frontAxle = 2;
    float rearAxle = -2;
    WCoord eye;
    WCoord frontPoint;
    WCoord rearPoint;
    float clearance = 0;
    float tilt = 0;
    uint8_t drawn = 0;

private:
    WCoord along(double heading, double d);
};
