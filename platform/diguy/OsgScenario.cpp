/*
 * Builds each character as a small scene graph of boxes, walks it along a two-waypoint path and
 * picks how much of it to show. The scenario owns characters and waypoints, and its update moves
 * each figure, swings its legs and sets its detail level. The distance used for that comes from
 * the eye stored by post_draw_cull_state_save after the previous draw. Graphics objects come from
 * the factories held by the shared OsgSdk, so these must be registered before a character is
 * created.
 */
#include "diguy/OsgScenario.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Material>
#include <osg/Program>
#include <osg/Uniform>

#include "diguy/OsgSdk.h"

namespace {
// Radians in one degree: multiply to get radians for OSG's matrices, divide to get degrees back
// from atan2.
constexpr double kDegree = 3.14159265358979323846 / 180.0;
// Beyond this distance from the eye a figure is one box when detail levels switch.
constexpr double kFarDetail = 150.0;
constexpr float kStridesPerMetre = 2.5f;  // leg swings per metre walked

struct Named {
    const char* name;
    float r, g, b;
};
// These rows also decide which types create_character accepts; a type without a row is refused.
constexpr Named kTypes[] = {
    {"soldier", 0.33f, 0.42f, 0.18f}, {"civilian", 0.2f, 0.4f, 0.8f}, {"man", 0.8f, 0.5f, 0.2f},
    {"woman", 0.8f, 0.2f, 0.5f},      {"child", 0.9f, 0.8f, 0.1f},    {"guard", 0.1f, 0.1f, 0.5f},
};
constexpr Named kAppearances[] = {
    {"default", 0.6f, 0.6f, 0.6f}, {"desert", 0.76f, 0.6f, 0.42f}, {"woodland", 0.2f, 0.35f, 0.15f},
    {"urban", 0.45f, 0.45f, 0.5f}, {"red", 1.0f, 0.0f, 0.0f},      {"green", 0.0f, 1.0f, 0.0f},
    {"blue", 0.0f, 0.0f, 1.0f},    {"white", 1.0f, 1.0f, 1.0f},
};

// Ignores case, so "Soldier" finds "soldier". On a miss the colour is left as it was, so callers
// must check the result before using it.
template <std::size_t N>
bool lookUp(const Named (&table)[N], const std::string& name, osg::Vec3& colour)
{
    for (const Named& row : table)
        if (strcasecmp(row.name, name.c_str()) == 0) {
            colour.set(row.r, row.g, row.b);
            return true;
        }
    return false;
}

// Actions that hold a figure in place; force_action sets the speed to 0 for them, whatever speed
// is asked.
bool isStill(const std::string& action)
{
    return strcasecmp(action.c_str(), "stand") == 0 || strcasecmp(action.c_str(), "stop") == 0;
}
}  // namespace

bool diguyTypeColour(const std::string& type, osg::Vec3& colour) { return lookUp(kTypes, type, colour); }
bool diguyAppearanceColour(const std::string& appearance, osg::Vec3& colour)
{
    return lookUp(kAppearances, appearance, colour);
}

