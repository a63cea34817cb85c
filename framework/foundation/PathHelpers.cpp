#include "foundation/PathHelpers.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/ScratchPool.h"
#include "foundation/StringHelpers.h"

std::string pathWithSlashes(const char* path)
{
    std::string s = path ? path : "";
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

namespace {

bool isSep(char c) { return c == '/' || c == '\\'; }

// Index of the last separator, or -1. A '/' in the first position is the root folder;
// a '\' there alone is no folder, so paths stored that way read as they always did.
long lastSep(const char* path)
{
    for (long i = static_cast<long>(std::strlen(path)) - 1; i > 0; --i)
        if (isSep(path[i]))
            return i;
    return path[0] == '/' ? 0 : -1;
}

// The point that starts the extension of the file name, or null.
const char* extensionPoint(const char* path)
{
    if (!path || !*path)
        return nullptr;
    const char* name = path + (lastSep(path) + 1);
    const char* dot = std::strrchr(name, '.');
    return dot && dot != name ? dot : nullptr;
}

char* scratch(const std::string& s) { return strGetNew(static_cast<int>(s.size()), s.c_str()); }

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool sameNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (lower(*a) != lower(*b))
            return false;
    return *a == *b;
}

const char* findNoCase(const char* text, const char* pattern)
{
    const size_t n = std::strlen(pattern);
    for (const char* p = text; *p; ++p) {
        size_t i = 0;
        while (i < n && p[i] && lower(p[i]) == lower(pattern[i]))
            ++i;
        if (i == n)
            return p;
    }
    return n == 0 ? text : nullptr;
}

// The file-name buffer of pathBaseName and pathRelativeBaseName: grows to the longest
// name asked of it, kept for the process.
char* fileNameBuffer(const char* text, size_t n)
{
    static char* buf = nullptr;
    static size_t cap = 0;
    if (n + 1 > cap) {
        char* grown = static_cast<char*>(std::realloc(buf, n + 1));
        if (!grown)
            return nullptr;
        buf = grown;
        cap = n + 1;
    }
    std::memcpy(buf, text, n);
    buf[n] = '\0';
    return buf;
}

}  // namespace

int pathHasDrive(const char* path) { return path && path[0] && path[1] == ':'; }

int pathHasNoDrive(const char* path) { return !pathHasDrive(path); }

int pathIsRelative(const char* path)
{
    if (!path || !path[0] || !path[1])
        return 0;
    return !pathHasDrive(path) && !isSep(path[0]);
}

char* pathDrive(const char* path)
{
    if (pathHasDrive(path) && path[2])
        return strGetNew(2, path);
    return strGetNew(0);
}

int pathHasDir(const char* path)
{
    if (!path || !*path)
        return 1;
    return lastSep(path) >= 0;
}

int pathIsBare(const char* path)
{
    if (!path || !*path)
        return 0;
    return lastSep(path) < 0;
}

char* pathDir(const char* path)
{
    if (!path)
        return nullptr;
    long cut = lastSep(path);
    if (cut < 0)
        return scratch(path);
    return strGetNew(static_cast<int>(cut + 1), path);
}

char* pathUp(int levels, const char* path)
{
    if (!path)
        return nullptr;
    std::string s = path;
    if (levels > 0) {
        while (s.size() > 1 && isSep(s.back()))
            s.pop_back();
        for (int i = 0; i < levels; ++i) {
            long cut = lastSep(s.c_str());
            if (cut < 0)
                break;
            if (cut == 0) {  // nothing stands above the root folder
                s.resize(1);
                break;
            }
            s.resize(static_cast<size_t>(cut));
            while (s.size() > 1 && isSep(s.back()))
                s.pop_back();
        }
    }
    return strDup(s.c_str());
}

const char* pathFileName(const char* path)
{
    if (!path || !*path)
        return "";
    return path + (lastSep(path) + 1);
}

char* pathFileName(char* path)
{
    if (!path || !*path)
        return strGetNew(0);
    return path + (lastSep(path) + 1);
}

char* pathLastName(const char* path)
{
    if (!path)
        return nullptr;
    std::string s = path;
    while (!s.empty() && isSep(s.back()))
        s.pop_back();
    size_t cut = s.find_last_of("/\\");
    return scratch(cut == std::string::npos ? s : s.substr(cut + 1));
}

