#pragma once
// The model cache: models marked for preloading are read once at start, and every
// entity of such a model gets a copy of the cached node.

#include <osg/CopyOp>
#include <osg/Node>
#include <osg/ref_ptr>

#include "foundation/Array.h"

class luModel;
class luModels;

// One cached model and its node (null until loaded).
struct rtModelEntry {
    luModel* model = nullptr;
    osg::ref_ptr<osg::Node> node;
};

// Reads a model file through the scene library's registry with its default options;
// a text from a Windows file has its '\' turned into '/'. Null when nothing was read, and
// when a file of the library's text forms is cut short (sceneTextIsWhole).
osg::ref_ptr<osg::Node> readModelFile(const char* file);

// Reads the fallback sphere (under the built-in default home).
osg::ref_ptr<osg::Node> readFallbackModel();

// Loads the entry's model file (the fallback sphere for a disabled model): 1 when the
// entry has a node afterwards.
int loadModelNode(rtModelEntry& entry);

// Entities about to go: their copies of cached models leave the parent lists of the
// parts they share (with the cache and with each other) in one pass per shared part,
// where the deletion of each copy would search and close up every list it is in. The
// copies keep their own children and state until they are deleted.
void forgetSharedParents(osg::Node* const* copies, int count);

class rtModelCache {
public:
    // How clone mode 1 copies a cached node: every node (groups, transforms, geodes)
    // with its callbacks and user data; drawables, their arrays and the state sets stay
    // shared with the cache.
    static constexpr unsigned kDeepNodeCopy = osg::CopyOp::DEEP_COPY_OBJECTS | osg::CopyOp::DEEP_COPY_NODES |
                                              osg::CopyOp::DEEP_COPY_CALLBACKS | osg::CopyOp::DEEP_COPY_USERDATA;

    rtModelCache() = default;
    rtModelCache(const rtModelCache&) = delete;
    rtModelCache& operator=(const rtModelCache&) = delete;
    ~rtModelCache() = default;

    // The database's models, bound once the database is loaded.
    void bind(luModels* models) { models_ = models; }

    // Loads every model marked preload; a model whose file does not load loses its
    // preload mark. Returns 1.
    int preload();
    // A new copy of the model's cached node (its nodes copied in clone mode 1, the root
    // alone otherwise); null when the model has no entry or the entry no node.
    osg::ref_ptr<osg::Node> cloneNode(const luModel* model);
    // The model node of a new entity: a copy of the cached node, else the model's own
    // file, else the fallback sphere; null for a model without a file text.
    osg::ref_ptr<osg::Node> entityNode(const luModel* model);
    // Forgets every node and deletes the entries.
    void clear();

    const DArray<rtModelEntry>& entries() const { return entries_; }

private:
    luModels* models_ = nullptr;
    DArray<rtModelEntry> entries_;
};
