#pragma once
// The controller's network object (object type 52): it holds the federate items, the
// sockets and the DIS, CIGI and MQTT component managers, builds them from the
// database's network definitions, runs them once per tick before the scenario, routes
// the events of the run to them by target kind and saves them in snapshots. The
// generated code derives its Net from it and attaches the three managers.
#include <cstdint>
#include <memory>

#include "network/Ov_CigiMgr.h"
#include "network/Ov_ClientMgr.h"
#include "network/Ov_DisMgr.h"
#include "network/Ov_FedItemMgr.h"
#include "network/Ov_SocketMgr.h"
#include "simobjects/NetworkLink.h"
#include "simobjects/Ov_ClockList.h"

class Networks;

class Ov_Network : public NetworkLink {
public:
    Ov_Network();
    ~Ov_Network() override;

    // The three managers; newNetwork attaches them before anything else runs.
    void attach(std::unique_ptr<Ov_DisMgr> dis, std::unique_ptr<Ov_CigiMgr> cigi, std::unique_ptr<Ov_ClientMgr> mqtt);

    // NetworkLink.
    void build(Database* database) override;
    // The same from the definitions themselves (null: nothing is built).
    void buildFrom(Networks* networks);
    int componentCount() override;
    int prepare() override;
    void reset() override;
    int cycle(double t) override;
    void close(int runState) override;
    void setScenario(Ov_Scenario* scenario) override;
    void dispatchEvent(Ov_Event* event, int targetKind) override;
    int raiseEvent(const char* names, int kind, const void* value, int targetKind) override;
    void focusEntity(Ov_Entity* entity) override;
    void unfocusEntity(Ov_Entity* entity) override;
    int isFederateRecord(const unsigned char* record) override;
    int selectFedItem(const char* name) override;
    void entityRemoved(Ov_Entity* entity) override;

    // Ov_Base.
    void notify(int code, Ov_Value* value) override;
    void print(FILE* file) override;
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    int step() override { return 0; }
    int cycle() final { return userCycle(); }
    Root* getDef() override { return nullptr; }
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override;

    // The generated Net's own work after the managers' cycles; its result is not used.
    virtual int userCycle() { return 0; }

    // For components, points and generated code.
    Networks* definitions() const { return definitions_; }
    int addToCycleList(Ov_Base* object);
    int addToEventList(Ov_Base* object);
    int addToStartList(Ov_Base* object);
    int addToServerList(Ov_Base* object);
    void removeFromLists(Ov_Base* object);
    Ov_Base* findComponent(int type, const char* name);
    Ov_Base* findComponentById(int type, int id);
    int disableComponent(int type, const char* name);
    int enableComponent(int type, const char* name);
    int deactivateComponent(int type, const char* name);

    int32_t endRequested = 0;
    Ov_FedItemMgr fedItems;
    Ov_SocketMgr sockets;
    std::unique_ptr<Ov_DisMgr> disMgr;
    std::unique_ptr<Ov_CigiMgr> cigiMgr;
    std::unique_ptr<Ov_ClientMgr> clientMgr;
    Ov_ClockList clocks;
    int32_t spare = 0;
    int32_t stopped = 0;

private:
    void resetParts();

    Networks* definitions_ = nullptr;  // not owned
};
