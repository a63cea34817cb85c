#include "core/ModelCache.h"

#include <cstdio>
#include <string>

#include <osg/CopyOp>
#include <osgDB/ReadFile>

#include "shared/ModelSection.h"
#include "shared/ViewerHome.h"
#include "foundation/PathHelpers.h"

osg::ref_ptr<osg::Node> readModelFile(const char* file)
{
    if (!file || !*file)
        return nullptr;
    return osgDB::readRefNodeFile(viewerFilePath(file));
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
        const rtModelEntry* entry = entries_.items[i];
        if (entry->model != model)
            continue;
        if (!entry->node)
            return nullptr;
        const osg::CopyOp mode(model->cloneMode == 1 ? osg::CopyOp::DEEP_COPY_ALL : osg::CopyOp::SHALLOW_COPY);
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
