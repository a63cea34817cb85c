/*
 * Routes decoded link messages to the objects that act on them: entity messages to the entity
 * manager, character messages to the optional character link, camera commands to the scene. Entity
 * numbers are looked up again on each call, so this class holds no entity pointer between
 * messages.
 */
#include "core/LinkTargets.h"

#include "core/CharacterLink.h"
#include "core/Entity.h"
#include "core/EntityManager.h"
#include "core/rtOsg.h"

void rtLinkTargets::onEntityState(const DIS::EntityStatePdu& pdu) { entities_.onEntityState(pdu); }

void rtLinkTargets::removeFromDis(const DIS::RemoveEntityPdu& pdu) { entities_.removeFromDis(pdu); }

void rtLinkTargets::createFromLan(const LanEntityMsg& msg) { entities_.createFromLan(msg); }

void rtLinkTargets::dock(std::uint16_t entity, std::uint16_t host)
{
    // An unknown entity drops the message, but the host's lookup result is passed on unchecked, so
    // dock must cope with null.
    if (rtEntity* e = entities_.find(entity))
        e->dock(entities_.find(host));
}

void rtLinkTargets::undock(std::uint16_t entity, std::uint16_t host)
{
    if (rtEntity* e = entities_.find(entity))
        e->undock(entities_.find(host));
}

void rtLinkTargets::removeFromLan(const LanEntityMsg& msg) { entities_.removeFromLan(msg); }

void rtLinkTargets::updateState(const LanStateMsg& msg) { entities_.updateState(msg); }

void rtLinkTargets::updateMotion(const LanMotionMsg& msg) { entities_.updateMotion(msg); }

void rtLinkTargets::onCharacter(const LanCharacterMsg& msg)
{
    if (characters_)
        characters_->onMessage(msg);
}

void rtLinkTargets::freeCamera() { scene_.freeCamera(); }

// A commanded entity becomes the focus too, so the camera keys go on from it.
void rtLinkTargets::attachCamera(std::uint16_t entity)
{
    rtEntity* e = entities_.find(entity);
    // The focus moves only when the scene accepts the entity; a refused command keeps the previous
    // one.
    if (scene_.attachCamera(e))
        scene_.focusEntity = e;
}

void rtLinkTargets::eyeCamera(std::uint16_t entity)
{
    rtEntity* e = entities_.find(entity);
    if (scene_.eyeCamera(e))
        scene_.focusEntity = e;
}