// Builds both detail levels at once: a jointed body as child 0 of the switch and a single block as
// child 1. The name is read from the member, since the parameter has already been moved from.
OsgCharacter::OsgCharacter(OsgScenario& scenario, std::string nameIn, std::string typeIn, osg::Vec3 colour)
    : name(std::move(nameIn)), type(std::move(typeIn)), scenario_(scenario)
{
    OsgSdk& sdk = scenario.sdk;
    figure = sdk.link(name.c_str());
    details_ = new osg::Switch;
    figure->addChild(details_);

    // A part: a link at its joint holding a box whose centre sits at `centre` from it.
    auto part = [&](osg::Group* parent, const char* partName, osg::Vec3 joint, osg::Vec3 size, osg::Vec3 centre) {
        osg::ref_ptr<osg::MatrixTransform> link = sdk.link(partName);
        link->setMatrix(osg::Matrix::translate(joint));
        osg::ref_ptr<osg::Geode> shape = sdk.shape(partName);
        osg::ref_ptr<osg::Geometry> box = sdk.mesh(size.x(), size.y(), size.z());
        // The mesh factory must return a new geometry with an osg::Vec3Array on each call. The
        // vertices are shifted in place, so a shared mesh would move again with each part.
        auto* vertices = static_cast<osg::Vec3Array*>(box->getVertexArray());
        for (osg::Vec3& v : *vertices)
            v += centre;
        vertices->dirty();
        // The vertices changed behind the geometry's back, so its cached bound must be computed
        // anew.
        box->dirtyBound();
        osg::ref_ptr<osg::StateSet> state = sdk.state();
        state->setAttributeAndModes(sdk.material(colour.x(), colour.y(), colour.z()));
        if (sdk.settings.use_shader_programs) {
            state->setAttributeAndModes(sdk.shaderProgram(type.c_str()));
            state->addUniform(sdk.shaderInstance("diguyDetail", 1.0f));
        }
        shape->setStateSet(state);
        // Kept so that paint can reach the material of each part later, the far block included.
        states_.push_back(state);
        shape->addDrawable(box);
        link->addChild(shape);
        parent->addChild(link);
        return link;
    };

    osg::ref_ptr<osg::Group> body = new osg::Group;
    part(body, "torso", osg::Vec3(0, 0, 1.15f), osg::Vec3(0.25f, 0.45f, 0.6f), osg::Vec3());
    part(body, "head", osg::Vec3(0, 0, 1.6f), osg::Vec3(0.22f, 0.22f, 0.25f), osg::Vec3());
    part(body, "arm_left", osg::Vec3(0, 0.29f, 1.42f), osg::Vec3(0.12f, 0.12f, 0.6f), osg::Vec3(0, 0, -0.3f));
    part(body, "arm_right", osg::Vec3(0, -0.29f, 1.42f), osg::Vec3(0.12f, 0.12f, 0.6f), osg::Vec3(0, 0, -0.3f));
    // The leg hangs from its hip: the joint is at 0.85 m and the box centre 0.425 m below it, so
    // the box spans 0 to 0.85 m and the sole rests on the figure's origin. Turning the link then
    // swings the leg about the hip, not about its middle.
    legs_[0] =
        part(body, "leg_left", osg::Vec3(0, 0.12f, 0.85f), osg::Vec3(0.16f, 0.16f, 0.85f), osg::Vec3(0, 0, -0.425f));
    legs_[1] =
        part(body, "leg_right", osg::Vec3(0, -0.12f, 0.85f), osg::Vec3(0.16f, 0.16f, 0.85f), osg::Vec3(0, 0, -0.425f));
    // One box from 0 to 1.8 m stands in for the whole body at a distance.
    osg::ref_ptr<osg::Group> block = new osg::Group;
    part(block, "block", osg::Vec3(0, 0, 0.9f), osg::Vec3(0.3f, 0.5f, 1.8f), osg::Vec3());
    // The child order is fixed: showDetail addresses the body as 0 and the block as 1.
    details_->addChild(body, true);
    details_->addChild(block, false);
    place();
}

// Parents hold their own references to the figure, so it would stay in the scene after the
// character is gone unless it is taken out here.
OsgCharacter::~OsgCharacter()
{
    // A copy: removal changes the node's own list.
    const osg::Node::ParentList parents = figure->getParents();
    for (osg::Group* parent : parents)
        parent->removeChild(figure);
}

// Must run after each change of position or angles. OSG applies the leftmost matrix first, so the
// figure turns about its own origin before it is moved. Pitch is negated because a positive turn
// about +y takes +x downwards; this way a positive pitch lifts the front.
void OsgCharacter::place()
{
    // Forward is +x at yaw 0; roll about forward, pitch about the side axis, yaw about up.
    figure->setMatrix(osg::Matrix::rotate(roll * kDegree, osg::X_AXIS) *
                      osg::Matrix::rotate(-pitch * kDegree, osg::Y_AXIS) *
                      osg::Matrix::rotate(yaw * kDegree, osg::Z_AXIS) * osg::Matrix::translate(position));
}

// Recolours existing materials in place. Ambient is 0.6 of diffuse, the same ratio as in
// diguy_osg_material_create, so a painted figure is shaded like a new one.
void OsgCharacter::paint(osg::Vec3 colour)
{
    for (osg::StateSet* state : states_)
        if (auto* material = dynamic_cast<osg::Material*>(state->getAttribute(osg::StateAttribute::MATERIAL))) {
            material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(colour, 1));
            material->setAmbient(osg::Material::FRONT_AND_BACK, osg::Vec4(colour * 0.6f, 1));
        }
}

void OsgCharacter::set_position(float x, float y, float z) { set_position_double(x, y, z); }

