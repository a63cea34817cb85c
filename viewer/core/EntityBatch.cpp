#include "core/EntityBatch.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <osg/Camera>
#include <osg/Depth>
#include <osg/Geode>
#include <osg/MatrixTransform>
#include <osg/PolygonMode>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>
#include <osgSim/DOFTransform>
#include <osgUtil/CullVisitor>

namespace {

constexpr unsigned kAllMasks = ~0u;

bool isA(const osg::Object& o, const std::type_info& t) { return typeid(o) == t; }

// Nothing about the node changes how the cull treats it beyond its kind.
bool plainNode(const osg::Node& n)
{
    return n.getNodeMask() == kAllMasks && !n.getCullCallback() && n.getCullingActive() &&
           !n.getComputeBoundingSphereCallback();
}

// State the batch hands on as it stands: drawn in the default bin, no shader or
// generated texture coordinates that would see the camera frame the batch draws in.
bool plainState(const osg::StateSet* s)
{
    if (!s)
        return true;
    if (s->getRenderingHint() == osg::StateSet::TRANSPARENT_BIN ||
        s->getRenderBinMode() != osg::StateSet::INHERIT_RENDERBIN_DETAILS)
        return false;
    if (s->getAttribute(osg::StateAttribute::PROGRAM))
        return false;
    for (unsigned unit = 0; unit < s->getTextureAttributeList().size(); ++unit)
        if (s->getTextureAttribute(unit, osg::StateAttribute::TEXGEN))
            return false;
    return true;
}

bool listMode(GLenum mode) { return mode == GL_POINTS || mode == GL_LINES || mode == GL_TRIANGLES || mode == GL_QUADS; }

bool perVertex(const osg::Array* a, unsigned n)
{
    return a && a->getBinding() == osg::Array::BIND_PER_VERTEX && a->getNumElements() >= n;
}

bool overall(const osg::Array* a)
{
    return a && a->getBinding() == osg::Array::BIND_OVERALL && a->getNumElements() > 0;
}

// Geometry whose copies, moved into the camera frame and laid end to end, draw as the
// copies would one by one: positions, normals and colours given for it, list primitives.
bool plainGeometry(const osg::Geometry& g)
{
    if (!isA(g, typeid(osg::Geometry)) || !plainNode(g) || g.getDrawCallback() || !plainState(g.getStateSet()))
        return false;
    const auto* vertices = dynamic_cast<const osg::Vec3Array*>(g.getVertexArray());
    if (!vertices || vertices->empty())
        return false;
    const unsigned n = vertices->getNumElements();
    const auto* normals = dynamic_cast<const osg::Vec3Array*>(g.getNormalArray());
    if (!normals || !(perVertex(normals, n) || overall(normals)))
        return false;
    const auto* colours = dynamic_cast<const osg::Vec4Array*>(g.getColorArray());
    if (!colours || !(perVertex(colours, n) || overall(colours)))
        return false;
    if (g.getSecondaryColorArray() || g.getFogCoordArray() || !g.getVertexAttribArrayList().empty())
        return false;
    for (unsigned unit = 0; unit < g.getNumTexCoordArrays(); ++unit) {
        const osg::Array* t = g.getTexCoordArray(unit);
        if (t && !(dynamic_cast<const osg::Vec2Array*>(t) && perVertex(t, n)))
            return false;
    }
    if (g.getNumPrimitiveSets() == 0)
        return false;
    for (unsigned i = 0; i < g.getNumPrimitiveSets(); ++i) {
        const osg::PrimitiveSet* p = g.getPrimitiveSet(i);
        if (!listMode(p->getMode()) || p->getNumInstances() != 0)
            return false;
        if (const auto* run = dynamic_cast<const osg::DrawArrays*>(p)) {
            if (run->getFirst() < 0 || unsigned(run->getFirst() + run->getCount()) > n)
                return false;
        } else if (const auto* e = dynamic_cast<const osg::DrawElements*>(p)) {
            for (unsigned k = 0; k < e->getNumIndices(); ++k)
                if (e->index(k) >= n)
                    return false;
        } else {
            return false;
        }
    }
    return true;
}

// The rows of a matrix's upper 3 x 3 that turn normals as the fixed pipeline does (the
// inverse transpose); false for a matrix that flattens.
bool normalMatrix(const osg::Matrixd& m, float out[9])
{
    const double a = m(0, 0), b = m(0, 1), c = m(0, 2);
    const double d = m(1, 0), e = m(1, 1), f = m(1, 2);
    const double g = m(2, 0), h = m(2, 1), i = m(2, 2);
    const double c00 = e * i - f * h, c01 = f * g - d * i, c02 = d * h - e * g;
    const double det = a * c00 + b * c01 + c * c02;
    if (det == 0 || !std::isfinite(det))
        return false;
    const double cof[9] = {c00,           c01,           c02,           c * h - b * i, a * i - c * g,
                           b * g - a * h, b * f - c * e, c * d - a * f, a * e - b * d};
    for (int k = 0; k < 9; ++k)
        out[k] = static_cast<float>(cof[k] / det);
    return true;
}

// Faces turned away from the eye of a closed convex solid drawn in this state lie behind
// its faces turned toward it, in every sample: depth tested and written as usual, filled,
// nothing blended, culled, clipped, offset or shaded by a program of its own.
bool hidesBackFaces(const osg::StateSet* s)
{
    if (!s)
        return true;
    using Attr = osg::StateAttribute;
    auto setOn = [&](GLenum mode) { return s->getMode(mode) != Attr::INHERIT && (s->getMode(mode) & Attr::ON); };
    if (s->getMode(GL_DEPTH_TEST) != Attr::INHERIT && !(s->getMode(GL_DEPTH_TEST) & Attr::ON))
        return false;
    for (GLenum mode : {GLenum(GL_BLEND), GLenum(GL_ALPHA_TEST), GLenum(GL_STENCIL_TEST),
                        GLenum(GL_POLYGON_OFFSET_FILL), GLenum(GL_COLOR_LOGIC_OP), GLenum(GL_CULL_FACE)})
        if (setOn(mode))
            return false;
    for (unsigned plane = 0; plane < 6; ++plane)
        if (setOn(GL_CLIP_PLANE0 + plane))
            return false;
    if (s->getAttribute(Attr::PROGRAM))
        return false;
    if (const auto* fill = dynamic_cast<const osg::PolygonMode*>(s->getAttribute(Attr::POLYGONMODE)))
        if (fill->getMode(osg::PolygonMode::FRONT) != osg::PolygonMode::FILL ||
            fill->getMode(osg::PolygonMode::BACK) != osg::PolygonMode::FILL)
            return false;
    if (const auto* depth = dynamic_cast<const osg::Depth*>(s->getAttribute(Attr::DEPTH)))
        if (!depth->getWriteMask() ||
            (depth->getFunction() != osg::Depth::LESS && depth->getFunction() != osg::Depth::LEQUAL))
            return false;
    return true;
}

// The faces of a part drawn as one run of quads or triangles, when they bound a closed
// convex solid: each face planar, every vertex on the inner side of every face, every
// edge shared by two faces. Their planes face outward.
bool closedConvexFaces(const osg::Geometry& g, std::vector<rtEntityBatch::Face>& faces)
{
    faces.clear();
    const GLenum mode = g.getPrimitiveSet(0)->getMode();
    const unsigned k = mode == GL_QUADS ? 4 : mode == GL_TRIANGLES ? 3 : 0;
    const auto& v = *static_cast<const osg::Vec3Array*>(g.getVertexArray());
    const unsigned n = v.getNumElements();
    if (k == 0 || n < 4 * k || n % k != 0)
        return false;
    osg::Vec3d centre;
    for (const osg::Vec3& p : v)
        centre += osg::Vec3d(p);
    centre /= n;
    const double eps = 1e-5 * std::max(1e-3, double(g.getBound().radius()));
    std::map<std::pair<osg::Vec3, osg::Vec3>, int> edges;
    for (unsigned first = 0; first < n; first += k) {
        osg::Vec3d normal, middle;  // Newell's normal of the polygon
        for (unsigned i = 0; i < k; ++i) {
            const osg::Vec3d a = v[first + i], b = v[first + (i + 1) % k];
            normal += osg::Vec3d((a.y() - b.y()) * (a.z() + b.z()), (a.z() - b.z()) * (a.x() + b.x()),
                                 (a.x() - b.x()) * (a.y() + b.y()));
            middle += a;
            const auto key = v[first + i] < v[first + (i + 1) % k]
                                 ? std::make_pair(v[first + i], v[first + (i + 1) % k])
                                 : std::make_pair(v[first + (i + 1) % k], v[first + i]);
            ++edges[key];
        }
        middle /= k;
        if (normal.normalize() <= 0)
            return false;
        const double side = normal * (middle - centre);
        if (std::abs(side) <= eps)
            return false;
        if (side < 0)
            normal = -normal;
        const double offset = normal * middle;
        for (unsigned i = 0; i < k; ++i)
            if (std::abs(normal * osg::Vec3d(v[first + i]) - offset) > eps)
                return false;
        faces.push_back({osg::Vec3(normal), float(offset), first, k});
    }
    for (const rtEntityBatch::Face& f : faces)
        for (const osg::Vec3& p : v)
            if (osg::Vec3d(f.normal) * osg::Vec3d(p) > f.offset + eps)
                return false;
    for (const auto& [edge, count] : edges)
        if (count != 2)
            return false;
    return true;
}

// The box of the vertices a merged part draws: its arrays keep their size from one
// frame to the next, and what lies past the vertices drawn is stale.
struct DrawnBox : osg::Drawable::ComputeBoundingBoxCallback {
    unsigned used = 0;
    osg::BoundingBox computeBound(const osg::Drawable& drawable) const override
    {
        osg::BoundingBox box;
        const auto* v = static_cast<const osg::Vec3Array*>(drawable.asGeometry()->getVertexArray());
        for (unsigned k = 0; k < used && k < v->size(); ++k)
            box.expandBy((*v)[k]);
        return box;
    }
};

// The largest factor by which the matrix stretches a length.
double largestScale(const osg::Matrixd& m)
{
    return std::sqrt(std::max({m(0, 0) * m(0, 0) + m(0, 1) * m(0, 1) + m(0, 2) * m(0, 2),
                               m(1, 0) * m(1, 0) + m(1, 1) * m(1, 1) + m(1, 2) * m(1, 2),
                               m(2, 0) * m(2, 0) + m(2, 1) * m(2, 1) + m(2, 2) * m(2, 2)}));
}

}  // namespace

