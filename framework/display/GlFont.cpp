/*
 * Draws text as filled glyph shapes: a face is resolved to a font file, its outlines are
 * tessellated into GL display lists, and a string is drawn by calling those lists in order. The
 * view creates a holder with a font, prints through it and frees it. A print sets up the matrix,
 * has buildLists decode the bytes and compile one list per distinct character, then calls the
 * lists by offset from listBase. The tessellator's callbacks emit GL vertices, so they must run
 * between glNewList and glEndList. The code page name is process-wide and is read when a font is
 * constructed.
 */
#include "display/GlFont.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "desktop/GlSurface.h"
#include "display/GlWindowView.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringSearch.h"
#include "gl/FontMatch.h"
#include "gl/GlDispatch.h"

namespace {

std::string g_codePage = "CP936";

// The language a code page's characters belong to (fontconfig's names).
const char* languageOf(const char* codePage)
{
    struct Pair {
        const char* page;
        const char* language;
    };
    static const Pair pairs[] = {{"CP936", "zh-cn"}, {"GBK", "zh-cn"},  {"GB2312", "zh-cn"}, {"GB18030", "zh-cn"},
                                 {"CP950", "zh-tw"}, {"BIG5", "zh-tw"}, {"CP932", "ja"},     {"SHIFT_JIS", "ja"},
                                 {"CP949", "ko"},    {"EUC-KR", "ko"}};
    // A null or unlisted code page gives no language, and nullptr is what then reaches
    // fontMatchFamily.
    for (const Pair& p : pairs)
        if (codePage && strEqual(codePage, p.page))
            return p.language;
    return nullptr;
}

// Points made by the tessellator where contours cross, alive until the glyph's list ends.
std::deque<std::array<double, 3>> g_combined;

void GLAPIENTRY tessBegin(GLenum type) { gl().glBegin(type); }
void GLAPIENTRY tessEnd() { gl().glEnd(); }
void GLAPIENTRY tessVertex(void* data) { gl().glVertex3dv(static_cast<const GLdouble*>(data)); }
void GLAPIENTRY tessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out)
{
    // A deque keeps its elements in place as it grows at the end, so pointers already handed to
    // the tessellator stay valid. A vector could move them.
    g_combined.push_back({coords[0], coords[1], coords[2]});
    *out = g_combined.back().data();
}

}  // namespace

const char* outlineFaceName()
{
    static const std::string name = [] {
        const char* value = std::getenv("CHINESE_FONT");
        return std::string(value ? value : "SimHei");
    }();
    return name.c_str();
}

// The pointer refers to g_codePage's own buffer, so it must not be kept across a call to
// setOutlineCodePage.
const char* outlineCodePage() { return g_codePage.c_str(); }
// A null or empty name restores the default. Fonts that already exist keep the code page they
// opened.
void setOutlineCodePage(const char* name) { g_codePage = name && *name ? name : "CP936"; }

bool resolveOutlineFace(const char* faceName, const char* codePage, std::string* file, int* index)
{
    if (!faceName || !*faceName)
        return false;
    // "fonts/a.ttf" counts as a path because of its slash, while "SimHei" goes on to the family
    // lookup. A path that does not exist fails here and is not retried as a family.
    const bool isPath = std::strchr(faceName, '/') || std::strchr(faceName, '\\') || pathHasAnyExtension(faceName);
    if (isPath) {
        if (!fileExists(faceName))
            return false;
        *file = faceName;
        *index = 0;
        return true;
    }
    return fontMatchFamily(faceName, languageOf(codePage), file, index);
}

CglFonts::CglFonts(GlSurface* target, const char* faceName)
{
    // Allocated before the early returns and zero-filled, so the destructor can delete it
    // whichever way construction ends.
    codes = new std::uint16_t[kLists]();
    int index = 0;
    // From here on a failure leaves listBase at 0, which is what print checks and hasLists
    // reports.
    if (!target || !resolveOutlineFace(faceName, outlineCodePage(), &fontFile_, &index))
        return;
    if (!face_.open(fontFile_.c_str(), index, true))
        return;
    codePage_.open(outlineCodePage());
    surface = target;
    listBase = gl().glGenLists(kLists);
}

CglFonts::~CglFonts()
{
    // Both GL objects are created conditionally, so each is deleted only if it exists. The context
    // that owns the lists must be current.
    if (listBase)
        gl().glDeleteLists(listBase, kLists);
    if (tess_)
        gl().gluDeleteTess(tess_);
    glyphLists.clear();
    delete[] codes;
}

