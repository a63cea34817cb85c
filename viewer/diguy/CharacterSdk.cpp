/*
 * Starts and ends the character SDK around one scenario pointer, which the frame passes and the
 * characters read through theDiguyScenario(). The pointer stays null until both initialisation and
 * scenario creation succeed, so its readers test it first. Shutdown also copes with a start that
 * failed half way.
 */
#include "CharacterSdk.h"

#include "core/rtOsg.h"
#include "diguy/diguy.h"
#include "diguy/diguyOsg.h"

// Returns a reference to the pointer so that start and shutdown can set it in place.
diguyScenario*& theDiguyScenario()
{
    static diguyScenario* scenario = nullptr;
    return scenario;
}

int initCharacterSdk(rtOsg& scene)
{
    bdi_log_file_enable(3, "diguy_log.txt", 1);
    bdi_log_stdout_enable(3);

    diguy_osg_set_viewer(scene.viewer.get());

    // The factories must be in place before diguy_graphics_initialize, which fails when one is
    // missing.
    diguy_graphics_set_link_create_func(diguy_osg_link_create);
    diguy_graphics_set_shape_create_func(diguy_osg_shape_create);
    diguy_graphics_set_mesh_create_func(diguy_osg_mesh_create);
    diguy_graphics_set_state_create_func(diguy_osg_state_create);
    diguy_graphics_set_material_create_func(diguy_osg_material_create);
    diguy_graphics_set_texture_create_func(diguy_osg_texture_create);
    diguy_graphics_set_shader_program_create_func(diguy_osg_shader_program_create);
    diguy_graphics_set_shader_instance_create_func(diguy_osg_shader_instance_create);

    diguyGraphicsDefaults defaults;
    diguy_graphics_get_osg_defaults(&defaults);
    defaults.use_shader_programs = 0;
    if (diguy_graphics_initialize(&defaults) != 0) {
        bdi_log_printf(2, "DI-Guy failed to initialize.\n");
        return 0;
    }

    diguyScenario* scenario = diguy_create_scenario();
    if (!scenario) {
        bdi_log_printf(2, "DI-Guy failed to create a scenario.\n");
        return 0;
    }
    theDiguyScenario() = scenario;

    diguy_osg_attach_scenario(scenario, scene.terrainGroup.get());
    scenario->set_automatic_graphics_lod_switching(1);
    scenario->set_character_culling_distance(-1.0);
    return 1;
}

void shutdownCharacterSdk()
{
    diguyScenario*& scenario = theDiguyScenario();
    if (scenario)
        diguy_destroy_scenario(scenario);
    // Cleared through the reference, so later readers find null and not a destroyed scenario.
    scenario = nullptr;
    diguy_deinitialize();
}