// What the batch knows of one model: its parts (each drawable with the state sets above
// it and the transforms that carry it), shared by every entity of the model.
struct rtEntityBatch::Model : osg::Referenced {
    struct Part {
        osg::ref_ptr<osg::Geometry> source;
        std::vector<osg::ref_ptr<osg::StateSet>> states;  // from the model's root down
        int transform = -1;                               // innermost transform above it
        int geode = -1;
        bool oneRun = false;                     // a single run over all its vertices
        std::vector<std::vector<GLuint>> lists;  // else each primitive set's indices
        // A part that bounds a closed convex solid, drawn where its back faces are hidden:
        // its faces, of which each entity gives only those turned toward the eye.
        std::vector<Face> faces;
        bool hidesBackFaces = false;
    };
    // One part of every entity in view, in a camera's frame.
    struct Merged {
        osg::ref_ptr<osg::Geometry> geometry;
        osg::ref_ptr<osg::Vec3Array> vertices, normals;
        osg::ref_ptr<osg::DrawArrays> run;
        std::vector<osg::ref_ptr<osg::DrawElementsUInt>> lists;  // one per primitive set of the part
        osg::ref_ptr<DrawnBox> box;
        unsigned instances = 0;
        unsigned used = 0;     // vertices given
        unsigned laidOut = 0;  // entity places whose colours, coordinates and indices are in
    };

