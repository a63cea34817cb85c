/*
 * Generates a struct of function pointers from a single list, so that drawing code written as
 * gl().glBegin(mode) can be redirected without being changed. The list is a macro that applies X
 * to one entry per function; here it yields the members, and in the source file it yields the
 * assignments that bind them. A new function therefore needs one new entry and no other edit to
 * the table or its binding. Calls go through the pointer in gldetail, which starts at the real
 * table and is changed by setGlDispatch.
 */
#pragma once
// One thin table through which the display library makes every GL, GLU and GLUT call.
// The table in use is the real libraries' unless a test installs its own (a recorder
// of what is drawn); a call costs one indirect jump more than the plain function.

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/freeglut.h>

// X(return type, name, parameter list, argument list)
#define ORV_GL_FUNCTIONS(X)                                                                                            \
    X(void, glBegin, (GLenum mode), (mode))                                                                            \
    X(void, glEnd, (), ())                                                                                             \
    X(void, glVertex2f, (GLfloat x, GLfloat y), (x, y))                                                                \
    X(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                                  \
    X(void, glVertex3i, (GLint x, GLint y, GLint z), (x, y, z))                                                        \
    X(void, glVertex3dv, (const GLdouble* v), (v))                                                                     \
    X(void, glTexCoord2f, (GLfloat s, GLfloat t), (s, t))                                                              \
    X(void, glColor3f, (GLfloat r, GLfloat g, GLfloat b), (r, g, b))                                                   \
    X(void, glColor4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))                                     \
    X(void, glLineWidth, (GLfloat width), (width))                                                                     \
    X(void, glPointSize, (GLfloat size), (size))                                                                       \
    X(void, glEnable, (GLenum cap), (cap))                                                                             \
    X(void, glDisable, (GLenum cap), (cap))                                                                            \
    X(void, glBlendFunc, (GLenum s, GLenum d), (s, d))                                                                 \
    X(void, glLineStipple, (GLint factor, GLushort pattern), (factor, pattern))                                        \
    X(void, glRectf, (GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2), (x1, y1, x2, y2))                               \
    X(void, glRecti, (GLint x1, GLint y1, GLint x2, GLint y2), (x1, y1, x2, y2))                                       \
    X(void, glTexEnvi, (GLenum target, GLenum name, GLint value), (target, name, value))                               \
    X(void, glTexParameteri, (GLenum target, GLenum name, GLint value), (target, name, value))                         \
    X(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))                                         \
    X(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))                                      \
    X(void, glPushMatrix, (), ())                                                                                      \
    X(void, glPopMatrix, (), ())                                                                                       \
    X(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                                \
    X(void, glTranslated, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                                             \
    X(void, glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z))                             \
    X(void, glRotated, (GLdouble angle, GLdouble x, GLdouble y, GLdouble z), (angle, x, y, z))                         \
    X(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                                    \
    X(void, glMatrixMode, (GLenum mode), (mode))                                                                       \
    X(void, glLoadIdentity, (), ())                                                                                    \
    X(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))                                        \
    X(void, glDepthMask, (GLboolean flag), (flag))                                                                     \
    X(void, glClear, (GLbitfield mask), (mask))                                                                        \
    X(void, glClearDepth, (GLclampd depth), (depth))                                                                   \
    X(void, glHint, (GLenum target, GLenum mode), (target, mode))                                                      \
    X(void, glGetDoublev, (GLenum name, GLdouble * values), (name, values))                                            \
    X(void, glGetIntegerv, (GLenum name, GLint * values), (name, values))                                              \
    X(void, glGetFloatv, (GLenum name, GLfloat * values), (name, values))                                              \
    X(void, glReadPixels, (GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, GLvoid * data),         \
      (x, y, w, h, format, type, data))                                                                                \
    X(void, glRasterPos2f, (GLfloat x, GLfloat y), (x, y))                                                             \
    X(void, glRasterPos3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                               \
    X(void, glBitmap,                                                                                                  \
      (GLsizei w, GLsizei h, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove, const GLubyte* bits),         \
      (w, h, xorig, yorig, xmove, ymove, bits))                                                                        \
    X(void, glDrawPixels, (GLsizei w, GLsizei h, GLenum format, GLenum type, const GLvoid* pixels),                    \
      (w, h, format, type, pixels))                                                                                    \
    X(void, glPixelStorei, (GLenum name, GLint value), (name, value))                                                  \
    X(void, glPixelTransferf, (GLenum name, GLfloat value), (name, value))                                             \
    X(void, glPushAttrib, (GLbitfield mask), (mask))                                                                   \
    X(void, glPopAttrib, (), ())                                                                                       \
    X(GLuint, glGenLists, (GLsizei range), (range))                                                                    \
    X(void, glDeleteLists, (GLuint list, GLsizei range), (list, range))                                                \
    X(void, glNewList, (GLuint list, GLenum mode), (list, mode))                                                       \
    X(void, glEndList, (), ())                                                                                         \
    X(void, glListBase, (GLuint base), (base))                                                                         \
    X(void, glCallLists, (GLsizei n, GLenum type, const GLvoid* lists), (n, type, lists))                              \
    X(void, gluOrtho2D, (GLdouble l, GLdouble r, GLdouble b, GLdouble t), (l, r, b, t))                                \
    X(void, gluPerspective, (GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar),                           \
      (fovy, aspect, zNear, zFar))                                                                                     \
    X(void, gluLookAt,                                                                                                 \
      (GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz, GLdouble ux, GLdouble uy,         \
       GLdouble uz),                                                                                                   \
      (ex, ey, ez, cx, cy, cz, ux, uy, uz))                                                                            \
    X(GLint, gluProject,                                                                                               \
      (GLdouble ox, GLdouble oy, GLdouble oz, const GLdouble* model, const GLdouble* proj, const GLint* view,          \
       GLdouble* wx, GLdouble* wy, GLdouble* wz),                                                                      \
      (ox, oy, oz, model, proj, view, wx, wy, wz))                                                                     \
    X(GLint, gluUnProject,                                                                                             \
      (GLdouble wx, GLdouble wy, GLdouble wz, const GLdouble* model, const GLdouble* proj, const GLint* view,          \
       GLdouble* ox, GLdouble* oy, GLdouble* oz),                                                                      \
      (wx, wy, wz, model, proj, view, ox, oy, oz))                                                                     \
    X(GLUtesselator*, gluNewTess, (), ())                                                                              \
    X(void, gluDeleteTess, (GLUtesselator * tess), (tess))                                                             \
    X(void, gluTessCallback, (GLUtesselator * tess, GLenum which, _GLUfuncptr fn), (tess, which, fn))                  \
    X(void, gluTessProperty, (GLUtesselator * tess, GLenum which, GLdouble value), (tess, which, value))               \
    X(void, gluTessNormal, (GLUtesselator * tess, GLdouble x, GLdouble y, GLdouble z), (tess, x, y, z))                \
    X(void, gluTessBeginPolygon, (GLUtesselator * tess, GLvoid * data), (tess, data))                                  \
    X(void, gluTessBeginContour, (GLUtesselator * tess), (tess))                                                       \
    X(void, gluTessVertex, (GLUtesselator * tess, GLdouble * location, GLvoid * data), (tess, location, data))         \
    X(void, gluTessEndContour, (GLUtesselator * tess), (tess))                                                         \
    X(void, gluTessEndPolygon, (GLUtesselator * tess), (tess))                                                         \
    X(GLUquadric*, gluNewQuadric, (), ())                                                                              \
    X(void, gluQuadricDrawStyle, (GLUquadric * quad, GLenum draw), (quad, draw))                                       \
    X(void, gluQuadricNormals, (GLUquadric * quad, GLenum normal), (quad, normal))                                     \
    X(void, gluQuadricOrientation, (GLUquadric * quad, GLenum orientation), (quad, orientation))                       \
    X(void, gluCylinder,                                                                                               \
      (GLUquadric * quad, GLdouble base, GLdouble top, GLdouble height, GLint slices, GLint stacks),                   \
      (quad, base, top, height, slices, stacks))                                                                       \
    X(void, glutBitmapCharacter, (void* font, int character), (font, character))                                       \
    X(int, glutBitmapLength, (void* font, const unsigned char* text), (font, text))                                    \
    X(int, glutBitmapWidth, (void* font, int character), (font, character))                                            \
    X(void, glutStrokeCharacter, (void* font, int character), (font, character))                                       \
    X(int, glutStrokeLength, (void* font, const unsigned char* text), (font, text))                                    \
    X(int, glutStrokeWidth, (void* font, int character), (font, character))                                            \
    X(void, glutWireCube, (double size), (size))                                                                       \
    X(void, glutSolidCube, (double size), (size))                                                                      \
    X(void, glutWireCone, (double base, double height, GLint slices, GLint stacks), (base, height, slices, stacks))    \
    X(void, glutSolidCone, (double base, double height, GLint slices, GLint stacks), (base, height, slices, stacks))   \
    X(void, glutWireSphere, (double radius, GLint slices, GLint stacks), (radius, slices, stacks))                     \
    X(void, glutSolidSphere, (double radius, GLint slices, GLint stacks), (radius, slices, stacks))                    \
    X(void, glutReady, (const char* displayName), (displayName))

// Members bear the names of the functions they stand for and appear in list order, so initialising
// a table by position would shift when the list is edited; assigning by member name does not. The
// struct is plain data and can be copied: a test may copy realGlDispatch(), replace a few members
// with its own functions and install the copy, and the members it left alone still reach the
// libraries. A table built from nothing has null in each member not assigned, and gl() makes no
// check, so whatever the code under test calls has to be filled in first.
struct GlDispatch {
// Turns one entry into one pointer member. The entry for glLineWidth becomes void(*glLineWidth)
// (GLfloat width) = nullptr; and the one for glEnd, with its empty list, becomes void(*glEnd) () =
// nullptr; because params brings its own parentheses. Those parentheses also keep the commas of a
// longer parameter list inside a single macro argument. args repeats the parameter names without
// types, in the form an expansion needs to write a body that forwards the call; a pointer
// declaration has no use for it.
#define ORV_GL_MEMBER(ret, name, params, args) ret(*name) params = nullptr;
    // The semicolon belongs to the member macro, since the list puts nothing between its entries.
    // An entry added to the list needs a trailing backslash unless it is the last, or the macro
    // ends early. The helper macro is undefined right after use so that it does not spread to the
    // files that include this header.
    ORV_GL_FUNCTIONS(ORV_GL_MEMBER)
#undef ORV_GL_MEMBER
};

// The table of the real libraries. Its glutReady runs glutInit once in the process, on
// the named display (DISPLAY when null): freeglut ends the program on a text or solid
// call made before it.
const GlDispatch& realGlDispatch();

namespace gldetail {
// Visible in the header only so that the inline gl() can read it; other code goes through gl() and
// setGlDispatch. It does not own its table: the address is stored as given, and a table on a
// test's stack must be replaced before it goes out of scope. setGlDispatch turns null into the
// real table, so the pointer it leaves behind is not null when given null. gl() reads it afresh on
// each call, while a reference kept from an earlier gl() stays with the old table. It is a plain
// pointer without a lock, so swap tables while no other thread is drawing.
extern const GlDispatch* current;
}

// The table in use.
inline const GlDispatch& gl() { return *gldetail::current; }
// Installs a table (null: the real one); answers the one it replaces.
const GlDispatch* setGlDispatch(const GlDispatch* table);
