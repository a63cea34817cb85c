/*
 * Writes indented tagged lines and reads them back one line at a time. The writers share one
 * indentation and a stack of open names: tagOpen pushes and indents, tagClose undoes both. The
 * file readers fetch a line into one shared buffer, so each read replaces the text of the one
 * before, and they either consume the line or seek back to its start. Searching is by plain
 * characters, with the text results copied to scratch; tagParse instead fills a kept list that
 * tagAttrCount, tagAttrName and tagAttrValue then read.
 */
#include "foundation/TagText.h"

#include "foundation/Array.h"
#include "foundation/StringHelpers.h"

#include <cstdlib>
#include <cstring>
#include <cctype>
#include <string>

namespace {

// The parser owns the texts of a line's attributes until the next parse: scratch texts
// would be reused while a long line is still being parsed.
struct TagAttrRecord {
    std::string name;
    std::string value;
};

DArray<TagAttrRecord>& attrList()
{
    static DArray<TagAttrRecord> list;
    return list;
}

// New names go in at index 0, so index 0 is the innermost open tag.
FArray<char>& openTags()
{
    static FArray<char> pile;
    return pile;
}

// The last line read, whole, with its line feed.
std::string& lineBuffer()
{
    static std::string line;
    return line;
}

int gIndent = 0;

// False means a null file or no byte left. A blank line still holds its line feed and so counts as
// read, as does a last line without one.
bool readLine(std::FILE* file)
{
    std::string& line = lineBuffer();
    line.clear();
    if (!file)
        return false;
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        line.push_back(static_cast<char>(c));
        if (c == '\n')
            break;
    }
    return !line.empty();
}

bool lineEnd(char c) { return c == 0 || c == '\n' || c == '\r'; }

// The first n characters of a and b agree, case ignored (a shorter text differs).
bool sameCaseBlind(const char* a, const char* b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
        // The characters just compared equal, so both texts end here; going on would read past
        // their terminators.
        if (a[i] == 0)
            return true;
    }
    return true;
}

bool startsCaseBlind(const char* text, const char* name) { return sameCaseBlind(text, name, std::strlen(name)); }

char* copyRange(const char* from, const char* to) { return strGetNew(static_cast<int>(to - from), from); }

char* empty() { return strGetNew(0); }

// The first %s of fmt takes the indentation blanks, so every format must begin with it and args
// fill the rest in order.
void writeLine(std::FILE* file, const char* fmt, auto... args)
{
    if (!file)
        return;
    std::fprintf(file, fmt, strBlanks(gIndent), args...);
}

}  // namespace

void tagOpen(std::FILE* file, const char* name)
{
    if (!name)
        name = "";
    // Written before the indentation grows, so the tag stands at its parent's level and its
    // children 3 columns further in.
    writeLine(file, "%s<%s>\n", name);
    // The stack takes over the copy; it is freed here only when the insertion fails.
    char* copy = strDup(name);
    if (copy && !openTags().insertAt(0, copy))
        std::free(copy);
    gIndent += 3;
}

void tagClose(std::FILE* file, const char* name)
{
    // Lowered before writing, so the closing tag lines up with its opening one: opened at 0,
    // children at 3, closed at 0 again.
    if (gIndent != 0)
        gIndent -= 3;
    writeLine(file, "%s</%s>\n", name ? name : "");
    if (openTags().count > 0)
        openTags().removeAt(0);
}

void tagWriteLong(std::FILE* file, const char* name, long value, int indentDelta)
{
    // The indentation moves even when file is null, because only writeLine tests the file. The
    // same holds for the other element writers.
    gIndent += indentDelta;
    writeLine(file, "%s<%s>%ld</%s>\n", name, value, name);
}

void tagWriteDouble(std::FILE* file, const char* name, double value, int indentDelta)
{
    gIndent += indentDelta;
    writeLine(file, "%s<%s>%lf</%s>\n", name, value, name);
}

void tagWriteString(std::FILE* file, const char* name, const char* value, int indentDelta)
{
    gIndent += indentDelta;
    writeLine(file, "%s<%s>%s</%s>\n", name, value ? value : "", name);
}

