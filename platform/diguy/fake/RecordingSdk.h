#pragma once
// The SDK back end of tests: every call, with its arguments, becomes one line of a
// shared record ("create_character(guy-1, soldier, null, null, null)"); characters keep
// what they were given and hand it back. While installed it replaces the SDK.

#include <memory>
#include <string>
#include <vector>

#include "diguy/diguy.h"

class RecordingSdk;

class RecordingCharacter : public diguyCharacter {
public:
    RecordingCharacter(RecordingSdk& sdk, std::string name) : name(std::move(name)), sdk_(sdk) {}
    void set_position(float x, float y, float z) override;
    void set_position_double(double x, double y, double z) override;
    void get_position_double(double* x, double* y, double* z) override;
    void set_orientation(float yaw, float pitch, float roll) override;
    void get_orientation(float* yaw, float* pitch, float* roll) override;
    void set_speed(float speed) override;
    float get_speed() override;
    void set_name(const char* name) override;
    void set_appearance(const char* appearance) override;
    void force_action(const char* action, float speed, int loop, float blend, int flags, double start) override;
    diguyCharacterPath* create_simple_path(const char* name, diguyWaypoint* start, diguyWaypoint* end, void* options,
                                           const char* motion, const char* endAction) override;
    void force_path(const char* name, float blend) override;
    void leave_path() override;

    std::string name;
    double x = 0, y = 0, z = 0;
    float yaw = 0, pitch = 0, roll = 0, speed = 0;

private:
    RecordingSdk& sdk_;
};

class RecordingWaypoint : public diguyWaypoint {
public:
    float values[8] = {};
};

class RecordingPath : public diguyCharacterPath {};

class RecordingScenario : public diguyScenario {
public:
    explicit RecordingScenario(RecordingSdk& sdk) : sdk_(sdk) {}
    diguyCharacter* create_character(const char* name, const char* type, void* appearance, void* options,
                                     void* owner) override;
    void destroy_character(diguyCharacter* character) override;
    diguyWaypoint* create_waypoint(float x, float y, float z, float yaw, float pitch, float roll, float reserved1,
                                   float reserved2) override;
    void destroy_waypoint(diguyWaypoint* waypoint) override;
    void update(float seconds) override;
    void pre_draw_cull_state_reset() override;
    void post_draw_cull_state_save() override;
    void set_automatic_graphics_lod_switching(int on) override;
    void set_character_culling_distance(double distance) override;

    // Live waypoints, in the order made.
    std::vector<std::unique_ptr<RecordingWaypoint>> waypoints;
    std::vector<std::unique_ptr<RecordingCharacter>> characters;

private:
    RecordingSdk& sdk_;
};

class RecordingSdk : public diguySdk {
public:
    // Installs itself; the destructor puts the SDK's own back end back.
    RecordingSdk();
    ~RecordingSdk() override;

    void logFileEnable(int level, const char* path, int truncate) override;
    void logStdoutEnable(int level) override;
    void logText(int level, const char* text) override;
    void setFactory(int index, void (*factory)()) override;
    void getDefaults(diguyGraphicsDefaults* defaults) override;
    int initialize(const diguyGraphicsDefaults* defaults) override;
    diguyScenario* createScenario() override;
    void destroyScenario(diguyScenario* scenario) override;
    void deinitialize() override;
    void osgSetViewer(void* viewer) override;
    void osgAttach(diguyScenario* scenario, void* parent) override;

    // One line per call.
    void record(std::string line) { calls.push_back(std::move(line)); }
    std::vector<std::string> calls;

    // What the fake answers.
    int initializeResult = 0;
    bool scenarioRefused = false;
    std::vector<std::string> refusedTypes;
    std::vector<std::string> paths;  // names of the paths made, in order
    RecordingScenario* scenario = nullptr;
    diguyGraphicsDefaults initialized;  // the defaults last given to initialize
    void (*factories[8])() = {};
    void* viewer = nullptr;        // as handed to the scene-graph layer
    void* attachParent = nullptr;  // where the scenario's rendering was attached
};

// "%g" of a number, for the record's lines.
std::string recordNumber(double value);
