#pragma once
// This library's scenario: characters as simple figures (torso, head, arms and legs
// built through the registered factories) under one never-culled instance root, moved
// along their paths and animated by update.

#include <memory>
#include <string>
#include <vector>

#include <osg/Group>
#include <osg/MatrixTransform>
#include <osg/Switch>
#include <osg/Vec3d>

#include "diguy/diguy.h"

class OsgSdk;
class OsgScenario;

class OsgWaypoint : public diguyWaypoint {
public:
    osg::Vec3d position;
    float yaw = 0, pitch = 0, roll = 0;
};

class OsgPath : public diguyCharacterPath {
public:
    std::string name, motion, endAction;
    OsgWaypoint start, end;  // copies: the caller may destroy its waypoints at once
};

class OsgCharacter : public diguyCharacter {
public:
    OsgCharacter(OsgScenario& scenario, std::string name, std::string type, osg::Vec3 colour);
    ~OsgCharacter() override;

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

    // One step of the animation: along the path followed, then the limbs.
    void advance(float seconds);
    // Detail level 0 (figure) or 1 (one box), and hidden when culled.
    void showDetail(int level, bool visible);

    std::string name, type, action = "stand", appearance;
    osg::Vec3d position;
    float yaw = 0, pitch = 0, roll = 0, speed = 0;
    const OsgPath* following = nullptr;
    osg::ref_ptr<osg::MatrixTransform> figure;

private:
    void place();
    void paint(osg::Vec3 colour);

    OsgScenario& scenario_;
    std::vector<std::unique_ptr<OsgPath>> paths_;
    osg::ref_ptr<osg::Switch> details_;
    osg::ref_ptr<osg::MatrixTransform> legs_[2];
    std::vector<osg::ref_ptr<osg::StateSet>> states_;
    float stride_ = 0;
};

class OsgScenario : public diguyScenario {
public:
    explicit OsgScenario(OsgSdk& sdk);
    ~OsgScenario() override;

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

    OsgSdk& sdk;
    // The figures' parent: never culled, so a figure far from the attach group's bound
    // still draws.
    osg::ref_ptr<osg::Group> instanceRoot;
    std::vector<std::unique_ptr<OsgCharacter>> characters;
    std::vector<std::unique_ptr<OsgWaypoint>> waypoints;
    bool lodSwitching = false;
    double cullingDistance = -1;
    // The eye of the last frame drawn, for detail levels and culling.
    osg::Vec3d eye;
    bool eyeKnown = false;
    int drawPasses = 0;
};

// Figure colours of the character types and appearances the SDK knows; false for others.
bool diguyTypeColour(const std::string& type, osg::Vec3& colour);
bool diguyAppearanceColour(const std::string& appearance, osg::Vec3& colour);