// The three Attr writers put the value inside the tag, as in <name=5>, and write no closing tag.
void tagWriteLongAttr(std::FILE* file, const char* name, long value, int indentDelta)
{
    gIndent += indentDelta;
    writeLine(file, "%s<%s=%ld>\n", name, value);
}

void tagWriteDoubleAttr(std::FILE* file, const char* name, double value, int indentDelta)
{
    gIndent += indentDelta;
    writeLine(file, "%s<%s=%lf>\n", name, value);
}

void tagWriteStringAttr(std::FILE* file, const char* name, const char* value, int indentDelta)
{
    gIndent += indentDelta;
    writeLine(file, "%s<%s=\"%s\">\n", name, value ? value : "");
}

int tagIndent() { return gIndent; }

void tagWriterReset()
{
    // Swapping with a temporary gives the buffer's memory back, which clear() need not do.
    std::string().swap(lineBuffer());
    openTags().clear();
    gIndent = 0;
}

int tagOpenCount() { return openTags().count; }

const char* tagOpenName(int index)
{
    return index >= 0 && index < openTags().count ? openTags().items[index] : nullptr;
}

// This is a prefix test after each '<', case ignored: "trk" is found in "<TRK>" and also in
// "<trkpt". A closing tag is found only when name itself starts with '/'.
int tagInLine(const char* text, const char* name)
{
    if (!text || !name)
        return 0;
    for (const char* p = std::strchr(text, '<'); p; p = std::strchr(p + 1, '<'))
        if (startsCaseBlind(p + 1, name))
            return 1;
    return 0;
}

int tagNextIs(std::FILE* file, const char* name)
{
    if (!file)
        return 0;
    const long start = std::ftell(file);
    if (!readLine(file))
        return 0;
    if (!tagInLine(lineBuffer().c_str(), name))
        return 0;
    std::fseek(file, start, SEEK_SET);
    return 1;
}

int tagSeek(std::FILE* file, const char* name)
{
    if (!file)
        return 0;
    for (;;) {
        // Taken anew for each line, so that the seek returns to the start of the matching line and
        // the next reader gets it whole. Without a match the file ends up at its end.
        const long start = std::ftell(file);
        if (!readLine(file))
            return 0;
        if (tagInLine(lineBuffer().c_str(), name)) {
            std::fseek(file, start, SEEK_SET);
            return 1;
        }
    }
}

char* tagPeekName(std::FILE* file)
{
    if (!file)
        return empty();
    const long start = std::ftell(file);
    const bool got = readLine(file);
    // Done before got is tested, so the position is restored after a failed read too; the seek
    // also clears the end-of-file mark.
    std::fseek(file, start, SEEK_SET);
    if (!got)
        return empty();
    const char* lt = std::strchr(lineBuffer().c_str(), '<');
    if (!lt)
        return empty();
    // Stops at the first separator, so a line starting <wpt lat="1"> gives "wpt".
    const char* end = lt + 1 + std::strcspn(lt + 1, " =>");
    if (*end == 0)
        return empty();  // the name does not end on this line
    const char* nl = std::strpbrk(lt + 1, "\r\n");
    if (nl && nl < end)
        return empty();
    return copyRange(lt + 1, end);
}

// Takes everything up to '>', attributes included: <wpt lat="1"> gives the whole of wpt lat="1",
// where tagPeekName gives only "wpt". The line is consumed even when it has no tag.
char* tagReadName(std::FILE* file)
{
    if (!readLine(file))
        return empty();
    const char* lt = std::strchr(lineBuffer().c_str(), '<');
    const char* gt = lt ? std::strchr(lt, '>') : nullptr;
    return gt ? copyRange(lt + 1, gt) : empty();
}

// Compares the whole text between the brackets, case ignored, so a tag with attributes does not
// match its bare name. The line is consumed whatever the answer, except for a null name, which
// reads nothing.
int tagNextNameIs(std::FILE* file, const char* name)
{
    if (!name)
        return 0;
    const char* read = tagReadName(file);
    return std::strlen(read) == std::strlen(name) && sameCaseBlind(read, name, std::strlen(name));
}

