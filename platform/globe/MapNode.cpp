/*
 * Turns an earth file's image layers into textures, hangs a terrain that wears them under a group
 * node, and finds that node again in a scene. Map loads its images in the constructor, so a
 * MapNode built on it has the finished layer list at once.
 */
#include "globe/MapNode.h"

#include <cstdio>

#include <osg/NodeVisitor>
#include <osgDB/ReadFile>

namespace globe {

Map::Map(const EarthFile& file)
    : name_(file.name), srs_(SpatialReference::create("geocentric")), viewpoints_(file.viewpoints)
{
    for (const EarthImageLayer& layer : file.images) {
        osg::ref_ptr<osg::Image> image = osgDB::readRefImageFile(layer.url);
        if (!image) {
            fprintf(stderr, "Cannot read image layer %s (%s)\n", layer.name.c_str(), layer.url.c_str());
            // A layer that fails is dropped and the later ones move down: with the second of three
            // missing, the third lands at index 1, and Terrain uses the index as the texture unit.
            continue;
        }
        osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
        texture->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP_TO_EDGE);
        texture->setWrap(osg::Texture::WRAP_T, osg::Texture::CLAMP_TO_EDGE);
        texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::LINEAR_MIPMAP_LINEAR);
        texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::LINEAR);
        // Images keep their own size instead of being rescaled to a power of two.
        texture->setResizeNonPowerOfTwoHint(false);
        layers_.push_back(texture);
    }
}

MapNode::MapNode(Map* map) : map_(map)
{
    terrain_ = new Terrain(map_->getSRS()->getGeographicSRS().get(), map_->imageLayers());
    addChild(terrain_.get());
}

namespace {
class FindMapNode : public osg::NodeVisitor {
public:
    FindMapNode() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
    void apply(osg::Group& group) override
    {
        if (found)
            return;
        if (auto* m = dynamic_cast<MapNode*>(&group)) {
            found = m;
            return;
        }
        traverse(group);
    }
    MapNode* found = nullptr;
};
}  // namespace

MapNode* MapNode::findMapNode(osg::Node* node)
{
    if (!node)
        return nullptr;
    FindMapNode finder;
    node->accept(finder);
    return finder.found;
}

}  // namespace globe