    std::vector<Part> parts;
    std::vector<int> transformParent;  // per transform, the transform above it (-1 none)
    std::vector<int> geodeTransform;   // per geode, the transform above it
    // Per geode, its bounds in its own frame: the same for every entity, whose geodes
    // hold the same drawables.
    std::vector<osg::BoundingSphere> geodeBounds;
    std::map<const osg::Camera*, std::vector<Merged>> drawn;
    std::vector<Merged>* current = nullptr;

    Merged& merged(unsigned part);
    void layOut(Merged& m, const Part& p, unsigned instances) const;
    // One entity's copy of the part moved into the camera frame by `eye` (part to
    // camera); with `frontOnly`, of a closed convex part only the faces turned toward
    // the eye, when the part lies wholly beyond the near plane at `zNear`.
    void append(Merged& m, const Part& p, const osg::Matrixd& eye, bool frontOnly, double zNear) const;
};

// An entity's switch as the entity builds it, and its own transforms in the order of
// its model's.
struct rtEntityBatch::Entry : osg::Referenced {
    osg::ref_ptr<Model> model;  // null: culled through its own tree
    osg::Switch* entitySwitch = nullptr;
    osg::PositionAttitudeTransform *position = nullptr, *attitude = nullptr, *modelTransform = nullptr;
    osg::Node *modelNode = nullptr, *track = nullptr;
    osg::Group *eye = nullptr, *lookAt = nullptr;
    std::vector<osg::Transform*> transforms;

    // The entity's bounds in the entity group's frame: its model's, placed as the cull
    // places it, where the scene would measure every transform of its tree anew.
    osg::BoundingSphere sphere() const
    {
        const osg::BoundingSphere& local = modelNode->getBound();
        if (!local.valid())
            return local;
        osg::Matrixd m;
        position->computeLocalToWorldMatrix(m, nullptr);
        attitude->computeLocalToWorldMatrix(m, nullptr);
        modelTransform->computeLocalToWorldMatrix(m, nullptr);
        return osg::BoundingSphere(local.center() * m, static_cast<float>(local.radius() * largestScale(m)));
    }

