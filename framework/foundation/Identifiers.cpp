#include "foundation/Identifiers.h"

#include <cstring>
#include <string>

#include "foundation/ScratchPool.h"
#include "foundation/StringHelpers.h"

char* makeIdentifier(const char* name, const char* extra)
{
    if (!name)
        return nullptr;
    std::string out;
    out.reserve(std::strlen(name));
    for (const char* p = name; *p; ++p) {
        switch (*p) {
        case ' ':
        case '-':
        case '/':
        case '.':
        case ',':
        case ';':
        case '\t': out += '_'; break;
        case '&': out += 'n'; break;
        case '<':
        case '>':
        case '#':
        case '\r':
        case '\n': break;
        default: out += *p;
        }
    }
    if (extra && *extra) {
        for (char& c : out)
            if (std::strchr(extra, c))
                c = '_';
    }
    return strGetNew(static_cast<int>(out.size()), out.c_str());
}

int isCTypeName(const char* text)
{
    if (!text)
        return 0;
    static constexpr const char* kWords[] = {"unsigned", "signed", "bool",  "char",  "short",
                                             "int",      "long",   "float", "double"};
    int words = 0;
    std::string word;
    auto take = [&]() {
        if (word.empty())
            return true;
        ++words;
        for (const char* w : kWords)
            if (strEqual(word.c_str(), w))
                return word.clear(), true;
        return false;
    };
    for (const char* p = text;; ++p) {
        if (*p == ' ' || *p == '\t' || *p == '\0') {
            if (!take())
                return 0;
            if (!*p)
                break;
        } else {
            word += *p;
        }
    }
    return words > 0;
}
