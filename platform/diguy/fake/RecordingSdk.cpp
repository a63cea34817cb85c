/*
 * Turns each SDK call into one line of text in a shared list, then does just enough of the call's
 * work for later calls to see its effect. The SDK object owns at most one scenario, which owns its
 * characters and waypoints; these characters and the scenario refer back to the SDK object, so all
 * lines land in one list in call order. Where something is destroyed, its line is built first,
 * while its name or index can still be found. Settable answers let a test play a refused character
 * type or scenario and choose the initialise result.
 */
#include "diguy/fake/RecordingSdk.h"

#include <algorithm>
#include <cstdio>

namespace {
// A null pointer becomes the word null, because building a std::string from a null char pointer is
// undefined.
std::string text(const char* s) { return s ? s : "null"; }
// Prints only whether there is a pointer, not its address, so lines stay equal from run to run.
std::string pointer(const void* p) { return p ? "ptr" : "null"; }
const char* kFactoryNames[8] = {"link",     "shape",   "mesh",           "state",
                                "material", "texture", "shader_program", "shader_instance"};
}  // namespace

// "%g" keeps six significant digits and drops trailing zeros: 2.0 gives 2, 0.1f gives 0.1 and
// 1234567 gives 1.23457e+06. Values that differ only beyond the sixth digit can give the same
// line.
std::string recordNumber(double value)
{
    char out[64];
    snprintf(out, sizeof out, "%g", value);
    return out;
}

#define N(v) recordNumber(v)

// Shares x, y and z with set_position_double, so get_position_double hands back whichever was set
// last.
void RecordingCharacter::set_position(float x_, float y_, float z_)
{
    sdk_.record("set_position(" + N(x_) + ", " + N(y_) + ", " + N(z_) + ")");
    x = x_, y = y_, z = z_;
}
void RecordingCharacter::set_position_double(double x_, double y_, double z_)
{
    sdk_.record("set_position_double(" + N(x_) + ", " + N(y_) + ", " + N(z_) + ")");
    x = x_, y = y_, z = z_;
}
void RecordingCharacter::get_position_double(double* x_, double* y_, double* z_)
{
    sdk_.record("get_position_double");
    *x_ = x, *y_ = y, *z_ = z;
}
void RecordingCharacter::set_orientation(float a, float b, float c)
{
    sdk_.record("set_orientation(" + N(a) + ", " + N(b) + ", " + N(c) + ")");
    yaw = a, pitch = b, roll = c;
}
void RecordingCharacter::get_orientation(float* a, float* b, float* c)
{
    sdk_.record("get_orientation");
    *a = yaw, *b = pitch, *c = roll;
}
void RecordingCharacter::set_speed(float s)
{
    sdk_.record("set_speed(" + N(s) + ")");
    speed = s;
}
float RecordingCharacter::get_speed()
{
    sdk_.record("get_speed");
    return speed;
}
void RecordingCharacter::set_name(const char* n)
{
    sdk_.record("set_name(" + text(n) + ")");
    name = text(n);
}
void RecordingCharacter::set_appearance(const char* a) { sdk_.record("set_appearance(" + text(a) + ")"); }
void RecordingCharacter::force_action(const char* action, float s, int loop, float blend, int flags, double start)
{
    sdk_.record("force_action(" + text(action) + ", " + N(s) + ", " + N(loop) + ", " + N(blend) + ", " + N(flags) +
                ", " + N(start) + ")");
}
// Waypoints appear by their slot in the scenario's list, so the first one made prints as wp0 and a
// pointer not in the list as wp?. The SDK's scenario must exist when this is called, as the lookup
// reads its list.
diguyCharacterPath* RecordingCharacter::create_simple_path(const char* n, diguyWaypoint* start, diguyWaypoint* end,
                                                           void* options, const char* motion, const char* endAction)
{
    auto index = [&](diguyWaypoint* w) -> std::string {
        auto& all = sdk_.scenario->waypoints;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].get() == w)
                return "wp" + std::to_string(i);
        return "wp?";
    };
    sdk_.record("create_simple_path(" + text(n) + ", " + index(start) + ", " + index(end) + ", " + pointer(options) +
                ", " + text(motion) + ", " + text(endAction) + ")");
    sdk_.paths.push_back(text(n));
    // Every path shares this one stateless object; paths are told apart by the names kept in the
    // SDK's list, not by pointer.
    static RecordingPath path;
    return &path;
}
void RecordingCharacter::force_path(const char* n, float blend)
{
    sdk_.record("force_path(" + text(n) + ", " + N(blend) + ")");
}
void RecordingCharacter::leave_path() { sdk_.record("leave_path"); }

