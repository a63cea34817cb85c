#include "foundation/DbTextCodec.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/FileHelpers.h"
#include "os/StreamLock.h"

namespace {

// Zero-filled static storage: usable by static initialisers that run before main.
constinit char g_token[kDbTokenSize] = {};

constexpr char kTokenCr = static_cast<char>(0xA3);
constexpr char kTokenLf = static_cast<char>(0xAC);
constexpr char kBlockCr = static_cast<char>(0xBD);
constexpr char kBlockLf = static_cast<char>(0xBC);
constexpr int kNoRunLimit = 999999;

// The white space of a "%s" scan in the C locale.
constexpr bool isScanSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A token's bytes as the reader keeps them (the decoding of dbDecodeToken), and which bytes
// end a word: one look-up a byte in place of the comparisons.
struct TokenTables {
    char decoded[256];
    bool space[256];
};

constexpr TokenTables makeTokenTables()
{
    TokenTables t{};
    for (int c = 0; c < 256; ++c) {
        t.decoded[c] = static_cast<char>(c);
        t.space[c] = isScanSpace(c);
    }
    t.decoded[static_cast<unsigned char>('@')] = ' ';
    t.decoded[0xA3] = '\r';
    t.decoded[0xAC] = '\n';
    return t;
}

constexpr TokenTables kTokenTables = makeTokenTables();

bool isScanSpaceByte(int c) { return c != EOF && kTokenTables.space[static_cast<unsigned char>(c)]; }

// A blank of any kind would end the word early when it is read back and shift every
// later field: tabs, vertical tabs and form feeds are written as blanks.
char tokenChar(char c)
{
    if (c == ' ' || c == '\t' || c == '\v' || c == '\f')
        return '@';
    if (c == '\r')
        return kTokenCr;
    if (c == '\n')
        return kTokenLf;
    return c;
}

// What the "\n" of a scan format does: consume every white-space character that follows.
void skipScanSpace(FILE* file)
{
    StreamLock in(file);
    int c;
    do {
        c = in.get();
    } while (isScanSpaceByte(c));
    if (c != EOF)
        in.unget(c);
}

// Reads exactly len bytes into a new buffer of len + 1, or null (nothing kept) when the
// file ends sooner. Small blocks are allocated at once; large ones only once the stream
// is known to hold them, or grown as they arrive when it cannot tell.
char* readBlockBytes(FILE* file, int len)
{
    const size_t want = static_cast<size_t>(len);
    constexpr size_t kDirect = 1 << 16;
    // Blocks up to this size are asked for without a look at what the stream holds.
    constexpr size_t kUnchecked = 1 << 12;
    size_t cap = want;
    if (want > kUnchecked) {
        long left = streamBytesLeft(file);
        if (left >= 0 && static_cast<unsigned long>(left) < want) {
            if (want > kDirect)
                return nullptr;
            // A block that reads short ends the stream as the read of it would (the
            // rest taken, end of file met), with no buffer of its announced size.
            if (std::fseek(file, 0, SEEK_END) == 0)
                (void)std::fgetc(file);
            return nullptr;
        }
        if (left < 0 && want > kDirect)
            cap = kDirect;
    }
    char* buf = static_cast<char*>(std::malloc(cap + 1));
    if (!buf)
        return nullptr;
    size_t got = 0;
    while (got < want) {
        if (got == cap) {
            size_t next = cap * 2 < want ? cap * 2 : want;
            char* grown = static_cast<char*>(std::realloc(buf, next + 1));
            if (!grown) {
                std::free(buf);
                return nullptr;
            }
            buf = grown;
            cap = next;
        }
        size_t n = std::fread(buf + got, 1, cap - got, file);
        if (n == 0) {
            std::free(buf);
            return nullptr;
        }
        got += n;
    }
    buf[want] = '\0';
    return buf;
}

}  // namespace

char* dbTokenBuffer() { return g_token; }

void dbClearToken() { g_token[0] = '\0'; }

void dbWriteToken(FILE* file, const char* str)
{
    if (!file)
        return;
    if (!str || !*str) {
        std::strcpy(g_token, "***");
    } else {
        size_t n = std::strlen(str);
        if (n > static_cast<size_t>(kDbTokenMax))
            n = kDbTokenMax;
        // The text may lie in the token buffer itself (a token read and written back).
        std::memmove(g_token, str, n);
        g_token[n] = '\0';
        for (char* p = g_token; *p; ++p)
            *p = tokenChar(*p);
    }
    std::fputs(g_token, file);
    std::fputc('\n', file);
}

