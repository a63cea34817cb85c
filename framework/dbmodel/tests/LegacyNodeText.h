#pragma once
// Hand-written text of the record-base and diagram-node parts (box, no entry or exit point, record
// bases with an empty code block and five empty snippets) as files of older versions
// hold it.
#include <string>

namespace dbtest {

// The record-base part alone.
inline std::string legacyObjText(int version, const char* name, int kind)
{
    std::string text = "NULL\n";  // no description
    const std::string kindText = std::to_string(kind);
    if (version >= 500)
        text += std::string(name) + "\n-1\t" + kindText + "\t0\n0\t0\n";
    else if (version >= 138)
        text += std::string(name) + "\n-1\t" + kindText + "\n0\t0\n";
    else
        text += std::string(name) + "\n-1\t" + kindText + "\t0\t0\n";
    text += "0\n";  // empty code block
    if (version >= 557)
        text += "***\n";
    if (version >= 546)
        text += "0\t0\t0\n***\n";
    text += "-1\n";  // snippet option
    for (int i = 0; i < (version >= 20 ? 5 : 4); ++i) {
        text += "0\n";
        if (version >= 557)
            text += "***\n";
        if (version >= 546)
            text += "0\t0\t0\n***\n";
    }
    if (version >= 410)
        text += "16777215\n";  // colour
    return text;
}

inline std::string legacyNodeText(int version, const char* name, int kind)
{
    std::string text = "0\t0\t0\t0\n";
    if (version >= 64)
        text += "NULL\nNULL\n";
    text += legacyObjText(version, name, kind);
    if (version >= 389 && version <= 409)
        text += "16777215\n";  // the colour sat after the record bases then
    return text;
}

}  // namespace dbtest
