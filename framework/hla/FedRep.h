#pragma once
// The definition of one federate item (kind 53) as the network runtime reads it: its
// class kind, binding word, event names, cycle rate, disabled word, the instances
// discovered for it and the entities that use it. This form is filled by the program
// (or a test) and is neither read from nor written to a database file.
#include <cstdint>
#include <string>
#include <vector>

#include "dbmodel/BaseObj.h"
#include "dbmodel/CycleRate.h"

struct FedInstance {
    int32_t word = 0;
    int32_t handle = 0;
    char name[80] = {};
};

struct FedUser {
    int32_t entityId = 0;
    int32_t used = 0;
};

class FedRep : public BaseObj {
public:
    static constexpr int kKind = 53;

    explicit FedRep(const char* name);

    // Adds an instance, or renames the instance of that handle.
    void addInstance(int32_t handle, const char* name);
    FedInstance* findInstance(int32_t handle);
    // 1 when the handle was held.
    int removeInstance(int32_t handle);

    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return nullptr; }
    void getAnchor(int, Point2i*) override {}
    void spareActionC() override {}
    int hitAnchor(int, int) override { return 0; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    int32_t classKind = 0;  // 1 object class, 0 interaction class
    int32_t binding = 0;    // non-zero: discoveries do not bind
    std::string eventNames;
    CycleRate cycleRate;
    int32_t disabled = 0;
    std::vector<FedInstance> instances;
    std::vector<FedUser> users;
};
