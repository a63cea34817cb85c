#include "rtCharacterMgr.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CharacterSdk.h"
#include "core/EntityManager.h"
#include "shared/LanMessages.h"
#include "diguy/diguy.h"
#include "foundation/StringCopy.h"

namespace {
constexpr double kRadToDeg = 57.29577951308232;
constexpr std::size_t kTextRoom = LanCharacterMsg::kMaxSize - LanCharacterMsg::kBodyOffset + 1;

// The message's text body as a terminated copy (at most 60 characters).
void bodyText(const LanCharacterMsg& msg, char (&out)[kTextRoom])
{
    const std::string_view body = msg.body();
    const std::size_t n = body.size() < kTextRoom - 1 ? body.size() : kTextRoom - 1;
    if (n > 0)
        memcpy(out, body.data(), n);
    out[n] = 0;
}

// A position, turn or speed that is not a number would put the character's transform,
// and the bounds of the scene above it, out of reach of culling: such a message is dropped.
bool finiteVector(const LanCharacterMsg& msg)
{
    return std::isfinite(msg.vector(0)) && std::isfinite(msg.vector(1)) && std::isfinite(msg.vector(2));
}

// The speed an action or a goto asks for; -1, and a value that is not a number, keep the
// stored one.
void takeSpeed(rtCharacter& c, float value)
{
    if (value != -1.0f && std::isfinite(value))
        c.speed = value;
}

// The path followed, if any, is left and forgotten.
void leavePath(rtCharacter& c)
{
    if (!c.path)
        return;
    if (c.character)
        c.character->leave_path();
    c.path = nullptr;
}
}  // namespace

rtCharacter* rtCharacterMgr::find(std::int32_t entity) const
{
    for (int i = 0; i < list_.count; ++i)
        if (list_.items[i]->entity == entity)
            return list_.items[i];
    return nullptr;
}

void rtCharacterMgr::onMessage(const LanCharacterMsg& msg)
{
    char text[kTextRoom];
    bodyText(msg, text);
    const std::uint16_t code = msg.action();
    if (code == LanCharacterMsg::kCreate) {
        create(msg);
        return;
    }
    rtCharacter* c = find(msg.entity());
    if (!c)
        return;
    switch (code) {
    case LanCharacterMsg::kAction: action(*c, msg, text); break;
    case LanCharacterMsg::kPosition:
        if (!finiteVector(msg))
            break;
        c->position.x = msg.vector(0);
        c->position.y = msg.vector(1);
        c->position.z = msg.vector(2);
        if (c->character)
            c->character->set_position_double(c->position.x, c->position.y, c->position.z);
        break;
    case LanCharacterMsg::kOrientation:
        if (finiteVector(msg))
            orientation(*c, msg);
        break;
    case LanCharacterMsg::kSpeed:
        if (!std::isfinite(msg.value()))
            break;
        c->speed = msg.value();
        if (c->character) {
            printf("%s new speed (%.1f)\n", c->name, double(c->speed));
            c->character->set_speed(c->speed);
        }
        break;
    case LanCharacterMsg::kLink6:
    case LanCharacterMsg::kLink7:
        // What linking a character to an entity is to do is open: both are looked up only.
        if (entities_)
            (void)entities_->find(static_cast<std::uint16_t>(msg.secondEntity()));
        break;
    case LanCharacterMsg::kRename: c->rename(text); break;
    case LanCharacterMsg::kGoto: goTo(*c, msg, text); break;
    case LanCharacterMsg::kAppearance:
        printf("DI-Guy appearance %s\n", text);
        c->setAppearance(text);
        if (c->character)
            c->character->set_appearance(text);
        break;
    case LanCharacterMsg::kRemove: remove(msg.entity()); break;
    default: break;
    }
}

