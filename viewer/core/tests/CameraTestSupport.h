#pragma once
// A scene with a viewer and the three manipulators but no window, entities of the
// home's box model placed in it, and a game pad on a fake joystick.

#include <memory>

#include <osg/ArgumentParser>
#include <osgGA/TrackballManipulator>

#include "EntityTestSupport.h"
#include "FakeJoystick.h"
#include "core/GamePad.h"
#include "core/rtOsg.h"

namespace coretest {

struct CameraWorld {
    luDatabase db;
    rtModelCache cache;
    rtOsg scene;
    rtEntityMgr mgr;
    float runTime = 0;
    luModel* box = nullptr;

    CameraWorld()
    {
        box = addModel(db, "box", homeFile("Data/Models/box.osgt").c_str());
        db.dis.disabled = 0;
        db.terrains.reference = WCoord(0, 0, 0, 0);
        bindManager(mgr, db, cache, scene, runTime);
        rtEntityMgr::purgeAccumulator() = 0;

        int argc = 1;
        char name[] = "camera_test";
        char* argv[] = {name, nullptr};
        osg::ArgumentParser arguments(&argc, argv);
        scene.bind(&db);
        scene.buildRoot(&db, arguments);
        scene.labelGroup = new osg::Switch;
        scene.root->addChild(scene.entityGroup);
        scene.freeManipulator = new osgGA::TrackballManipulator(5);
        scene.followManipulator = new AttachedManipulator(10);
        scene.eyeManipulator = new EyeManipulator;
        scene.viewer->setSceneData(scene.root.get());
        scene.viewer->setCameraManipulator(scene.freeManipulator.get(), true);
        scene.entityList = &mgr;
    }
    ~CameraWorld()
    {
        gGamePad = nullptr;
        mgr.clear();
    }

    // A LAN entity of the box model at (x, y, z), built by one tick.
    rtEntity* addEntity(std::uint16_t number, float x = 0, float y = 0, float z = 0)
    {
        rtEntity* e = mgr.createFromLan(LanEntity(number, "e", "box").msg());
        mgr.updateState(LanState(number, x, y, z).msg());
        mgr.tick(1.0f / 30);
        return e;
    }
};

}  // namespace coretest
