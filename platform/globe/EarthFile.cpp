/*
 * Reads an earth file in two stages: a small recursive parser turns the XML text into a tree of
 * elements, and readText then walks the children of the root to fill in image layers, sky and
 * viewpoints. Malformed XML or a root other than map fails the whole read, while a layer or option
 * that is not supported is reported and passed over. The file variant loads the bytes and hands
 * them to the text variant, so both follow the same rules. Settings that are absent or empty keep
 * the defaults of the structs.
 */
#include "globe/EarthFile.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace globe {

// Gives the first match when several children share the name. The pointer goes into the children
// vector and is valid until that vector changes.
const XmlElement* XmlElement::child(const std::string& childName) const
{
    for (const XmlElement& c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

// An attribute wins even when it is empty: url="" hides a url child. Absent and empty both come
// back as an empty string, so callers cannot tell them apart.
std::string XmlElement::value(const std::string& key) const
{
    auto it = attributes.find(key);
    if (it != attributes.end())
        return it->second;
    const XmlElement* c = child(key);
    return c ? c->text : std::string();
}

namespace {

// A single-use parser: pos_ moves forward through the text and is not reset. It keeps a reference
// to the text, which must outlive it.
class XmlParser {
public:
    explicit XmlParser(const std::string& t) : t_(t) {}

    bool document(XmlElement& root, std::string& error)
    {
        skipMisc();
        if (!element(root, 0)) {
            error = error_.empty() ? "no root element" : error_;
            return false;
        }
        skipMisc();
        if (pos_ != t_.size()) {
            error = "text after the root element";
            return false;
        }
        return true;
    }

private:
    static constexpr int kMaxDepth = 64;

    // Keeps the first message, so the innermost cause is the one reported as nested calls unwind.
    bool fail(const char* what)
    {
        if (error_.empty())
            error_ = what;
        return false;
    }
    bool starts(const char* s) const { return t_.compare(pos_, std::char_traits<char>::length(s), s) == 0; }
    void skipSpace()
    {
        // The cast matters: isspace is undefined for negative values, which bytes above 127 can be
        // where char is signed.
        while (pos_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[pos_])))
            ++pos_;
    }
    bool skipUntil(const char* end)
    {
        // Leaves the position alone when the end mark is missing, so the caller decides what that
        // means.
        const size_t at = t_.find(end, pos_);
        if (at == std::string::npos)
            return false;
        pos_ = at + std::char_traits<char>::length(end);
        return true;
    }
    // Declarations, comments and white space between elements.
    void skipMisc()
    {
        // An unterminated item is left in place. Before the root it then fails in element() as an
        // element without a name; after the root it counts as trailing text.
        for (;;) {
            skipSpace();
            if (starts("<?")) {
                if (!skipUntil("?>"))
                    return;
            } else if (starts("<!--")) {
                // Comments are tested before other declarations, because those end at the first
                // closing angle bracket and a comment may contain one in its text.
                if (!skipUntil("-->"))
                    return;
            } else if (starts("<!")) {
                if (!skipUntil(">"))
                    return;
            } else {
                return;
            }
        }
    }
    static bool nameChar(char c)
    {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ':' || c == '.';
    }
    std::string name()
    {
        const size_t from = pos_;
        while (pos_ < t_.size() && nameChar(t_[pos_]))
            ++pos_;
        return t_.substr(from, pos_ - from);
    }
    // Works in one pass over the input, so replaced text is not read again: "&amp;lt;" becomes
    // "&lt;" and not "<". An ampersand that begins none of the five entities is kept as it is.
    static std::string unescape(const std::string& s)
    {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '&') {
                out += s[i];
                continue;
            }
            static const std::pair<const char*, char> kEntities[] = {
                {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool done = false;
            for (const auto& [entity, c] : kEntities) {
                if (s.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
                    out += c;
                    // One less than the length, as the loop's own increment takes the last step:
                    // for "&lt;" i moves by 3 here and by 1 there.
                    i += std::char_traits<char>::length(entity) - 1;
                    done = true;
                    break;
                }
            }
            if (!done)
                out += '&';
        }
        return out;
    }
    static std::string trim(const std::string& s)
    {
        size_t b = 0, e = s.size();
        while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
            ++b;
        while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
            --e;
        return s.substr(b, e - b);
    }

    // Parses one element with the position on its opening bracket and leaves it just past the
    // element's end. On failure e may be partly filled.
    bool element(XmlElement& e, int depth)
    {
        // Bounds the recursion, and with it the stack that a deeply nested file can use. The root
        // has depth 0, so depth 64 is still accepted and 65 fails.
        if (depth > kMaxDepth)
            return fail("elements nested too deep");
        if (pos_ >= t_.size() || t_[pos_] != '<')
            return fail("element expected");
        ++pos_;
        e.name = name();
        if (e.name.empty())
            return fail("element without a name");
        for (;;) {
            skipSpace();
            if (pos_ >= t_.size())
                return fail("unterminated tag");
            if (starts("/>")) {
                pos_ += 2;
                return true;
            }
            if (t_[pos_] == '>') {
                ++pos_;
                break;
            }
            const std::string key = name();
            if (key.empty())
                return fail("attribute without a name");
            skipSpace();
            if (pos_ >= t_.size() || t_[pos_] != '=')
                return fail("attribute without a value");
            ++pos_;
            skipSpace();
            if (pos_ >= t_.size() || (t_[pos_] != '"' && t_[pos_] != '\''))
                return fail("unquoted attribute");
            const char quote = t_[pos_++];
            const size_t end = t_.find(quote, pos_);
            if (end == std::string::npos)
                return fail("unterminated attribute");
            // A repeated attribute overwrites the earlier one.
            e.attributes[key] = unescape(t_.substr(pos_, end - pos_));
            pos_ = end + 1;
        }
        // Gathers the text on both sides of any children into one string; it is trimmed as a whole
        // at the end tag.
        std::string text;
        for (;;) {
            if (pos_ >= t_.size())
                return fail("unterminated element");
            // The end tag must be tested before the plain opening bracket further down, which
            // would take it for a child.
            if (starts("</")) {
                pos_ += 2;
                if (name() != e.name)
                    return fail("mismatched end tag");
                skipSpace();
                if (pos_ >= t_.size() || t_[pos_] != '>')
                    return fail("unterminated end tag");
                ++pos_;
                e.text = trim(unescape(text));
                return true;
            }
            if (starts("<!--")) {
                if (!skipUntil("-->"))
                    return fail("unterminated comment");
            } else if (starts("<![CDATA[")) {
                const size_t from = pos_ + 9;
                if (!skipUntil("]]>"))
                    return fail("unterminated section");
                // The position is now past the three-character end mark. For a section starting at
                // 0 that holds "ab", from is 9 and the position 14, so 14 - 3 - 9 = 2 characters
                // are copied.
                text += t_.substr(from, pos_ - 3 - from);
            } else if (t_[pos_] == '<') {
                e.children.emplace_back();
                // The reference to the new child stays good during the call, since the recursion
                // adds to the child's own list and not to this one.
                if (!element(e.children.back(), depth + 1))
                    return false;
            } else {
                text += t_[pos_++];
            }
        }
    }

    const std::string& t_;
    size_t pos_ = 0;
    std::string error_;
};

// Keeps the final slash so that a file name can be appended directly; a path without a folder
// gives an empty string.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool isAbsolute(const std::string& p)
{
    // A colon in second place marks a drive letter, as in "c:/maps".
    return !p.empty() && (p[0] == '/' || p[0] == '\\' || (p.size() > 1 && p[1] == ':'));
}

std::string forwardSlashes(std::string p)
{
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return p;
}

}  // namespace

