#include "foundation/FileHelpers.h"

#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/DbTextCodec.h"
#include "foundation/PathHelpers.h"
#include "foundation/ScratchPool.h"
#include "foundation/StringHelpers.h"
#include "os/FileSystem.h"

namespace {

// Opens for reading as given, then once more with '/' separators.
FILE* openWithFallback(const char* path)
{
    if (!path || !*path)
        return nullptr;
    if (FILE* f = std::fopen(path, "rb"))
        return f;
    if (!std::strchr(path, '\\'))
        return nullptr;
    return std::fopen(pathWithSlashes(path).c_str(), "rb");
}

char* heapCopy(const char* s, size_t n)
{
    char* p = static_cast<char*>(std::malloc(n + 1));
    if (!p)
        return nullptr;
    std::memcpy(p, s, n);
    p[n] = '\0';
    return p;
}

// Drops the CR of every CR-LF pair, as a text-mode read does; returns the new length.
size_t dropCrOfCrLf(char* text, size_t n)
{
    size_t w = 0;
    for (size_t r = 0; r < n; ++r) {
        if (text[r] == '\r' && r + 1 < n && text[r + 1] == '\n')
            continue;
        text[w++] = text[r];
    }
    text[w] = '\0';
    return w;
}

// Reads the rest of the file into buf (malloc'd, capacity cap + 1), growing it when the
// file holds more than its size said. Returns the bytes read, or -1 on memory failure.
long long readToEnd(FILE* f, char*& buf, size_t& cap)
{
    size_t got = 0;
    for (;;) {
        if (got == cap) {
            size_t next = cap < 4096 ? 4096 : cap * 2;
            char* grown = static_cast<char*>(std::realloc(buf, next + 1));
            if (!grown)
                return -1;
            buf = grown;
            cap = next;
        }
        size_t n = std::fread(buf + got, 1, cap - got, f);
        if (n == 0)
            break;
        got += n;
    }
    buf[got] = '\0';
    return static_cast<long long>(got);
}

long long openedSize(FILE* f)
{
    if (std::fseek(f, 0, SEEK_END) != 0)
        return 0;
    long n = std::ftell(f);
    std::rewind(f);
    return n < 0 ? 0 : n;
}

// One line without its line end ("\n", "\r\n"); false at end of file with nothing read.
bool readLine(FILE* f, std::string& line)
{
    line.clear();
    int c;
    bool any = false;
    while ((c = std::getc(f)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

void dropCrBeforeLf(char* line)
{
    size_t n = std::strlen(line);
    if (n >= 2 && line[n - 1] == '\n' && line[n - 2] == '\r') {
        line[n - 2] = '\n';
        line[n - 1] = '\0';
    } else if (n >= 1 && line[n - 1] == '\r') {
        line[n - 1] = '\0';
    }
}

char lower(int c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The streaming match of fileSkipTo and fileReadUntil: at a character equal to the
// name's first one, the following characters are read and compared; after a false start
// they are not looked at again. Every character read is passed to keep (when given),
// and the matched name is taken back out of it.
int skipTo(FILE* file, const char* name, std::string* keep)
{
    const size_t n = std::strlen(name);
    int c;
    while ((c = std::getc(file)) != EOF) {
        if (keep)
            *keep += static_cast<char>(c);
        if (lower(c) != lower(name[0]))
            continue;
        size_t i = 1;
        while (i < n) {
            c = std::getc(file);
            if (c == EOF)
                return 0;
            if (keep)
                *keep += static_cast<char>(c);
            if (lower(c) != lower(name[i]))
                break;
            ++i;
        }
        if (i == n) {
            if (keep)
                keep->resize(keep->size() - n);
            return 1;
        }
    }
    return 0;
}

std::vector<std::string> splitPatterns(const char* patterns)
{
    std::vector<std::string> out;
    FArray<char>* items = strSplitList(patterns, '|', 0);
    for (int i = 0; i < items->count; ++i)
        if (items->items[i])
            out.emplace_back(items->items[i]);
    delete items;
    return out;
}

bool matchesAny(const std::string& name, const std::vector<std::string>& patterns)
{
    for (const std::string& p : patterns)
        if (name.find(p) != std::string::npos)
            return true;
    return false;
}

void listTree(const std::string& dir, const std::vector<std::string>& patterns, bool recurse, FArray<char>* out)
{
    for (const OsDirEntry& e : osListDir(dir.c_str())) {
        if (e.name.empty() || e.name[0] == '.')
            continue;
        std::string full = dir + "/" + e.name;
        if (e.isDirectory && recurse) {
            listTree(full, patterns, recurse, out);
        } else if (matchesAny(e.name, patterns)) {
            out->add(heapCopy(full.c_str(), full.size()));
        }
    }
}

struct SharedFileBuffer {
    char* data = nullptr;
    size_t cap = 0;  // bytes the buffer holds besides its terminator
};
constinit SharedFileBuffer g_shared;

}  // namespace

int fileExists(const char* path)
{
    if (!path || !*path)
        return 0;
    // A name ending in a slash is a folder's or nothing's: no file is opened to find so.
    if (path[std::strlen(path) - 1] == '/')
        return 0;
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return 0;
    std::fclose(f);
    return osIsDirectory(path) ? 0 : 1;
}

int dirExists(const char* path) { return osIsDirectory(path) ? 1 : 0; }

long long fileSize(const char* path)
{
    long long n = osFileSize(path);
    return n < 0 ? 0 : n;
}

int fileRemove(const char* path) { return path ? std::remove(path) : -1; }

void dirMake(const char* path)
{
    if (path && *path)
        osMakeDirs(pathWithSlashes(path).c_str());
}

void dirRemoveTree(const char* path)
{
    if (path && *path)
        osRemoveTree(pathWithSlashes(path).c_str());
}

int dirCanRemove(const char*) { return 0; }

FArray<char>* dirList(const char* dir, const char* patterns, int withPath)
{
    auto* out = new FArray<char>();
    if (!dir || !patterns)
        return out;
    const std::vector<std::string> wanted = splitPatterns(patterns);
    for (const OsDirEntry& e : osListDir(pathWithSlashes(dir).c_str())) {
        if (e.isDirectory || !matchesAny(e.name, wanted))
            continue;
        std::string entry = withPath ? std::string(dir) + "/" + e.name : e.name;
        out->add(heapCopy(entry.c_str(), entry.size()));
    }
    return out;
}

FArray<char>* dirListTree(const char* dir, const char* patterns, int recurse)
{
    auto* out = new FArray<char>();
    if (!dir || !patterns)
        return out;
    listTree(pathWithSlashes(dir), splitPatterns(patterns), recurse != 0, out);
    return out;
}

int fileCountLineBreaks(const char* path)
{
    FILE* f = openWithFallback(path);
    if (!f)
        return 0;
    int n = 0, c;
    while ((c = std::getc(f)) != EOF)
        if (c == '\r' || c == '\n')
            ++n;
    std::fclose(f);
    return n;
}

char* fileReadAll(const char* path)
{
    FILE* f = openWithFallback(path);
    if (!f)
        return heapCopy("", 0);
    size_t cap = static_cast<size_t>(openedSize(f));
    char* buf = static_cast<char*>(std::malloc(cap + 1));
    long long got = buf ? readToEnd(f, buf, cap) : -1;
    std::fclose(f);
    if (got < 0) {
        std::free(buf);
        return heapCopy("", 0);
    }
    dropCrOfCrLf(buf, static_cast<size_t>(got));
    return buf;
}

char* fileReadShared(const char* path)
{
    if (!path) {
        std::free(g_shared.data);
        g_shared = SharedFileBuffer{};
        return nullptr;
    }
    constexpr size_t kFirst = 1 << 20;
    if (!g_shared.data) {
        g_shared.data = static_cast<char*>(std::calloc(kFirst + 1, 1));
        if (!g_shared.data)
            return nullptr;
        g_shared.cap = kFirst;
    }
    g_shared.data[0] = '\0';
    FILE* f = openWithFallback(path);
    if (!f)
        return g_shared.data;
    size_t size = static_cast<size_t>(openedSize(f));
    if (size > g_shared.cap) {
        char* bigger = static_cast<char*>(std::malloc(size + 1));
        if (bigger) {
            std::free(g_shared.data);
            g_shared.data = bigger;
            g_shared.cap = size;
        }
    }
    long long got = readToEnd(f, g_shared.data, g_shared.cap);
    std::fclose(f);
    if (got < 0) {
        g_shared.data[0] = '\0';
        return g_shared.data;
    }
    dropCrOfCrLf(g_shared.data, static_cast<size_t>(got));
    return g_shared.data;
}

int fileWriteAll(const char* path, const char* text)
{
    if (!path || !*path)
        return 0;
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return 0;
    for (const char* p = text ? text : ""; *p; ++p)
        if (*p != '\r')
            std::fputc(*p, f);
    std::fclose(f);
    return 1;
}

char* fileNextLineWith(FILE* file, const char* pattern, int size)
{
    if (!file || !pattern || size < 2)
        return nullptr;
    char* buf = strGetNew(size - 1);
    while (std::fgets(buf, size, file)) {
        dropCrBeforeLf(buf);
        if (std::strstr(buf, pattern))
            return buf;
    }
    return nullptr;
}

int fileFindLine(FILE* file, int count, ...)
{
    std::vector<const char*> patterns;
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i) {
        const char* p = va_arg(args, const char*);
        if (!p)
            continue;
        bool seen = false;
        for (const char* q : patterns)
            seen = seen || std::strcmp(p, q) == 0;
        if (!seen)
            patterns.push_back(p);
    }
    va_end(args);
    if (patterns.empty())
        return 0;

    char* line = dbTokenBuffer();
    auto holdsOne = [&] {
        for (const char* p : patterns)
            if (std::strstr(line, p))
                return true;
        return false;
    };
    if (holdsOne())
        return 1;
    if (!file)
        return 0;
    while (std::fgets(line, kDbTokenSize, file)) {
        dropCrBeforeLf(line);
        if (holdsOne())
            return 1;
    }
    return 0;
}

int fileContains(const char* path, const char* pattern)
{
    if (!path || !*path || !pattern)
        return 0;
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return 0;
    // What an earlier search or token left in the shared buffer says nothing about this
    // file.
    dbClearToken();
    int found = fileFindLine(f, 1, pattern);
    std::fclose(f);
    return found;
}

char* fileValueAfter(FILE* file, const char* pattern)
{
    if (!file || !pattern)
        return nullptr;
    std::string line;
    while (readLine(file, line)) {
        size_t at = line.find(pattern);
        if (at == std::string::npos)
            continue;
        size_t blank = line.find(' ', at);
        if (blank == std::string::npos)
            return heapCopy("", 0);
        size_t from = line.find_first_not_of(" \t", blank);
        std::string value = from == std::string::npos ? "" : line.substr(from);
        value = value.substr(0, value.find(')'));
        std::string out;
        for (char c : value)
            if (c != '"')
                out += c;
        return heapCopy(out.c_str(), out.size());
    }
    return nullptr;
}

int fileSkipTo(FILE* file, const char* name)
{
    if (!file || !name || !*name)
        return -1;
    return skipTo(file, name, nullptr);
}

char* fileReadUntil(FILE* file, const char* name)
{
    if (!file)
        return nullptr;
    std::string text;
    if (!name || !*name) {
        int c;
        while ((c = std::getc(file)) != EOF)
            text += static_cast<char>(c);
    } else {
        skipTo(file, name, &text);
    }
    return heapCopy(text.c_str(), text.size());
}

namespace {
FileOpenHook g_openHook = nullptr;
}  // namespace

FileOpenHook fileSetOpenHook(FileOpenHook hook)
{
    FileOpenHook former = g_openHook;
    g_openHook = hook;
    return former;
}

FILE* fileOpen(const char* path, const char* mode)
{
    return g_openHook ? g_openHook(path, mode) : std::fopen(path, mode);
}

int fileIsProtected(const char*) { return 0; }
void fileUnprotect(const char*) {}
int fileIsLocked(const char*) { return 0; }
int fileToggleProtected(int flag) { return !flag; }

long streamBytesLeft(FILE* file)
{
    // A seek to where the stream is leaves it as the seeks below leave it (a character
    // put back is dropped, output pending is written) without dropping what it has
    // buffered; a plain file's end is then its size. A seek to the end and back would
    // read the file's block again at every count a reader checks (half the time of a
    // database's load went there).
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_CUR) != 0)
        return -1;
    if (const std::int64_t size = osStreamFileSize(file); size >= 0)
        return size < here ? -1 : static_cast<long>(size - here);
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    if (std::fseek(file, here, SEEK_SET) != 0)
        return -1;
    return end < here ? -1 : end - here;
}

bool streamHoldsCount(FILE* file, long long count, int leastBytes)
{
    if (count < 0)
        return false;
    if (streamReadAheadHolds(file, count, leastBytes))
        return true;
    const long left = streamBytesLeft(file);
    return left < 0 || count <= left / (leastBytes > 0 ? leastBytes : 1);
}

bool streamReadAheadHolds(FILE* file, long long count, long long eachBytes)
{
    // Only a stream with bytes read ahead: one at its end may hold its end-of-file mark,
    // which the seeks of the whole check clear.
    const std::size_t ahead = osStreamReadAhead(file);
    return ahead > 0 && count >= 0 &&
           static_cast<unsigned long long>(count) <=
               ahead / static_cast<unsigned long long>(eachBytes > 0 ? eachBytes : 1);
}
