/*
 * Holds two parts of an entity: its status (category, type, force, health) and its body
 * (dimensions, axles, drawing). Both read their fields from a named group of a user interface in
 * setUserData and send them back under the same keys in sendReport. The status turns codes into
 * names and names into codes through tables whose order is the code, and derives a symbol name
 * from them. The body turns offsets along the entity's heading into world points, and draws itself
 * once until it is reset.
 */
#include "simobjects/PtfStatus.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dbmodel/SimOutLog.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"
#include "dbmodel/EntRep.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/BodyDrawer.h"
#include "simobjects/LinearCtrl.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/RunContext.h"
#include "foundation/Units.h"

namespace {
// The index is the code. parseCategory lists the codes by hand, so a change here must be made
// there too.
const char* const kCategories[] = {"Land", "Wing",   "Surface",   "SubSurface", "Helo",  "LifeForm",
                                   "Site", "Weapon", "ECM/Decoy", "Space",      "Other", "Explosive"};
// parseType searches this table, but symbolName tests the codes 7, 9, 11, 15 and 20 directly, so
// new names belong at the end.
const char* const kTypes[] = {"Unknown",   "Transport",  "Ship",     "Helicopter", "Aircraft",  "Fighter",
                              "Submarine", "Infantry",   "Truck",    "Tank",       "Launcher",  "Building",
                              "Missile",   "Factory",    "UAV",      "Carrier",    "Soldier",   "Civilian",
                              "Torpedo",   "Mine",       "Emitter",  "Satellite",  "Car",       "Chaff",
                              "Flare",     "Electronic", "Acoustic", "Frigate",    "SmallBoat", "IED"};
const char* const kDamages[] = {"Fine", "Damaged", "Critical", "Dead"};
const char* const kForces[] = {"Blue", "Red", "White"};
const char* const kIffs[] = {"Friend", "Foe", "Neutral", "Undefined"};

// N comes from the table itself, so the range check follows when a name is added. A code outside
// it gives the error text, never null.
template <int N>
const char* nameOf(const char* const (&names)[N], int code, const char* err)
{
    return code >= 0 && code < N ? names[code] : err;
}

void logMissing(const char* label, UsrInterface* ui)
{
    if (FILE* log = simOutLog())
        std::fprintf(log, "Error %s::setUserData(%s)!\n", label, ui->name);
}
}  // namespace

void PtfStatus::reset()
{
    type = 1;
    category = 0;
    force = 0;
    ghost = 0;
    lid = 1;
    shield = 0;
}

// A health of 0 or more is stored as given, without checking that it fits the level. A negative
// one asks for a random health within the level; an unknown level then leaves the health
// unchanged.
void PtfStatus::setDamage(int level, int h)
{
    damage = level;
    if (h >= 0) {
        health = h;
        return;
    }
    switch (level) {
    case 0: setFine(); break;
    case 1: setDamaged(); break;
    case 2: setCritical(); break;
    case 3: setDead(); break;
    default: break;
    }
}

// Takes points off the health and derives the damage level from what is left. With amount 25 and
// shield 50, x is 12.5 and 13 points go; a health of 80 becomes 67, still level 0. Without
// shielded the full 25 go and 55 gives level 1.
void PtfStatus::applyDamage(int amount, bool shielded)
{
    float x = static_cast<float>(amount);
    if (shielded)
        x = (1.0f - shield / 100.0f) * x;
    float whole = std::trunc(x);
    // Rounds a positive half up. A negative amount raises the health, which is why the upper limit
    // below is needed.
    int n = static_cast<int>(whole) + (x - whole >= 0.5f ? 1 : 0);
    health -= n;
    if (health < 0)
        health = 0;
    if (health > 100)
        health = 100;
    // The bands are 60 to 100, 25 to 59, 5 to 24 and 0 to 4. The random ranges of setFine,
    // setDamaged, setCritical and setDead lie inside them, so both ways of setting damage agree.
    damage = health >= 60 ? 0 : health >= 25 ? 1 : health >= 5 ? 2 : 3;
}

// Force 2 opposes nobody and has no opponents; otherwise two different forces are opponents. A
// null status gives 0.
int PtfStatus::isOpponentStatus(const PtfStatus* other) const
{
    return other && other->force != force && force != 2 && other->force != 2;
}

void PtfStatus::setFine()
{
    damage = 0;
    // Gives 65 to 100.
    health = std::rand() % 36 + 65;
}
void PtfStatus::setDamaged()
{
    damage = 1;
    // Gives 30 to 59.
    health = std::rand() % 30 + 30;
}
void PtfStatus::setCritical()
{
    damage = 2;
    // Gives 10 to 24.
    health = std::rand() % 15 + 10;
}
void PtfStatus::setDead()
{
    damage = 3;
    // Gives 0 to 4.
    health = std::rand() % 5;
}

