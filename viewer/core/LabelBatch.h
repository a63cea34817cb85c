#pragma once
// The entities' name labels drawn as one text. Each label keeps its own text object,
// which lays out its glyphs and holds its place in the window; the batch gathers the
// glyph quads of every label that shows into one text of its own, drawn in one pass
// per glyph texture (one, for names in one font), where a text per label costs a
// draw each.

#include <vector>

#include <osg/ref_ptr>
#include <osgText/Text>

// One entity's label: its text, font, size and colour, and where the window shows it.
class rtLabelText : public osgText::Text {
public:
    // False while the entity is behind the camera: its projection lands mirrored in
    // the window, where nothing of it is.
    bool inFront = true;
    int batchSlot = -1;  // its place in the batch's list; -1 outside any

    const osg::Vec2Array* glyphTexCoords() const { return _texcoords.get(); }

protected:
    ~rtLabelText() override = default;
};

class rtLabelBatch : public osgText::Text {
public:
    rtLabelBatch();

    // Takes a label in; false (the label left out) when its font, size or colour is not
    // the batch's, which it takes from its first label.
    bool add(rtLabelText* label);
    void remove(rtLabelText* label);
    int count() const { return static_cast<int>(labels_.size()); }
    rtLabelText* label(int i) const { return labels_[static_cast<std::size_t>(i)].get(); }

    // The window area outside which labels are left out (pixels, origin bottom left);
    // none until set.
    void setWindow(double left, double bottom, double right, double top);
    // A label moved or turned up or away: gathered again before the next draw.
    void dirty() { dirty_ = true; }

    // Gathers the glyphs of every label in front of the camera and over the window.
    void gather();
    int shownCount() const { return shown_; }

protected:
    ~rtLabelBatch() override = default;

private:
    bool sameLook(const rtLabelText& label) const;

    std::vector<osg::ref_ptr<rtLabelText>> labels_;
    double window_[4] = {0, 0, 0, 0};  // left, bottom, right, top; empty: no limit
    bool dirty_ = true;
    bool styled_ = false;
    int shown_ = 0;
};
