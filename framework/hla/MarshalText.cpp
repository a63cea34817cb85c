/*
 * Translates short value lines written by the user into C++ statements for one kind of run-time
 * infrastructure. attributeText, parameterText and receiveText pass a block to rewriteBlock, which
 * cleans it line by line and hands lines with a leading quote or an arrow to a rewriter. For
 * sending, rewriteSendLine joins the container and key, the key's closing, and a value taken from
 * a cast or an argument list. For receiving, rewriteReceiveLine runs text replacements whose order
 * matters, since later steps work on what earlier ones left. No state is kept between calls.
 */
#include "hla/MarshalText.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "foundation/Identifiers.h"
#include "foundation/StringSplit.h"
#include "hla/FedRep.h"

namespace {

// The container families of the kinds of run-time infrastructure.
bool isSetKind(int kind) { return kind == 2 || kind == 5 || kind == 7; }
// The two families share no kind. A kind in neither gets an empty text from containerText and
// keyClosing.
bool isMapKind(int kind) { return kind == 1 || kind == 3 || kind == 4; }

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool containsNoCase(const std::string& text, const char* word)
{
    const std::size_t n = std::strlen(word);
    // tolower needs a value in the unsigned char range; a negative char would be undefined
    // behaviour.
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    for (std::size_t i = 0; i + n <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < n && lower(text[i + k]) == lower(word[k]))
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. from must not be empty, as an empty text is found at every position.
void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Takes off blanks and tabs alone; line ends stay.
std::string trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

template <class Rewrite>
std::string rewriteBlock(const char* code, Rewrite rewrite)
{
    std::string out;
    if (!code)
        return out;
    // Comments go before the lines are examined, so an arrow or a quote inside one does not make a
    // line count as a value.
    const std::string text = strStripComments(code, 0);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline ends at the text's size, and start then passes it and ends
        // the loop. The empty piece after a closing newline is dropped below.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::size_t lead = 0;
        while (lead < line.size() && isBlank(line[lead]))
            ++lead;
        line.erase(0, lead);
        if (line.empty() || line.compare(0, 2, "//") == 0)
            continue;
        // So "pos" = (int) x; is rewritten, while n = (int) x; has neither a leading quote nor an
        // arrow and is copied as it stands.
        if (line[0] == '"' || line.find("<-") != std::string::npos)
            out += rewrite(line);
        else
            out += line;
        out += '\n';
    }
    return out;
}

// The value of a cast form "(type) expression": the type's letters, digits and '*', the
// expression's letters, digits, quotes, '&', '(', '.', '_', "->" and the ')' of its own
// open '('. End is where the expression stopped (its ';' or the end of the line).
struct CastValue {
    std::string type;
    std::string expression;
    std::size_t end = 0;
};

// For (int) ship->pos.x; the type is int, the expression ship->pos.x and end the index of the ';'.
// False means there is no ')', and the caller then leaves the operator as it is.
bool readCast(const std::string& line, std::size_t paren, CastValue& cast)
{
    const std::size_t close = line.find(')', paren + 1);
    if (close == std::string::npos)
        return false;
    for (std::size_t i = paren + 1; i < close; ++i)
        if (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '*')
            cast.type += line[i];
    // Lets through a ')' that closes a '(' of the expression itself. A surplus one is left out,
    // because castText adds the closing of the call.
    int depth = 0;
    std::size_t k = close + 1;
    while (k < line.size() && line[k] != ';') {
        const char c = line[k];
        if (c == '-' && k + 1 < line.size() && line[k + 1] == '>') {
            cast.expression += "->";
            k += 2;
            continue;
        }
        if (isWordChar(c) || c == '"' || c == '&' || c == '.') {
            cast.expression += c;
        } else if (c == '(') {
            ++depth;
            cast.expression += c;
        } else if (c == ')' && depth > 0) {
            --depth;
            cast.expression += c;
        }
        ++k;
    }
    cast.end = k;
    return true;
}

// Finishes the call that containerText and keyClosing began: type int and expression x give &x,
// sizeof(int)); and an expression that already starts with '&' gets no second one. Attributes of
// the set kinds also get a (char*) in front.
std::string castText(const CastValue& cast, int rtiKind, bool attributes)
{
    const std::string& e = cast.expression;
    const char* amp = !e.empty() && e[0] == '&' ? "" : "&";
    if (attributes && isSetKind(rtiKind))
        return "(char*)" + std::string(amp) + e + ", sizeof(" + cast.type + "));";
    // Must come before the next test, which ignores case and would take HLAASCIIstring as well;
    // this branch needs strlen because a char pointer has no size(). The +1 sends the terminator
    // along.
    if (cast.type == "char*" || cast.type == "HLAASCIIstring")
        return e + ", strlen(" + e + ")+1);";
    if (containsNoCase(cast.type, "string") || cast.type == "HLAunicodeString" ||
        (!attributes && cast.type == "HLAstring"))
        return e + ".c_str(), " + e + ".size()+1);";
    return amp + e + ", sizeof(" + cast.type + "));";
}

std::string containerText(const SomEntry& entry, int rtiKind, bool attributes)
{
    std::string text;
    const char letter = entry.sendSide ? 'p' : 's';
    if (isSetKind(rtiKind))
        text = attributes ? "attributes->add(ov_amb->_" : "parameters->add(ov_amb->_";
    else if (isMapKind(rtiKind))
        text = attributes ? "attributes[ov_amb->_" : "parameters[ov_amb->_";
    else
        return text;
    text += letter;
    text += attributes ? 'O' : 'I';
    return text;
}

// Closes what containerText opened, so both must know the same kinds: the set kinds go on to the
// next argument of add, the map kinds close the index and open the value's constructor.
std::string keyClosing(int rtiKind, bool attributes)
{
    if (isSetKind(rtiKind))
        return "Id, ";
    if (rtiKind == 1)
        return attributes ? "Id] = AttributeValue(" : "Id] = ParameterValue(";
    if (rtiKind == 3 || rtiKind == 4)
        return "Id] = VariableLengthData(";
    return "";
}

// The explicit argument list after the value's '(': its leading punctuation sorted out,
// the rest copied as it stands.
void appendArguments(std::string& out, const std::string& line, std::size_t paren, int rtiKind)
{
    std::size_t j = paren + 1;
    while (j < line.size() && isBlank(line[j]))
        ++j;
    // A quote at the front is kept when strlen occurs later in the line, as in ("abc",
    // strlen("abc")+1).
    const bool strlenFollows = line.find("strlen", j) != std::string::npos;
    for (; j < line.size() && !isWordChar(line[j]); ++j) {
        if (line[j] == '"' && strlenFollows) {
            out += '"';
        } else if (line[j] == '&') {
            if (isSetKind(rtiKind)) {
                // keyClosing left "Id, " at the end of out; its blank is taken back, so the text
                // reads Id,(char*)&x.
                if (!out.empty() && out.back() == ' ')
                    out.pop_back();
                out += "(char*)&";
            } else {
                out += '&';
            }
        }
    }
    out += line.substr(j);
}

// Looks for '=' or "<-" with a quoted member name before it and a '(' behind it. For kind 1, a
// sending entry Ship and the attribute line "pos" <- (int) x; the statement is
// attributes[ov_amb->_pOship.PosId] = AttributeValue(&x, sizeof(int)); with the entry name in
// lower case and the member's first letter raised. copied marks how much of the line has already
// gone into out.
std::string rewriteSendLine(const std::string& line, const SomEntry& entry, int rtiKind, bool attributes)
{
    std::string out;
    std::size_t copied = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t opLength = 0;
        if (line[i] == '=')
            opLength = 1;
        else if (line.compare(i, 2, "<-") == 0)
            opLength = 2;
        if (opLength == 0) {
            ++i;
            continue;
        }
        // The name is the last quoted text before the operator. The test on i also keeps i - 1
        // from wrapping at the start of the line.
        const std::size_t close = i > copied ? line.rfind('"', i - 1) : std::string::npos;
        const std::size_t open =
            close != std::string::npos && close > copied ? line.rfind('"', close - 1) : std::string::npos;
        const std::size_t paren = line.find('(', i + opLength);
        // Without a quoted name behind copied and a '(' after it, the operator is ordinary code:
        // the scan moves past it and the text is copied later.
        if (close == std::string::npos || close < copied || open == std::string::npos || open < copied ||
            paren == std::string::npos) {
            i += opLength;
            continue;
        }
        const std::size_t semicolon = line.find(';', paren);
        const std::size_t comma = line.find(',', paren);
        // A comma before the ';' means the user wrote the arguments out, as in (&x, 4); and no
        // cast is read then.
        const bool arguments = comma != std::string::npos && (semicolon == std::string::npos || comma < semicolon);
        CastValue cast;
        if (!arguments && !readCast(line, paren, cast)) {
            i += opLength;
            continue;
        }
        // Text between the previous value and this name's opening quote is carried over as it is.
        out += line.substr(copied, open - copied);
        out += containerText(entry, rtiKind, attributes);
        std::string owner = makeIdentifier(entry.name, nullptr);
        for (char& c : owner)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string member = line.substr(open + 1, close - open - 1);
        if (!member.empty())
            member[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(member[0])));
        out += owner + "." + member;
        out += keyClosing(rtiKind, attributes);
        if (arguments) {
            appendArguments(out, line, paren, rtiKind);
            // appendArguments has copied the line to its end, so going on would put out the tail a
            // second time.
            return out;
        }
        out += castText(cast, rtiKind, attributes);
        // The scan resumes where the expression stopped, so a line can hold several values.
        copied = cast.end;
        i = cast.end;
    }
    out += line.substr(copied);
    return out;
}

