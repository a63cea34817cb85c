/*
 * Carries one entity from the building of its nodes to their release. Received data waits in its
 * own fields until the next move applies it, advances the entity by dead reckoning or smoothing,
 * and hands the result to the placement. build makes a chain of switch, position, attitude and
 * model transforms; docking hangs that chain under the host's model transform, and undocking puts
 * it back with the pose worked out from the host's current one. The destructor runs release, which
 * first restores the entities still riding on this one.
 */
#include "core/Entity.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <osg/Geometry>
#include <osg/StateSet>
#include <osgText/Font>
#include <osgText/Glyph>

#include "core/EntityManager.h"
#include "core/EntityPlacement.h"
#include "core/ModelCache.h"
#include "core/Prefetch.h"
#include "shared/ModelSection.h"
#include "core/VectorOps.h"
#include "shared/ViewerDatabase.h"
#include "dis6/EntityStatePdu.h"
#include "foundation/AngleConstants.h"

namespace {

const char* textOf(const char* s) { return s ? s : ""; }

luDatabase* databaseOf(const rtEntity& e) { return e.list ? e.list->database() : nullptr; }
rtEntityPlacement* placementOf(const rtEntity& e) { return e.list ? e.list->placement() : nullptr; }

// A PDU's velocity and acceleration lie along the geocentric axes of its position. A scene
// of another frame (local, or flat) sees those axes turned, and a move along them taken as
// scene axes would carry a car heading north west and up into the sky: the dead reckoning
// is given the scene's view of the geocentric axes at the entity's position.
void giveSceneAxes(rtEntity& e)
{
    const luDatabase* db = databaseOf(e);
    if (!db || e.position.ctype != 1 || db->terrains.reference.ctype == 1)
        return;  // the scene is the world's own frame, moved
    // Short against the curve of the earth, long against the rounding of the conversions.
    constexpr double kStep = 10;
    // A copy is needed: toScene returns a reference to one static result, so a reference kept here
    // would change with the next call and every row would come out as zero.
    const WCoord origin = e.toScene(e.position);
    double rows[3][3];
    for (int axis = 0; axis < 3; ++axis) {
        WCoord p = e.position;
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) += kStep;
        const WCoord& seen = e.toScene(p);
        // The scene displacement per unit along this axis. If ten units along axis 0 shift the
        // scene position by (-6, 8, 0), row 0 becomes (-0.6, 0.8, 0).
        rows[axis][0] = (seen.x - origin.x) / kStep;
        rows[axis][1] = (seen.y - origin.y) / kStep;
        rows[axis][2] = (seen.z - origin.z) / kStep;
    }
    e.deadReckoning->setWorldToScene(rows);
}

// The entity's own host chain reaches `target`.
bool carriedBy(const rtEntity* entity, const rtEntity* target)
{
    // With A riding on B and B on C, the walk from A looks at B and then finds C. The guard bounds
    // the walk should the hosts ever form a ring.
    for (int guard = 0; entity && entity->dockRecord && guard < 100000; ++guard) {
        if (entity->dockRecord->host == target)
            return true;
        entity = entity->dockRecord->host;
    }
    return false;
}

// A label lies flat to the window, its glyphs' texels as wide as they are high on it:
// sampling them anisotropically adds nothing but a rounding of their edges, and a
// software rasteriser pays for it at every pixel of every label. Set before the font
// makes its textures.
void sampleGlyphsPlainly(osgText::Font* font)
{
    if (!font || font->getMaxAnisotropy() == 1.0f)
        return;
    // The font's setting counts for textures made later; those it already has are changed one by
    // one below.
    font->setMaxAnisotropy(1.0f);
    for (const osg::ref_ptr<osgText::GlyphTexture>& texture : font->getGlyphTextureList())
        texture->setMaxAnisotropy(1.0f);
}

// A group's list of children, which the scene library keeps to itself.
struct GroupChildren : osg::Group {
    // Naming the member through the derived type grants access to it, yet the resulting pointer
    // belongs to osg::Group and so works on a group that is no GroupChildren.
    static const osg::NodeList& of(const osg::Group& group) { return group.*(&GroupChildren::_children); }
};

