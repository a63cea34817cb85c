#pragma once
// A label at a geographic point: text of a style, facing the screen at a fixed pixel
// size. An empty point leaves the label at the origin of its parent.

#include <string>

#include <osg/Geode>
#include <osg/MatrixTransform>
#include <osgText/Text>

#include "globe/MapNode.h"
#include "globe/Style.h"

namespace globe {

struct GeoPoint {
    bool valid = false;
    double lon = 0, lat = 0, height = 0;
};

class PlaceNode : public osg::MatrixTransform {
public:
    PlaceNode(MapNode* mapNode, const GeoPoint& point, const std::string& text, const Style& style);
    osgText::Text* text() const { return text_.get(); }

private:
    osg::ref_ptr<osgText::Text> text_;
};

}  // namespace globe
