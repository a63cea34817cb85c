#include "core/Articulation.h"

#include <cmath>
#include <limits>

#include <osg/Group>
#include <osg/Quat>

#include "shared/ModelSection.h"
#include "core/Scene.h"
#include "dis6/ArticulationParameter.h"

namespace {

// Marks a pivot transform with the part definition it was made for, so that entities
// sharing a cached node (clone mode 0) find and share the one pivot.
class PivotTag : public osg::Referenced {
public:
    explicit PivotTag(const luArticulatedPart* p) : part(p) {}
    const luArticulatedPart* part;
};

bool isPivotOf(osg::Node* node, const luArticulatedPart* part)
{
    auto* pat = dynamic_cast<osg::PositionAttitudeTransform*>(node);
    if (!pat)
        return false;
    auto* tag = dynamic_cast<PivotTag*>(pat->getUserData());
    return tag && tag->part == part;
}

}  // namespace

int rtArticulation::bind(osg::Node* modelNode)
{
    dof = nullptr;
    pivot = nullptr;
    osg::NodePath path;
    node = findNodeByName(part->nodeName, modelNode, path);
    if (!node)
        return 0;

    if (part->nodeType == 1) {
        auto* d = dynamic_cast<osgSim::DOFTransform*>(node.get());
        if (!d)
            return 0;
        dof = d;
        dof->setAnimationOn(false);
        dof->setMinHPR(osg::Vec3(static_cast<float>(part->minimum[0] * kDegToRad),
                                 static_cast<float>(part->minimum[1] * kDegToRad),
                                 static_cast<float>(part->minimum[2] * kDegToRad)));
        dof->setMaxHPR(osg::Vec3(static_cast<float>(part->maximum[0] * kDegToRad),
                                 static_cast<float>(part->maximum[1] * kDegToRad),
                                 static_cast<float>(part->maximum[2] * kDegToRad)));
        return 1;
    }

    // The pivot goes into the parent on the path from this entity's own model node (a
    // shared cached node has other parents); the model node itself has none there.
    if (path.size() < 2)
        return 0;
    osg::Group* parent = path[path.size() - 2]->asGroup();
    if (!parent)
        return 0;
    if (isPivotOf(parent, part)) {
        pivot = static_cast<osg::PositionAttitudeTransform*>(parent);
        return 1;
    }
    osg::ref_ptr<osg::PositionAttitudeTransform> pat = new osg::PositionAttitudeTransform;
    const osg::Vec3d at(part->pivot[0], part->pivot[1], part->pivot[2]);
    pat->setPosition(at);
    pat->setPivotPoint(at);
    pat->setUserData(new PivotTag(part));
    pat->addChild(node.get());
    parent->replaceChild(node.get(), pat.get());
    pivot = pat;
    return 1;
}

void rtArticulation::update(double /*elapsed*/)
{
    // A node that still holds what this part gave it for the same value is left alone:
    // turning it again would only make the scene measure the entity's bounds anew. A
    // node that entities share (clone mode 0) and another entity turned since is turned
    // back, as each update always did.
    if (applied_ && value == given_ &&
        (exclusive || (pivot ? pivot->getAttitude() == leftTurn_ : dof && dof->getCurrentHPR() == leftHpr_)))
        return;
    const float yaw = part->yawAxis ? value : 0.0f;
    const float pitch = part->pitchAxis ? value : 0.0f;
    const float roll = part->rollAxis ? value : 0.0f;
    if (pivot) {
        const osg::Quat turn(pitch, osg::X_AXIS, roll, osg::Y_AXIS, -yaw, osg::Z_AXIS);
        if (pivot->getAttitude() != turn)
            pivot->setAttitude(turn);
        leftTurn_ = pivot->getAttitude();
    } else if (dof) {
        dof->updateCurrentHPR(osg::Vec3(yaw, pitch, roll));
        leftHpr_ = dof->getCurrentHPR();
    } else {
        return;
    }
    applied_ = true;
    given_ = value;
}

void rtArticulation::setFromDis(double parameterValue)
{
    // Not a number, or past a float: the part keeps its value rather than take the
    // entity's bound with it.
    if (!(std::fabs(parameterValue) <= std::numeric_limits<float>::max()))
        return;
    value = static_cast<float>(parameterValue);
    // Folded once at +-180 in degrees although the value is radians: DIS senders send
    // radians, so the fold only ever touches values no sender produces.
    if (value > 180)
        value -= 360;
    else if (value < -180)
        value += 360;
}

void rtArticulation::setFromDis(const DIS::ArticulationParameter& parameter)
{
    setFromDis(parameter.getParameterValue());
}

int setArticulationsFromDis(DArray<rtArticulation>& parts, std::span<const DIS::ArticulationParameter> parameters)
{
    int n = 0;
    for (; n < parts.count && n < static_cast<int>(parameters.size()); ++n)
        parts.items[n]->setFromDis(parameters[n]);
    return n;
}