// Where the first letter or '#' outside a comment stands; npos when there is none.
std::size_t firstCodeCharacter(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            if (i == std::string::npos)
                return i;
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            if (i == std::string::npos)
                return i;
            i += 2;
        } else if (std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '#') {
            return i;
        } else {
            ++i;
        }
    }
    return std::string::npos;
}

std::size_t lineStartBefore(const std::string& text, std::size_t at)
{
    // For position 0 there is nothing before it, and at - 1 would wrap to the largest index.
    const std::size_t feed = at ? text.rfind('\n', at - 1) : std::string::npos;
    return feed == std::string::npos ? 0 : feed + 1;
}

std::size_t lineEndFrom(const std::string& text, std::size_t at)
{
    const std::size_t feed = text.find('\n', at);
    return feed == std::string::npos ? text.size() : feed;
}

// The next "<-" that lies in code: what followed a received value's ';'
// is kept in a comment, and an arrow there is comment text, not rewritten again (each
// rewrite of it copied the whole line into the next comment, so a line of n arrows grew
// as 2^n).
std::size_t nextCodeArrow(const std::string& text)
{
    for (std::size_t p = text.find("<-"); p != std::string::npos; p = text.find("<-", p + 2)) {
        const std::size_t start = lineStartBefore(text, p);
        if (std::string_view(text).substr(start, p - start).find("//") == std::string_view::npos)
            return p;
    }
    return std::string::npos;
}