void OsgCharacter::set_position_double(double x, double y, double z)
{
    position.set(x, y, z);
    place();
}

// Null pointers are skipped, so a caller may ask for a single coordinate.
void OsgCharacter::get_position_double(double* x, double* y, double* z)
{
    if (x)
        *x = position.x();
    if (y)
        *y = position.y();
    if (z)
        *z = position.z();
}

void OsgCharacter::set_orientation(float yawIn, float pitchIn, float rollIn)
{
    yaw = yawIn;
    pitch = pitchIn;
    roll = rollIn;
    place();
}

void OsgCharacter::get_orientation(float* yawOut, float* pitchOut, float* rollOut)
{
    if (yawOut)
        *yawOut = yaw;
    if (pitchOut)
        *pitchOut = pitch;
    if (rollOut)
        *rollOut = roll;
}

// Negative values become 0, so a figure cannot walk backwards. Speed moves a figure only while it
// follows a path.
void OsgCharacter::set_speed(float value) { speed = std::max(0.0f, value); }
float OsgCharacter::get_speed() { return speed; }
void OsgCharacter::set_name(const char* text) { name = text ? text : ""; }

// The text is stored even when it is unknown; the figure then keeps its colour and a message is
// logged at level 3.
void OsgCharacter::set_appearance(const char* text)
{
    appearance = text ? text : "";
    osg::Vec3 colour;
    if (diguyAppearanceColour(appearance, colour))
        paint(colour);
    else
        scenario_.sdk.logText(3, ("unknown appearance " + appearance + " for " + name + "\n").c_str());
}

// Leaving the path first stops advance from moving the figure on. A null action becomes an empty
// one, which does not count as still and so keeps the speed given.
void OsgCharacter::force_action(const char* text, float value, int, float, int, double)
{
    following = nullptr;
    action = text ? text : "";
    speed = isStill(action) ? 0.0f : std::max(0.0f, value);
}

// Only stores the path; walking starts with force_path. The character owns the result and keeps it
// until its own destruction, so following stays valid as more paths are added. Waypoints of
// another class give null, like missing ones.
diguyCharacterPath* OsgCharacter::create_simple_path(const char* pathName, diguyWaypoint* start, diguyWaypoint* end,
                                                     void*, const char* motion, const char* endAction)
{
    auto* from = dynamic_cast<OsgWaypoint*>(start);
    auto* to = dynamic_cast<OsgWaypoint*>(end);
    if (!from || !to || !pathName)
        return nullptr;
    auto path = std::make_unique<OsgPath>();
    path->name = pathName;
    path->motion = motion ? motion : "";
    path->endAction = endAction ? endAction : "stand";
    path->start = *from;
    path->end = *to;
    paths_.push_back(std::move(path));
    return paths_.back().get();
}

void OsgCharacter::force_path(const char* pathName, float)
{
    // Searched from the newest, so a repeated name picks the path created last. An unknown or null
    // name changes nothing.
    for (auto it = paths_.rbegin(); it != paths_.rend(); ++it)
        if (pathName && (*it)->name == pathName) {
            following = it->get();
            action = following->motion;
            return;
        }
}

void OsgCharacter::leave_path() { following = nullptr; }

// Walks straight from the present position towards the path's end. At speed 1.5 for 0.5 s the step
// is 0.75 m; with 0.5 m left the figure would land on the end point instead of passing it.
void OsgCharacter::advance(float seconds)
{
    float walked = 0;
    if (following && seconds > 0) {
        osg::Vec3d toEnd = following->end.position - position;
        const double remaining = toEnd.length();
        const double step = double(speed) * seconds;
        // At the end point itself there is no direction to face, so the old yaw stays. An end due
        // north, (0, 5) away, gives 90 degrees.
        if (remaining > 1e-9)
            yaw = float(std::atan2(toEnd.y(), toEnd.x()) / kDegree);
        if (step >= remaining) {
            position = following->end.position;
            walked = float(remaining);
            const std::string endAction = following->endAction;
            // Clears following and sets the speed to 0, whichever end action is named; another
            // path needs a new speed before the figure walks again.
            force_action(endAction.c_str(), 0.0f, 1, 0.5f, 0, 0.0);
        } else if (step > 0) {
            toEnd.normalize();
            position += toEnd * step;
            walked = float(step);
        }
        place();
    }
    // Legs swing with the distance walked; a still figure stands straight.
    stride_ = walked > 0 ? std::fmod(stride_ + walked * kStridesPerMetre, 1.0f) : 0.0f;
    const double swing = 0.5 * std::sin(2 * 3.14159265358979323846 * stride_);
    for (int i = 0; i < 2; ++i) {
        // The matrix is rebuilt from the hip offset alone, so swings do not add up from one update
        // to the next.
        const osg::Vec3d hip = legs_[i]->getMatrix().getTrans();
        legs_[i]->setMatrix(osg::Matrix::rotate(i == 0 ? swing : -swing, osg::Y_AXIS) * osg::Matrix::translate(hip));
    }
}

