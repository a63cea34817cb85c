/*
 * Fills a GL call table with functions that draw nothing and report to one method, onCall, then
 * installs it until the recorder is destroyed. The table's lambdas capture nothing, so they reach
 * the recorder through a file-wide pointer; one recorder may be alive at a time. onCall updates
 * the tracked colour, width, blend and texture coordinates, copies the first three into a new
 * primitive at glBegin, and appends the call to the log. Queries are answered from public fields
 * or fixed values, which a test can rely on without a driver.
 */
#include "display/testing/GlRecorder.h"

#include <cstring>
#include <tuple>
#include <type_traits>

namespace {

// Set as the constructor's last step and null again after the destructor, so a table entry may be
// called only in between.
GlRecorder* g_current = nullptr;

template <class T>
double asNumber(T v)
{
    // Pointers become 0.0 instead of being dropped, so the later arguments keep their positions in
    // args.
    if constexpr (std::is_arithmetic_v<T>)
        return static_cast<double>(v);
    else
        return 0.0;
}

template <class R>
struct Rec {
    const char* name;
    template <class... A>
    R operator()(A... args) const
    {
        // A braced list is evaluated left to right, so args follows the order of the GL
        // parameters.
        g_current->onCall(name, std::vector<double>{asNumber(args)...});
        // Functions without an answer of their own below return zero or a null pointer.
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
};

}  // namespace

GlRecorder::GlRecorder()
{
#define ORV_GL_RECORD(ret, name, params, args) table_.name = [] params -> ret { return Rec<ret>{#name} args; };
    // Gives each function of the list a recording default. This must run before the assignments
    // below, which replace some of these defaults.
    ORV_GL_FUNCTIONS(ORV_GL_RECORD)
#undef ORV_GL_RECORD
    table_.glGenLists = [](GLsizei range) -> GLuint {
        g_current->onCall("glGenLists", {double(range)});
        // Reserves a block as GL would: with nextList at 1, a range of 95 returns 1 and the next
        // call returns 96.
        const GLuint base = g_current->nextList;
        g_current->nextList += static_cast<GLuint>(range);
        return base;
    };
    table_.gluNewTess = []() -> GLUtesselator* {
        g_current->onCall("gluNewTess", {});
        // Taken from a field, so a test can set it to null to imitate a failed creation.
        return g_current->newTess;
    };
    table_.gluNewQuadric = []() -> GLUquadric* {
        g_current->onCall("gluNewQuadric", {});
        // Only a non-null marker: it can be passed to recorded calls but not dereferenced.
        return reinterpret_cast<GLUquadric*>(0x2000);
    };
    table_.glutBitmapLength = [](void*, const unsigned char* text) -> int {
        g_current->onCall("glutBitmapLength", {});
        // Counts bytes, not characters: "abc" at 9 per byte gives 27.
        return g_current->bitmapCharWidth * static_cast<int>(std::strlen(reinterpret_cast<const char*>(text)));
    };
    table_.glutBitmapWidth = [](void*, int c) -> int {
        g_current->onCall("glutBitmapWidth", {double(c)});
        return g_current->bitmapCharWidth;
    };
    table_.glutStrokeLength = [](void*, const unsigned char* text) -> int {
        g_current->onCall("glutStrokeLength", {});
        return g_current->strokeCharWidth * static_cast<int>(std::strlen(reinterpret_cast<const char*>(text)));
    };
    table_.glutStrokeWidth = [](void*, int c) -> int {
        g_current->onCall("glutStrokeWidth", {double(c)});
        return g_current->strokeCharWidth;
    };
    table_.glCallLists = [](GLsizei n, GLenum type, const GLvoid* lists) {
        g_current->onCall("glCallLists", {double(n), double(type)});
        std::vector<unsigned> offsets;
        const auto* codes = static_cast<const GLushort*>(lists);
        // Codes of another type are not read, but an empty entry is still added, so callLists
        // keeps one entry per call.
        for (GLsizei i = 0; i < n && type == GL_UNSIGNED_SHORT; ++i)
            offsets.push_back(codes[i]);
        g_current->callLists.push_back(offsets);
    };
    table_.glGetFloatv = [](GLenum name, GLfloat* values) {
        g_current->onCall("glGetFloatv", {double(name)});
        // For another name the caller's array is left as it was.
        if (name == GL_CURRENT_COLOR)
            for (int i = 0; i < 4; ++i)
                values[i] = g_current->color[i];
    };
    table_.glGetIntegerv = [](GLenum name, GLint* values) {
        g_current->onCall("glGetIntegerv", {double(name)});
        // Writes one element only; 4 is GL's initial unpack alignment, so code that saves and
        // restores it sees a plausible value.
        values[0] = name == GL_UNPACK_ALIGNMENT ? 4 : 0;
    };
    // The table is complete before it is installed; the one it replaces is kept for the
    // destructor.
    previous_ = setGlDispatch(&table_);
    g_current = this;
}

GlRecorder::~GlRecorder()
{
    setGlDispatch(previous_);
    g_current = nullptr;
}

GlRecorder& GlRecorder::current() { return *g_current; }

// Empties the logs but keeps the tracked state, as GL state outlives a frame. Call it outside a
// glBegin/glEnd pair, since a vertex is added to the last primitive.
void GlRecorder::clear()
{
    calls.clear();
    primitives.clear();
    callLists.clear();
}

std::vector<RecordedCall> GlRecorder::callsOf(const std::string& name) const
{
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : calls)
        if (c.name == name)
            out.push_back(c);
    return out;
}

int GlRecorder::count(const std::string& name) const { return static_cast<int>(callsOf(name).size()); }

void GlRecorder::onCall(const char* name, std::vector<double> args)
{
    const std::string n = name;
    if (n == "glBegin") {
        RecordedPrimitive p;
        p.mode = static_cast<unsigned>(args[0]);
        // A snapshot: a colour set between glBegin and glEnd changes the tracked state but not
        // this primitive.
        std::memcpy(p.color, color, sizeof color);
        p.alpha = alpha;
        p.width = width;
        p.blend = blend;
        primitives.push_back(p);
        inside = true;
    } else if (n == "glEnd") {
        inside = false;
    } else if (n == "glVertex2f" || n == "glVertex3f" || n == "glVertex3i") {
        // A vertex outside a pair is logged as a call but joins no primitive; the two-argument
        // form gets z = 0.
        if (inside)
            primitives.back().vertices.push_back(
                {float(args[0]), float(args[1]), args.size() > 2 ? float(args[2]) : 0.0f, s, t});
    } else if (n == "glColor3f" || n == "glColor4f") {
        for (int i = 0; i < 3; ++i)
            color[i] = float(args[size_t(i)]);
        // glColor3f sets alpha to 1, as in GL, so an earlier glColor4f does not leak through.
        color[3] = args.size() > 3 ? float(args[3]) : 1.0f;
        alpha = args.size() > 3;
    } else if (n == "glLineWidth") {
        width = float(args[0]);
    } else if (n == "glTexCoord2f") {
        s = float(args[0]);
        t = float(args[1]);
    } else if ((n == "glEnable" || n == "glDisable") && unsigned(args[0]) == GL_BLEND) {
        blend = n == "glEnable";
    }
    // Comes last because the move empties args, which the branches above read.
    calls.push_back({n, std::move(args)});
}