// What deleting a node reads besides the node: its parent list and a group's children.
[[gnu::always_inline]] inline void prefetchLists(const osg::Node* node)
{
    if (!node)
        return;
    __builtin_prefetch(node->getParents().data());
    if (const osg::Group* group = node->asGroup())
        __builtin_prefetch(GroupChildren::of(*group).data());
}

}  // namespace

rtEntity::~rtEntity()
{
    // The nodes the entity holds are deleted at the end, one after the other, each
    // reading its parent list and its children's. Asked for now, the nodes arrive while
    // the release prints and takes the entity out of the scene, and the lists of those
    // the release leaves after it.
    auto held = [this] {
        return std::array<const osg::Node*, 10>{switchNode.get(),        eyeClueNode.get(),       lookAtClueNode.get(),
                                                positionTransform.get(), attitudeTransform.get(), modelTransform.get(),
                                                modelNode.get(),         trackNode.get(),         eyeTransform.get(),
                                                lookAtTransform.get()};
    };
    for (const osg::Node* node : held())
        prefetchBlock(node);
    release();
    // The list is built anew because release has cleared the switch and clue nodes; pointers from
    // the first list may now refer to deleted nodes.
    for (const osg::Node* node : held())
        prefetchLists(node);
    docked.clear(0);
    free(name);
}

osg::Quat rtEntity::attitudeRotation(double heading, double pitch, double roll)
{
    // OSG applies these in the order given: pitch about X, roll about Y, then heading about Z.
    // Heading counts clockwise from above while a positive turn about Z goes the other way, hence
    // the minus: a heading of 90 degrees turns +Y onto +X.
    return osg::Quat(pitch, osg::X_AXIS, roll, osg::Y_AXIS, -heading, osg::Z_AXIS);
}

const WCoord& rtEntity::toScene(const WCoord& p)
{
    // One result is shared by all entities. Each call overwrites it, so a caller that needs two
    // positions at once must copy the first, and calls must not overlap between threads.
    static WCoord result;
    result = p;
    const luDatabase* db = databaseOf(*this);
    if (!db)
        return result;
    const WCoord& ref = db->terrains.reference;
    if (ref.ctype == 5) {
        result.toLocal(Point3d{ref.x, ref.y, ref.z}, db->terrains.psio);
    } else {
        // The subtraction makes sense only between positions of the same type, so the conversion
        // comes first. With the reference at (1000, 2000, 0), a converted point (1500, 2000, 10)
        // lands at (500, 0, 10).
        result.convertTo(ref.ctype);
        result.x -= ref.x;
        result.y -= ref.y;
        result.z -= ref.z;
    }
    return result;
}

void rtEntity::updatePosition() { scenePosition = toScene(position); }

void rtEntity::addSmoothing()
{
    smoothing = std::make_unique<SmoothingCalculator>(this);
    if (model)
        smoothing->setup(model->repositionGap, model->cycles, model->factor);
}

