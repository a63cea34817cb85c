// The SDK's calls, each handed to the back end in use.
#include "diguy/diguy.h"

#include <cstdarg>
#include <cstdio>

#include "diguy/OsgSdk.h"
#include "diguy/diguyOsg.h"

namespace {
// Null means the default back end. The pointer is only borrowed: nothing here deletes it.
diguySdk* installed = nullptr;

// Gives the differently typed create functions one common pointer type for setFactory. The result
// must be cast back to its original type before it is called; the slot number passed beside it
// tells which type that was.
template <typename F>
void (*erase(F f))()
{
    return reinterpret_cast<void (*)()>(f);
}
}  // namespace

void diguy_set_sdk(diguySdk* sdk) { installed = sdk; }
// Looked up afresh on each call, so a change of back end applies from the next call on. Passing
// null to the setter returns to the default.
diguySdk* diguy_sdk() { return installed ? installed : &OsgSdk::instance(); }

void bdi_log_file_enable(int level, const char* path, int truncate)
{
    diguy_sdk()->logFileEnable(level, path, truncate);
}
void bdi_log_stdout_enable(int level) { diguy_sdk()->logStdoutEnable(level); }

void bdi_log_printf(int level, const char* format, ...)
{
    // The arguments are formatted here, so back ends receive finished text. Anything beyond 1023
    // characters is cut off.
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    diguy_sdk()->logText(level, text);
}

// The slot numbers 0 to 7 in these setters are a contract with each back end's setFactory;
// changing one means changing both sides.
void diguy_graphics_set_link_create_func(diguy_link_create_func f) { diguy_sdk()->setFactory(0, erase(f)); }
void diguy_graphics_set_shape_create_func(diguy_shape_create_func f) { diguy_sdk()->setFactory(1, erase(f)); }
void diguy_graphics_set_mesh_create_func(diguy_mesh_create_func f) { diguy_sdk()->setFactory(2, erase(f)); }
void diguy_graphics_set_state_create_func(diguy_state_create_func f) { diguy_sdk()->setFactory(3, erase(f)); }
void diguy_graphics_set_material_create_func(diguy_material_create_func f) { diguy_sdk()->setFactory(4, erase(f)); }
void diguy_graphics_set_texture_create_func(diguy_texture_create_func f) { diguy_sdk()->setFactory(5, erase(f)); }
void diguy_graphics_set_shader_program_create_func(diguy_shader_program_create_func f)
{
    diguy_sdk()->setFactory(6, erase(f));
}
void diguy_graphics_set_shader_instance_create_func(diguy_shader_instance_create_func f)
{
    diguy_sdk()->setFactory(7, erase(f));
}
void diguy_graphics_get_osg_defaults(diguyGraphicsDefaults* defaults) { diguy_sdk()->getDefaults(defaults); }
int diguy_graphics_initialize(const diguyGraphicsDefaults* defaults) { return diguy_sdk()->initialize(defaults); }
diguyScenario* diguy_create_scenario() { return diguy_sdk()->createScenario(); }
// Goes to the back end in use now, which is the scenario's creator only if none was switched in
// between.
void diguy_destroy_scenario(diguyScenario* scenario) { diguy_sdk()->destroyScenario(scenario); }
void diguy_deinitialize() { diguy_sdk()->deinitialize(); }

void diguy_osg_set_viewer(osgViewer::Viewer* viewer) { diguy_sdk()->osgSetViewer(viewer); }
void diguy_osg_attach_scenario(diguyScenario* scenario, osg::Group* parent)
{
    diguy_sdk()->osgAttach(scenario, parent);
}
