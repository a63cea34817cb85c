/*
 * Keeps one shared object whose calls have an order: register the factories, initialize, then
 * create scenarios. Scenarios and characters read the factories, settings and viewer directly from
 * its public members.
 */
#pragma once
// This library's own SDK back end: the log, the registered factories, the defaults and
// the state of initialisation, on the scene library.

#include <cstdio>
#include <string>

#include <osg/observer_ptr>
#include <osgViewer/Viewer>

#include "diguy/diguy.h"

class OsgScenario;

class OsgSdk : public diguySdk {
public:
    static OsgSdk& instance();

    void logFileEnable(int level, const char* path, int truncate) override;
    void logStdoutEnable(int level) override;
    void logText(int level, const char* text) override;
    void setFactory(int index, void (*factory)()) override;
    void getDefaults(diguyGraphicsDefaults* defaults) override;
    int initialize(const diguyGraphicsDefaults* defaults) override;
    diguyScenario* createScenario() override;
    void destroyScenario(diguyScenario* scenario) override;
    void deinitialize() override;
    void osgSetViewer(void* viewer) override;
    void osgAttach(diguyScenario* scenario, void* parent) override;

    // The factories as registered (null when not).
    diguy_link_create_func link = nullptr;
    diguy_shape_create_func shape = nullptr;
    diguy_mesh_create_func mesh = nullptr;
    diguy_state_create_func state = nullptr;
    diguy_material_create_func material = nullptr;
    diguy_texture_create_func texture = nullptr;
    diguy_shader_program_create_func shaderProgram = nullptr;
    diguy_shader_instance_create_func shaderInstance = nullptr;

    // True only between a successful initialize and the next deinitialize or failed initialize;
    // createScenario depends on it.
    bool initialised = false;
    diguyGraphicsDefaults settings;
    // Becomes null by itself when the viewer is deleted, so it must be locked before use.
    osg::observer_ptr<osgViewer::Viewer> viewer;

private:
    // Private, so outside code cannot delete the shared object through this type.
    ~OsgSdk() override;
    FILE* logFile_ = nullptr;
    // At -1, messages of level 0 and above are not written.
    int fileLevel_ = -1;
    int stdoutLevel_ = -1;
};