int rtEntity::build()
{
    // modelNode marks a finished build: repeated calls return 1 without building again, while a
    // failed look-up leaves it null so that a later call can retry.
    if (modelNode)
        return 1;
    if (!model)
        return 0;
    switchNode = new osg::Switch;

    // Entities whose list is absent or has no cache share this one.
    static rtModelCache noCache;
    rtModelCache* cache = list && list->cache() ? list->cache() : &noCache;
    modelNode = cache->entityNode(model);
    if (!modelNode) {
        printf("Cannot Find 3D model for model %s\n", textOf(name));
        return 0;
    }

    trackNode = new osg::Node;
    if (model->showClue) {
        eyeClueNode = readFallbackModel();
        lookAtClueNode = readFallbackModel();
    }
    // A plain node stands in when clues are off or the fallback model could not be read, so the
    // transforms below and eyeWorldPosition still have a node to work with.
    if (!eyeClueNode)
        eyeClueNode = new osg::Node;
    if (!lookAtClueNode)
        lookAtClueNode = new osg::Node;

    osg::StateSet* state = modelNode->getOrCreateStateSet();
    // modelTransform scales the normals along with the model; lighting needs them brought back to
    // unit length.
    state->setMode(GL_NORMALIZE, osg::StateAttribute::ON);
    state->setMode(GL_LIGHTING, osg::StateAttribute::ON);
    state->setMode(GL_LIGHT0, osg::StateAttribute::ON);
    state->setMode(GL_LIGHT1, model->lighted ? osg::StateAttribute::ON : osg::StateAttribute::OFF);

    const double scale = model->scale;
    modelTransform = new osg::PositionAttitudeTransform;
    modelTransform->setAttitude(osg::Quat(model->pitch * kDegToRad, osg::X_AXIS, model->roll * kDegToRad, osg::Y_AXIS,
                                          -model->yaw * kDegToRad, osg::Z_AXIS));
    modelTransform->setPosition(osg::Vec3d(model->offset[0], model->offset[1], model->offset[2]));
    modelTransform->setScale(osg::Vec3d(scale, scale, scale));

    eyeTransform = new osg::PositionAttitudeTransform;
    // modelTransform scales its children's positions too, so the eye is divided by the scale
    // beforehand: at scale 2 an eye height of 3 is stored as 1.5 and ends up at 3 again. The scale
    // must not be 0.
    eyeTransform->setPosition(osg::Vec3d(model->eye[0] / scale, model->eye[1] / scale, model->eye[2] / scale));
    eyeTransform->setScale(osg::Vec3d(model->clueSize, model->clueSize, model->clueSize));
    eyeTransform->addChild(eyeClueNode.get());

    // The look-at point lies clueLookAt away from the eye, along the model's negated yaw.
    // aimEyeClue repeats this sum with offsets added, so both must change together or the clue
    // jumps at the first aim.
    const double h = -model->yaw * kDegToRad;
    const double d = model->clueLookAt;
    const osg::Vec3d lookAt = vecMove(osg::Vec3d(model->eye[0], model->eye[1], model->eye[2]), h, 0, d);
    lookAtTransform = new osg::PositionAttitudeTransform;
    lookAtTransform->setPosition(lookAt / scale);
    const double half = model->clueSize * 0.5;
    lookAtTransform->setScale(osg::Vec3d(half, half, half));
    lookAtTransform->addChild(lookAtClueNode.get());

    modelTransform->addChild(modelNode.get());
    modelTransform->addChild(trackNode.get());
    modelTransform->addChild(eyeTransform.get());
    modelTransform->addChild(lookAtTransform.get());
    // The nesting sets the order: the model's fixed correction is applied first, then the entity's
    // attitude, then its position. The entity thus turns about its own origin and not about the
    // scene's.
    attitudeTransform = new osg::PositionAttitudeTransform;
    attitudeTransform->addChild(modelTransform.get());
    positionTransform = new osg::PositionAttitudeTransform;
    positionTransform->addChild(attitudeTransform.get());

    if (model->clueLine) {
        osg::ref_ptr<osg::Geometry> line = new osg::Geometry;
        osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
        vertices->push_back(osg::Vec3(0, 0, 0));
        vertices->push_back(osg::Vec3(0, 0, 500));
        line->setVertexArray(vertices.get());
        osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array;
        colours->push_back(osg::Vec4(1, 0, 0, 1));
        line->setColorArray(colours.get(), osg::Array::BIND_OVERALL);
        line->addPrimitiveSet(new osg::DrawArrays(osg::PrimitiveSet::LINES, 0, 2));
        osg::ref_ptr<osg::Geode> geode = new osg::Geode;
        geode->addDrawable(line.get());
        // Hung above the attitude transform, the line does not tilt with the entity's own pitch
        // and roll.
        positionTransform->addChild(geode.get());
    }

    switchNode->addChild(positionTransform.get());
    if (rtEntityPlacement* placement = placementOf(*this))
        placement->attach(*this);

    // Only entities of a preloaded model in clone mode 0 share their model's nodes.
    const bool ownNodes = !(model->preload && model->cloneMode == 0);
    for (int i = 0; i < model->parts.count; ++i) {
        auto* part = new rtArticulation(model->parts.items[i]);
        part->bind(modelNode.get());
        part->exclusive = ownNodes;
        // When the list does not take the part, it still belongs to this loop and has to be
        // deleted here.
        if (!parts.add(part))
            delete part;
    }
    return 1;
}

