#include "foundation/StringSplit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/ScratchPool.h"
#include "foundation/StringCopy.h"
#include "foundation/StringEdit.h"

namespace {

constexpr int kSplitFields = 256;
constexpr int kSplitFieldBytes = 256;
char** g_splitTable = nullptr;

constexpr int kNumberBytes = 80;
char g_numberHead[kNumberBytes];
char g_numberTail[kNumberBytes];

char* g_lineBuffer = nullptr;
std::size_t g_lineBufferSize = 0;

constexpr std::size_t kTokenMax = 511;

char* heapCopy(const char* s, std::size_t n)
{
    char* out = static_cast<char*>(std::malloc(n + 1));
    if (!out)
        return nullptr;
    std::memcpy(out, s, n);
    out[n] = 0;
    return out;
}

void appendToken(Array<char>& list, const char* token, std::size_t n)
{
    if (n == 0)
        return;
    char* copy = heapCopy(token, n);
    if (copy && !list.add(copy))
        std::free(copy);
}

void splitInto(const char* text, char sep, Array<char>& list, int skipLeadingBlanks)
{
    if (!text || !*text)
        return;
    char token[kTokenMax + 1];
    std::size_t n = 0;
    for (const char* p = text; *p; ++p) {
        char c = *p;
        if (c == '\n')
            continue;
        if (c == '\t' || c == sep) {
            appendToken(list, token, n);
            n = 0;
            while (p[1] && p[1] == sep)
                ++p;
            continue;
        }
        if (c == ' ' && n == 0 && skipLeadingBlanks)
            continue;
        if (n == kTokenMax) {  // too long: keep its first 511 characters and stop
            appendToken(list, token, n);
            return;
        }
        token[n++] = c;
    }
    appendToken(list, token, n);
}

char* stripComments(const char* text, int leadingOnly, bool lineComments)
{
    if (!text)
        return nullptr;
    std::size_t len = std::strlen(text);
    char* out = strGetNew(static_cast<int>(len));
    if (!out)
        return nullptr;
    std::size_t o = 0;
    bool inLine = false, lineBlank = true;
    int depth = 0;
    for (std::size_t i = 0; i < len;) {
        char c = text[i], next = text[i + 1];
        if (inLine) {
            if (c == '\n') {
                inLine = false;
                if (!lineBlank)
                    out[o++] = '\n';
                lineBlank = true;
            }
            ++i;
            continue;
        }
        if (lineComments && c == '/' && next == '/') {
            inLine = true;
            i += 2;
            continue;
        }
        if (c == '/' && next == '*') {
            ++depth;
            i += 2;
            continue;
        }
        if (c == '*' && next == '/' && depth > 0) {
            --depth;
            i += 2;
            continue;
        }
        if (depth > 0) {
            ++i;
            continue;
        }
        if (leadingOnly && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            // The rest, later comments included, stays as it is.
            std::memcpy(out, text + i, len - i);
            o = len - i;
            break;
        }
        out[o++] = c;
        if (c == '\n')
            lineBlank = true;
        else if (c != ' ' && c != '\t')
            lineBlank = false;
        ++i;
    }
    out[o] = 0;
    return out;
}

}  // namespace

void strSplitStaticInit()
{
    if (g_splitTable)
        return;
    g_splitTable = static_cast<char**>(std::calloc(kSplitFields, sizeof(char*)));
    if (!g_splitTable)
        return;
    for (int i = 0; i < kSplitFields; ++i)
        g_splitTable[i] = static_cast<char*>(std::calloc(kSplitFieldBytes, 1));
}

void strSplitStaticRelease()
{
    if (!g_splitTable)
        return;
    for (int i = 0; i < kSplitFields; ++i)
        std::free(g_splitTable[i]);
    std::free(g_splitTable);
    g_splitTable = nullptr;
}

char* strSplitStaticItem(int i)
{
    if (i < 0 || i >= kSplitFields)
        return nullptr;
    strSplitStaticInit();
    return g_splitTable ? g_splitTable[i] : nullptr;
}