// At most one child is on; a culled figure has both off but still walks in advance.
void OsgCharacter::showDetail(int level, bool visible)
{
    details_->setValue(0, visible && level == 0);
    details_->setValue(1, visible && level == 1);
}

OsgScenario::OsgScenario(OsgSdk& sdkIn) : sdk(sdkIn), instanceRoot(new osg::Group)
{
    instanceRoot->setName("diguyInstanceRoot");
    instanceRoot->setCullingActive(false);
}

// Characters go first, each taking its figure off the root; then the root leaves the groups it was
// attached to.
OsgScenario::~OsgScenario()
{
    characters.clear();
    const osg::Node::ParentList parents = instanceRoot->getParents();
    for (osg::Group* parent : parents)
        parent->removeChild(instanceRoot);
}

diguyCharacter* OsgScenario::create_character(const char* name, const char* type, void*, void*, void*)
{
    osg::Vec3 colour;
    if (!name || !type || !diguyTypeColour(type, colour)) {
        sdk.logText(2, (std::string("unknown character type ") + (type ? type : "(null)") + "\n").c_str());
        return nullptr;
    }
    // Held by pointer, so the address returned stays valid while the list grows, until
    // destroy_character or the end of the scenario.
    characters.push_back(std::make_unique<OsgCharacter>(*this, name, type, colour));
    instanceRoot->addChild(characters.back()->figure);
    return characters.back().get();
}

void OsgScenario::destroy_character(diguyCharacter* character)
{
    // Only addresses are compared, so null or a pointer from elsewhere removes nothing.
    std::erase_if(characters, [&](const std::unique_ptr<OsgCharacter>& c) { return c.get() == character; });
}

diguyWaypoint* OsgScenario::create_waypoint(float x, float y, float z, float yaw, float pitch, float roll, float, float)
{
    auto waypoint = std::make_unique<OsgWaypoint>();
    waypoint->position.set(x, y, z);
    waypoint->yaw = yaw;
    waypoint->pitch = pitch;
    waypoint->roll = roll;
    waypoints.push_back(std::move(waypoint));
    return waypoints.back().get();
}

void OsgScenario::destroy_waypoint(diguyWaypoint* waypoint)
{
    std::erase_if(waypoints, [&](const std::unique_ptr<OsgWaypoint>& w) { return w.get() == waypoint; });
}

void OsgScenario::update(float seconds)
{
    for (auto& character : characters) {
        character->advance(seconds);
        // Measured after the move. Until a frame has been drawn the distance counts as 0, which
        // shows the full figure. With switching on and a culling distance of 180, a figure at 150
        // m is full, one at 160 m is a block and one at 200 m is hidden.
        const double distance = eyeKnown ? (character->position - eye).length() : 0.0;
        const bool visible = cullingDistance < 0 || distance <= cullingDistance;
        character->showDetail(lodSwitching && distance > kFarDetail ? 1 : 0, visible);
    }
}

void OsgScenario::pre_draw_cull_state_reset() { ++drawPasses; }

void OsgScenario::post_draw_cull_state_save()
{
    // The eye this frame was drawn from decides the next update's detail and culling.
    osg::ref_ptr<osgViewer::Viewer> viewer;
    // The lock keeps the viewer alive while its camera is read. Without a viewer the last known
    // eye stays in use.
    if (!sdk.viewer.lock(viewer) || !viewer->getCamera())
        return;
    osg::Vec3d centre, up;
    viewer->getCamera()->getViewMatrixAsLookAt(eye, centre, up);
    eyeKnown = true;
}

// Takes effect at the next update, as does the culling distance.
void OsgScenario::set_automatic_graphics_lod_switching(int on) { lodSwitching = on != 0; }
void OsgScenario::set_character_culling_distance(double distance) { cullingDistance = distance; }
