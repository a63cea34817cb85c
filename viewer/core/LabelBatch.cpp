#include "core/LabelBatch.h"

#include <osg/PrimitiveSet>

namespace {

// Gathers the labels' glyphs when the cull meets the batch, before it is drawn.
struct GatherOnCull : osg::DrawableCullCallback {
    bool cull(osg::NodeVisitor*, osg::Drawable* drawable, osg::RenderInfo*) const override
    {
        static_cast<rtLabelBatch*>(drawable)->gather();
        return false;
    }
};

// The batch's indices for one glyph texture, kept from one gathering to the next.
osg::DrawElementsUInt* indicesOf(osgText::Text::GlyphQuads& quads)
{
    auto* indices = dynamic_cast<osg::DrawElementsUInt*>(quads._primitives.get());
    if (!indices) {
        indices = new osg::DrawElementsUInt(GL_TRIANGLES);
        // In a buffer of their own, as a label's own indices are: drawn from the client
        // side they would be read through for their range at every draw.
        indices->setElementBufferObject(new osg::ElementBufferObject);
        quads._primitives = indices;
    }
    return indices;
}

}  // namespace

rtLabelBatch::rtLabelBatch()
{
    setDataVariance(osg::Object::DYNAMIC);
    // Its glyphs are gathered after the cull would have asked for its bounds.
    setCullingActive(false);
    setCullCallback(new GatherOnCull);
    setText("");
}

bool rtLabelBatch::sameLook(const rtLabelText& label) const
{
    return label.getFont() == getFont() && label.getCharacterHeight() == getCharacterHeight() &&
           label.getCharacterAspectRatio() == getCharacterAspectRatio() && label.getColor() == getColor() &&
           label.getFontWidth() == getFontWidth() && label.getFontHeight() == getFontHeight() &&
           label.getBackdropType() == getBackdropType();
}

bool rtLabelBatch::add(rtLabelText* label)
{
    if (!label || label->batchSlot >= 0)
        return false;
    if (!styled_) {
        // Set before the batch holds any glyph: each of these lays the text out anew.
        setFont(const_cast<osgText::Font*>(label->getFont()));
        setFontResolution(label->getFontWidth(), label->getFontHeight());
        setCharacterSize(label->getCharacterHeight(), label->getCharacterAspectRatio());
        setColor(label->getColor());
        setBackdropType(label->getBackdropType());
        styled_ = true;
    }
    if (!sameLook(*label))
        return false;
    label->batchSlot = static_cast<int>(labels_.size());
    labels_.emplace_back(label);
    dirty_ = true;
    return true;
}

void rtLabelBatch::remove(rtLabelText* label)
{
    if (!label || label->batchSlot < 0 || label->batchSlot >= count() ||
        labels_[static_cast<std::size_t>(label->batchSlot)] != label)
        return;
    // The last label takes the free place: the order of white glyphs blended over the
    // window does not change what shows.
    const auto slot = static_cast<std::size_t>(label->batchSlot);
    label->batchSlot = -1;
    if (slot + 1 != labels_.size()) {
        labels_[slot] = labels_.back();
        labels_[slot]->batchSlot = static_cast<int>(slot);
    }
    labels_.pop_back();
    dirty_ = true;
}

void rtLabelBatch::setWindow(double left, double bottom, double right, double top)
{
    window_[0] = left;
    window_[1] = bottom;
    window_[2] = right;
    window_[3] = top;
    dirty_ = true;
}

void rtLabelBatch::gather()
{
    if (!dirty_)
        return;
    dirty_ = false;
    shown_ = 0;
    osg::Vec3Array& coords = *_coords;
    osg::Vec2Array& texCoords = *_texcoords;
    coords.clear();
    texCoords.clear();
    for (auto& [texture, quads] : _textureGlyphQuadMap)
        indicesOf(quads)->clear();
    const bool limited = window_[2] > window_[0] && window_[3] > window_[1];
    osg::BoundingBox all;

    for (const osg::ref_ptr<rtLabelText>& label : labels_) {
        if (!label->inFront)
            continue;
        const osg::Vec3Array* own = label->getCoords().get();
        const osg::Vec2Array* ownTex = label->glyphTexCoords();
        if (!own || !ownTex || own->empty() || ownTex->size() < own->size())
            continue;
        // The label's glyphs where its own text would draw them: its coordinates through
        // its matrix (its place in the window).
        const osg::Matrix& place = label->getMatrix();
        const auto first = static_cast<unsigned>(coords.size());
        osg::BoundingBox box;
        for (const osg::Vec3& c : *own) {
            coords.push_back(c * place);
            box.expandBy(coords.back());
        }
        if (limited && (box.xMax() < window_[0] || box.xMin() > window_[2] || box.yMax() < window_[1] ||
                        box.yMin() > window_[3])) {
            coords.resize(first);
            continue;
        }
        texCoords.insert(texCoords.end(), ownTex->begin(), ownTex->begin() + static_cast<long>(own->size()));
        for (const auto& [texture, quads] : label->getTextureGlyphQuadMap()) {
            const osg::DrawElements* from = quads._primitives.get();
            if (!from)
                continue;
            osg::DrawElementsUInt* to = indicesOf(_textureGlyphQuadMap[texture]);
            for (unsigned i = 0; i < from->getNumIndices(); ++i)
                to->push_back(first + from->index(i));
        }
        all.expandBy(box);
        ++shown_;
    }
    for (auto& [texture, quads] : _textureGlyphQuadMap)
        quads._primitives->dirty();
    coords.dirty();
    texCoords.dirty();
    _textBB = all;
    dirtyBound();
}