char* dbReadToken(FILE* file)
{
    g_token[0] = '\0';
    if (!file)
        return g_token;
    StreamLock in(file);
    int c;
    do {
        c = in.get();
    } while (isScanSpaceByte(c));
    // The whole word is consumed so the next field starts after it; only the first
    // kDbTokenMax bytes are kept, decoded as they are stored (no byte decodes to a '*',
    // so the text is "***" exactly when the stored one was).
    int n = 0;
    while (c != EOF && !kTokenTables.space[static_cast<unsigned char>(c)]) {
        if (n < kDbTokenMax)
            g_token[n++] = kTokenTables.decoded[static_cast<unsigned char>(c)];
        c = in.get();
    }
    g_token[n] = '\0';
    while (isScanSpaceByte(c))
        c = in.get();
    if (c != EOF)
        in.unget(c);
    if (n >= 3 && g_token[0] == '*' && g_token[1] == '*' && g_token[2] == '*' && g_token[3] == '\0')
        g_token[0] = '\0';
    return g_token;
}

char* dbDecodeToken(char* word)
{
    if (!word)
        return nullptr;
    if (std::strcmp(word, "***") == 0) {
        word[0] = '\0';
        return word;
    }
    for (char* p = word; *p; ++p) {
        if (*p == '@')
            *p = ' ';
        else if (*p == kTokenCr)
            *p = '\r';
        else if (*p == kTokenLf)
            *p = '\n';
    }
    return word;
}

std::string dbTokenWord(const char* str)
{
    if (!str || !*str)
        return "***";
    std::string word(str, std::min(std::strlen(str), static_cast<size_t>(kDbTokenMax)));
    for (char& c : word)
        c = tokenChar(c);
    return word;
}

namespace {

// One line of values, a tab between two and a line feed after the last, built in a buffer
// of kBytes written whenever the next value, kWidest bytes at most with its separator,
// might not fit. Over plain pointers: the span's iterators cost a call each in the fuzz tree.
template <std::ptrdiff_t kWidest, std::size_t kBytes, class T, class Put>
void writeLine(FILE* file, const T* first, const T* last, Put put)
{
    char line[kBytes];
    char* p = line;
    for (; first != last; ++first) {
        if (line + sizeof line - p < kWidest) {
            std::fwrite(line, 1, static_cast<size_t>(p - line), file);
            p = line;
        }
        p = put(p, line + sizeof line, *first);
        *p++ = '\t';
    }
    if (p == line)
        *p++ = '\n';
    else
        p[-1] = '\n';
    std::fwrite(line, 1, static_cast<size_t>(p - line), file);
}

void writeNumbers(FILE* file, const int* first, const int* last)
{
    // The longest number, "-2147483648", and its separator take 12 bytes.
    constexpr std::ptrdiff_t kWidest = 12;
    writeLine<kWidest, 16 * kWidest>(file, first, last,
                                     [](char* p, char* end, int n) { return std::to_chars(p, end, n).ptr; });
}

}  // namespace

void dbWriteNumbers(FILE* file, std::initializer_list<int> numbers)
{
    writeNumbers(file, numbers.begin(), numbers.end());
}

void dbWriteNumbers(FILE* file, std::span<const int> numbers)
{
    writeNumbers(file, numbers.data(), numbers.data() + numbers.size());
}

void dbWriteValues(FILE* file, std::initializer_list<DbValue> values)
{
    // The widest "%f", -DBL_MAX's 309 digits, point and six decimals, with its separator.
    constexpr std::ptrdiff_t kWidest = 320;
    writeLine<kWidest, 3 * kWidest>(file, values.begin(), values.end(), [](char* p, char* end, const DbValue& v) {
        // The fixed form with six decimals is "%f"'s text: exactly rounded, half to even,
        // "nan" and "inf" signed alike.
        return v.whole ? std::to_chars(p, end, v.i).ptr : std::to_chars(p, end, v.d, std::chars_format::fixed, 6).ptr;
    });
}

void dbWriteChar(FILE* file, char ch)
{
    if (!file)
        return;
    std::fputc(ch == ' ' ? static_cast<unsigned char>(kTokenCr) : static_cast<unsigned char>(ch), file);
    std::fputc('\n', file);
}

char dbReadChar(FILE* file)
{
    if (!file)
        return '\0';
    int c = std::getc(file);
    if (c == EOF)
        return '\0';
    skipScanSpace(file);
    char ch = static_cast<char>(c);
    return ch == kTokenCr ? ' ' : ch;
}