    // Still as built: nothing docked onto it, its nodes where they were.
    bool inShape() const
    {
        return entitySwitch->getNumChildren() == 1 && entitySwitch->getChild(0) == position &&
               entitySwitch->getValue(0) && position->getNumChildren() == 1 && position->getChild(0) == attitude &&
               attitude->getNumChildren() == 1 && attitude->getChild(0) == modelTransform &&
               modelTransform->getNumChildren() == 4 && modelTransform->getChild(0) == modelNode &&
               modelTransform->getChild(1) == track && modelTransform->getChild(2) == eye &&
               modelTransform->getChild(3) == lookAt && eye->getNumChildren() == 1 && lookAt->getNumChildren() == 1;
    }
};

namespace {

using Model = rtEntityBatch::Model;

// The vertex indices of each primitive set of the geometry, in drawing order.
std::vector<std::vector<GLuint>> indicesOf(const osg::Geometry& g)
{
    std::vector<std::vector<GLuint>> lists;
    for (unsigned s = 0; s < g.getNumPrimitiveSets(); ++s) {
        std::vector<GLuint>& one = lists.emplace_back();
        const osg::PrimitiveSet* from = g.getPrimitiveSet(s);
        if (const auto* run = dynamic_cast<const osg::DrawArrays*>(from)) {
            for (GLint k = 0; k < run->getCount(); ++k)
                one.push_back(GLuint(run->getFirst() + k));
        } else {
            const auto* e = static_cast<const osg::DrawElements*>(from);
            for (unsigned k = 0; k < e->getNumIndices(); ++k)
                one.push_back(e->index(k));
        }
    }
    return lists;
}

// The parts of one entity's model node found by a walk in child order.
struct Walk {
    std::vector<Model::Part> parts;
    std::vector<int> transformParent, geodeTransform;
    std::vector<osg::Transform*> transforms;
    std::vector<osg::Geode*> geodes;
    std::vector<osg::StateSet*> states;

    bool visit(osg::Node* node, int transform, int geode)
    {
        if (!plainNode(*node) || !plainState(node->getStateSet()))
            return false;
        if (osg::StateSet* s = node->getStateSet())
            states.push_back(s);
        bool ok = true;
        if (osg::Geometry* g = node->asGeometry()) {
            ok = geode >= 0 && plainGeometry(*g);
            if (ok) {
                Model::Part part;
                part.source = g;
                for (osg::StateSet* s : states)
                    part.states.emplace_back(s);
                part.transform = transform;
                part.geode = geode;
                const auto* run =
                    g->getNumPrimitiveSets() == 1 ? dynamic_cast<osg::DrawArrays*>(g->getPrimitiveSet(0)) : nullptr;
                part.oneRun =
                    run && run->getFirst() == 0 && unsigned(run->getCount()) == g->getVertexArray()->getNumElements();
                if (!part.oneRun)
                    part.lists = indicesOf(*g);
                part.hidesBackFaces = part.oneRun && g->getColorArray()->getBinding() == osg::Array::BIND_OVERALL &&
                                      g->getNumTexCoordArrays() == 0 && closedConvexFaces(*g, part.faces);
                for (const osg::ref_ptr<osg::StateSet>& state : part.states)
                    part.hidesBackFaces = part.hidesBackFaces && hidesBackFaces(state.get());
                parts.push_back(part);
            }
        } else if (isA(*node, typeid(osg::Geode))) {
            auto* geodeNode = static_cast<osg::Geode*>(node);
            const int slot = static_cast<int>(geodes.size());
            geodes.push_back(geodeNode);
            geodeTransform.push_back(transform);
            for (unsigned i = 0; ok && i < geodeNode->getNumChildren(); ++i)
                ok = visit(geodeNode->getChild(i), transform, slot);
        } else if (isA(*node, typeid(osg::MatrixTransform)) || isA(*node, typeid(osg::PositionAttitudeTransform)) ||
                   isA(*node, typeid(osgSim::DOFTransform))) {
            auto* t = static_cast<osg::Transform*>(node);
            ok = t->getReferenceFrame() == osg::Transform::RELATIVE_RF;
            const int slot = static_cast<int>(transforms.size());
            transforms.push_back(t);
            transformParent.push_back(transform);
            for (unsigned i = 0; ok && i < t->getNumChildren(); ++i)
                ok = visit(t->getChild(i), slot, -1);
        } else if (isA(*node, typeid(osg::Group))) {
            osg::Group* group = node->asGroup();
            for (unsigned i = 0; ok && i < group->getNumChildren(); ++i)
                ok = visit(group->getChild(i), transform, -1);
        } else {
            ok = false;  // switches, levels of detail, billboards...: the scene's cull knows them
        }
        if (node->getStateSet())
            states.pop_back();
        return ok;
    }

