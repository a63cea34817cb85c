/*
 * Holds the SDK's shared state and supplies plain OSG versions of the factories. Factories are
 * registered by slot, initialize checks them and opens the way for createScenario, and characters
 * then call them through the stored pointers. osgAttach hangs a scenario's figures in the
 * program's scene, while the viewer is only observed. The free functions at the end match the
 * factory signatures and return new objects that the caller must take into a ref_ptr.
 */
#include "diguy/OsgSdk.h"

#include <osg/AlphaFunc>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/Program>
#include <osg/Texture2D>
#include <osg/Uniform>

#include "diguy/OsgScenario.h"
#include "diguy/diguyOsg.h"

namespace {
// The attach group's bound: the figures', which sit under the never-culled root.
class FiguresBound : public osg::Node::ComputeBoundingSphereCallback {
public:
    // Observes the figures without owning them, so the callback can outlive the scenario; once
    // they are gone the bound is an empty sphere.
    explicit FiguresBound(osg::Group* figures) : figures_(figures) {}
    osg::BoundingSphere computeBound(const osg::Node&) const override
    {
        osg::ref_ptr<osg::Group> figures;
        return figures_.lock(figures) ? figures->getBound() : osg::BoundingSphere();
    }

private:
    osg::observer_ptr<osg::Group> figures_;
};
}  // namespace

OsgSdk& OsgSdk::instance()
{
    // Never destroyed: static objects of the program may still end the SDK at exit.
    static OsgSdk* sdk = new OsgSdk;
    return *sdk;
}

OsgSdk::~OsgSdk()
{
    if (logFile_)
        fclose(logFile_);
}

// The old file is closed first, so the same path can be opened again. A null path or a failed open
// turns file logging off and sets the level back to -1.
void OsgSdk::logFileEnable(int level, const char* path, int truncate)
{
    if (logFile_)
        fclose(logFile_);
    logFile_ = path ? fopen(path, truncate ? "w" : "a") : nullptr;
    fileLevel_ = logFile_ ? level : -1;
}

void OsgSdk::logStdoutEnable(int level) { stdoutLevel_ = level; }

// File and console have separate limits: with the file at 3 and the console at 1, a level 2
// message goes to the file only.
void OsgSdk::logText(int level, const char* text)
{
    if (logFile_ && level <= fileLevel_) {
        fputs(text, logFile_);
        // Flushed with each message, so the log is complete up to the last call even if the
        // program ends abruptly.
        fflush(logFile_);
    }
    if (level <= stdoutLevel_)
        fputs(text, stdout);
}

// Factories arrive as a generic function pointer and must be cast back to their exact type before
// being called. The slot numbers have to agree with the order given in diguySdk; other indexes are
// ignored, and null empties a slot.
void OsgSdk::setFactory(int index, void (*factory)())
{
    switch (index) {
    case 0: link = reinterpret_cast<diguy_link_create_func>(factory); break;
    case 1: shape = reinterpret_cast<diguy_shape_create_func>(factory); break;
    case 2: mesh = reinterpret_cast<diguy_mesh_create_func>(factory); break;
    case 3: state = reinterpret_cast<diguy_state_create_func>(factory); break;
    case 4: material = reinterpret_cast<diguy_material_create_func>(factory); break;
    case 5: texture = reinterpret_cast<diguy_texture_create_func>(factory); break;
    case 6: shaderProgram = reinterpret_cast<diguy_shader_program_create_func>(factory); break;
    case 7: shaderInstance = reinterpret_cast<diguy_shader_instance_create_func>(factory); break;
    default: break;
    }
}

void OsgSdk::getDefaults(diguyGraphicsDefaults* defaults)
{
    // The values come from the member initialisers of the struct, so a change there changes the
    // defaults too.
    if (defaults)
        *defaults = diguyGraphicsDefaults{};
}

int OsgSdk::initialize(const diguyGraphicsDefaults* defaults)
{
    // Cleared before the checks, so a failed second call also stops createScenario until a later
    // one succeeds. The earlier settings stay in place on failure.
    initialised = false;
    if (!defaults || defaults->version != 1 || defaults->lod_count < 1 || defaults->max_characters < 1) {
        logText(2, "graphics defaults unusable\n");
        return 1;
    }
    // All eight are required, the shader ones even when use_shader_programs is 0.
    if (!link || !shape || !mesh || !state || !material || !texture || !shaderProgram || !shaderInstance) {
        logText(2, "graphics factory missing\n");
        return 1;
    }
    // Copied, so the caller's struct need not outlive the call.
    settings = *defaults;
    initialised = true;
    return 0;
}

// The caller owns the scenario and gives it back through destroyScenario.
diguyScenario* OsgSdk::createScenario() { return initialised ? new OsgScenario(*this) : nullptr; }

void OsgSdk::destroyScenario(diguyScenario* scenario) { delete scenario; }

// Factories and settings are kept, so initialize can be called again without registering anew.
// Existing scenarios are not deleted here.
void OsgSdk::deinitialize()
{
    initialised = false;
    viewer = nullptr;
}