// A copy into a character array bounded by the array, the peer's size never trusted.
std::string boundedCopy(const std::string& target)
{
    // Works for a true array alone, since sizeof a pointer would give the pointer's own size. With
    // char name[8], 12 received bytes leave 7 copied and name[7] as the terminator; 5 bytes leave
    // it at name[5]. The text has no closing ';' because the one in the user's line follows it.
    const std::string n = "(value.size() < sizeof(" + target + ") ? value.size() : sizeof(" + target + ") - 1)";
    return "memcpy(" + target + ", (char*)value.data(), " + n + "); " + target + "[" + n + "]='\\0'";
}

// A scalar read that answers the type's zero when the peer sent fewer bytes.
std::string scalarRead(const std::string& type)
{
    // For int this gives = (value.size() >= sizeof(int) ? *(int*)value.data() : int()), so the
    // bytes are read only when enough of them arrived.
    return "= (value.size() >= sizeof(" + type + ") ? *(" + type + "*)value.data() : " + type + "())";
}

}  // namespace

std::string rewriteAttributeLine(const std::string& line, const SomEntry& entry, int rtiKind)
{
    return rewriteSendLine(line, entry, rtiKind, true);
}

std::string rewriteParameterLine(const std::string& line, const SomEntry& entry, int rtiKind)
{
    return rewriteSendLine(line, entry, rtiKind, false);
}

