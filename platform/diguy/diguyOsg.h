#pragma once
// The SDK's scene-graph layer: the viewer it draws for, its eight factories, and the
// attachment of a scenario's rendering under a group of the scene.

#include "diguy/diguy.h"

namespace osg {
class Group;
}
namespace osgViewer {
class Viewer;
}

void diguy_osg_set_viewer(osgViewer::Viewer* viewer);

osg::MatrixTransform* diguy_osg_link_create(const char* name);
osg::Geode* diguy_osg_shape_create(const char* name);
osg::Geometry* diguy_osg_mesh_create(float sizeX, float sizeY, float sizeZ);
osg::StateSet* diguy_osg_state_create();
osg::Material* diguy_osg_material_create(float red, float green, float blue);
osg::Texture2D* diguy_osg_texture_create(const char* name);
osg::Program* diguy_osg_shader_program_create(const char* name);
osg::Uniform* diguy_osg_shader_instance_create(const char* name, float value);

// Adds the attach group "diguyRootNode" (its bound computed from the characters) and a
// never-culled instance root holding the figures under the parent, and passes only
// fragments of alpha above 0.1 in the parent's state.
void diguy_osg_attach_scenario(diguyScenario* scenario, osg::Group* parent);