void rtCharacterMgr::create(const LanCharacterMsg& msg)
{
    const std::int32_t entity = msg.entity();
    if (find(entity)) {
        printf("DiGuy entity id %d already exist!\n", entity);
        return;
    }
    char text[kTextRoom];
    bodyText(msg, text);
    auto* c = new rtCharacter;
    c->type = strDup(text);
    char name[32];
    snprintf(name, sizeof name, "guy-%d", list_.count + 1);
    c->rename(name);
    if (diguyScenario* scenario = theDiguyScenario())
        c->character = scenario->create_character(c->name, c->type, nullptr, nullptr, nullptr);
    if (c->character) {
        c->character->set_position(-1000, -1000, -1000);
        printf("DI-Guy created character: %s (%s)\n", c->name, c->type);
    } else {
        printf("DI-Guy failed to create character: %s (%s)\n", c->name, c->type);
    }
    c->entity = entity;
    if (!list_.add(c)) {
        // The list printed its message: the character would have no record to end it.
        if (c->character)
            theDiguyScenario()->destroy_character(c->character);
        delete c;
    }
}

void rtCharacterMgr::remove(std::int32_t entity)
{
    for (int i = 0; i < list_.count; ++i) {
        rtCharacter* c = list_.items[i];
        if (c->entity != entity)
            continue;
        if (c->character) {
            printf("DI-Guy remove %s\n", c->name);
            if (diguyScenario* scenario = theDiguyScenario())
                scenario->destroy_character(c->character);
        }
        list_.removeAt(i, 1);
        return;
    }
}

void rtCharacterMgr::clear(int mode)
{
    // The records own their texts: every mode that releases them deletes them whole.
    if (mode == -1)
        mode = list_.mode;
    list_.reset(mode == 0 ? 0 : 1);
}

void rtCharacterMgr::refresh(float dt)
{
    for (int i = 0; i < list_.count; ++i) {
        rtCharacter& c = *list_.items[i];
        if (!c.character)
            continue;
        c.timer += dt;
        if (!(c.timer > kRefreshPeriod))
            continue;
        c.character->get_position_double(&c.position.x, &c.position.y, &c.position.z);
        c.position.ctype = 0;
        float yaw = 0, pitch = 0, roll = 0;
        c.character->get_orientation(&yaw, &pitch, &roll);
        c.yaw = yaw;
        c.pitch = pitch;
        c.roll = roll;
        c.speed = c.character->get_speed();
        c.timer = 0;
    }
}

void rtCharacterMgr::action(rtCharacter& c, const LanCharacterMsg& msg, const char* text)
{
    leavePath(c);
    if (!c.character)
        return;
    const float value = msg.value();
    takeSpeed(c, value);
    printf("Di-Guy action <%s> at %f\n", text, double(value));
    c.character->force_action(text, c.speed, 1, 0.5f, 0, 0.0);
}

void rtCharacterMgr::orientation(rtCharacter& c, const LanCharacterMsg& msg)
{
    // A compass heading (clockwise from north) becomes a yaw from east, counter-clockwise.
    const float h = float(double(msg.vector(0)) * kRadToDeg);
    // In f64: 90 - h in f32 would round a yaw just below 180 up to 180.
    c.yaw = h > -90.0f ? 90.0 - double(h) : -270.0 - double(h);
    c.pitch = double(msg.vector(1)) * kRadToDeg;
    c.roll = double(msg.vector(2)) * kRadToDeg;
    if (!c.character)
        return;
    printf("%s new orientation (%.1f,%.1f,%.1f)\n", c.name, c.yaw, c.pitch, c.roll);
    c.character->set_orientation(float(c.yaw), float(c.pitch), float(c.roll));
}

void rtCharacterMgr::goTo(rtCharacter& c, const LanCharacterMsg& msg, const char* text)
{
    leavePath(c);
    if (!c.character)
        return;
    const float value = msg.value();
    takeSpeed(c, value);
    printf("Di-Guy goto <%s> at %f\n", text, double(value));

    char motion[kTextRoom] = "";
    const char* rest = "";
    if (const char* colon = strchr(text, ':')) {
        memcpy(motion, text, std::size_t(colon - text));
        motion[colon - text] = 0;
        rest = colon + 1;
    }
    float x = 0, y = 0;
    if (const char* comma = strchr(rest, ',')) {
        char first[kTextRoom];
        memcpy(first, rest, std::size_t(comma - rest));
        first[comma - rest] = 0;
        x = float(atof(first));
        y = float(atof(comma + 1));
    }
    if (!std::isfinite(x) || !std::isfinite(y))
        return;  // "nan" and "inf" read as numbers
    WCoord target;
    target.x = x;
    target.y = y;
    target.z = c.position.z;
    target.ctype = 0;
    c.goTo(target, motion, "stand", c.speed);
}