// The entry does not affect the result, hence the unnamed parameter. In step 2 the order of the
// names matters: "String" also ends "HLAunicodeString" and would break that name apart if it were
// replaced first.
std::string rewriteReceiveLine(const std::string& line, const SomEntry&, int rtiKind)
{
    std::string s = line;
    // 1. The first blank after each "<-", before the end of the line, a quote or a '/'.
    for (std::size_t p = s.find("<-"); p != std::string::npos; p = s.find("<-", p + 2)) {
        for (std::size_t q = p + 2; q < s.size() && s[q] != '\n' && s[q] != '"' && s[q] != '/'; ++q) {
            if (s[q] == ' ') {
                s.erase(q, 1);
                break;
            }
        }
    }
    // 2. The string types of the object model are std::string here.
    for (const char* type : {"HLAASCIIstring", "HLAunicodeString", "HLAstring", "String"})
        replaceAll(s, type, "std::string");
    // 3. No blanks or tabs between the first "<-" and its cast.
    if (const std::size_t p = s.find("<-"); p != std::string::npos) {
        // The later searches expect the '(' right behind the arrow, as in "<-(int)", so a blank
        // left in between would keep them from matching.
        if (const std::size_t paren = s.find('(', p); paren != std::string::npos) {
            std::string between = s.substr(p + 2, paren - p - 2);
            for (char blank : {' ', '\t'})
                std::erase(between, blank);
            s.replace(p + 2, paren - p - 2, between);
        }
    }
    // 4. Casts the kind reads in place.
    const std::string stringRead = "= strGetNew(value.size(), (char*)value.data())";
    // For the set kinds these casts keep their arrow and reach step 7, which copies the bytes with
    // memcpy.
    if (!isSetKind(rtiKind)) {
        for (const char* type : {"bool", "short", "int", "long", "float", "double"})
            replaceAll(s, std::string("<-(") + type + ")", scalarRead(type));
    }
    // Meant for the cast written as (string), whose target receives what strGetNew returns. A
    // (std::string) from step 2 does not match here and is handled in step 7.
    replaceAll(s, "<-(string)", stringRead);
    // 5. Nothing before the first letter or '#' outside a comment.
    if (const std::size_t first = firstCodeCharacter(s); first != std::string::npos)
        s.erase(0, first);
    // 6. Character arrays.
    for (std::size_t p = s.find("<-(char*)"); p != std::string::npos; p = s.find("<-(char*)")) {
        // The target is what stands between the start of the line and the arrow, without blanks,
        // '=', '*' and '/'. The 9 is the length of "<-(char*)". The inserted text holds no arrow,
        // so the loop gets shorter with each round.
        const std::size_t start = lineStartBefore(s, p);
        std::string target;
        for (std::size_t i = start; i < p; ++i)
            if (!std::strchr("\n*/= \t", s[i]))
                target += s[i];
        s.replace(start, p + 9 - start, boundedCopy(target));
    }
    // 7. Every other received value.
    for (std::size_t p = nextCodeArrow(s); p != std::string::npos; p = nextCodeArrow(s)) {
        // The start and end of the line are found anew each round, because a statement inserted
        // before can contain a line break.
        const std::size_t start = lineStartBefore(s, p);
        const std::size_t end = lineEndFrom(s, p);
        const std::size_t lt = s.find('<', start);
        const std::string target = trimmed(s.substr(start, lt - start));
        // Held to the end of the line, so a ')' of a following line is not taken. The type keeps
        // its opening '(', which is why the comparison below is with "(std::string".
        const std::size_t typeEnd = std::min(s.find(')', p), end);
        const std::string type = s.substr(p + 2, typeEnd - p - 2);
        const std::size_t semicolon = s.find(';', p);
        const std::size_t blankEnd = semicolon < end ? semicolon + 1 : end;
        std::string blanked = s.substr(start, end - start);
        // Blanks out the line up to its ';', or whole without one, so that the comment added below
        // carries just what followed the value.
        blanked.replace(0, blankEnd - start, blankEnd - start, ' ');
        std::string statement;
        // A std::string takes the received bytes by its own assign and is emptied when none came.
        // Other targets are compared by sizeof: a value larger than the target is reported and not
        // copied, a smaller one fills the first bytes.
        if (type == "(std::string")
            statement = "if (value.size()) " + target + ".assign((char*)value.data(), value.size()); else " + target +
                        " = \"\";";
        else
            statement = "if (sizeof(" + target +
                        ")<value.size()) printf(\"memcpy error: size differs!\\n\");\nelse memcpy(&" + target +
                        ",value.data(), value.size()); // " + blanked;
        s.replace(start, end - start, statement);
        std::size_t lead = 0;
        while (lead < s.size() && isBlank(s[lead]))
            ++lead;
        s.erase(0, lead);
    }
    return s;
}

// Null code gives an empty text, here and in the two functions below. Each rewritten or copied
// line ends with a newline.
std::string attributeText(const char* code, const SomEntry& entry, int rtiKind)
{
    return rewriteBlock(code, [&](const std::string& line) { return rewriteAttributeLine(line, entry, rtiKind); });
}

std::string parameterText(const char* code, const SomEntry& entry, int rtiKind)
{
    return rewriteBlock(code, [&](const std::string& line) { return rewriteParameterLine(line, entry, rtiKind); });
}

// One line of the block may come back as two, because the size test and its else stand on separate
// lines.
std::string receiveText(const char* code, const SomEntry& entry, int rtiKind)
{
    return rewriteBlock(code, [&](const std::string& line) { return rewriteReceiveLine(line, entry, rtiKind); });
}
