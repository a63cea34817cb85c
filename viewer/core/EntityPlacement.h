#pragma once
// Where a displayed entity meets its scene: attaching its nodes and label, placing
// them after each move, and taking them out again. The flat scene (rtScenePlacement)
// and the globe place entities differently; the entity itself does not know which.

#include <osg/Group>
#include <osg/Node>
#include <osg/Vec2d>
#include <osg/Vec3d>

class rtEntity;

class rtEntityPlacement {
public:
    virtual ~rtEntityPlacement() = default;

    // The entity's nodes are built: give it its label and hang it into the scene.
    virtual void attach(rtEntity& entity) = 0;
    // Once per tick, before the move.
    virtual void placeLabel(rtEntity& entity) = 0;
    // After a move has set the scene position and attitude: the ground and the transforms.
    virtual void place(rtEntity& entity) = 0;
    // The entity leaves the scene: the scene forgets it, its nodes and label go.
    virtual void detach(rtEntity& entity) = 0;
    // Many entities are about to be detached one by one: a placement may take their nodes
    // out of the scene in one pass first, so that each detach has less to search.
    virtual void detachAll(rtEntity* const* entities, int count)
    {
        (void)entities;
        (void)count;
    }
    // The node that a host's model transform carries while the entity is docked.
    virtual osg::Node* dockNode(rtEntity& entity);
    // The group that holds the entities that are not docked.
    virtual osg::Group* entityParent() = 0;
    // False while the scene has nowhere to put entities: they wait unbuilt.
    virtual bool canBuild() const { return true; }
};

// The flat scene of the image generators: entity switches in the entity group, labels
// in the label group, grounded entities on the terrain group.
class rtScenePlacement : public rtEntityPlacement {
public:
    virtual osg::Group* sceneEntityGroup() = 0;
    virtual osg::Group* sceneLabelGroup() = 0;
    virtual osg::Node* sceneTerrainGroup() = 0;
    // Window pixels (origin bottom left) of a world point; false without a camera.
    virtual bool screenPoint(const osg::Vec3d& world, osg::Vec2d& screen) = 0;
    // The entity stops being the focus or eye entity; true when the camera went free.
    virtual bool forgetEntityOf(rtEntity* entity) = 0;
    // Height of the lowest terrain surface under (x, y); 0 without a hit.
    virtual double groundHeight(double x, double y);

    void attach(rtEntity& entity) override;
    void placeLabel(rtEntity& entity) override;
    void place(rtEntity& entity) override;
    void detach(rtEntity& entity) override;
    void detachAll(rtEntity* const* entities, int count) override;
    osg::Group* entityParent() override { return sceneEntityGroup(); }

protected:
    // Where a built entity's label goes, and how labels leave: the label group.
    virtual void addLabel(rtEntity& entity);
    virtual void removeLabel(rtEntity& entity);
    virtual void removeLabels(rtEntity* const* entities, int count);
};