// The call is recorded before the type is looked up, so a refused character still leaves its line.
// A type listed in refusedTypes gives null and adds no character; otherwise the scenario owns the
// result, which lasts until destroy_character or the scenario's end.
diguyCharacter* RecordingScenario::create_character(const char* name, const char* type, void* a, void* o, void* w)
{
    sdk_.record("create_character(" + text(name) + ", " + text(type) + ", " + pointer(a) + ", " + pointer(o) + ", " +
                pointer(w) + ")");
    const auto& refused = sdk_.refusedTypes;
    if (std::find(refused.begin(), refused.end(), text(type)) != refused.end())
        return nullptr;
    characters.push_back(std::make_unique<RecordingCharacter>(sdk_, text(name)));
    return characters.back().get();
}
void RecordingScenario::destroy_character(diguyCharacter* character)
{
    std::string name = "?";
    for (auto& c : characters)
        if (c.get() == character)
            name = c->name;
    // Needs the name found above before the erase frees the character; a pointer the scenario
    // doesn't hold is recorded as ? and erases nothing.
    sdk_.record("destroy_character(" + name + ")");
    std::erase_if(characters, [&](const std::unique_ptr<RecordingCharacter>& c) { return c.get() == character; });
}
// Adds a slot at the end, which fixes the waypoint's index: the third one created is wp2 even
// after wp0 is destroyed.
diguyWaypoint* RecordingScenario::create_waypoint(float x, float y, float z, float yaw, float pitch, float roll,
                                                  float r1, float r2)
{
    sdk_.record("create_waypoint(" + N(x) + ", " + N(y) + ", " + N(z) + ", " + N(yaw) + ", " + N(pitch) + ", " +
                N(roll) + ", " + N(r1) + ", " + N(r2) + ")");
    auto w = std::make_unique<RecordingWaypoint>();
    const float v[8] = {x, y, z, yaw, pitch, roll, r1, r2};
    std::copy(v, v + 8, w->values);
    waypoints.push_back(std::move(w));
    return waypoints.back().get();
}
void RecordingScenario::destroy_waypoint(diguyWaypoint* waypoint)
{
    for (std::size_t i = 0; i < waypoints.size(); ++i)
        if (waypoints[i].get() == waypoint) {
            sdk_.record("destroy_waypoint(wp" + std::to_string(i) + ")");
            waypoints[i].reset();  // the slot stays, so later indexes keep naming the same waypoint
            return;
        }
    sdk_.record("destroy_waypoint(wp?)");
}
void RecordingScenario::update(float seconds) { sdk_.record("update(" + N(seconds) + ")"); }
void RecordingScenario::pre_draw_cull_state_reset() { sdk_.record("pre_draw_cull_state_reset"); }
void RecordingScenario::post_draw_cull_state_save() { sdk_.record("post_draw_cull_state_save"); }
void RecordingScenario::set_automatic_graphics_lod_switching(int on)
{
    sdk_.record("set_automatic_graphics_lod_switching(" + N(on) + ")");
}
void RecordingScenario::set_character_culling_distance(double d)
{
    sdk_.record("set_character_culling_distance(" + N(d) + ")");
}

RecordingSdk::RecordingSdk() { diguy_set_sdk(this); }
RecordingSdk::~RecordingSdk()
{
    delete scenario;
    diguy_set_sdk(nullptr);
}

void RecordingSdk::logFileEnable(int level, const char* path, int truncate)
{
    record("bdi_log_file_enable(" + N(level) + ", " + text(path) + ", " + N(truncate) + ")");
}
void RecordingSdk::logStdoutEnable(int level) { record("bdi_log_stdout_enable(" + N(level) + ")"); }
void RecordingSdk::logText(int level, const char* t) { record("bdi_log_printf(" + N(level) + ", " + text(t) + ")"); }
void RecordingSdk::setFactory(int index, void (*factory)())
{
    if (index >= 0 && index < 8)
        factories[index] = factory;
    // An index outside 0 to 7 stores nothing but is still recorded, with ? for the name; index 4
    // with a function gives diguy_graphics_set_material_create_func(ptr).
    record(std::string("diguy_graphics_set_") + (index >= 0 && index < 8 ? kFactoryNames[index] : "?") +
           "_create_func(" + pointer(reinterpret_cast<const void*>(factory)) + ")");
}
void RecordingSdk::getDefaults(diguyGraphicsDefaults* defaults)
{
    record("diguy_graphics_get_osg_defaults");
    *defaults = diguyGraphicsDefaults{};
}
int RecordingSdk::initialize(const diguyGraphicsDefaults* defaults)
{
    initialized = *defaults;
    record("diguy_graphics_initialize(" + N(defaults->version) + ", " + N(defaults->use_shader_programs) + ", " +
           N(defaults->lod_count) + ", " + N(defaults->max_characters) + ")");
    return initializeResult;
}
// A refusal leaves the current scenario in place. Otherwise the old one is deleted first, along
// with its characters and waypoints, so pointers to them must not be used afterwards.
diguyScenario* RecordingSdk::createScenario()
{
    record("diguy_create_scenario");
    if (scenarioRefused)
        return nullptr;
    delete scenario;
    scenario = new RecordingScenario(*this);
    return scenario;
}
void RecordingSdk::destroyScenario(diguyScenario* s)
{
    record("diguy_destroy_scenario(" + pointer(s) + ")");
    // Another pointer is only recorded; clearing the member keeps the destructor from deleting the
    // scenario twice.
    if (s == scenario) {
        delete scenario;
        scenario = nullptr;
    }
}
void RecordingSdk::deinitialize() { record("diguy_deinitialize"); }
void RecordingSdk::osgSetViewer(void* v)
{
    viewer = v;
    record("diguy_osg_set_viewer(" + pointer(v) + ")");
}
void RecordingSdk::osgAttach(diguyScenario* s, void* parent)
{
    attachParent = parent;
    record("diguy_osg_attach_scenario(" + pointer(s) + ", " + pointer(parent) + ")");
}