void CglFonts::buildLists(const char* text)
{
    // The lists are compiled anew for each text, reusing the same 512 names. "ABA" compiles two
    // lists and leaves codes as 0, 1, 0 with codeCount 3.
    glyphLists.clear();
    codeCount = 0;
    if (!text)
        return;
    const auto* p = reinterpret_cast<const std::uint8_t*>(text);
    while (*p && codeCount < kLists) {
        std::uint32_t code = *p;
        int length = 1;
        // The p[1] test keeps a lead byte at the very end of the text from being taken as a pair,
        // which would step past the terminator.
        if (p[1] && codePage_.isLeadByte(*p)) {
            // Bytes 0xD6 0xD0 become 214 * 256 + 208 = 54992. This code-page value is the map key;
            // Unicode is needed only to find the outline.
            code = std::uint32_t(p[0]) * 256 + p[1];
            length = 2;
        }
        auto found = glyphLists.find(code);
        if (found == glyphLists.end()) {
            // The map's size is the next free offset. It stays below kLists because the loop stops
            // after that many characters.
            const auto offset = static_cast<std::uint16_t>(glyphLists.size());
            gl().glNewList(listBase + offset, GL_COMPILE);
            const std::uint32_t unicode = codePage_.isOpen() ? codePage_.toUnicode(p, size_t(length)) : code;
            drawGlyph(unicode);
            gl().glEndList();
            found = glyphLists.emplace(code, offset).first;
        }
        codes[codeCount++] = found->second;
        p += length;
    }
}

void CglFonts::drawGlyph(std::uint32_t unicode)
{
    FontOutline outline;
    face_.outline(unicode, &outline);
    const GlDispatch& g = gl();
    // A glyph without contours, such as a space, skips the tessellator but still records its
    // advance below.
    if (!outline.contours.empty()) {
        // One tessellator is made at the first outline that needs it and kept for the font's
        // lifetime.
        if (!tess_) {
            tess_ = g.gluNewTess();
            if (tess_) {
                g.gluTessCallback(tess_, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(tessBegin));
                g.gluTessCallback(tess_, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(tessEnd));
                g.gluTessCallback(tess_, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(tessVertex));
                g.gluTessCallback(tess_, GLU_TESS_COMBINE, reinterpret_cast<_GLUfuncptr>(tessCombine));
                // With the nonzero rule, overlapping strokes that run the same way stay filled,
                // while an inner contour running the other way cuts a hole.
                g.gluTessProperty(tess_, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
                g.gluTessNormal(tess_, 0, 0, 1);
            }
        }
        if (tess_) {
            // The tessellator keeps pointers to the vertices until the polygon ends.
            std::vector<std::vector<double>> triples(outline.contours.size());
            g.gluTessBeginPolygon(tess_, nullptr);
            for (size_t c = 0; c < outline.contours.size(); ++c) {
                const std::vector<double>& xy = outline.contours[c];
                // Sized in full before any address is taken, since a later resize could move the
                // points. Three xy pairs, 6 values, become 9, and the pair at i = 4 starts at
                // index 6.
                triples[c].resize(xy.size() / 2 * 3);
                g.gluTessBeginContour(tess_);
                for (size_t i = 0; i + 1 < xy.size(); i += 2) {
                    double* t = &triples[c][i / 2 * 3];
                    t[0] = xy[i];
                    t[1] = xy[i + 1];
                    t[2] = 0;
                    g.gluTessVertex(tess_, t, t);
                }
                g.gluTessEndContour(tess_);
            }
            g.gluTessEndPolygon(tess_);
            // The combined points can go only now, because the vertex callback may read them until
            // the polygon has ended.
            g_combined.clear();
        }
    }
    // Compiled into the list, this moves the origin so that the next character's list starts where
    // this one ends.
    g.glTranslatef(static_cast<float>(outline.advance), 0, 0);
}

void CglFonts::print(float x, float y, float z, float scale, const char* text)
{
    if (!listBase || !text)
        return;
    const GlDispatch& g = gl();
    g.glPushMatrix();
    g.glTranslatef(x, y, z);
    g.glScalef(scale, scale, 1);
    buildLists(text);
    // Saves the list base, which glListBase is about to change for the whole context.
    g.glPushAttrib(GL_LIST_BIT);
    g.glListBase(listBase);
    g.glCallLists(codeCount, GL_UNSIGNED_SHORT, codes);
    g.glPopAttrib();
    g.glPopMatrix();
}

// The view's outline-font operations -----------------------------------------------------------

GlFont* GlWindowView::createGlFont(int size)
{
    auto* holder = new GlFont;
    holder->size = size;
    // The holder is returned even when the face cannot be loaded; drawing with it then does
    // nothing.
    holder->font = new CglFonts(surface, outlineFaceName());
    return holder;
}

void GlWindowView::drawGlFontText(int x, int y, int z, const char* text, GlFont* holder)
{
    if (!holder || !holder->font)
        return;
    gl().glColor3f(colorR, colorG, colorB);
    holder->font->print(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                        static_cast<float>(holder->size), text);
}

void GlWindowView::freeGlFont(GlFont* holder)
{
    if (!holder)
        return;
    delete holder->font;
    delete holder;
}
