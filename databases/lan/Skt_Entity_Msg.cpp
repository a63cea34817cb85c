/*
 * Notices fill and empty a list of entities, and a cursor that outlives each pass walks it, so a
 * long list is spread over several passes. The sender itself times the entity messages; between
 * them it asks the proxy whether a state is due and has it fill the buffer. Both buffers are
 * reused, so each message is sent as soon as it is written.
 */
#include "Skt_Entity_Msg.h"

#include <cstdio>

#include "luEntProxy.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

float now() { return static_cast<float>(runContext().simTime); }

Ov_Entity* entityOf(Ov_Value* value)
{
    return value ? dynamic_cast<Ov_Entity*>(static_cast<Ov_Base*>(value->pointer)) : nullptr;
}

}  // namespace

Skt_Entity_Msg::Skt_Entity_Msg(int classId, Ov_Network* network) : Ov_Socket(classId, network) {}

// Entering and creation can both announce the same entity; it is still listed once.
void Skt_Entity_Msg::add(Ov_Entity* e)
{
    if (e && lanProxyOf(e))
        entities_.add(e, 1);
}

void Skt_Entity_Msg::notify(int code, Ov_Value* value)
{
    switch (code) {
    case kNotifyEnter: {
        cursor_ = -1;
        ControllerLink* c = runContext().controller;
        if (Ov_Scenario* scn = c ? c->currentScenario : nullptr)
            for (int i = 0; i < scn->entities.count(); ++i)
                add(scn->entities.at(i));
        break;
    }
    case kNotifyStop: entities_.removeAll(); break;
    case kNotifyCreated: add(entityOf(value)); break;
    case kNotifyRemoved:
        if (Ov_Entity* e = entityOf(value); e && lanProxyOf(e)) {
            sendRemove(e);
            std::printf("Removing %s\n", e->name());
            // The cursor stays: the entity that moves into the freed place waits a pass.
            entities_.remove(e);
        }
        break;
    default: break;
    }
}

void Skt_Entity_Msg::sendEntity(Ov_Entity* e, std::uint16_t action, const char* modelName, std::uint16_t smoothing)
{
    LanEntityMsgWriter msg(entityMsg_);
    msg.setTime(now());
    msg.setEntity(static_cast<std::uint16_t>(e->id));
    msg.setHost(0);
    msg.setAction(action);
    msg.setSmoothing(smoothing);
    msg.setName(e->name());
    msg.setModelName(modelName);
    send(entityMsg_.data(), static_cast<int>(entityMsg_.size()));
}

void Skt_Entity_Msg::sendRemove(Ov_Entity* e) { sendEntity(e, LanEntityMsg::kRemove, "", 0); }

int Skt_Entity_Msg::cycle()
{
    if (entities_.count == 0)
        return 0;
    for (int visit = 0; visit < kVisitsPerPass; ++visit) {
        // The end of the list also ends the pass: 15 entities take passes of 10 and 5, while with
        // exactly 10 every second pass only resets the cursor and sends nothing.
        if (++cursor_ >= entities_.count) {
            cursor_ = -1;
            break;
        }
        Ov_Entity* e = entities_.items[cursor_];
        luEntProxy* proxy = lanProxyOf(e);
        if (!proxy)
            continue;
        const float t = now();
        // The last time starts at -1e9, so a first visit sends the create message. With dSec 5 and
        // a message at 0, states may follow until time 10, when 10 > 10 fails and the entity
        // message takes the state's place.
        if (2.0f * proxy->dSec > t - proxy->lastEntityMsgTime) {
            if (proxy->isDue()) {
                proxy->fillState(stateMsg_);
                send(stateMsg_.data(), static_cast<int>(stateMsg_.size()));
            }
        } else {
            proxy->lastEntityMsgTime = t;
            sendEntity(e, LanEntityMsg::kCreate, proxy->modelName, proxy->smooth ? 1 : 0);
        }
    }
    return 0;
}

// Runs one ordinary pass, which moves the cursor on like any other.
void Skt_Entity_Msg::sendNow(Ov_Event* event)
{
    setCurrentEvent(event);
    cycle();
    releaseEvent();
}