const char* PtfStatus::categoryName(int c) { return nameOf(kCategories, c, "--err categ--"); }
const char* PtfStatus::typeName(int c) { return nameOf(kTypes, c, "--err type--"); }
const char* PtfStatus::damageName(int c) { return nameOf(kDamages, c, "--err damage--"); }
const char* PtfStatus::forceName(int c) { return nameOf(kForces, c, "--err force--"); }
const char* PtfStatus::iffName(int c) { return nameOf(kIffs, c, "--err IFF--"); }

// Several names share a code, such as "Ground" and "Land". Each name that categoryName gives for a
// valid code is in the rows, so a report reads back to the same code; an unknown name becomes 0.
int PtfStatus::parseCategory(const char* s)
{
    struct Row {
        const char* name;
        int code;
    };
    static const Row rows[] = {{"Ground", 0},     {"Land", 0},       {"Air", 1},         {"Wing", 1},
                               {"Surface", 2},    {"SubSurface", 3}, {"Sub-Surface", 3}, {"Helo", 4},
                               {"LifeForm", 5},   {"Life-Form", 5},  {"Site", 6},        {"Weapon", 7},
                               {"Explosive", 11}, {"ECM/Decoy", 8},  {"Space", 9},       {"Other", 10}};
    for (const Row& r : rows)
        if (strEqual(s, r.name))
            return r.code;
    return 0;
}

// "Frigate" parses too, so that a reported type comes back unchanged.
int PtfStatus::parseType(const char* s)
{
    for (int i = 0; i < static_cast<int>(sizeof kTypes / sizeof *kTypes); ++i)
        if (strEqual(s, kTypes[i]))
            return i;
    // "Land" is no entry of the type table but is accepted as another name for 7; what matches
    // nothing becomes 0.
    if (strEqual(s, "Land"))
        return 7;
    return 0;
}

int PtfStatus::parseDamage(const char* s)
{
    if (strEqual(s, "Not Damaged") || strEqual(s, "Fine"))
        return 0;
    if (strEqual(s, "Damaged"))
        return 1;
    if (strEqual(s, "Critical"))
        return 2;
    if (strEqual(s, "Dead"))
        return 3;
    return 0;
}

// An unknown name falls back to 0, the same code as "Blue".
int PtfStatus::parseForce(const char* s)
{
    if (strEqual(s, "Red"))
        return 1;
    if (strEqual(s, "White") || strEqual(s, "Neutral"))
        return 2;
    return 0;
}

// Unlike the other parsers, an unknown name gets a code of its own, 3, so it cannot pass for
// "Friend".
int PtfStatus::parseIff(const char* s)
{
    if (strEqual(s, "Friend"))
        return 0;
    if (strEqual(s, "Foe"))
        return 1;
    if (strEqual(s, "Neutral"))
        return 2;
    return 3;
}

void PtfStatus::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    CInterface* g = ui->getGroup("PtfStatus");
    // A missing group is logged and leaves the whole status as it was.
    if (!g) {
        logMissing("PtfStatus", ui);
        return;
    }
    category = parseCategory(g->getValue("categ"));
    type = parseType(g->getValue("type"));
    std::snprintf(subtype, sizeof subtype, "%s", g->getValue("subtype"));
    // Sets the level only; the health keeps its value.
    damage = parseDamage(g->getValue("damage"));
    force = parseForce(g->getValue("force"));
    // Must follow the force line, because "Foe" overrides it: force "White" with iff "Foe" ends as
    // 1. The other iff values change nothing.
    if (parseIff(g->getValue("iff")) == 1)
        force = 1;
    lid = std::atoi(g->getValue("lid"));
    int s = std::atoi(g->getValue("shield"));
    // Kept within 0 to 100 so that the factor in applyDamage stays between 0 and 1.
    shield = s < 0 ? 0 : s > 100 ? 100 : s;
    ghost = strIsTrue(g->getValue("ghost")) ? 1 : 0;
}

// The fields go between beginUserData and endUserData, after the request if there is one. Neither
// the health nor an iff value is sent.
void PtfStatus::sendReport(const char* request)
{
    if (request)
        sendUserData(83, request);
    beginUserData("PtfStatus");
    putUserData("categ", categoryName(category));
    const char* t = typeName(type);
    if (*t)
        putUserData("type", t);
    if (subtype[0])
        putUserData("subtype", subtype);
    putUserData("damage", damageName(getDamage()));
    putUserData("force", forceName(force));
    putUserData("lid", strFromInt(lid));
    putUserData("shield", strFromInt(shield));
    putUserData("ghost", ghost ? "Yes" : "No");
    endUserData();
}

