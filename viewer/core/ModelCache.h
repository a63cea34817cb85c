#pragma once
// The model cache: models marked for preloading are read once at start, and every
// entity of such a model gets a copy of the cached node.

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
// a text from a Windows file has its '\' turned into '/'. Null when nothing was read.
osg::ref_ptr<osg::Node> readModelFile(const char* file);

// Reads the fallback sphere (under the built-in default home).
osg::ref_ptr<osg::Node> readFallbackModel();

// Loads the entry's model file (the fallback sphere for a disabled model): 1 when the
// entry has a node afterwards.
int loadModelNode(rtModelEntry& entry);

class rtModelCache {
public:
    rtModelCache() = default;
    rtModelCache(const rtModelCache&) = delete;
    rtModelCache& operator=(const rtModelCache&) = delete;
    ~rtModelCache() = default;

    // The database's models, bound once the database is loaded.
    void bind(luModels* models) { models_ = models; }

    // Loads every model marked preload; a model whose file does not load loses its
    // preload mark. Returns 1.
    int preload();
    // A new copy of the model's cached node (deep in clone mode 1, shallow otherwise);
    // null when the model has no entry or the entry no node.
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
