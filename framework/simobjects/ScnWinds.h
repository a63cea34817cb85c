#pragma once
// The scenario's wind runtime, bound to the wind manager of the scenario definition.
// Interim form: it holds no wind object, so a find answers null and the life-cycle
// calls change nothing; the wind runtime replaces it.
class Ov_Event;
class Ov_Scenario;
class WindMgr;

class ScnWinds {
public:
    void bind(WindMgr* winds) { manager = winds; }
    void activate(Ov_Event*, Ov_Scenario*) {}
    void deactivate(int) {}
    void update() {}
    // The wind tube (object kind 116) or wind area (117) of a name.
    void* findTube(const char*) const { return nullptr; }
    void* findArea(const char*) const { return nullptr; }

    WindMgr* manager = nullptr;  // the definition's, not owned; null without one
};
