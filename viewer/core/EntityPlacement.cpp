#include "core/EntityPlacement.h"

#include <algorithm>
#include <vector>

#include "core/Entity.h"
#include "shared/ModelSection.h"
#include "core/Terrain.h"

namespace {

// Takes every child in gone (sorted) out of group, keeping the others in their order, with
// one removal of the whole range where a removal per child would search the group each time.
void removeChildren(osg::Group* group, const std::vector<const osg::Node*>& gone)
{
    if (!group || gone.empty())
        return;
    const unsigned n = group->getNumChildren();
    std::vector<osg::ref_ptr<osg::Node>> kept;
    for (unsigned i = 0; i < n; ++i)
        if (!std::binary_search(gone.begin(), gone.end(), group->getChild(i)))
            kept.emplace_back(group->getChild(i));
    if (kept.size() == n)
        return;
    group->removeChildren(0, n);
    for (const osg::ref_ptr<osg::Node>& child : kept)
        group->addChild(child.get());
}

// The nodes that the entities hold in one of their members, sorted: one block for all of
// them, where a set would allocate one per node.
template <class T>
std::vector<const osg::Node*> nodesOf(rtEntity* const* entities, int count, osg::ref_ptr<T> rtEntity::*member)
{
    std::vector<const osg::Node*> nodes;
    nodes.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        if (const T* node = (entities[i]->*member).get())
            nodes.push_back(node);
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}

bool hasParent(const osg::Node& node, const osg::Group* parent)
{
    for (unsigned i = 0; i < node.getNumParents(); ++i)
        if (node.getParent(i) == parent)
            return true;
    return false;
}

}  // namespace

osg::Node* rtEntityPlacement::dockNode(rtEntity& entity) { return entity.switchNode.get(); }

double rtScenePlacement::groundHeight(double x, double y) { return groundPoint(sceneTerrainGroup(), x, y, 0).z(); }

void rtScenePlacement::attach(rtEntity& entity)
{
    entity.createLabel(entity.name);
    if (entity.labelGeode)
        addLabel(entity);
    if (sceneEntityGroup() && entity.switchNode)
        sceneEntityGroup()->addChild(entity.switchNode.get());
}

void rtScenePlacement::addLabel(rtEntity& entity)
{
    if (sceneLabelGroup())
        sceneLabelGroup()->addChild(entity.labelGeode.get());
}

void rtScenePlacement::removeLabel(rtEntity& entity)
{
    // Searching the label group for a label already taken out would scan all of it.
    osg::Group* labels = sceneLabelGroup();
    if (entity.labelGeode && labels && hasParent(*entity.labelGeode, labels))
        labels->removeChild(entity.labelGeode.get());
}

void rtScenePlacement::removeLabels(rtEntity* const* entities, int count)
{
    removeChildren(sceneLabelGroup(), nodesOf(entities, count, &rtEntity::labelGeode));
}

void rtScenePlacement::placeLabel(rtEntity& entity)
{
    if (!entity.labelText)
        return;
    const WCoord& p = entity.scenePosition;
    osg::Vec2d screen;
    if (screenPoint(osg::Vec3d(p.x, p.y, p.z), screen))
        entity.labelText->setPosition(
            osg::Vec3(static_cast<float>(screen.x()), static_cast<float>(screen.y() + 50), 0));
}

void rtScenePlacement::place(rtEntity& entity)
{
    WCoord& p = entity.scenePosition;
    if (entity.model && entity.model->grounded) {
        // Asked again once the entity is more than 1 m from where it last asked.
        const double dx = p.x - entity.groundQueryPosition.x;
        const double dy = p.y - entity.groundQueryPosition.y;
        if (!entity.groundAsked || dx * dx + dy * dy > 1) {
            entity.groundHeight = static_cast<float>(groundHeight(p.x, p.y));
            entity.groundQueryPosition = p;
            entity.groundAsked = true;
        }
        p.z = entity.groundHeight;
    }
    if (entity.switchNode && entity.positionTransform && entity.attitudeTransform) {
        entity.positionTransform->setPosition(osg::Vec3d(p.x, p.y, p.z));
        entity.attitudeTransform->setAttitude(
            rtEntity::attitudeRotation(entity.attitude[0], entity.attitude[1], entity.attitude[2]));
    }
}

void rtScenePlacement::detach(rtEntity& entity)
{
    forgetEntityOf(&entity);
    if (osg::Node* node = entity.switchNode.get()) {
        osg::ref_ptr<osg::Node> keep = node;
        while (node->getNumParents() > 0)
            node->getParent(0)->removeChild(node);
    }
    removeLabel(entity);
}

void rtScenePlacement::detachAll(rtEntity* const* entities, int count)
{
    removeChildren(sceneEntityGroup(), nodesOf(entities, count, &rtEntity::switchNode));
    removeLabels(entities, count);
}