char** strSplitStatic(const char* text, char sep, int& count)
{
    strSplitStaticInit();
    count = 0;
    if (!g_splitTable || !text || !*text)
        return g_splitTable;
    const char* p = text;
    while (*p && count < kSplitFields - 1) {
        while (*p && *p == sep)
            ++p;
        if (!*p)
            break;
        char* field = g_splitTable[count];
        if (!field)
            break;
        int n = 0;
        for (; *p && *p != sep; ++p)
            if (n < kSplitFieldBytes - 1)
                field[n++] = *p;  // longer fields are cut
        field[n] = 0;
        ++count;
    }
    return g_splitTable;
}

void strSplitNumber(const char* text, char** head, char** number)
{
    if (head)
        *head = nullptr;
    if (number)
        *number = nullptr;
    g_numberHead[0] = 0;
    g_numberTail[0] = 0;
    if (!text || !*text)
        return;
    std::size_t len = strnlen(text, kNumberBytes - 1);
    std::memcpy(g_numberHead, text, len);
    g_numberHead[len] = 0;
    if (head)
        *head = g_numberHead;
    std::size_t i = len;
    while (i > 0 && ((g_numberHead[i - 1] >= '0' && g_numberHead[i - 1] <= '9') || g_numberHead[i - 1] == '.'))
        --i;
    if (i == 0)
        return;  // only digits and points: no number part
    std::memcpy(g_numberTail, g_numberHead + i, len - i + 1);
    g_numberHead[i] = 0;
    if (number)
        *number = g_numberTail;
}

long long strNumberValue(const char* number)
{
    constexpr long long kMost = 999999999999999999;
    long long value = 0;
    for (const char* d = number; d && *d >= '0' && *d <= '9'; ++d) {
        if (value > (kMost - (*d - '0')) / 10)
            return kMost;
        value = value * 10 + (*d - '0');
    }
    return value;
}

FArray<char>* strSplitList(const char* text, char sep, int skipLeadingBlanks)
{
    auto* list = new FArray<char>();
    splitInto(text, sep, *list, skipLeadingBlanks);
    return list;
}

Array<char>* strSplitInto(const char* text, char sep, Array<char>* list, int skipLeadingBlanks)
{
    if (!list)
        return nullptr;
    list->clear(-1);
    splitInto(text, sep, *list, skipLeadingBlanks);
    return list;
}

int strSplitLines(const char* text, Array<char>& list)
{
    if (!text)
        return 0;
    std::size_t len = std::strlen(text);
    if (!g_lineBuffer || len + 1 > g_lineBufferSize) {
        std::size_t size = len + 1 > 1024 ? len + 1 : 1024;
        char* buf = static_cast<char*>(std::malloc(size));
        if (!buf)
            return 0;
        std::free(g_lineBuffer);
        g_lineBuffer = buf;
        g_lineBufferSize = size;
    }
    std::memcpy(g_lineBuffer, text, len + 1);
    int added = 0;
    char* line = g_lineBuffer;
    for (char* lf = std::strchr(line, '\n'); lf; lf = std::strchr(line, '\n')) {
        *lf = 0;
        char* copy = strDup(line);
        if (copy && list.add(copy))
            ++added;
        else
            std::free(copy);
        line = lf + 1;
    }
    if (*line) {
        char* copy = strDup(line);
        if (copy && list.add(copy))
            ++added;
        else
            std::free(copy);
    }
    return added;
}

char* strStripComments(const char* text, int leadingOnly) { return strTrim(stripComments(text, leadingOnly, true)); }

char* strStripBlockComments(const char* text, int leadingOnly) { return stripComments(text, leadingOnly, false); }

char* strGetBlock(const char* pattern, const char** cursor)
{
    if (!pattern || !cursor || !*cursor)
        return strGetCopy("");
    const char* start = std::strstr(*cursor, pattern);
    if (!start || !*start)
        return strGetCopy("");
    int depth = 0;
    bool quoted = false;
    for (const char* p = start; *p; ++p) {
        if (!quoted) {
            if (*p == '(')
                ++depth;
            else if (*p == ')')
                --depth;
        }
        if (*p == '"')
            quoted = !quoted;
        if (depth == 0) {
            char* block = strGetNew(static_cast<int>(p - start + 1), start);
            *cursor = p[1] ? p + 2 : p + 1;
            return block;
        }
    }
    if (*pattern)
        std::printf("strGetBlock(%s... is not closed!\n", pattern);
    return strGetCopy("");
}
