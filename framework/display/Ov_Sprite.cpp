/*
 * Runs a sprite from activation to deactivation and saves its state and value. The definition's
 * enabled flag gates activation: start sets it and then activates, while stop goes through
 * deactivate, which clears it. Focus is one pointer in the HMI manager, reached through the sprite
 * manager, so a sprite that takes it displaces the previous holder.
 */
#include "display/Ov_Sprite.h"

#include <cstring>

#include "display/Ov_HmiMgr.h"
#include "display/Ov_SpriteMgr.h"
#include "display/Sprite.h"
#include "foundation/ObjectTypes.h"
#include "simobjects/SnapshotStream.h"

Ov_Sprite::Ov_Sprite(int id_) : Ov_Base(id_, kSpriteObjectKind) {}

Ov_Sprite::~Ov_Sprite() = default;

void Ov_Sprite::activate(Ov_Event* event, Ov_Base*)
{
    if (!definition || !definition->enabled)
        return;
    if (event != currentEvent)
        setCurrentEvent(event);
    // INIT only sends the first-run notice with the event's value; another event, or none,
    // restarts the sprite.
    if (event && std::strcmp(event->name, "INIT") == 0)
        notify(kNotifyFirstRun, &event->value);
    else
        restart();
}

int Ov_Sprite::deactivate(int)
{
    // Sent before releaseEvent, so the handler runs while the sprite still holds its event.
    notify(kSpriteNotifyDeactivated, nullptr);
    if (definition)
        definition->enabled = 0;
    releaseEvent();
    return 1;
}

int Ov_Sprite::save(SnapshotStream& s)
{
    Ov_Base::save(s);
    s.writeI32(state);
    s.writeF32(value);
    notify(kNotifySaved, nullptr);
    return 1;
}

void Ov_Sprite::load(SnapshotStream& s)
{
    Ov_Base::load(s);
    state = s.readI32();
    value = s.readF32();
    notify(kNotifyLoaded, nullptr);
}

void Ov_Sprite::restart()
{
    // Without a definition the rate is -1, which becomes kRateNever below.
    const float rate = definition ? definition->rate : -1.0f;
    const int phase = definition ? definition->phase : 0;
    // The float rate cannot hold 999999999 exactly: compare it as a float.
    const bool never = rate == -1.0f || rate >= static_cast<float>(kRateNever);
    setRate(never ? kRateNever : static_cast<int>(rate), phase, 1);
    enter(currentEvent);
    firstRun = 0;
}

void Ov_Sprite::start()
{
    if (definition && !definition->enabled) {
        // Must be set first, since activate returns at once while the flag is 0.
        definition->enabled = 1;
        activate(currentEvent, nullptr);
    }
    notify(kSpriteNotifyStart, currentEvent ? &currentEvent->value : nullptr);
}

void Ov_Sprite::stop()
{
    if (definition && definition->enabled)
        deactivate(1);
}

void Ov_Sprite::setFocus()
{
    if (manager && manager->hmiManager)
        manager->hmiManager->focus = this;
}

int Ov_Sprite::hasFocus() const { return manager && manager->hmiManager && manager->hmiManager->focus == this; }

void Ov_Sprite::clearFocus()
{
    if (hasFocus())
        manager->hmiManager->focus = nullptr;
}
