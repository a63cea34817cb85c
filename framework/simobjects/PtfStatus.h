#pragma once
// The identity and condition of the platform an entity stands for: category, type
// and subtype, side, damage level and health, a shield that absorbs hits, and flags.
#include <cstdint>

class UsrInterface;
class UserDataSink;
class Ov_Value;

class PtfStatus {
public:
    PtfStatus() { reset(); restore(); }

    void notify(int code, Ov_Value*) { if (code == 111) restore(); }
    void reset();
    void setUserData(UsrInterface* ui);
    void getUserData(UserDataSink* sink, const char* request);

    void hit(int amount) { applyDamage(amount, true); }
    void setDamage(int level, int h);
    int getDamage() const { return damage; }
    int getHealth() const { return health; }
    void setHealth(int h) { health = h; applyDamage(0, false); }
    void applyDamage(int amount, bool shielded);
    int isOpponentStatus(const PtfStatus* other) const;
    void setFine();
    void setDamaged();
    void setCritical();
    void setDead();
    void setLid(int v) { lid = v; }
    void restore() { damage = 0; health = 100; }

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

    int32_t category = 0;
    int32_t type = 1;
    char subtype[80] = {};
    int32_t damage = 0;
    int32_t force = 0;
    int32_t lid = 1;
    int32_t shield = 0;
    int32_t ghost = 0;
    int32_t health = 100;

private:
    static int normForce(int code) { return code == 0 || code == 1 ? code : 2; }
};

// The vehicle's body geometry with the points ahead of and behind it.
struct PtfBody {
public:
    PtfBody() { reset(); }
    void reset();
    void setUserData(UsrInterface* ui);
    double setMaxSteer(float x, int unit);
    double setFrontAxle(float x, int unit);
    double setRearAxle(float x, int unit);
    float size() const;
    float turnRadius() const;

    float width = 0, length = 0, height = 0;
    int32_t showBody = 0;
    float weight = 0;
    float maxSteer = 45;
    float frontAxle = 2;
    float rearAxle = -2;
    float clearance = 0;
    float tilt = 0;
    uint8_t drawn = 0;
};