char* tagReadAttrs(std::FILE* file, const char* name)
{
    if (!readLine(file))
        return empty();
    return tagLineAttrs(lineBuffer().c_str(), name);
}

// Works by characters, not lines, so the next tag may be on the same line or many lines on.
int tagSkipToNext(std::FILE* file)
{
    if (!file)
        return 0;
    int c;
    while ((c = std::fgetc(file)) != EOF && c != '>') {
    }
    if (c == EOF)
        return 0;
    while ((c = std::fgetc(file)) != EOF && c != '<') {
    }
    if (c == EOF)
        return 0;
    // Pushed back so that the next reader starts at the '<'.
    std::ungetc(c, file);
    return 1;
}

// Returns what stands between the first '<' and the next '>' of a line: "trk" for <trk>, or
// "<trk>" with keepBrackets. Reading stops just after the '>', so the rest of the line is left for
// the next call.
char* tagReadContent(std::FILE* file, int keepBrackets, int heapResult)
{
    std::string text;
    bool started = false, any = false;
    int c;
    while (file && (c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        if (!started) {
            if (c == '>')
                break;
            if (c != '<')
                continue;
            started = true;
            if (keepBrackets)
                text.push_back('<');
            continue;
        }
        if (c == '>') {
            if (keepBrackets)
                text.push_back('>');
            break;
        }
        text.push_back(static_cast<char>(c));
    }
    // Separates the end of the file from a line without a tag: with heapResult the first gives
    // null and the second "".
    if (!any)
        return heapResult ? nullptr : empty();
    if (heapResult)
        return strDup(text.c_str());
    return strGetNew(static_cast<int>(text.size()), text.c_str());
}

// Answers 1 in every case, also when the file ends before the closing tag. The name is matched
// with its case, unlike in tagInLine.
int tagSkipElement(const char* name, std::FILE* file, char* line, int lineSize)
{
    if (!name || !file)
        return 1;
    const std::string open = std::string("<") + name;
    const std::string close = std::string("</") + name + ">";
    // Counts elements of the same name nested inside the one being skipped. The lines <a>, </a>,
    // </a> take it to 1, back to 0, and then end the loop.
    int depth = 0;
    while (readLine(file)) {
        const std::string& l = lineBuffer();
        if (line && lineSize > 0)
            strCopyN(line, l.c_str(), lineSize - 1), line[lineSize - 1] = 0;
        const std::size_t at = l.find(open);
        // The character after the name must be '>' or a blank, so "trk" does not count <trkpt>.
        // Indexing at the string's length is allowed and yields a zero character.
        const bool opens = at != std::string::npos && (l[at + open.size()] == '>' || l[at + open.size()] == ' ');
        const bool selfClosing = opens && l.find("/>", at) != std::string::npos;
        if (l.find(close) != std::string::npos) {
            if (depth == 0)
                break;
            --depth;
        } else if (selfClosing) {
            if (depth == 0)
                break;
        } else if (opens) {
            ++depth;
        }
    }
    return 1;
}

// Handles two forms. <ele>12.5</ele> gives one record, "ele" with "12.5"; <wpt lat="1" lon="2">
// gives a record for each attribute. Both return the tag's name.
char* tagParse(const char* line)
{
    DArray<TagAttrRecord>& list = attrList();
    list.clear();
    if (!line)
        return empty();
    const char* lt = std::strchr(line, '<');
    if (!lt)
        return empty();
    const char* p = lt + 1;
    while (!lineEnd(*p) && *p != ' ' && *p != '>')
        ++p;
    char* name = copyRange(lt + 1, p);
    if (*p == '>') {
        const char* content = p + 1;
        const char* end = content + std::strcspn(content, "<\r\n");
        list.add(new TagAttrRecord{std::string(lt + 1, p), std::string(content, end)});
        return name;
    }
    while (*p == ' ') {
        const char* attrName = p + 1;
        const char* eq = std::strchr(attrName, '=');
        if (!eq)
            break;
        const char* q1 = std::strchr(eq, '"');
        const char* q2 = q1 ? std::strchr(q1 + 1, '"') : nullptr;
        list.add(new TagAttrRecord{std::string(attrName, eq), q2 ? std::string(q1 + 1, q2) : std::string()});
        // Step over the attribute: three '=' or '"' from the '=' on, then the next
        // other character decides whether another attribute follows.
        int marks = 0;
        // For lat="1" lon="2" the '=' and two quotes make three marks, and the blank after them
        // stops p, so the outer loop takes lon next. A '>' there ends the loop.
        p = eq;
        while (*p) {
            if (*p == '=' || *p == '"')
                ++marks;
            else if (marks >= 3)
                break;
            ++p;
        }
    }
    return name;
}

int tagAttrCount() { return attrList().count; }

char* tagAttrName(int index)
{
    if (index < 0 || index >= attrList().count)
        return empty();
    return attrList().items[index]->name.data();
}

char* tagAttrValue(int index)
{
    if (index < 0 || index >= attrList().count)
        return empty();
    return attrList().items[index]->value.data();
}

// Null means that the attribute or its quoted value was not found; an empty value gives "". The
// name is matched with its case.
char* tagAttr(const char* text, const char* attr)
{
    if (!text || !attr || !*attr)
        return nullptr;
    const std::size_t n = std::strlen(attr);
    for (const char* p = std::strstr(text, attr); p; p = std::strstr(p + 1, attr)) {
        // The name must be followed directly by '=', so a search for "lat" passes over
        // latitude="1" and goes on to lat="2".
        if (p[n] != '=')
            continue;
        const char* q1 = std::strchr(p + n, '"');
        const char* q2 = q1 ? std::strchr(q1 + 1, '"') : nullptr;
        return q2 ? copyRange(q1 + 1, q2) : nullptr;
    }
    return nullptr;
}

// Searching behind the pattern picks the attribute of one element when several on the line carry
// the same name.
char* tagAttrAfter(const char* text, const char* pattern, const char* attr)
{
    if (!text || !pattern)
        return nullptr;
    const char* at = std::strstr(text, pattern);
    return at ? tagAttr(at + std::strlen(pattern), attr) : nullptr;
}

// <ele>12.5</ele> gives "12.5", <speed="5"> gives "5" and <wpt lat="1"> gives "lat=1". A null name
// accepts any tag; otherwise the whole name must agree, case ignored.
char* tagLineAttrs(const char* text, const char* name)
{
    if (!text)
        return empty();
    const char* lt = std::strchr(text, '<');
    if (!lt)
        return empty();
    const char* end = lt + 1;
    while (!lineEnd(*end) && *end != ' ' && *end != '=' && *end != '>')
        ++end;
    if (lineEnd(*end))
        return empty();
    if (name && (static_cast<std::size_t>(end - lt - 1) != std::strlen(name) ||
                 !sameCaseBlind(lt + 1, name, std::strlen(name))))
        return empty();
    // An opening tag alone on its line has neither attributes nor content.
    if (*end == '>' && !std::strchr(end + 1, '<'))
        return empty();
    char* value = tagValueText(end + 1);
    const char* b = value;
    while (*b == ' ' || *b == '\t')
        ++b;
    const char* e = b + std::strlen(b);
    while (e > b && (e[-1] == ' ' || e[-1] == '\t'))
        --e;
    return copyRange(b, e);
}

// Quotes are dropped, and between them '/', '<' and '>' are ordinary characters: a quoted "km/h"
// comes out whole, an unquoted one as "km". A line end stops the text even inside quotes.
char* tagValueText(const char* text)
{
    if (!text)
        return empty();
    std::string out;
    bool quoted = false;
    for (const char* p = text; !lineEnd(*p); ++p) {
        if (*p == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (*p == '/' || *p == '<' || *p == '>'))
            break;
        out.push_back(*p);
    }
    return strGetNew(static_cast<int>(out.size()), out.c_str());
}
