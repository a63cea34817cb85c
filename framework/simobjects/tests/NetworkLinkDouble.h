/*
 * Every override has an empty body or answers zero or nullptr, so a derived test class replaces
 * just the calls it records and the others have no effect.
 */
#pragma once
// A network object that does nothing: tests derive from it and record the calls they
// care about.
#include "simobjects/NetworkLink.h"

struct NetworkLinkDouble : NetworkLink {
    explicit NetworkLinkDouble(int id = 0) : NetworkLink(id) {}
    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override { return nullptr; }
    void relink() override {}
    void build(Database*) override {}
    int componentCount() override { return 0; }
    int prepare() override { return 0; }
    void reset() override {}
    // A separate virtual from the cycle() without arguments. A derived class that overrides one of
    // them hides the other for calls through its own type; calls through NetworkLink still find
    // both.
    int cycle(double) override { return 0; }
    void close(int) override {}
    void setScenario(Ov_Scenario*) override {}
    void dispatchEvent(Ov_Event*, int) override {}
    int raiseEvent(const char*, int, const void*, int) override { return 0; }
    void focusEntity(Ov_Entity*) override {}
    void unfocusEntity(Ov_Entity*) override {}
    int isFederateRecord(const unsigned char*) override { return 0; }
    int selectFedItem(const char*) override { return 0; }
    void entityRemoved(Ov_Entity*) override {}
};
