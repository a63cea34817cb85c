#pragma once
// What the three links drive in the application: the entity list for the DIS and LAN
// data messages, the scene's camera for the LAN commands, with entity numbers looked up
// in the list.

#include <cstdint>

#include "core/rtDis.h"
#include "core/rtLan.h"
#include "core/rtLanCmd.h"

class rtCharacterLink;
class rtEntityMgr;
class rtOsg;

class rtLinkTargets : public rtDisHandler, public rtLanHandler, public rtLanCmdHandler {
public:
    rtLinkTargets(rtEntityMgr& entities, rtOsg& scene) : entities_(entities), scene_(scene) {}

    void onEntityState(const DIS::EntityStatePdu& pdu) override;
    void removeFromDis(const DIS::RemoveEntityPdu& pdu) override;

    void createFromLan(const LanEntityMsg& msg) override;
    void dock(std::uint16_t entity, std::uint16_t host) override;
    void undock(std::uint16_t entity, std::uint16_t host) override;
    void removeFromLan(const LanEntityMsg& msg) override;
    void updateState(const LanStateMsg& msg) override;
    void updateMotion(const LanMotionMsg& msg) override;
    void onCharacter(const LanCharacterMsg& msg) override;
    // The characters that kind 50 drives; none by default.
    void setCharacters(rtCharacterLink* characters) { characters_ = characters; }

    void freeCamera() override;
    void attachCamera(std::uint16_t entity) override;
    void eyeCamera(std::uint16_t entity) override;

private:
    rtEntityMgr& entities_;
    rtOsg& scene_;
    rtCharacterLink* characters_ = nullptr;
};