char* textTranslate(char from, char to, char* text, int maxRun)
{
    if (!text)
        return nullptr;
    bool inQuote = false;
    size_t lastQuote = 0;
    int run = 0;
    // Deleted characters are closed up as the walk goes: text[0..w) is the text so far,
    // text[r..] what is still to be walked; look-behinds read the closed-up text.
    // Bytes that need a look: everything else only ends a run and is kept.
    bool special[256] = {};
    special[static_cast<unsigned char>('"')] = special[static_cast<unsigned char>('\n')] =
        special[static_cast<unsigned char>('\r')] = true;
    special[static_cast<unsigned char>(from)] = true;
    size_t w = 0;
    for (size_t r = 0; text[r]; ++r) {
        const char c = text[r];
        if (!special[static_cast<unsigned char>(c)]) {
            run = 0;
            text[w++] = c;
            continue;
        }
        if (c == '"') {
            const bool escaped = w >= 2 && text[w - 1] == '\\' && text[w - 2] != '\\';
            if (escaped) {
                text[w++] = c;  // neither toggles nor touches the run
                continue;
            }
            inQuote = !inQuote;
            lastQuote = w;
        }
        if ((c == '\n' || c == '\r') && inQuote) {
            // A line may not leave a quoted part open: close it on the line's last character,
            // or blank out a quote that opened right at the line end.
            if (w - lastQuote > 1)
                text[w - 1] = '"';
            else
                text[lastQuote] = ' ';
            inQuote = false;
        }
        if (c == from && !inQuote) {
            ++run;
            if (run <= maxRun)
                text[w++] = to;
            continue;
        }
        run = 0;
        text[w++] = c;
    }
    text[w] = '\0';
    return text;
}

char* dbEncodeText(char* text)
{
    if (!text)
        return nullptr;
    // CR-LF pairs fold to their LF first: a leading blank turned into a CR below must not
    // be taken for the CR of a pair, or each save would drop it.
    size_t w = 0;
    for (size_t r = 0; text[r]; ++r) {
        if (text[r] == '\r' && text[r + 1] == '\n')
            continue;
        text[w++] = text[r];
    }
    text[w] = '\0';
    // The stand-in bytes themselves are blanks in a text (they would read back as a CR or
    // a line feed); they go first, so that a leading one is leading white space below.
    textTranslate(kBlockCr, ' ', text, kNoRunLimit);
    textTranslate(kBlockLf, ' ', text, kNoRunLimit);
    // Leading white space would be eaten by the scan of the length line: blanks become
    // CRs (stored 0xBD, read back as blanks); tabs and other leading white space too. A
    // lone CR reads back as a blank, so the run goes on past it: what follows it is
    // leading once read, and must not change at the next save.
    for (char* p = text; *p == ' ' || *p == '\t' || *p == '\v' || *p == '\f' || *p == '\r'; ++p)
        *p = '\r';
    textTranslate('\r', kBlockCr, text, kNoRunLimit);
    textTranslate('\n', kBlockLf, text, kNoRunLimit);
    return text;
}

char* dbDecodeText(char* text)
{
    if (!text)
        return nullptr;
    textTranslate(kBlockCr, ' ', text, kNoRunLimit);
    textTranslate(kBlockLf, '\n', text, 2);
    return text;
}

char* dbNormalizeText(char* text) { return dbDecodeText(dbEncodeText(text)); }

void dbWriteText(FILE* file, char* text)
{
    if (!file)
        return;
    dbEncodeText(text);
    const size_t len = text ? std::strlen(text) : 0;
    dbWriteNumbers(file, {static_cast<int>(len)});
    if (len)
        std::fwrite(text, 1, len, file);
    dbDecodeText(text);
}

namespace {

// The length line of a text block, its line feed taken: the length, or -1 when there is
// none (the end of the file, a sign, a stray word) or it is past INT_MAX.
long long readTextLength(FILE* file)
{
    StreamLock in(file);
    int c;
    do {
        c = in.get();
    } while (isScanSpaceByte(c));
    if (c == '+')
        c = in.get();
    if (c < '0' || c > '9') {
        if (c != EOF)
            in.unget(c);
        return -1;
    }
    long long len = 0;
    while (c >= '0' && c <= '9') {
        len = len * 10 + (c - '0');
        if (len > INT_MAX)
            return -1;
        c = in.get();
    }
    // The length line ends at its line feed (a CR before it allowed) and not one byte
    // later: the block's own bytes follow directly.
    while (c == '\r')
        c = in.get();
    if (c != '\n' && c != EOF)
        in.unget(c);
    return len;
}

}  // namespace

char* dbReadText(FILE* file)
{
    if (!file)
        return nullptr;
    const long long len = readTextLength(file);
    if (len <= 0)
        return nullptr;
    char* buf = readBlockBytes(file, static_cast<int>(len));
    // Held as it will read back after a save: a raw CR in the block (a CR-LF pair, a lone
    // CR) or a leading tab would otherwise change once more at the next save.
    return dbNormalizeText(dbDecodeText(buf));
}