char* pathBaseName(const char* path)
{
    if (!path || !*path)
        return fileNameBuffer("", 0);
    const char* name = pathFileName(path);
    const char* dot = extensionPoint(path);
    return fileNameBuffer(name, dot ? static_cast<size_t>(dot - name) : std::strlen(name));
}

const char* pathRelativeBaseName(const char* root, const char* path)
{
    if (!root || !path)
        return path;
    const char* at = findNoCase(path, root);
    if (!at)
        return path;
    const char* rest = at + std::strlen(root);
    while (isSep(*rest))
        ++rest;
    const char* name = rest + (*rest ? lastSep(rest) + 1 : 0);
    const char* dot = std::strrchr(name, '.');
    size_t n = dot && dot != name ? static_cast<size_t>(dot - rest) : std::strlen(rest);
    return fileNameBuffer(rest, n);
}

char* pathExtension(const char* path, int withPoint)
{
    const char* dot = extensionPoint(path);
    if (!dot)
        return strGetNew(0);
    return scratch(withPoint ? dot : dot + 1);
}

int pathHasExtension(const char* path, const char* ext)
{
    if (!path || !ext)
        return 0;
    const char* dot = extensionPoint(path);
    if (!dot)
        return 0;
    if (*ext == '.')
        ++ext;
    return sameNoCase(dot + 1, ext);
}

int pathHasAnyExtension(const char* path) { return extensionPoint(path) != nullptr; }

char* pathSetExtension(const char* path, const char* ext)
{
    if (!ext || !path)
        return const_cast<char*>(path);
    std::string next = *ext == '.' ? ext : std::string(".") + ext;
    const char* dot = extensionPoint(path);
    if (!dot)
        return scratch(std::string(path) + next);
    const std::string old = dot;
    std::string s = path, out;
    size_t from = 0, at;
    while ((at = s.find(old, from)) != std::string::npos) {
        out.append(s, from, at - from);
        out += next;
        from = at + old.size();
    }
    out.append(s, from, std::string::npos);
    return scratch(out);
}

char* pathMakeAbsolute(const char* root, char* path)
{
    if (!path)
        return nullptr;
    const char* p = path;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (p[0] == '$' && p[1] == '(')
        return path;
    for (char* q = path; *q; ++q)
        if (*q == '\\')
            *q = '/';
    if (!path[0] || !path[1] || pathHasDrive(path) || path[0] == '/')
        return path;
    if (!root)
        return path;

    // A path that begins with "./" loses its whole "./" components, and only those
    // ("./../x" is "../x", never ".x").
    std::string rel;
    if (path[0] == '.' && path[1] == '/') {
        bool atComponent = true;
        for (const char* q = path; *q;) {
            if (atComponent && q[0] == '.' && q[1] == '/') {
                q += 2;
                continue;
            }
            atComponent = *q == '/';
            rel += *q++;
        }
    } else {
        rel = path;
    }
    std::string out = std::string(root) + "/" + rel;
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return scratch(out);
}

int pathToSlashes(const char* src, char* dst)
{
    int n = 0;
    for (const char* p = src ? src : ""; *p; ++p) {
        char c = *p;
        if (c == '\\') {
            if (n == 0 || dst[n - 1] == '/')
                continue;
            c = '/';
        }
        dst[n++] = c;
    }
    dst[n] = '\0';
    return n;
}

int pathEscapeSlashes(const char* src, char* dst)
{
    int n = 0;
    for (const char* p = src ? src : ""; *p; ++p) {
        if (*p == '/') {
            dst[n++] = '\\';
            dst[n++] = '\\';
        } else {
            dst[n++] = *p;
        }
    }
    dst[n] = '\0';
    return n;
}

int pathIsInstalledData(const char* path, const char* layer)
{
    if (!path)
        return 0;
    const char* low = strLower(path);
    for (const char* word : {"morvane", "orvist", "data"})
        if (!strFindWord(word, low, 1))
            return 0;
    if (layer && *layer && !strFindWord(layer, low, 1))
        return 0;
    return strFindWord("tools", low, 1) ? 0 : 1;
}