    bool sameModel(const Model& m) const
    {
        if (m.parts.size() != parts.size() || m.transformParent != transformParent ||
            m.geodeTransform != geodeTransform)
            return false;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Model::Part &a = m.parts[i], &b = parts[i];
            if (a.source != b.source || a.states != b.states || a.transform != b.transform || a.geode != b.geode)
                return false;
        }
        return true;
    }
};

template <class T>
void growTo(T& array, std::size_t n)
{
    if (array.size() < n)
        array.resize(std::max(n, array.size() * 2));
}

}  // namespace

Model::Merged& Model::merged(unsigned part)
{
    Merged& m = (*current)[part];
    if (m.geometry)
        return m;
    const Part& p = parts[part];
    const osg::Geometry& source = *p.source;
    m.geometry = new osg::Geometry;
    m.geometry->setDataVariance(osg::Object::DYNAMIC);
    m.geometry->setUseDisplayList(false);
    m.geometry->setUseVertexBufferObjects(true);
    m.vertices = new osg::Vec3Array;
    m.normals = new osg::Vec3Array;
    m.geometry->setVertexArray(m.vertices.get());
    m.geometry->setNormalArray(m.normals.get(), osg::Array::BIND_PER_VERTEX);
    m.box = new DrawnBox;
    m.geometry->setComputeBoundingBoxCallback(m.box.get());
    const osg::Array* colours = source.getColorArray();
    if (colours->getBinding() == osg::Array::BIND_OVERALL)
        m.geometry->setColorArray(const_cast<osg::Array*>(colours), osg::Array::BIND_OVERALL);
    else
        m.geometry->setColorArray(new osg::Vec4Array, osg::Array::BIND_PER_VERTEX);
    for (unsigned unit = 0; unit < source.getNumTexCoordArrays(); ++unit)
        if (source.getTexCoordArray(unit))
            m.geometry->setTexCoordArray(unit, new osg::Vec2Array, osg::Array::BIND_PER_VERTEX);
    if (p.oneRun) {
        m.run = new osg::DrawArrays(source.getPrimitiveSet(0)->getMode(), 0, 0);
        m.geometry->addPrimitiveSet(m.run.get());
    } else {
        for (unsigned i = 0; i < source.getNumPrimitiveSets(); ++i) {
            m.lists.emplace_back(new osg::DrawElementsUInt(source.getPrimitiveSet(i)->getMode()));
            m.geometry->addPrimitiveSet(m.lists.back().get());
        }
    }
    return m;
}

// Colours, texture coordinates and indices are the same for every entity: they are
// laid out once for as many entities as have been in view at once.
void Model::layOut(Merged& m, const Part& p, unsigned instances) const
{
    if (instances <= m.laidOut)
        return;
    const osg::Geometry& source = *p.source;
    const unsigned n = source.getVertexArray()->getNumElements();
    const unsigned from = m.laidOut;
    const unsigned to = std::max(instances, m.laidOut * 2);
    if (source.getColorArray()->getBinding() == osg::Array::BIND_PER_VERTEX) {
        const auto& c = *static_cast<const osg::Vec4Array*>(source.getColorArray());
        auto& out = *static_cast<osg::Vec4Array*>(m.geometry->getColorArray());
        out.resize(std::size_t(to) * n);
        for (unsigned k = from; k < to; ++k)
            std::copy(c.begin(), c.begin() + n, out.begin() + std::ptrdiff_t(k) * n);
        out.dirty();
    }
    for (unsigned unit = 0; unit < source.getNumTexCoordArrays(); ++unit) {
        const auto* t = static_cast<const osg::Vec2Array*>(source.getTexCoordArray(unit));
        if (!t)
            continue;
        auto& out = *static_cast<osg::Vec2Array*>(m.geometry->getTexCoordArray(unit));
        out.resize(std::size_t(to) * n);
        for (unsigned k = from; k < to; ++k)
            std::copy(t->begin(), t->begin() + n, out.begin() + std::ptrdiff_t(k) * n);
        out.dirty();
    }
    m.laidOut = to;
}

