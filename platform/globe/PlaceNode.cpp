/*
 * Builds a label once, in the constructor: the point gives the matrix and the style's text symbol
 * gives the look.
 */
#include "globe/PlaceNode.h"

#include <osg/StateSet>

namespace globe {

PlaceNode::PlaceNode(MapNode* mapNode, const GeoPoint& point, const std::string& label, const Style& style)
{
    if (point.valid) {
        osg::ref_ptr<SpatialReference> geo =
            mapNode ? mapNode->getMapSRS()->getGeographicSRS() : SpatialReference::create("wgs84");
        // A translation is enough, since the text turns itself to the screen and needs no local
        // east-north-up frame.
        setMatrix(osg::Matrixd::translate(geo->geodeticToWorld({point.lon, point.lat, point.height})));
    }
    TextSymbol plain;
    // A style without a text symbol falls back to the defaults in plain, which must live as long
    // as this reference.
    const TextSymbol& symbol = style.getTextSymbol() ? *style.getTextSymbol() : plain;
    text_ = new osgText::Text;
    text_->setFont(symbol.font);
    text_->setText(label);
    text_->setColor(symbol.fill);
    text_->setCharacterSizeMode(osgText::Text::SCREEN_COORDS);
    text_->setCharacterSize(symbol.size);
    text_->setAxisAlignment(osgText::Text::SCREEN);
    text_->setAlignment(static_cast<osgText::Text::AlignmentType>(symbol.alignment));
    if (symbol.halo.a() > 0) {
        text_->setBackdropType(osgText::Text::OUTLINE);
        text_->setBackdropColor(symbol.halo);
    }
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(text_.get());
    osg::StateSet* state = geode->getOrCreateStateSet();
    state->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    // Bin 100 comes after the usual opaque and transparent bins, 0 and 10, so labels are drawn
    // over what those have left.
    state->setRenderBinDetails(100, "RenderBin");
    addChild(geode.get());
}

}  // namespace globe
