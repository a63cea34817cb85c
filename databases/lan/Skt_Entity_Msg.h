#pragma once
// The socket that feeds an image generator with the entities of a LAN database: it
// lists the entities that carry a LAN proxy and visits at most ten of them per pass,
// sending each either its entity message (create or refresh, every two heartbeat
// periods) or, when its proxy says so, a state message; a leaving entity gets a remove
// message. `Skt_IG_Control` only keeps its socket open.
#include <array>
#include <cstdint>

#include "foundation/Array.h"
#include "network/Ov_Socket.h"
#include "shared/LanMessages.h"
#include "simobjects/Ov_Entity.h"

class Skt_Entity_Msg : public Ov_Socket {
public:
    // At most this many entities are visited per pass.
    static constexpr int kVisitsPerPass = 10;

    Skt_Entity_Msg(int classId, Ov_Network* network);

    void notify(int code, Ov_Value* value) override;
    int cycle() override;
    void sendNow(Ov_Event* event) override;

    const KArray<Ov_Entity>& listed() const { return entities_; }
    int cursor() const { return cursor_; }

private:
    void add(Ov_Entity* entity);
    void sendRemove(Ov_Entity* entity);
    void sendEntity(Ov_Entity* entity, std::uint16_t action, const char* modelName, std::uint16_t smoothing);

    std::array<std::uint8_t, LanEntityMsg::kSize> entityMsg_{};
    std::array<std::uint8_t, LanStateMsg::kSize> stateMsg_{};
    KArray<Ov_Entity> entities_{"Skt_Entity_Msg"};
    int cursor_ = -1;
};

class Skt_IG_Control : public Ov_Socket {
public:
    Skt_IG_Control(int classId, Ov_Network* network) : Ov_Socket(classId, network) {}
    void notify(int, Ov_Value*) override {}
    int cycle() override { return 0; }
};