// The pointer must have been an osgViewer::Viewer pointer when it became void, since the cast
// cannot check it. The caller keeps the viewer alive.
void OsgSdk::osgSetViewer(void* v) { viewer = static_cast<osgViewer::Viewer*>(v); }

// A scenario of another back end or a null parent is ignored. The parent must really be an
// osg::Group, as void carries no type to test.
void OsgSdk::osgAttach(diguyScenario* scenario, void* parentIn)
{
    auto* own = dynamic_cast<OsgScenario*>(scenario);
    auto* parent = static_cast<osg::Group*>(parentIn);
    if (!own || !parent)
        return;
    osg::ref_ptr<osg::Group> attach = new osg::Group;
    attach->setName("diguyRootNode");
    attach->setComputeBoundingSphereCallback(new FiguresBound(own->instanceRoot.get()));
    parent->addChild(attach);
    // The figures' root goes beside the named group, not inside it; that group has no children of
    // its own here and takes its bound from the callback.
    parent->addChild(own->instanceRoot);
    // Set on the parent, so it reaches everything below it: fragments with alpha of 0.1 or less
    // are dropped.
    parent->getOrCreateStateSet()->setAttributeAndModes(new osg::AlphaFunc(osg::AlphaFunc::GREATER, 0.1f),
                                                        osg::StateAttribute::ON);
}

osg::MatrixTransform* diguy_osg_link_create(const char* name)
{
    auto* link = new osg::MatrixTransform;
    if (name)
        link->setName(name);
    return link;
}

osg::Geode* diguy_osg_shape_create(const char* name)
{
    auto* shape = new osg::Geode;
    if (name)
        shape->setName(name);
    return shape;
}

// Corners are not shared between faces, because each needs the normal of its own face: 6 faces of
// 4 give the 24 vertices drawn. Each face runs counter-clockwise seen from outside, and the rows
// of c follow the order of n. The arrays are new on each call, which the character relies on when
// it shifts them.
osg::Geometry* diguy_osg_mesh_create(float sx, float sy, float sz)
{
    const float x = sx / 2, y = sy / 2, z = sz / 2;
    // Six faces, four corners each, with their outward normals.
    const osg::Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const osg::Vec3 c[6][4] = {
        {{x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}}, {{-x, y, -z}, {-x, -y, -z}, {-x, -y, z}, {-x, y, z}},
        {{x, y, -z}, {-x, y, -z}, {-x, y, z}, {x, y, z}}, {{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}},
        {{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}}, {{-x, y, -z}, {x, y, -z}, {x, -y, -z}, {-x, -y, -z}},
    };
    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
    osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array;
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < 4; ++k) {
            vertices->push_back(c[f][k]);
            normals->push_back(n[f]);
        }
    auto* mesh = new osg::Geometry;
    mesh->setVertexArray(vertices);
    mesh->setNormalArray(normals, osg::Array::BIND_PER_VERTEX);
    mesh->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 24));
    return mesh;
}

osg::StateSet* diguy_osg_state_create() { return new osg::StateSet; }

osg::Material* diguy_osg_material_create(float r, float g, float b)
{
    auto* material = new osg::Material;
    material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(r, g, b, 1));
    // The 0.6 ratio is repeated in OsgCharacter::paint; change both together.
    material->setAmbient(osg::Material::FRONT_AND_BACK, osg::Vec4(r * 0.6f, g * 0.6f, b * 0.6f, 1));
    return material;
}

osg::Texture2D* diguy_osg_texture_create(const char* name)
{
    auto* texture = new osg::Texture2D;
    if (name)
        texture->setName(name);
    return texture;
}

// Colours come from the material, so repainting works with shaders too. With diffuse 0.5 and
// ambient 0.3, a face turned to light 1 gets 0.8 and one turned away 0.3. Alpha is fixed at 1,
// which passes the alpha test set in osgAttach.
osg::Program* diguy_osg_shader_program_create(const char* name)
{
    // Lit by the fixed-function light 0 and 1 terms; the uniform scales the colour.
    static const char* kVertex = "varying vec4 colour;\n"
                                 "void main() {\n"
                                 "  vec3 n = normalize(gl_NormalMatrix * gl_Normal);\n"
                                 "  float d = max(dot(n, normalize(gl_LightSource[1].position.xyz)), 0.0);\n"
                                 "  colour = gl_FrontMaterial.ambient + gl_FrontMaterial.diffuse * d;\n"
                                 "  gl_Position = ftransform();\n"
                                 "}\n";
    static const char* kFragment = "uniform float diguyDetail;\n"
                                   "varying vec4 colour;\n"
                                   "void main() { gl_FragColor = vec4(colour.rgb * diguyDetail, 1.0); }\n";
    auto* program = new osg::Program;
    if (name)
        program->setName(name);
    program->addShader(new osg::Shader(osg::Shader::VERTEX, kVertex));
    program->addShader(new osg::Shader(osg::Shader::FRAGMENT, kFragment));
    return program;
}

osg::Uniform* diguy_osg_shader_instance_create(const char* name, float value)
{
    // The fallback name must match the uniform declared in the fragment shader.
    return new osg::Uniform(name ? name : "diguyDetail", value);
}