// Makes the label and keeps it in labelGeode without joining it to any node of the entity.
void rtEntity::createLabel(const char* text)
{
    if (!model || !model->showName)
        return;
    labelGeode = new osg::Geode;
    osg::StateSet* state = labelGeode->getOrCreateStateSet();
    state->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    // With the depth test off, geometry drawn earlier cannot hide the label, however near it is.
    state->setMode(GL_DEPTH_TEST, osg::StateAttribute::OFF);
    labelText = new rtLabelText;
    labelText->setFont("fonts/arial.ttf");
    sampleGlyphsPlainly(labelText->getFont());
    labelText->setCharacterSize(12);
    labelText->setColor(osg::Vec4(1, 1, 1, 1));
    labelText->setText(textOf(text));
    labelGeode->addDrawable(labelText.get());
}

void rtEntity::move(float dt)
{
    // A docked entity is carried by its host's transforms. A received update stays pending in
    // updateState meanwhile, and silenceTime stands still.
    if (!model || dockRecord)
        return;
    if (updateState == 3)
        applyLanUpdate();
    else if (updateState == 4)
        applyDisUpdate();

    if (deadReckoning && drAlgorithm > 1) {
        // The apply functions set drTime to 0 at a restart, so in the frame of an update the
        // entity is already carried dt beyond the received position.
        drTime += dt;
        // step writes angles only for the turning models; for the others these starting values are
        // what gets used.
        double o[3] = {deadReckoning->initialOrientation[0], deadReckoning->initialOrientation[1],
                       deadReckoning->initialOrientation[2]};
        deadReckoning->step(drTime, scenePosition, o);
        if (position.ctype == 0) {
            for (int i = 0; i < 3; ++i)
                attitude[i] = o[i];
        } else {
            const Point3d local = *position.eulerFromGeocentric(o[0], o[1], o[2]);
            attitude[0] = local.x;
            attitude[1] = local.y;
            attitude[2] = local.z;
        }
        vecWrapAngles(attitude);
    } else if (smoothing) {
        // Smoothing changes the position and attitude in place, so unlike dead reckoning each step
        // builds on the previous frame's result.
        smoothing->step(dt, scenePosition, attitude);
    }

    if (rtEntityPlacement* placement = placementOf(*this))
        placement->place(*this);
    // Cleared whenever an update is applied, so this counts the time for which nothing new has
    // arrived.
    silenceTime += dt;
    previousScenePosition = scenePosition;
}

void rtEntity::applyLanUpdate()
{
    position =
        WCoord(receivedPosition[0], receivedPosition[1], receivedPosition[2], static_cast<int>(receivedPositionType));
    for (int i = 0; i < 3; ++i)
        attitude[i] = receivedOrientation[i];
    vecWrapAngles(attitude);

    if (deadReckoning && drAlgorithm > 1) {
        // The restart takes scenePosition as its starting point, so that has to be brought up to
        // date first.
        updatePosition();
        deadReckoning->restartReduced(velocity, scenePosition, attitude, drAlgorithm);
        drTime = 0;
    } else if (smoothing) {
        const WCoord target = toScene(position);
        // scenePosition still holds the place shown last, so this distance is the error built up
        // since the previous update. With a repositionDistance of 50, an error of 60 goes to
        // reposition, while one of 40 is left to the speed and angle targets.
        if (target.distanceTo(scenePosition) > smoothing->repositionDistance)
            smoothing->reposition(target);
        smoothing->speed.setTarget(speed);
        smoothing->heading.setTarget(static_cast<float>(attitude[0]));
        smoothing->pitch.setTarget(static_cast<float>(attitude[1]));
        smoothing->roll.setTarget(static_cast<float>(attitude[2]));
    } else {
        updatePosition();
    }

    if (model && model->trace)
        printf("Updating %f (%d, %s) pos(%f, %f, %f) ypr[%.1f, %.1f, %.1f] speed(%.1f)\n", updateInterval,
               static_cast<int>(number), textOf(name), scenePosition.x, scenePosition.y, scenePosition.z,
               attitude[0] * kRadToDeg, attitude[1] * kRadToDeg, attitude[2] * kRadToDeg, speed);
    // Anything but 3 or 4 keeps move from applying the same data a second time.
    updateState = 0;
    silenceTime = 0;
}

