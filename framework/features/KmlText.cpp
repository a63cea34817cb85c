/*
 * Copies a text character by character, putting entities for the four markup characters; a null
 * text gives an empty string.
 */
#include "features/KmlText.h"

std::string kmlEscape(const char* text)
{
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        switch (*p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += *p; break;
        }
    }
    return out;
}
