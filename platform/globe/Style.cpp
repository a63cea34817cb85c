/*
 * Parses hexadecimal colour text into components from 0 to 1.
 */
#include "globe/Style.h"

#include <cctype>

namespace globe {

bool TextSymbol::parseColour(const std::string& text, osg::Vec4& colour)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
            return false;
        // "80" becomes 128 / 255, about 0.502. Both digits were checked above, so stoi cannot
        // throw here.
        c[k] = static_cast<float>(std::stoi(text.substr(i, 2), nullptr, 16)) / 255.0f;
    }
    // Written last, so a failed parse leaves the caller's colour as it was.
    colour.set(c[0], c[1], c[2], c[3]);
    return true;
}

}  // namespace globe
