#include "core/EntityPlacement.h"

#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>

#include "core/Entity.h"
#include "core/ModelSection.h"

osg::Node* rtEntityPlacement::dockNode(rtEntity& entity) { return entity.switchNode.get(); }

double rtScenePlacement::groundHeight(double x, double y) {
  osg::Node* terrain = terrainGroup();
  if (!terrain) return 0;
  const osg::BoundingSphere& bound = terrain->getBound();
  if (!bound.valid()) return 0;
  const double h = bound.center().z(), r = bound.radius();
  osg::ref_ptr<osgUtil::LineSegmentIntersector> hit =
      new osgUtil::LineSegmentIntersector(osg::Vec3d(x, y, h - r), osg::Vec3d(x, y, h + r));
  osgUtil::IntersectionVisitor visitor(hit.get());
  terrain->accept(visitor);
  if (!hit->containsIntersections()) return 0;
  return static_cast<float>(hit->getFirstIntersection().getWorldIntersectPoint().z());
}

void rtScenePlacement::attach(rtEntity& entity) {
  entity.createLabel(entity.name);
  if (entity.labelGeode && labelGroup()) labelGroup()->addChild(entity.labelGeode.get());
  if (entityGroup() && entity.switchNode) entityGroup()->addChild(entity.switchNode.get());
}

void rtScenePlacement::placeLabel(rtEntity& entity) {
  if (!entity.labelText) return;
  const WCoord& p = entity.scenePosition;
  osg::Vec2d screen;
  if (screenPoint(osg::Vec3d(p.x, p.y, p.z), screen))
    entity.labelText->setPosition(osg::Vec3(static_cast<float>(screen.x()), static_cast<float>(screen.y() + 50), 0));
}

void rtScenePlacement::place(rtEntity& entity) {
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

void rtScenePlacement::detach(rtEntity& entity) {
  forgetEntityOf(&entity);
  if (osg::Node* node = entity.switchNode.get()) {
    osg::ref_ptr<osg::Node> keep = node;
    while (node->getNumParents() > 0) node->getParent(0)->removeChild(node);
  }
  if (entity.labelGeode && labelGroup()) labelGroup()->removeChild(entity.labelGeode.get());
}