void Model::append(Merged& m, const Part& p, const osg::Matrixd& eye, bool frontOnly, double zNear) const
{
    float nm[9];
    if (!normalMatrix(eye, nm))
        return;
    const auto& v = *static_cast<const osg::Vec3Array*>(p.source->getVertexArray());
    const auto& nv = *static_cast<const osg::Vec3Array*>(p.source->getNormalArray());
    const unsigned n = v.getNumElements();
    float e[12];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            e[r * 3 + c] = static_cast<float>(eye(r, c));

    // Which faces the eye sees: where it lies on their outer side. Seeing none, it is
    // inside the solid, which then shows all of its faces from within.
    thread_local std::vector<char> seen;
    bool culling = frontOnly && p.hidesBackFaces;
    if (culling) {
        const osg::BoundingSphere& b = p.source->getBound();
        const osg::Vec3d centre = osg::Vec3d(b.center()) * eye;
        const double radius = b.radius() * largestScale(eye);
        culling = centre.z() + radius < -zNear;  // the near plane cuts no face open
    }
    unsigned count = n;
    if (culling) {
        // The eye in the part's own frame: minus the translation through the inverse.
        osg::Vec3 at;
        for (int j = 0; j < 3; ++j)
            at[j] = -(e[9] * nm[j * 3] + e[10] * nm[j * 3 + 1] + e[11] * nm[j * 3 + 2]);
        seen.resize(p.faces.size());
        count = 0;
        for (std::size_t f = 0; f < p.faces.size(); ++f) {
            seen[f] = p.faces[f].normal * at > p.faces[f].offset;
            count += seen[f] ? p.faces[f].count : 0;
        }
        culling = count > 0;
        if (!culling)
            count = n;
    }

    const std::size_t at = m.used;
    growTo(*m.vertices, at + count);
    growTo(*m.normals, at + count);
    osg::Vec3* out = &(*m.vertices)[at];
    osg::Vec3* outN = &(*m.normals)[at];
    const bool each = nv.getBinding() == osg::Array::BIND_PER_VERTEX;
    auto copy = [&](unsigned from, unsigned to) {
        for (unsigned k = from; k < to; ++k, ++out, ++outN) {
            const osg::Vec3& a = v[k];
            out->set(a.x() * e[0] + a.y() * e[3] + a.z() * e[6] + e[9],
                     a.x() * e[1] + a.y() * e[4] + a.z() * e[7] + e[10],
                     a.x() * e[2] + a.y() * e[5] + a.z() * e[8] + e[11]);
            const osg::Vec3& b = each ? nv[k] : nv[0];
            outN->set(b.x() * nm[0] + b.y() * nm[3] + b.z() * nm[6], b.x() * nm[1] + b.y() * nm[4] + b.z() * nm[7],
                      b.x() * nm[2] + b.y() * nm[5] + b.z() * nm[8]);
        }
    };
    if (culling) {
        for (std::size_t f = 0; f < p.faces.size(); ++f)
            if (seen[f])
                copy(p.faces[f].first, p.faces[f].first + p.faces[f].count);
    } else {
        copy(0, n);
    }
    m.used += count;
    ++m.instances;
}

namespace {

// The entity group's bounds as the scene's own would be (the box of its shown children's
// spheres gives the centre, the farthest sphere the radius), with each entity the batch
// draws measured from its model's bounds and its transforms: the viewer asks for the
// scene's bounds every frame, and every entity has moved since.
struct GroupBound : osg::Node::ComputeBoundingSphereCallback {
    osg::BoundingSphere computeBound(const osg::Node& node) const override
    {
        const osg::Group* group = node.asGroup();
        if (!group)
            return osg::BoundingSphere();
        const osg::Switch* asSwitch = node.asSwitch();
        thread_local std::vector<osg::BoundingSphere> spheres;
        spheres.clear();
        for (unsigned i = 0; i < group->getNumChildren(); ++i) {
            if (asSwitch && !asSwitch->getValue(i))
                continue;
            const osg::Node* child = group->getChild(i);
            const osg::Transform* transform = child->asTransform();
            if (transform && transform->getReferenceFrame() != osg::Transform::RELATIVE_RF)
                continue;
            const auto* entry = dynamic_cast<const rtEntityBatch::Entry*>(child->getUserData());
            spheres.push_back(entry && entry->model && entry->inShape() ? entry->sphere() : child->getBound());
        }
        osg::BoundingBox box;
        for (const osg::BoundingSphere& s : spheres)
            box.expandBy(s);
        osg::BoundingSphere all;
        if (!box.valid())
            return all;
        all._center = box.center();
        all._radius = 0;
        for (const osg::BoundingSphere& s : spheres)
            all.expandRadiusBy(s);
        return all;
    }
};

}  // namespace

rtEntityBatch::rtEntityBatch() : identity_(new osg::RefMatrixd), groupBound_(new GroupBound) {}

osg::Node::ComputeBoundingSphereCallback* rtEntityBatch::groupBound() const { return groupBound_.get(); }

rtEntityBatch::~rtEntityBatch() = default;

