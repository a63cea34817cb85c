#pragma once
// A scheduled network component of one kind (a DIS PDU handler, a CIGI packet, an MQTT
// client): built from its definition by the kind's manager, activated through its entry
// point or by generated code, started on the manager's start list, run at its cycle
// rate, and ended by its exit point or its own cycle. The generated classes supply
// notify, cycle and entityRemoved.
#include <cstdint>

#include "network/NetKinds.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timer.h"

class Ov_Network;
class Ov_Entity;
template <class K>
class Ov_NetManager;

template <class K>
class Ov_NetComponent : public Ov_Base, public Ov_Timer, public Ov_CycleRate {
public:
    using Def = typename K::Def;

    explicit Ov_NetComponent(int classId = 0);

    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void trace(int mode) override;
    void bind() override;
    int step() override { return 0; }
    Root* getDef() override { return definition; }
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override { notify(kNotifyRelinked, nullptr); }

    // The entity is gone (generated).
    virtual void entityRemoved(Ov_Entity* entity) = 0;
    // Work of the generated class before every reset; nothing by default.
    virtual void resetHook() {}
    // The definition's name, "" without one.
    virtual const char* getName();

    // Stores the definition and copies its option and trace words; answers the trace word.
    int setDefinition(Def* def);
    void resetState();
    // Takes the cycle rate (with a random phase where the kind asks for one) and joins
    // the Cycle Wait List; 1.
    int start();
    void activateAndStart();
    int finish() { return deactivate(1); }
    int kill() { return deactivate(5); }
    // The component, its entry point or its exit point with that id, else null.
    Ov_Base* findPoint(int id);
    Ov_Network* net() const;

    Def* definition = nullptr;            // not owned
    Ov_NetManager<K>* manager = nullptr;  // not owned; set by the build
    int32_t option = 0;
    int32_t traceFlag = 0;
    Ov_Base* entryPoint = nullptr;  // not owned: points of the manager
    Ov_Base* exitPoint = nullptr;
    Ov_Base* successor = nullptr;
};

extern template class Ov_NetComponent<DisKind>;
extern template class Ov_NetComponent<CigiKind>;
extern template class Ov_NetComponent<MqttKind>;
