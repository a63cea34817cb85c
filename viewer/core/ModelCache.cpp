#include "core/ModelCache.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <osg/CopyOp>
#include <osgDB/ReadFile>

#include "core/SceneTextCheck.h"
#include "shared/ModelSection.h"
#include "shared/ViewerHome.h"
#include "foundation/PathHelpers.h"

namespace {

// The parent lists the scene library keeps inside nodes and state sets.
struct NodeParents : osg::Node {
    static ParentList& of(osg::Node& node) { return node.*(&NodeParents::_parents); }
};
struct StateSetParents : osg::StateSet {
    static ParentList& of(osg::StateSet& state) { return state.*(&StateSetParents::_parents); }
};

// Takes out of each shared object's parent list the going parents recorded for it, one
// pass per object: the links sorted by object, then by parent.
template <class Object, class ParentsOf>
void dropParents(std::vector<std::pair<Object*, osg::Node*>>& links, ParentsOf parentsOf)
{
    std::sort(links.begin(), links.end());
    for (auto first = links.begin(); first != links.end();) {
        auto last = std::find_if(first, links.end(), [&](const auto& link) { return link.first != first->first; });
        auto& parents = parentsOf(*first->first);
        parents.erase(std::remove_if(parents.begin(), parents.end(),
                                     [&](osg::Node* p) {
                                         return std::binary_search(first, last, std::make_pair(first->first, p));
                                     }),
                      parents.end());
        first = last;
    }
}

}  // namespace

void forgetSharedParents(osg::Node* const* copies, int count)
{
    // A node with one parent belongs to its copy; one with more is shared, and so is a
    // state set with more than one parent.
    std::vector<std::pair<osg::Node*, osg::Node*>> nodeLinks;
    std::vector<std::pair<osg::StateSet*, osg::Node*>> stateLinks;
    std::vector<osg::Node*> open;
    for (int i = 0; i < count; ++i)
        if (copies[i])
            open.push_back(copies[i]);
    while (!open.empty()) {
        osg::Node* node = open.back();
        open.pop_back();
        if (osg::StateSet* state = node->getStateSet(); state && state->getNumParents() > 1)
            stateLinks.emplace_back(state, node);
        if (osg::Group* group = node->asGroup())
            for (unsigned c = 0; c < group->getNumChildren(); ++c) {
                osg::Node* child = group->getChild(c);
                if (child->getNumParents() == 1)
                    open.push_back(child);
                else
                    nodeLinks.emplace_back(child, node);
            }
    }
    dropParents(nodeLinks, [](osg::Node& n) -> osg::Node::ParentList& { return NodeParents::of(n); });
    dropParents(stateLinks, [](osg::StateSet& s) -> osg::StateSet::ParentList& { return StateSetParents::of(s); });
}

osg::ref_ptr<osg::Node> readModelFile(const char* file)
{
    if (!file || !*file)
        return nullptr;
    const std::string path = viewerFilePath(file);
    if (!sceneTextIsWhole(path))
        return nullptr;
    return osgDB::readRefNodeFile(path);
}

osg::ref_ptr<osg::Node> readFallbackModel() { return osgDB::readRefNodeFile(fallbackModelPath()); }

int loadModelNode(rtModelEntry& entry)
{
    if (entry.node)
        return 1;
    const luModel* model = entry.model;
    if (!model)
        return 0;
    if (model->file && *model->file) {
        printf("Loading model %s...\n", pathFileName(model->file));
        entry.node = model->disabled ? readFallbackModel() : readModelFile(model->file);
        printf("Done\n");
        return entry.node ? 1 : 0;
    }
    printf("No file defined for model %s\n", model->name ? model->name : "");
    return 0;
}

int rtModelCache::preload()
{
    if (!models_)
        return 1;
    for (int i = 0; i < models_->models.count; ++i) {
        luModel* model = models_->models.items[i];
        if (model->preload != 1)
            continue;
        printf("Preloading %s model...\n", model->name ? model->name : "");
        auto* entry = new rtModelEntry;
        entry->model = model;
        if (!loadModelNode(*entry)) {
            // Its entities then read the file themselves and fall back to the sphere.
            model->preload = 0;
            delete entry;
        } else if (!entries_.add(entry, 0)) {
            delete entry;
        }
    }
    return 1;
}

osg::ref_ptr<osg::Node> rtModelCache::cloneNode(const luModel* model)
{
    for (int i = 0; i < entries_.count; ++i) {
        rtModelEntry* entry = entries_.items[i];
        if (entry->model != model)
            continue;
        if (!entry->node)
            return nullptr;
        // The entity sets its lighting on the root's state set: one set for every entity
        // of the model, so that they share their state when drawn.
        entry->node->getOrCreateStateSet();
        // A deep copy gives the entity its own nodes (its articulated parts turn on
        // their own) but shares the geometry and state that no entity changes:
        // thousands of entities of one model are then one model drawn many times.
        const osg::CopyOp mode(model->cloneMode == 1 ? kDeepNodeCopy : unsigned(osg::CopyOp::SHALLOW_COPY));
        return dynamic_cast<osg::Node*>(entry->node->clone(mode));
    }
    return nullptr;
}

osg::ref_ptr<osg::Node> rtModelCache::entityNode(const luModel* model)
{
    if (!model)
        return nullptr;
    if (model->preload) {
        osg::ref_ptr<osg::Node> node = cloneNode(model);
        return node ? node : readFallbackModel();
    }
    if (!model->file || !*model->file)
        return nullptr;
    printf("Loading model %s...\n", pathFileName(model->file));
    osg::ref_ptr<osg::Node> node;
    if (!model->disabled)
        node = readModelFile(model->file);
    if (!node)
        node = readFallbackModel();
    printf("Done\n");
    return node;
}

void rtModelCache::clear()
{
    for (int i = 0; i < entries_.count; ++i)
        entries_.items[i]->node = nullptr;
    entries_.clear(1);
}