void rtEntity::applyDisUpdate()
{
    const luDatabase* db = databaseOf(*this);
    const int type = db ? db->dis.coordType : 0;
    position = WCoord(receivedPosition[0], receivedPosition[1], receivedPosition[2], type);
    // The PDU's angles are measured against the geocentric axes, so at the entity's position they
    // are converted to heading, pitch and roll over the local ground. On a flat link they are
    // taken as they come.
    if (type != 0) {
        const Point3d local =
            *position.eulerFromGeocentric(receivedOrientation[0], receivedOrientation[1], receivedOrientation[2]);
        attitude[0] = local.x;
        attitude[1] = local.y;
        attitude[2] = local.z;
    } else {
        for (int i = 0; i < 3; ++i)
            attitude[i] = receivedOrientation[i];
    }
    vecWrapAngles(attitude);
    // The speed is the length of the PDU's velocity vector: (3, 4, 0) gives 5.
    speed = static_cast<float>(
        std::sqrt(velocity[0] * velocity[0] + velocity[1] * velocity[1] + velocity[2] * velocity[2]));
    updatePosition();

    if (deadReckoning && drAlgorithm > 1) {
        // The restart gets the angles as received and not the converted attitude, because the
        // rotation between body and world axes must refer to the axes in which the PDU gives its
        // velocity. move converts the stepped angles afterwards.
        deadReckoning->restart(drAlgorithm, velocity, acceleration, angularVelocity, scenePosition,
                               receivedOrientation);
        giveSceneAxes(*this);
        drTime = 0;
    } else if (smoothing) {
        const WCoord target = toScene(position);
        if (target.distanceTo(scenePosition) > smoothing->repositionDistance)
            smoothing->reposition(target);
        smoothing->speed.setTarget(speed);
        smoothing->heading.setTarget(static_cast<float>(attitude[0]));
        smoothing->pitch.setTarget(static_cast<float>(attitude[1]));
        smoothing->roll.setTarget(static_cast<float>(attitude[2]));
    }

    if (model && model->trace) {
        printf("Updating (%d, %s) pos(%f, %f, %f) ypr[%.1f, %.1f, %.1f] speed(%.1f)\n", static_cast<int>(number),
               textOf(name), scenePosition.x, scenePosition.y, scenePosition.z, attitude[0] * kRadToDeg,
               attitude[1] * kRadToDeg, attitude[2] * kRadToDeg, speed);
        printf("position    [%.3f, %.3f, %.3f]\n", receivedPosition[0], receivedPosition[1], receivedPosition[2]);
        printf("orientation [%.2f, %.2f, %.2f]\n", receivedOrientation[0], receivedOrientation[1],
               receivedOrientation[2]);
        printf("velocity    [%.1f, %.1f, %.1f]\n", velocity[0], velocity[1], velocity[2]);
    }
    updateState = 1;
    silenceTime = 0;
}

// Stores the PDU's motion values and leaves position and attitude alone; the 4 passed to
// noteUpdate is the state in which move calls applyDisUpdate. A second PDU before that move
// overwrites the first one's values. Articulations do not wait: they are set from the PDU right
// here.
rtEntity* rtEntity::updateFromDis(const DIS::EntityStatePdu& pdu)
{
    const auto& loc = pdu.getEntityLocation();
    receivedPosition[0] = loc.getX();
    receivedPosition[1] = loc.getY();
    receivedPosition[2] = loc.getZ();
    const auto& o = pdu.getEntityOrientation();
    receivedOrientation[0] = o.getPsi();
    receivedOrientation[1] = o.getTheta();
    receivedOrientation[2] = o.getPhi();
    const auto& v = pdu.getEntityLinearVelocity();
    velocity[0] = v.getX();
    velocity[1] = v.getY();
    velocity[2] = v.getZ();

    const auto& dr = pdu.getDeadReckoningParameters();
    drAlgorithm = dr.getDeadReckoningAlgorithm();
    // The dead reckoner is made for the first PDU that asks for it and then kept. If a later PDU
    // brings an algorithm of 1 or less, move passes it by and uses smoothing where there is some.
    if (drAlgorithm > 1) {
        if (!deadReckoning)
            deadReckoning = std::make_unique<DeadReckoning>();
        const auto& w = dr.getEntityAngularVelocity();
        angularVelocity[0] = w.getX();
        angularVelocity[1] = w.getY();
        angularVelocity[2] = w.getZ();
        const auto& a = dr.getEntityLinearAcceleration();
        acceleration[0] = a.getX();
        acceleration[1] = a.getY();
        acceleration[2] = a.getZ();
    } else if (model && model->smoothing && !smoothing) {
        addSmoothing();
    }

    const auto& parameters = pdu.getArticulationParameters();
    setArticulationsFromDis(parts, std::span(parameters.data(), parameters.size()));
    if (list)
        list->noteUpdate(*this, 4);
    return this;
}

