#pragma once
// The look of a label: a named style holding a text symbol.

#include <memory>
#include <string>

#include <osg/Vec4>

namespace globe {

struct TextSymbol {
    osg::Vec4 fill{1, 1, 1, 1};
    osg::Vec4 halo{0, 0, 0, 0};            // alpha 0: no halo
    float size = 16;                       // screen pixels
    int alignment = 4;                     // osgText::Text::AlignmentType; 4 centre, 5 centre bottom
    std::string font = "fonts/arial.ttf";  // found through the scene library's file path

    // "#rrggbb" or "#rrggbbaa"; false for other text.
    static bool parseColour(const std::string& text, osg::Vec4& colour);
};

class Style {
public:
    explicit Style(const std::string& name = std::string()) : name_(name) {}
    const std::string& getName() const { return name_; }
    TextSymbol* getOrCreateTextSymbol()
    {
        if (!text_)
            text_ = std::make_unique<TextSymbol>();
        return text_.get();
    }
    const TextSymbol* getTextSymbol() const { return text_.get(); }

private:
    std::string name_;
    std::unique_ptr<TextSymbol> text_;
};

}  // namespace globe
