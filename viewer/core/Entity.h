#pragma once
// One entity drawn by the image generator: its last received state, its position in
// the scene frame, its scene nodes, and the way it moves between updates (dead
// reckoning or smoothing). Docked entities ride on the model of their host.

#include <cstdint>
#include <memory>

#include <osg/Geode>
#include <osg/Node>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>
#include <osg/ref_ptr>
#include <osgText/Text>

#include "core/Articulation.h"
#include "core/DeadReckoning.h"
#include "core/LabelBatch.h"
#include "core/SmoothingCalculator.h"
#include "foundation/Array.h"
#include "foundation/WCoord.h"

class luModel;
class rtEntityMgr;
namespace DIS {
class EntityStatePdu;
}

// Where a docked entity sits on its host.
struct rtDockRecord {
    class rtEntity* host = nullptr;
    float distance = 0;
    double bearing = 0, pitch = 0, roll = 0;  // relative to the host
    double hostAttitude[3] = {0, 0, 0};
    // The entity's attitude rotation relative to the host's (own * inverse host).
    osg::Quat relativeRotation;
};

class rtEntity {
public:
    static constexpr double kRadToDeg = 57.29577951308232;
    static constexpr double kDegToRad = 0.017453292519943295;

    // What every tick reads of every entity comes first, in as few cache lines as it
    // fits: at thousands of entities these lines are what the tick waits for.
    luModel* model = nullptr;
    rtEntityMgr* list = nullptr;
    std::int32_t updateState = 2;
    std::int32_t drAlgorithm = 0;
    float drTime = 0;
    float silenceTime = 0;
    std::unique_ptr<DeadReckoning> deadReckoning;
    std::unique_ptr<SmoothingCalculator> smoothing;
    std::unique_ptr<rtDockRecord> dockRecord;
    osg::ref_ptr<osg::Switch> switchNode;
    osg::ref_ptr<osg::PositionAttitudeTransform> attitudeTransform;
    osg::ref_ptr<osg::PositionAttitudeTransform> positionTransform;
    osg::ref_ptr<osg::Geode> labelGeode;
    WCoord position;
    WCoord scenePosition;
    WCoord previousScenePosition;
    double attitude[3] = {0, 0, 0};  // heading, pitch, roll, radians
    DArray<rtArticulation> parts;
    // Where the ground height was last asked (grounded models); none before the first.
    WCoord groundQueryPosition;
    float groundHeight = 0;
    bool groundAsked = false;

    char* name = nullptr;
    std::uint32_t number = 0xFFFFFFFFu;
    float speed = 0;
    double receivedPosition[3] = {0, 0, 0};
    double receivedOrientation[3] = {0, 0, 0};
    double velocity[3] = {0, 0, 0};
    double acceleration[3] = {0, 0, 0};
    double angularVelocity[3] = {0, 0, 0};

    osg::ref_ptr<osg::Node> modelNode;
    osg::ref_ptr<osg::Node> trackNode;
    osg::ref_ptr<osg::Node> eyeClueNode;
    osg::ref_ptr<osg::Node> lookAtClueNode;
    osg::ref_ptr<osg::PositionAttitudeTransform> modelTransform;
    osg::ref_ptr<osg::PositionAttitudeTransform> eyeTransform;
    osg::ref_ptr<osg::PositionAttitudeTransform> lookAtTransform;

    std::uint32_t receivedPositionType = 0;
    KArray<rtEntity> docked;
    float lastUpdateTime = 0;
    float updateInterval = 0;
    osg::ref_ptr<rtLabelText> labelText;

    rtEntity() = default;
    rtEntity(const rtEntity&) = delete;
    rtEntity& operator=(const rtEntity&) = delete;
    virtual ~rtEntity();

    // scene position = toScene(position).
    virtual void updatePosition();
    // The point in the scene frame of the terrain reference, in one program-wide result
    // that the next call overwrites.
    virtual const WCoord& toScene(const WCoord& p);

    int build();
    void createLabel(const char* text);
    void move(float dt);
    rtEntity* updateFromDis(const DIS::EntityStatePdu& pdu);
    void applyLanUpdate();
    void applyDisUpdate();
    int dock(rtEntity* host);
    int undock(rtEntity* host);
    void release();
    osg::Vec3d eyeWorldPosition() const;
    void aimEyeClue(double yawOffset, double pitchOffset);

    // The rotation of an attitude: pitch about X, then roll about Y, then minus heading
    // about Z.
    static osg::Quat attitudeRotation(double heading, double pitch, double roll);
    // The entity's world matrix (of its attitude transform), for docking.
    osg::Matrixd worldMatrix() const;

private:
    void restoreFromDock(rtEntity* host);
    void addSmoothing();
};
