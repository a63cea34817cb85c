#pragma once
// Articulated parts of a displayed entity: named nodes of its model that DIS
// articulation parameters turn.

#include <span>

#include <osg/Node>
#include <osg/PositionAttitudeTransform>
#include <osg/ref_ptr>
#include <osgSim/DOFTransform>

#include "foundation/Array.h"

class luArticulatedPart;
namespace DIS {
class ArticulationParameter;
}

class rtArticulation {
public:
    static constexpr double kDegToRad = 0.017453292519943295;

    float value = 0;  // current angle, radians
    const luArticulatedPart* part;
    osg::ref_ptr<osg::Node> node;                        // the named model node
    osg::ref_ptr<osgSim::DOFTransform> dof;              // the node itself for DOF parts
    osg::ref_ptr<osg::PositionAttitudeTransform> pivot;  // above the node for group parts
    // The node is this entity's alone (no other entity's part turns it): what the last
    // update left in it needs no look.
    bool exclusive = false;

    explicit rtArticulation(const luArticulatedPart* definition) : part(definition) {}

    // Finds and prepares the part's node under the entity's model node; 1 when bound.
    int bind(osg::Node* modelNode);
    // Applies the value to the bound node.
    void update(double elapsed);
    // Takes the value of one DIS articulation parameter.
    void setFromDis(const DIS::ArticulationParameter& parameter);
    void setFromDis(double parameterValue);

private:
    // The value the last update applied and what the node held after it (a DOF node
    // applies its own limits): the same value is not applied again while the node still
    // holds it.
    bool applied_ = false;
    float given_ = 0;
    osg::Quat leftTurn_;
    osg::Vec3 leftHpr_;
};

// Hands the i-th parameter to the i-th part, for every i below both counts; answers
// how many parts were set.
int setArticulationsFromDis(DArray<rtArticulation>& parts, std::span<const DIS::ArticulationParameter> parameters);