bool parseXml(const std::string& text, XmlElement& root, std::string& error)
{
    // Clears what an earlier parse left in root. After a failure it may hold the part read so far.
    root = XmlElement();
    return XmlParser(text).document(root, error);
}

bool EarthFile::read(const std::string& path)
{
    *this = EarthFile();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fprintf(stderr, "Cannot read earth file %s\n", path.c_str());
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return readText(buffer.str(), path);
}

// Starts from defaults, so reading twice does not pile up layers; a failed read leaves the object
// at those defaults.
bool EarthFile::readText(const std::string& text, const std::string& path)
{
    *this = EarthFile();
    XmlElement root;
    std::string error;
    if (!parseXml(text, root, error)) {
        fprintf(stderr, "Earth file %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    if (root.name != "map") {
        fprintf(stderr, "Earth file %s: no map element\n", path.c_str());
        return false;
    }
    name = root.value("name");
    const std::string t = root.value("type");
    if (!t.empty())
        type = t;
    // An unfamiliar type is a message and not an error: the read goes on and the type is stored as
    // written.
    if (type != "geocentric" && type != "globe" && type != "round") {
        fprintf(stderr, "Earth file %s: map type %s is drawn as a globe\n", path.c_str(), type.c_str());
    }
    std::set<std::string> reported;
    // The set remembers the messages already given, so three layers of the same unsupported kind
    // print one line.
    auto report = [&](const std::string& what) {
        if (reported.insert(what).second)
            fprintf(stderr, "Earth file %s: %s skipped\n", path.c_str(), what.c_str());
    };
    const XmlElement* scope = &root;
    for (const XmlElement& c : scope->children) {
        if (c.name == "image") {
            const std::string driver = c.value("driver");
            // A missing driver is accepted like the two known ones.
            if (!driver.empty() && driver != "gdal" && driver != "image") {
                report("image driver " + driver);
                continue;
            }
            std::string url = forwardSlashes(c.value("url"));
            if (url.empty()) {
                report("image layer without url");
                continue;
            }
            // With the earth file at "maps/demo.earth", "world.png" becomes "maps/world.png".
            if (!isAbsolute(url))
                url = folderOf(path) + url;
            images.push_back({c.value("name"), url});
        } else if (c.name == "sky") {
            sky.present = true;
            const std::string hours = c.value("hours");
            if (!hours.empty())
                sky.hours = std::strtod(hours.c_str(), nullptr);
        } else if (c.name == "viewpoints") {
            for (const XmlElement& v : c.children) {
                if (v.name != "viewpoint")
                    continue;
                EarthViewpoint vp;
                vp.name = v.value("name");
                auto number = [&](const char* key, double& field) {
                    const std::string text = v.value(key);
                    // A missing key keeps the field's default, so a viewpoint without a pitch
                    // looks down at -45. Text that is not a number is read by strtod as 0.
                    if (!text.empty())
                        field = std::strtod(text.c_str(), nullptr);
                };
                number("lat", vp.latitude);
                number("long", vp.longitude);
                number("height", vp.height);
                number("heading", vp.heading);
                number("pitch", vp.pitch);
                number("range", vp.range);
                viewpoints.push_back(vp);
            }
        } else if (c.name == "options") {
            // Terrain and cache options are passed over silently; others are reported.
            for (const XmlElement& o : c.children)
                if (o.name != "terrain" && o.name != "cache")
                    report("option " + o.name);
        } else {
            report(c.name + " layer");
        }
    }
    return true;
}

}  // namespace globe