// Needs the other entity's status; without one the question is logged and answered with 0.
int PtfStatus::isOpponent(Ov_Entity* other) const
{
    if (!other)
        return 0;
    if (PtfStatus* s = other->getStatus())
        return isOpponentStatus(s);
    if (FILE* log = simOutLog())
        std::fprintf(log, "%s needs getStatus() defined to use isOpponent()!\n", other->defName());
    return 0;
}

// Acts on kind 5 only. When symbolName has no name for the present codes, the entity keeps its
// symbol.
void PtfStatus::setSymbol(int kind)
{
    if (kind != 5 || !entity)
        return;
    // Through the entity, so the GUI hears of the change too.
    if (const char* name = symbolName())
        entity->setSymbol(5, name, 0);
}

// Joins a stem chosen by category and type with a suffix chosen by force: category 0, type 9,
// force 1 gives "Artillery_Hostile". Categories 9 and 11, a category 6 with a type other than 11
// or 20, and an unknown force give null.
const char* PtfStatus::symbolName() const
{
    const char* stem = nullptr;
    switch (category) {
    case 0: stem = type == 9 ? "Artillery" : type == 7 ? "Infantry" : "Ground"; break;
    case 1: stem = "Plane"; break;
    case 2: stem = type == 15 ? "LandingShip" : "Frigate"; break;
    case 3: stem = "Submarine"; break;
    case 4: stem = "Helicopter"; break;
    case 5: stem = "Civilian_Male"; break;
    case 6: stem = type == 11 ? "Building" : type == 20 ? "Radar" : nullptr; break;
    case 7:
    case 8: stem = "Missile"; break;
    case 10: stem = "Force"; break;
    default: break;
    }
    if (!stem)
        return nullptr;
    const char* suffix = force == 1 ? "_Hostile" : force == 0 ? "_Friend" : force == 2 ? "_Neutral" : nullptr;
    if (!suffix)
        return nullptr;
    // Category 5 takes the friend suffix for force 2 as well, giving "Civilian_Male_Friend".
    if (category == 5 && force == 2)
        suffix = "_Friend";
    // One buffer serves all statuses and the next call overwrites it, so a caller that keeps the
    // name must copy it.
    static char name[64];
    std::snprintf(name, sizeof name, "%s%s", stem, suffix);
    return name;
}

void PtfBody::reset()
{
    width = length = height = weight = clearance = tilt = 0;
    showBody = 0;
    drawn = 0;
    maxSteer = 45;
    frontAxle = 2;
    rearAxle = -2;
    // Comes after the axle offsets are set, since it computes the points from them.
    updateAxles();
    eye = WCoord(0, 0, 0, 0);
}

// Two codes lead here, so a body that could not be drawn at the first gets another try; the drawn
// flag stops a second drawing.
void PtfBody::notify(int code, Ov_Value*)
{
    if (code == kNotifyStart || code == kNotifyFirstTick)
        drawBody();
}

// Gives the point d metres from the entity along the heading, backwards for a negative d. The
// projection starts from a copy, so the entity's own position is not touched. Without an entity
// the result is a default point.
WCoord PtfBody::along(double heading, double d)
{
    if (!entity)
        return WCoord();
    WCoord from;
    from.x = entity->position.x;
    from.y = entity->position.y;
    from.z = entity->position.z;
    from.zone = entity->position.zone;
    from.ctype = entity->position.ctype;
    return *from.project(heading, 0.0, d);
}

// The two points are stored values: moving the entity or calling setFrontAxle or setRearAxle does
// not refresh them until this runs again.
void PtfBody::updateAxles()
{
    const double h = entity ? static_cast<float>(entity->getHeading()) : 0.0f;
    frontPoint = along(h, frontAxle);
    rearPoint = along(h, rearAxle);
}

WCoord PtfBody::pointAhead(double d) { return along(entity ? entity->getHeading() : 0.0, frontAxle + d); }
// rearAxle is negative, so subtracting d moves further back: -2 with d 3 gives -5.
WCoord PtfBody::pointBehind(double d) { return along(entity ? entity->getHeading() : 0.0, rearAxle - d); }
WCoord PtfBody::frontBumperPoint(double d) { return along(entity ? entity->getHeading() : 0.0, length / 2 + d); }