osg::Matrixd rtEntity::worldMatrix() const
{
    if (!attitudeTransform)
        return osg::Matrixd::identity();
    // OSG gives one matrix for each path up to a root, with this node's own transform included;
    // the first path is used.
    const osg::MatrixList m = attitudeTransform->getWorldMatrices();
    return m.empty() ? osg::Matrixd::identity() : m.front();
}

int rtEntity::dock(rtEntity* host)
{
    if (!switchNode || !host)
        return 0;
    // Onto itself, onto an entity it carries, or a second time: the switch would become
    // its own descendant or get two parents.
    if (host == this || carriedBy(host, this) || dockRecord)
        return 0;
    if (!host->modelTransform || !attitudeTransform || !positionTransform)
        return 0;
    rtEntityPlacement* placement = placementOf(*this);
    osg::Node* node = placement ? placement->dockNode(*this) : switchNode.get();
    if (!node)
        return 0;

    dockRecord = std::make_unique<rtDockRecord>();
    rtDockRecord& d = *dockRecord;
    const WCoord& hp = host->scenePosition;
    d.distance = static_cast<float>(hp.distanceTo(scenePosition));
    const double bearing = hp.ctype == 2 ? hp.bearingTo(scenePosition) : hp.headingTo(scenePosition.x, scenePosition.y);
    // Bearing and pitch are stored relative to the host, so that restoreFromDock can add the
    // host's angles of that later moment. With the host heading 30 degrees and the entity at
    // bearing 100, 70 is kept; if the host heads 90 at the release, the entity comes out at
    // bearing 160.
    d.bearing = bearing - host->attitude[0];
    d.pitch = hp.pitchTo(scenePosition) - host->attitude[1];
    d.roll = attitude[2] - host->attitude[2];
    d.host = host;
    for (int i = 0; i < 3; ++i)
        d.hostAttitude[i] = host->attitude[i];
    host->docked.add(this, 1);

    const luModel* hm = host->model;
    // The node is about to hang under the host's model transform, which adds the model's offset;
    // starting from the negated offset makes up for it.
    const WCoord start(hm ? -hm->offset[0] : 0.0, hm ? -hm->offset[1] : 0.0, hm ? -hm->offset[2] : 0.0, 0);
    // From here until the release, scenePosition is a place relative to the host and not one in
    // the scene.
    scenePosition = *start.project(d.bearing, d.pitch, d.distance);
    positionTransform->setPosition(osg::Vec3d(scenePosition.x, scenePosition.y, scenePosition.z));

    // Chosen so that this rotation times the host's gives the entity's own back. Hung below the
    // host, the entity keeps its attitude at first and then turns with the host.
    d.relativeRotation = attitudeTransform->getAttitude() * host->attitudeTransform->getAttitude().inverse();
    attitudeTransform->setAttitude(d.relativeRotation);

    // Taking the node from its last parent could drop its last reference and delete it before it
    // is added again; keep prevents that.
    osg::ref_ptr<osg::Node> keep = node;
    while (node->getNumParents() > 0)
        node->getParent(0)->removeChild(node);
    host->modelTransform->addChild(node);
    printf("%s docking onto %s\n", textOf(name), textOf(host->name));
    return 1;
}