rtEntityBatch::Entry* rtEntityBatch::entryOf(osg::Node* child)
{
    if (osg::Referenced* data = child->getUserData())
        return dynamic_cast<Entry*>(data);
    if (!isA(*child, typeid(osg::Switch)))
        return nullptr;
    // First met: is it an entity's switch as the entity builds it, over a model the
    // batch can draw?
    osg::ref_ptr<Entry> entry = new Entry;
    child->setUserData(entry.get());
    Entry& e = *entry;
    e.entitySwitch = static_cast<osg::Switch*>(child);
    auto pat = [](osg::Node* n) -> osg::PositionAttitudeTransform* {
        if (!n || !isA(*n, typeid(osg::PositionAttitudeTransform)) || !plainNode(*n) || n->getStateSet())
            return nullptr;
        auto* t = static_cast<osg::PositionAttitudeTransform*>(n);
        return t->getReferenceFrame() == osg::Transform::RELATIVE_RF ? t : nullptr;
    };
    auto empty = [](osg::Node* n) { return n && isA(*n, typeid(osg::Node)) && plainNode(*n) && !n->getStateSet(); };
    if (!plainNode(*child) || child->getStateSet() || e.entitySwitch->getNumChildren() != 1)
        return &e;
    e.position = pat(e.entitySwitch->getChild(0));
    e.attitude = e.position && e.position->getNumChildren() == 1 ? pat(e.position->getChild(0)) : nullptr;
    e.modelTransform = e.attitude && e.attitude->getNumChildren() == 1 ? pat(e.attitude->getChild(0)) : nullptr;
    if (!e.modelTransform || e.modelTransform->getNumChildren() != 4)
        return &e;
    e.modelNode = e.modelTransform->getChild(0);
    e.track = e.modelTransform->getChild(1);
    e.eye = pat(e.modelTransform->getChild(2));
    e.lookAt = pat(e.modelTransform->getChild(3));
    if (!empty(e.track) || !e.eye || !e.lookAt || e.eye->getNumChildren() != 1 || e.lookAt->getNumChildren() != 1 ||
        !empty(e.eye->getChild(0)) || !empty(e.lookAt->getChild(0)))
        return &e;

    Walk walk;
    if (!walk.visit(e.modelNode, -1, -1) || walk.parts.empty())
        return &e;
    for (const osg::ref_ptr<Model>& m : models_)
        if (walk.sameModel(*m))
            e.model = m;
    if (!e.model) {
        e.model = new Model;
        e.model->parts = walk.parts;
        e.model->transformParent = walk.transformParent;
        e.model->geodeTransform = walk.geodeTransform;
        for (const osg::Geode* geode : walk.geodes)
            e.model->geodeBounds.push_back(geode->getBound());
        models_.push_back(e.model);
    }
    e.transforms = walk.transforms;
    return &e;
}

void rtEntityBatch::operator()(osg::Node* node, osg::NodeVisitor* nv)
{
    osgUtil::CullVisitor* cv = nv ? nv->asCullVisitor() : nullptr;
    osg::Group* group = node->asGroup();
    if (cv)
        batched_ = ownTree_ = 0;
    if (!enabled || !cv || !group) {
        seen_.clear();
        traverse(node, nv);
        return;
    }
    touched_.clear();
    // Back faces can be left out where the state in force above the entities hides them
    // and the projection says where the near plane lies.
    frontOnly_ = true;
    for (const osgUtil::StateGraph* sg = cv->getCurrentStateGraph(); sg && frontOnly_; sg = sg->_parent)
        frontOnly_ = hidesBackFaces(sg->getStateSet());
    double left = 0, right = 0, bottom = 0, top = 0, zFar = 0;
    const osg::RefMatrix* projection = cv->getProjectionMatrix();
    if (!projection || !(projection->getFrustum(left, right, bottom, top, zNear_, zFar) ||
                         projection->getOrtho(left, right, bottom, top, zNear_, zFar)))
        frontOnly_ = false;
    const osg::Switch* asSwitch = node->asSwitch();
    const osg::Matrixd view = *cv->getModelViewMatrix();
    for (unsigned i = 0; i < group->getNumChildren(); ++i) {
        if (asSwitch && !asSwitch->getValue(i))
            continue;
        osg::Node* child = group->getChild(i);
        if (!cv->validNodeMask(*child))
            continue;
        // The entry of the child in this place last time, without a look at the child's
        // user data; a child that moved or is new is looked up.
        if (seen_.size() <= i)
            seen_.resize(i + 1);
        Seen& seen = seen_[i];
        if (seen.child != child) {
            seen.child = child;
            seen.entry = entryOf(child);
        }
        Entry* entry = seen.entry;
        if (entry && entry->model && entry->inShape()) {
            cullEntity(*cv, *entry, view);
            ++batched_;
        } else {
            child->accept(*cv);
            ++ownTree_;
        }
    }
    // Places past the last child hold no one: the nodes they kept go.
    if (seen_.size() > group->getNumChildren())
        seen_.resize(group->getNumChildren());
    for (Model* model : touched_)
        emit(*cv, *model);
}

