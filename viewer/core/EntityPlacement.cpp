#include "core/EntityPlacement.h"

#include "core/Entity.h"
#include "shared/ModelSection.h"
#include "core/Terrain.h"

osg::Node* rtEntityPlacement::dockNode(rtEntity& entity) { return entity.switchNode.get(); }

double rtScenePlacement::groundHeight(double x, double y) { return groundPoint(sceneTerrainGroup(), x, y, 0).z(); }

void rtScenePlacement::attach(rtEntity& entity)
{
    entity.createLabel(entity.name);
    if (entity.labelGeode && sceneLabelGroup())
        sceneLabelGroup()->addChild(entity.labelGeode.get());
    if (sceneEntityGroup() && entity.switchNode)
        sceneEntityGroup()->addChild(entity.switchNode.get());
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
    if (entity.labelGeode && sceneLabelGroup())
        sceneLabelGroup()->removeChild(entity.labelGeode.get());
}