// Expects a dockRecord and a host that is not null, which both callers check. The pose comes from
// the stored relative values and the host's present pose, so the entity reappears where the host
// has carried it.
void rtEntity::restoreFromDock(rtEntity* host)
{
    const rtDockRecord& d = *dockRecord;
    const luModel* hm = host->model;
    scenePosition =
        *host->scenePosition.project(d.bearing + host->attitude[0], d.pitch + host->attitude[1], d.distance);
    if (positionTransform)
        positionTransform->setPosition(osg::Vec3d(scenePosition.x + (hm ? hm->offset[0] : 0.0),
                                                  scenePosition.y + (hm ? hm->offset[1] : 0.0),
                                                  scenePosition.z + (hm ? hm->offset[2] : 0.0)));
    if (attitudeTransform) {
        const osg::Quat hostRotation = host->attitudeTransform ? host->attitudeTransform->getAttitude() : osg::Quat();
        attitudeTransform->setAttitude(d.relativeRotation * hostRotation);
    }
    // The entity's angles change by as much as the host's did during the ride: a host that went
    // from 10 to 40 degrees adds 30.
    for (int i = 0; i < 3; ++i)
        attitude[i] += host->attitude[i] - d.hostAttitude[i];

    rtEntityPlacement* placement = placementOf(*this);
    osg::Node* node = placement ? placement->dockNode(*this) : switchNode.get();
    if (node) {
        osg::ref_ptr<osg::Node> keep = node;
        while (node->getNumParents() > 0)
            node->getParent(0)->removeChild(node);
        // Without a placement, or with one that has no parent node, the entity's node is left
        // outside the scene.
        if (placement && placement->entityParent())
            placement->entityParent()->addChild(node);
    }
    host->docked.remove(this, 0);
    // d refers to this record, so it can go only after the last use of d.
    dockRecord.reset();
    printf("%s undocking from %s\n", textOf(name), textOf(host->name));
}

int rtEntity::undock(rtEntity* host)
{
    if (!switchNode || !host || !dockRecord)
        return 0;
    if (dockRecord->host != host)
        return 0;  // it rides on another entity
    restoreFromDock(host);
    return 1;
}

void rtEntity::release()
{
    printf("Deleting entity %s\n", textOf(name));
    if (docked.count > 0) {
        printf("Freeing %d docked entities...\n", docked.count);
        // Each rider is taken off the list before it is restored, so the loop ends even when one
        // cannot be restored. The removal inside restoreFromDock then finds nothing left to take
        // out.
        while (docked.count > 0) {
            rtEntity* e = docked.items[0];
            docked.removeAt(0, 0);
            if (e->switchNode && e->dockRecord)
                e->restoreFromDock(this);
        }
    }
    // If it stayed in its host's list, the host would later reach for a deleted entity.
    if (dockRecord && dockRecord->host)
        dockRecord->host->docked.remove(this, 0);
    // The placement is called while the entity still holds its nodes, as the lines below let go of
    // them.
    if (rtEntityPlacement* placement = placementOf(*this))
        placement->detach(*this);
    // From here on dock and undock return 0 for this entity, since both test the switch first.
    switchNode = nullptr;
    eyeClueNode = nullptr;
    lookAtClueNode = nullptr;
    labelGeode = nullptr;
    labelText = nullptr;
    deadReckoning.reset();
}

osg::Vec3d rtEntity::eyeWorldPosition() const
{
    const osg::Node* node = eyeClueNode ? eyeClueNode.get() : modelNode.get();
    if (!node)
        return osg::Vec3d();
    const osg::MatrixList m = node->getWorldMatrices();
    const osg::Vec3d centre = node->getBound().center();
    // OSG treats points as rows, so the point stands left of the matrix. A plain clue node has an
    // empty bound centred on zero, which makes the result the origin of the eye transform.
    return m.empty() ? centre : centre * m.front();
}

void rtEntity::aimEyeClue(double yawOffset, double pitchOffset)
{
    if (!lookAtTransform || !model)
        return;
    // Each call starts from the model's own eye and yaw, so offsets replace the previous ones and
    // do not add up; zero offsets bring back the position set by build.
    const double h = yawOffset - model->yaw * kDegToRad;
    const double d = model->clueLookAt;
    const osg::Vec3d p = vecMove(osg::Vec3d(model->eye[0], model->eye[1], model->eye[2]), h, pitchOffset, d);
    lookAtTransform->setPosition(p / model->scale);
}
