#pragma once
// Entities of one cached model drawn as one. Each entity keeps its own nodes (its
// transforms, its copy of the model's nodes with its articulated parts), but where the
// scene's cull would walk every entity's tree and hand the draw every part of every
// entity as a draw of its own, this cull of the entity group takes each entity whose
// tree is as the entity builds it, finds where each of its parts lies in the camera's
// frame, and hands the draw one geometry per part of the model that holds every such
// entity's copy of the part. Parts are culled as the scene's cull culls them (out of
// view, smaller than its feature size); state and order within a part stay the
// model's; of a part that bounds a closed convex solid, only the faces turned toward
// the eye are given where the state in force hides the others anyway. Entities in any
// other shape (riders docked on them, clues shown, a model whose nodes the batch does
// not know) are culled as before.

#include <cstdint>
#include <map>
#include <vector>

#include <osg/Geometry>
#include <osg/Node>
#include <osg/NodeCallback>
#include <osg/ref_ptr>

namespace osg {
class Camera;
class RefMatrixd;
}  // namespace osg
namespace osgUtil {
class CullVisitor;
}

class rtEntityBatch : public osg::NodeCallback {
public:
    rtEntityBatch();

    // False: every entity is culled through its own tree, as without the batch.
    bool enabled = true;

    void operator()(osg::Node* node, osg::NodeVisitor* nv) override;

    // Entities drawn through the batch, and through their own trees, in the last cull.
    int batchedCount() const { return batched_; }
    int ownTreeCount() const { return ownTree_; }
    // The models the batch has learnt.
    int modelCount() const { return static_cast<int>(models_.size()); }
    // The entity group's bounds measured as the batch places its entities.
    osg::Node::ComputeBoundingSphereCallback* groupBound() const;

    struct Model;
    struct Entry;
    // A face of a closed convex part: its outward plane (normal . x = offset) and its
    // run of vertices.
    struct Face {
        osg::Vec3 normal;
        float offset;
        unsigned first, count;
    };

protected:
    ~rtEntityBatch() override;

private:
    Entry* entryOf(osg::Node* child);
    bool cullEntity(osgUtil::CullVisitor& cv, Entry& entry, const osg::Matrixd& view);
    void emit(osgUtil::CullVisitor& cv, Model& model);

    std::vector<osg::ref_ptr<Model>> models_;
    // The entity group's children in their places at the last cull, with their entries
    // (held by the children's user data): the child is held until its place changes.
    struct Seen {
        osg::ref_ptr<osg::Node> child;
        Entry* entry = nullptr;
    };
    std::vector<Seen> seen_;
    std::vector<Model*> touched_;  // models with entities in view in the current cull
    osg::ref_ptr<osg::RefMatrixd> identity_;
    osg::ref_ptr<osg::Node::ComputeBoundingSphereCallback> groupBound_;
    int batched_ = 0, ownTree_ = 0;
    bool frontOnly_ = false;
    double zNear_ = 0;
};
