#pragma once
// An entity of the LAN tests: a name, a linear motion component that moves its
// position, and a LAN proxy it hands to the sender (each can be left out).
#include "dbmodel/EntRep.h"
#include "luEntProxy.h"
#include "simobjects/EntityMotion.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/RunContext.h"

struct LanEntity : Ov_Entity, LanProxyLink {
    explicit LanEntity(int id_, const char* name = "tank", bool withProxy = true, bool withDyn = true)
        : Ov_Entity(id_), rep(nullptr, 0, name), motion(this, nullptr), dyn(&motion), proxy(241), hasProxy(withProxy),
          hasDyn(withDyn)
    {
        definition = &rep;
        dyn.reset();
        proxy.entity = this;
        proxy.reset();
        proxy.notify(kNotifyEnter, nullptr);
    }
    ~LanEntity() override { definition = nullptr; }
    BasicDyn* getDyn() override { return hasDyn ? &dyn : nullptr; }
    luEntProxy* lanProxy() const override { return hasProxy ? const_cast<luEntProxy*>(&proxy) : nullptr; }

    EntRep rep;
    EntityMotion motion;
    LinearDyn dyn;
    luEntProxy proxy;
    bool hasProxy;
    bool hasDyn;
};

// Sets the run's simulation time for the length of a test.
struct SimClock {
    SimClock() { set(0); }
    ~SimClock() { set(0); }
    void set(double t) { runContext().simTime = t; }
};