// Turns the heading by half a circle and measures forward from the centre, so length 6 and d 1
// give a point 4 behind the entity.
WCoord PtfBody::rearBumperPoint(double d)
{
    return along(wrapAngle((entity ? entity->getHeading() : 0.0) + 3.14159265358979323846), length / 2 + d);
}

void PtfBody::drawBody()
{
    BodyDrawer* out = runContext().bodies;
    // The drawn flag is set only at the end, so a call that stops here can be repeated once an
    // entity and a drawer exist.
    if (!showBody || drawn || !entity || !out)
        return;
    float heading = 0.0f;
    // The record is raw bytes, so the float is copied out instead of read through a cast pointer.
    // Without a record the heading stays 0.
    if (entity->poolRecord)
        std::memcpy(&heading, entity->poolRecord->data() + EntPlacement::kHeading, 4);
    int32_t word = 0;
    if (EntPlacement* def = entity->definition ? entity->definition->placement : nullptr)
        std::memcpy(&word, def->data() + 4, 4);
    const WCoord* at = entity->getPosition();
    out->drawBody(entity->defName(), "", at->x, at->y, at->z, width, length, heading, word, -1.0f);
    drawn = 1;
}

double PtfBody::setMaxSteer(float x, int unit)
{
    maxSteer = static_cast<float>(unitConvert(std::fabs(x), unit, kUnitDeg));
    return maxSteer;
}

double PtfBody::setFrontAxle(float x, int unit)
{
    frontAxle = static_cast<float>(unitConvert(std::fabs(x), unit, kUnitM));
    return frontAxle;
}

// Takes a distance and stores it negative: both 1.5 and -1.5 metres give -1.5. pointBehind and
// turnRadius rely on that sign.
double PtfBody::setRearAxle(float x, int unit)
{
    rearAxle = -static_cast<float>(unitConvert(std::fabs(x), unit, kUnitM));
    return rearAxle;
}

float PtfBody::size() const
{
    float s = length > height ? length : height;
    return s > width ? s : width;
}

// Divides the axle distance by the sine of the steering limit: with the values from reset, 4 / sin
// 45° is about 5.66. The limit must be above 0 for a finite result.
float PtfBody::turnRadius() const
{
    return static_cast<float>((frontAxle - rearAxle) / std::sin(maxSteer * 0.017453292519943295));
}

void PtfBody::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    CInterface* g = ui->getGroup("PtfBody");
    if (!g) {
        logMissing("PtfBody", ui);
        return;
    }
    struct Real {
        const char* key;
        float* field;
    };
    const Real reals[] = {{"width", &width},   {"height", &height}, {"length", &length},
                          {"weight", &weight}, {"hat", &clearance}, {"tilt", &tilt}};
    for (const Real& r : reals) {
        const char* s = g->getValue(r.key);
        // An empty value keeps the present field, so a group may set just some of them.
        if (*s)
            *r.field = static_cast<float>(std::atof(s));
    }
    const char* s = g->getValue("show_body");
    // A text that is neither true nor false leaves the flag alone.
    if (strIsFalse(s))
        showBody = 0;
    else if (strIsTrue(s))
        showBody = 1;
    if (*(s = g->getValue("max_steer")))
        setMaxSteer(static_cast<float>(std::atof(s)), kUnitDeg);
    if (*(s = g->getValue("f_axle_ofst")))
        setFrontAxle(static_cast<float>(std::atof(s)), kUnitM);
    if (*(s = g->getValue("r_axle_ofst")))
        setRearAxle(static_cast<float>(std::atof(s)), kUnitM);
    if (UsrInterface* nested = g->findNested("eye_pos"))
        eye.setUserData(nested);
    // Runs last because the axle offsets may have changed above.
    updateAxles();
}

void PtfBody::sendReport(const char* request)
{
    if (request)
        sendUserData(83, request);
    beginUserData("PtfBody");
    putUserData("width", strFromFloat(width));
    putUserData("length", strFromFloat(length));
    putUserData("height", strFromFloat(height));
    putUserData("weight", strFromFloat(weight));
    putUserData("hat", strFromFloat(clearance));
    putUserData("tilt", strFromFloat(tilt));
    putUserData("max_steer", strFromFloat(maxSteer));
    putUserData("f_axle_ofst", strFromInt(static_cast<int>(frontAxle)));
    // Goes out with its minus sign, which setRearAxle ignores when the value is read back.
    putUserData("r_axle_ofst", strFromInt(static_cast<int>(rearAxle)));
    putUserData("show_body", showBody ? "Yes" : "No");
    eye.getUserData("eye_pos");
    endUserData();
}