bool rtEntityBatch::cullEntity(osgUtil::CullVisitor& cv, Entry& e, const osg::Matrixd& view)
{
    // The model frame in the entity group's: the position, attitude and model
    // transforms, outermost first, as the cull would stack them.
    osg::Matrixd frame;
    e.position->computeLocalToWorldMatrix(frame, &cv);
    e.attitude->computeLocalToWorldMatrix(frame, &cv);
    e.modelTransform->computeLocalToWorldMatrix(frame, &cv);
    osg::CullingSet& culling = cv.getCurrentCullingSet();
    auto culled = [&](const osg::BoundingSphere& local, const osg::Matrixd& m) {
        if (!local.valid())
            return true;
        return culling.isCulled(
            osg::BoundingSphere(local.center() * m, static_cast<float>(local.radius() * largestScale(m))));
    };
    if (culled(e.modelNode->getBound(), frame))
        return false;

    Model& model = *e.model;
    thread_local std::vector<osg::Matrixd> placed;  // each transform's frame in the entity group's
    thread_local std::vector<char> geodeCulled;
    placed.resize(e.transforms.size());
    for (std::size_t t = 0; t < e.transforms.size(); ++t) {
        osg::Matrixd local;
        e.transforms[t]->computeLocalToWorldMatrix(local, &cv);
        const int parent = model.transformParent[t];
        placed[t] = local * (parent >= 0 ? placed[std::size_t(parent)] : frame);
    }
    geodeCulled.resize(model.geodeBounds.size());
    for (std::size_t g = 0; g < model.geodeBounds.size(); ++g) {
        const int t = model.geodeTransform[g];
        geodeCulled[g] = culled(model.geodeBounds[g], t >= 0 ? placed[std::size_t(t)] : frame);
    }

    if (!model.current) {
        model.current = &model.drawn[cv.getCurrentCamera()];
        model.current->resize(model.parts.size());
        for (Model::Merged& m : *model.current)
            m.instances = m.used = 0;
        touched_.push_back(&model);
    }
    for (std::size_t p = 0; p < model.parts.size(); ++p) {
        const Model::Part& part = model.parts[p];
        if (geodeCulled[std::size_t(part.geode)])
            continue;
        const osg::Matrixd& at = part.transform >= 0 ? placed[std::size_t(part.transform)] : frame;
        model.append(model.merged(static_cast<unsigned>(p)), part, at * view, frontOnly_, zNear_);
    }
    return true;
}

void rtEntityBatch::emit(osgUtil::CullVisitor& cv, Model& model)
{
    for (std::size_t p = 0; p < model.parts.size(); ++p) {
        Model::Merged& m = (*model.current)[p];
        if (m.instances == 0)
            continue;
        const Model::Part& part = model.parts[p];
        const unsigned n = part.source->getVertexArray()->getNumElements();
        model.layOut(m, part, m.instances);
        // The arrays only grow: a buffer of another size each frame would be made anew.
        growTo(*m.vertices, m.used);
        growTo(*m.normals, m.used);
        m.box->used = m.used;
        m.vertices->dirty();
        m.normals->dirty();
        if (m.run) {
            m.run->setCount(static_cast<GLsizei>(m.used));
        } else {
            // Each entity's copy of a primitive set, one after the other; the lists only
            // grow when more entities than ever are in view.
            for (std::size_t s = 0; s < m.lists.size(); ++s) {
                osg::DrawElementsUInt& list = *m.lists[s];
                const std::vector<GLuint>& one = part.lists[s];
                const std::size_t want = one.size() * m.instances;
                if (list.size() > want)
                    list.resize(want);
                for (std::size_t k = one.empty() ? m.instances : list.size() / one.size(); k < m.instances; ++k)
                    for (GLuint index : one)
                        list.push_back(GLuint(k * n + index));
                list.dirty();
            }
        }
        m.geometry->dirtyBound();

        for (const osg::ref_ptr<osg::StateSet>& s : part.states)
            cv.pushStateSet(s.get());
        if (cv.getComputeNearFarMode() != osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR)
            cv.updateCalculatedNearFar(*identity_, *m.geometry, false);
        cv.addDrawable(m.geometry.get(), identity_.get());
        for (std::size_t s = 0; s < part.states.size(); ++s)
            cv.popStateSet();
    }
    model.current = nullptr;
}
