// GlWindowView's textured primitives.

#include "display/GlWindowViewDrawing.h"

using namespace gldraw;

void GlWindowView::bindTextureForDraw(unsigned texture, int modulate)
{
    const GlDispatch& g = gl();
    // With GL_MODULATE the current colour tints the texels, while GL_REPLACE takes the texture's
    // own. The setting belongs to the texture unit and stays after the draw.
    g.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, modulate ? GL_MODULATE : GL_REPLACE);
    // Bound first, so that the filters are this texture's.
    g.glBindTexture(GL_TEXTURE_2D, texture);
    // This filter reads no mipmaps. GL's default one does, and a texture without them would then
    // draw as if texturing were off.
    g.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    g.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

namespace {

// The frame of every textured primitive around its vertices.
class TexturedScope {
public:
    // The scope must open before glBegin and close after glEnd, as GL refuses enables and matrix
    // calls inside a batch. The colour is set just for modulate, where it counts.
    TexturedScope(GlWindowView& view, unsigned texture, int blend, int modulate) : blend_(blend)
    {
        const GlDispatch& g = gl();
        g.glEnable(GL_TEXTURE_2D);
        if (blend_) {
            g.glEnable(GL_BLEND);
            g.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        view.bindTextureForDraw(texture, modulate);
        if (modulate)
            g.glColor3f(view.colorR, view.colorG, view.colorB);
        g.glPushMatrix();
    }
    // Undoes the matrix and the enables, so a draw may translate and rotate within the scope.
    // Texturing ends up off even if it was on before, and so does blending when blend_ is set; the
    // binding, texture mode, blend function and colour stay as set.
    ~TexturedScope()
    {
        const GlDispatch& g = gl();
        g.glPopMatrix();
        if (blend_)
            g.glDisable(GL_BLEND);
        g.glDisable(GL_TEXTURE_2D);
    }
    // A copy would pop the matrix a second time.
    TexturedScope(const TexturedScope&) = delete;
    TexturedScope& operator=(const TexturedScope&) = delete;

private:
    int blend_;
};

inline void texVertex(float s, float t, float x, float y, float z = 0)
{
    // glVertex takes the texture coordinate current at that moment, so it has to be set first.
    gl().glTexCoord2f(s, t);
    gl().glVertex3f(x, y, z);
}

}  // namespace

void GlWindowView::drawTexturedQuad(const Coord2D& p1, const Coord2D& p2, const Coord2D& p3, const Coord2D& p4,
                                    unsigned texture, int blend, int modulate)
{
    TexturedScope scope(*this, texture, blend, modulate);
    gl().glBegin(GL_QUADS);
    texVertex(0, 0, p1.x, p1.y);
    texVertex(1, 0, p2.x, p2.y);
    texVertex(1, 1, p3.x, p3.y);
    texVertex(0, 1, p4.x, p4.y);
    gl().glEnd();
}

void GlWindowView::drawTexturedRectXY(const Coord2D& p1, const Coord2D& p3, unsigned texture, int blend, int modulate)
{
    // p1 and p3 are opposite corners: (0, 0) and (20, 10) add (20, 0) and (0, 10).
    drawTexturedQuad(p1, Coord2D{p3.x, p1.y}, p3, Coord2D{p1.x, p3.y}, texture, blend, modulate);
}

void GlWindowView::drawTexturedRect(const Coord2D& centre, float w, float h, float angle, unsigned texture, int blend,
                                    int modulate)
{
    TexturedScope scope(*this, texture, blend, modulate);
    const GlDispatch& g = gl();
    // The translation comes before the rotation, so the quad turns about its own centre. The
    // scope's pop undoes both.
    g.glTranslatef(centre.x, centre.y, 0);
    g.glRotatef(static_cast<float>(angle * kRadToDeg), 0, 0, 1);
    // The image comes out mirrored left to right against drawTexturedQuad.
    g.glBegin(GL_QUADS);
    texVertex(1, 0, -w / 2, -h / 2);
    texVertex(1, 1, -w / 2, h / 2);
    texVertex(0, 1, w / 2, h / 2);
    texVertex(0, 0, w / 2, -h / 2);
    g.glEnd();
}

void GlWindowView::drawTexturedRectRotated(float cx, float cy, float w, float h, float angle, unsigned texture,
                                           int blend, int modulate)
{
    // The corners come already turned, so no matrix call is needed here.
    const Corners k = rectCorners(cx, cy, w, h, angle);
    TexturedScope scope(*this, texture, blend, modulate);
    gl().glBegin(GL_QUADS);
    texVertex(0, 0, k.c[0].x, k.c[0].y);
    texVertex(1, 0, k.c[1].x, k.c[1].y);
    texVertex(1, 1, k.c[2].x, k.c[2].y);
    texVertex(0, 1, k.c[3].x, k.c[3].y);
    gl().glEnd();
}

void GlWindowView::drawTexturedTriangle(const Coord2D& apex, const Coord2D& left, const Coord2D& right,
                                        unsigned texture, int blend, int modulate)
{
    TexturedScope scope(*this, texture, blend, modulate);
    gl().glBegin(GL_TRIANGLES);
    texVertex(0, 0, left.x, left.y);
    texVertex(1, 0, right.x, right.y);
    // The apex takes the middle of the image's t = 1 edge, so the image's two corners on that edge
    // are cut off.
    texVertex(0.5f, 1, apex.x, apex.y);
    gl().glEnd();
}

void GlWindowView::drawTexturedTriangle3D(const Coord3D& apex, const Coord3D& left, const Coord3D& right,
                                          unsigned texture, int blend, int modulate)
{
    TexturedScope scope(*this, texture, blend, modulate);
    gl().glBegin(GL_TRIANGLES);
    texVertex(0, 0, left.x, left.y, left.z);
    texVertex(1, 0, right.x, right.y, right.z);
    texVertex(0.5f, 1, apex.x, apex.y, apex.z);
    gl().glEnd();
}

void GlWindowView::drawTexturedQuad3D(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3, const Coord3D& p4,
                                      unsigned texture, int blend, int modulate)
{
    TexturedScope scope(*this, texture, blend, modulate);
    gl().glBegin(GL_QUADS);
    // The four points need to lie in one plane, as GL does not define how a bent quad is filled.
    texVertex(0, 0, p1.x, p1.y, p1.z);
    texVertex(1, 0, p2.x, p2.y, p2.z);
    texVertex(1, 1, p3.x, p3.y, p3.z);
    texVertex(0, 1, p4.x, p4.y, p4.z);
    gl().glEnd();
}

void GlWindowView::drawImage(unsigned texture, int x, int y, int z, int w, int h, float imageScale, float angle)
{
    // 0 is GL's default texture, never a name that glGenTextures hands out.
    if (texture == 0)
        return;
    const GlDispatch& g = gl();
    g.glEnable(GL_TEXTURE_2D);
    g.glEnable(GL_BLEND);
    g.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bindTextureForDraw(texture, 1);
    // These are half extents: w 64 at scale 0.5 gives 16 to each side.
    const float hw = static_cast<float>(w) * 0.5f * imageScale;
    const float hh = static_cast<float>(h) * 0.5f * imageScale;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float ox[4] = {-hw, hw, hw, -hw};
    const float oy[4] = {-hh, -hh, hh, hh};
    const float st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    g.glPushMatrix();
    g.glBegin(GL_QUADS);
    // White keeps the image's own colours under modulate, where TexturedScope would tint it with
    // the view's. White remains the current colour afterwards.
    g.glColor3f(1, 1, 1);
    for (int i = 0; i < 4; ++i) {
        Coord2D p{fx + ox[i], fy + oy[i]};
        if (angle != 0)
            p = *geoRotate2f(fx, fy, angle, p.x, p.y);
        g.glTexCoord2f(st[i][0], st[i][1]);
        // The casts cut toward zero: with x 10, w 5, scale 1 and no turn, the edges 7.5 and 12.5
        // land on 7 and 12.
        g.glVertex3i(static_cast<int>(p.x), static_cast<int>(p.y), z);
    }
    g.glEnd();
    g.glPopMatrix();
    g.glDisable(GL_BLEND);
    g.glDisable(GL_TEXTURE_2D);
}
