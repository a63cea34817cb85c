#pragma once
// The character SDK: animated people in a scenario, driven by named actions, speeds and
// simple two-waypoint paths, drawn through a scene-graph layer (diguyOsg.h) whose
// factories build its graphics objects. World frame: x east, y north, z up, metres;
// yaw in degrees counted from +x counter-clockwise.
//
// Every call goes to the SDK back end in use: this library's own, or one a test
// installs with diguy_set_sdk (the recording fake).

#include <cstdint>

namespace osg {
class Geode;
class Geometry;
class Material;
class MatrixTransform;
class Program;
class StateSet;
class Texture2D;
class Uniform;
class Vec3f;
class Vec4f;
}  // namespace osg

class diguyCharacterPath {
public:
    virtual ~diguyCharacterPath() = default;
};

class diguyWaypoint {
public:
    virtual ~diguyWaypoint() = default;
};

class diguyCharacter {
public:
    virtual ~diguyCharacter() = default;
    virtual void set_position(float x, float y, float z) = 0;
    virtual void set_position_double(double x, double y, double z) = 0;
    virtual void get_position_double(double* x, double* y, double* z) = 0;
    // Degrees.
    virtual void set_orientation(float yaw, float pitch, float roll) = 0;
    virtual void get_orientation(float* yaw, float* pitch, float* roll) = 0;
    virtual void set_speed(float speed) = 0;
    virtual float get_speed() = 0;
    virtual void set_name(const char* name) = 0;
    virtual void set_appearance(const char* appearance) = 0;
    // Plays the action at that speed; the path followed, if any, is left first.
    virtual void force_action(const char* action, float speed, int loop, float blend, int flags, double start) = 0;
    // A path from a copy of the two waypoints: walked with the motion, the end action run
    // on arrival. Null when a waypoint is missing.
    virtual diguyCharacterPath* create_simple_path(const char* name, diguyWaypoint* start, diguyWaypoint* end,
                                                   void* options, const char* motion, const char* endAction) = 0;
    // Starts walking the path of that name, blending in over the seconds given.
    virtual void force_path(const char* name, float blend) = 0;
    virtual void leave_path() = 0;
};

class diguyScenario {
public:
    virtual ~diguyScenario() = default;
    // Null for a type the SDK does not know; names may repeat.
    virtual diguyCharacter* create_character(const char* name, const char* type, void* appearance, void* options,
                                             void* owner) = 0;
    virtual void destroy_character(diguyCharacter* character) = 0;
    // Position, yaw, pitch, roll (degrees) and two reserved values.
    virtual diguyWaypoint* create_waypoint(float x, float y, float z, float yaw, float pitch, float roll,
                                           float reserved1, float reserved2) = 0;
    virtual void destroy_waypoint(diguyWaypoint* waypoint) = 0;
    // Animates every character by that many seconds.
    virtual void update(float seconds) = 0;
    virtual void pre_draw_cull_state_reset() = 0;
    virtual void post_draw_cull_state_save() = 0;
    virtual void set_automatic_graphics_lod_switching(int on) = 0;
    // Metres from the eye beyond which characters are hidden; below 0: never.
    virtual void set_character_culling_distance(double distance) = 0;
};

// The graphics settings handed to diguy_graphics_initialize.
struct diguyGraphicsDefaults {
    std::int32_t version = 1;
    std::int32_t use_shader_programs = 1;  // 0: fixed-function figures, no shaders
    std::int32_t lod_count = 2;
    std::int32_t max_characters = 1024;
};

// The eight factories of the scene-graph layer.
using diguy_link_create_func = osg::MatrixTransform* (*)(const char* name);
using diguy_shape_create_func = osg::Geode* (*)(const char* name);
// A box of that size (metres) centred on its origin.
using diguy_mesh_create_func = osg::Geometry* (*)(float sizeX, float sizeY, float sizeZ);
using diguy_state_create_func = osg::StateSet* (*)();
using diguy_material_create_func = osg::Material* (*)(float red, float green, float blue);
using diguy_texture_create_func = osg::Texture2D* (*)(const char* name);
using diguy_shader_program_create_func = osg::Program* (*)(const char* name);
using diguy_shader_instance_create_func = osg::Uniform* (*)(const char* name, float value);

void bdi_log_file_enable(int level, const char* path, int truncate);
void bdi_log_stdout_enable(int level);
// Written when the level is at most the enabled one (file and console apart).
void bdi_log_printf(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

void diguy_graphics_set_link_create_func(diguy_link_create_func f);
void diguy_graphics_set_shape_create_func(diguy_shape_create_func f);
void diguy_graphics_set_mesh_create_func(diguy_mesh_create_func f);
void diguy_graphics_set_state_create_func(diguy_state_create_func f);
void diguy_graphics_set_material_create_func(diguy_material_create_func f);
void diguy_graphics_set_texture_create_func(diguy_texture_create_func f);
void diguy_graphics_set_shader_program_create_func(diguy_shader_program_create_func f);
void diguy_graphics_set_shader_instance_create_func(diguy_shader_instance_create_func f);
void diguy_graphics_get_osg_defaults(diguyGraphicsDefaults* defaults);
// 0 on success; 1 when a factory is missing or the defaults are unusable.
int diguy_graphics_initialize(const diguyGraphicsDefaults* defaults);
// Null before a successful initialisation.
diguyScenario* diguy_create_scenario();
void diguy_destroy_scenario(diguyScenario* scenario);
void diguy_deinitialize();

// The back end behind the calls above and the scene-graph layer's; tests install a fake.
class diguySdk {
public:
    virtual ~diguySdk() = default;
    virtual void logFileEnable(int level, const char* path, int truncate) = 0;
    virtual void logStdoutEnable(int level) = 0;
    virtual void logText(int level, const char* text) = 0;
    // index 0..7: link, shape, mesh, state, material, texture, shader program, shader instance
    virtual void setFactory(int index, void (*factory)()) = 0;
    virtual void getDefaults(diguyGraphicsDefaults* defaults) = 0;
    virtual int initialize(const diguyGraphicsDefaults* defaults) = 0;
    virtual diguyScenario* createScenario() = 0;
    virtual void destroyScenario(diguyScenario* scenario) = 0;
    virtual void deinitialize() = 0;
    virtual void osgSetViewer(void* viewer) = 0;
    virtual void osgAttach(diguyScenario* scenario, void* parent) = 0;
};

// Null puts this library's own back end back.
void diguy_set_sdk(diguySdk* sdk);
diguySdk* diguy_sdk();
