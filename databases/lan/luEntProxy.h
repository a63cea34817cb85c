#pragma once
// The LAN settings of an entity that an image generator shows: its model name and
// smoothing flag, the thresholds that decide when a new state is worth sending, and
// the record of what was sent last. The entity sender asks it whether a state is due
// and has it write the state message.
#include <cstdint>
#include <span>

#include "foundation/WCoord.h"
#include "simobjects/Ov_Component.h"

class UsrInterface;
class luEntProxy;

// What an entity class that carries a proxy gives the sender: the proxy it cached on
// entering, null when it has none.
class LanProxyLink {
public:
    virtual luEntProxy* lanProxy() const = 0;

protected:
    ~LanProxyLink() = default;
};

// The proxy of an entity, null when its class carries none.
luEntProxy* lanProxyOf(Ov_Entity* entity);

class luEntProxy : public Ov_Component {
public:
    static constexpr int kNameSize = 80;

    // The coordinate systems a state message can carry, as the "coords" words name them.
    enum Coords : std::int32_t { kXyz = 0, kLla = 1, kEcef = 2 };

    // `withCoords`: the build whose proxies also take the "coords" setting.
    explicit luEntProxy(int id, bool withCoords = false);

    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<luEntProxy>({kNotifyEnter}); }
    void notify(int code, Ov_Value* value) override;
    int cycle() override { return 0; }
    void onReset() override {}
    int handleEvent(int, Ov_Event*) override { return 0; }
    void reset() override;
    void setUserData(UsrInterface* ui) override;
    void getUserData(char* target) override;

    // 1 when a state message should go out now; may set or clear the speed mark.
    int isDue();
    // Writes the 40-byte state message into `bytes` and records what it sent.
    void fillState(std::span<std::uint8_t> bytes);

    // Settings.
    char modelName[kNameSize] = {};
    std::uint8_t smooth = 1;
    std::uint8_t updatePos = 1;
    float dPos = 0.5f;
    std::uint8_t updateSpd = 1;
    float dSpd = 0.5f;
    std::uint8_t updateAgl = 1;
    float dAgl = 0.5f;
    std::uint8_t updateClk = 1;
    float dSec = 5.0f;
    std::int32_t coords = kXyz;  // read, reported and sent only with `hasCoords`
    std::int32_t traceOn = 0;
    // The trace line names the time since the last state only, or the simulation time
    // with that time in brackets after it; set by the database that builds the proxy.
    enum class TraceLine : std::uint8_t { sinceLast, withTime };
    TraceLine traceLine = TraceLine::sinceLast;
    bool hasCoords = false;

    // Last-sent record.
    WCoord lastPosition;
    float lastSpeed = 1.0e9f;
    float lastHeading = 1.0e9f;
    float lastPitch = 1.0e9f;
    float lastRoll = 1.0e9f;
    float lastStateTime = 0;
    float lastEntityMsgTime = -1.0e9f;  // written by the sender
    std::uint8_t speedChanged = 0;

private:
    void clearRecord();
};
